#include "platform/forms/Runtime.h"

#include "tests/forms_core/FakeBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using forms::Runtime;
using runtime::RunTimeError;

// Only RunTimeError used to be caught: anything else a handler or a library
// under it threw ended the program in std::terminate, with no box and no cause.
TEST(RuntimeTest, EveryExceptionFromAHandlerEndsInTheErrorBoxWithItsCause)
{
    forms_test::FakeEventLoop& loop = forms_test::eventLoop();
    struct Case {
        const char* what;
        std::function<void()> handler;
        int number;
        const char* cause;
    };
    const Case cases[] = {
        {"a run-time error", [] { throw RunTimeError(RunTimeError::FileNotFound, "gaokaoday.txt is gone"); }, 53,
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
        EXPECT_NE(reported->message().find(c.cause), std::string::npos) << reported->message();
        EXPECT_EQ(Runtime::exitStatus(), c.number);
        EXPECT_EQ(loop.quitStatus, c.number) << "the event loop ends with the error's number";
        EXPECT_FALSE(after) << "a handler ran after the error";
        loop.quitStatus.reset();
        Runtime::setReporter({});
        Runtime::reset();
    }
}

// A form shows what a handler changed once the handler returns, without
// another pass through the event loop; when the handler fails, or when no
// handler runs, the step waits for the event loop, and a step whose owner is
// gone is dropped.
TEST(RuntimeTest, StepsDeferredByAHandlerRunOnceTheOutermostHandlerReturns)
{
    struct Case {
        const char* what;
        bool fails;
        bool nested;
        bool ownerGone;
        const char* afterRunHandler;
        const char* afterEventLoop;
    };
    const Case cases[] = {
        {"a handler", false, false, false, "h s", "h s"},
        {"a handler inside a handler", false, true, false, "o i o2 s", "o i o2 s"},
        {"a failing handler", true, false, false, "h", "h s"},
        {"an owner gone before the handler returns", false, false, true, "h", "h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::setReporter([](const RunTimeError&) {});
        std::string log;
        auto owner = std::make_shared<const int>(0);
        const std::weak_ptr<const void> guard = owner;
        const auto step = [&log] { log += " s"; };
        if (c.nested) {
            Runtime::runHandler([&] {
                log += "o";
                Runtime::runHandler([&] {
                    log += " i";
                    Runtime::afterHandlers(guard, step);
                });
                log += " o2";
            });
        } else {
            Runtime::runHandler([&] {
                log += "h";
                Runtime::afterHandlers(guard, step);
                if (c.ownerGone)
                    owner.reset();
                if (c.fails)
                    throw RunTimeError(RunTimeError::FileNotFound, "gone");
            });
        }
        EXPECT_EQ(log, c.afterRunHandler);
        forms_test::eventLoop().processEvents();
        EXPECT_EQ(log, c.afterEventLoop);
        Runtime::setReporter({});
        Runtime::reset();
    }

    std::string log;
    const auto owner = std::make_shared<const int>(0);
    Runtime::afterHandlers(owner, [&log] { log += "s"; });
    EXPECT_EQ(log, "") << "outside a handler a step waits for the event loop";
    forms_test::eventLoop().processEvents();
    EXPECT_EQ(log, "s");

    // A modal box shows what the handler changed before it, once.
    log.clear();
    Runtime::runHandler([&] {
        Runtime::afterHandlers(owner, [&log] { log += "s"; });
        Runtime::runDeferredSteps();
        log += " box";
    });
    forms_test::eventLoop().processEvents();
    EXPECT_EQ(log, "s box");
}

} // namespace
