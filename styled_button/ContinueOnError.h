#pragma once

namespace styled_button {

// The redraw's error mode: each single call is attempted by itself, a call
// that fails is abandoned and the next one still runs, and nothing escapes.
// The failures are remembered for the rest of the redraw, because one of its
// steps only runs when nothing before it has failed.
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
