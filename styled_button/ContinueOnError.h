#pragma once

namespace styled_button {

// The error mode of the redraw and of the icon drawing in it: each single call
// is attempted by itself, a call that fails, with an error of any type, is
// abandoned and the next one still runs, and nothing escapes. The failures
// are remembered for the rest of the run, because one step of the redraw only
// runs when nothing before it has failed.
class ContinueOnError {
public:
    template <typename Call> bool attempt(Call&& call) noexcept
    {
        try {
            call();
            return true;
        } catch (...) {
            m_failed = true;
            return false;
        }
    }

    // A step that failed without throwing (reading the name of an empty font).
    void noteFailure() noexcept { m_failed = true; }
    bool anyFailed() const noexcept { return m_failed; }

private:
    bool m_failed = false;
};

} // namespace styled_button
