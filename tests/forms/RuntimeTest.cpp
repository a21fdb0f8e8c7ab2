#include "platform/forms/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

using forms::Runtime;
using forms::RunTimeError;

// Only RunTimeError used to be caught: anything else a handler or a library
// under it threw ended the program in std::terminate, with no box and no cause.
TEST(RuntimeTest, EveryExceptionFromAHandlerEndsInTheErrorBoxWithItsCause)
{
    struct Case {
        const char* what;
        std::function<void()> handler;
        int number;
        const char* cause;
    };
    const Case cases[] = {
        {"a run-time error",
            [] { throw RunTimeError(RunTimeError::FileNotFound, QStringLiteral("gaokaoday.txt is gone")); }, 53,
            "gaokaoday.txt is gone"},
        {"memory exhausted", [] { throw std::bad_alloc(); }, 7, "out of memory"},
        {"a standard exception", [] { throw std::out_of_range("index 9 of 4"); }, 51, "index 9 of 4"},
        {"something that is no exception", [] { throw 42; }, 51, "unknown exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RunTimeError> reported;
        Runtime::setReporter([&](const RunTimeError& e) { reported = e; });
        bool after = false;

        EXPECT_FALSE(Runtime::runHandler(c.handler));
        EXPECT_FALSE(Runtime::runHandler([&] { after = true; }));

        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->number(), c.number);
        EXPECT_TRUE(reported->message().contains(QLatin1String(c.cause))) << reported->message().toStdString();
        EXPECT_EQ(Runtime::exitStatus(), c.number);
        EXPECT_FALSE(after) << "a handler ran after the error";
        Runtime::setReporter({});
        Runtime::reset();
    }
}

} // namespace
