#include "platform/DebugLog.h"

#include <gtest/gtest.h>

#include <thread>

// A capture collects the errors of its own thread while it lives, with the log off as well; only the innermost
// of a thread's captures collects, and other entries and other threads' errors are none of its business.
TEST(DebugLog, AnErrorCaptureCollectsItsThreadsErrorsWhileItLives)
{
    ASSERT_FALSE(DebugLog::isEnabled());
    DebugLog::sendError(QStringLiteral("before"));
    const DebugLog::ErrorCapture outer;
    DebugLog::sendError(QStringLiteral("first"));
    DebugLog::send(QStringLiteral("a plain entry"));
    DebugLog::sendNote(QStringLiteral("a note"));
    std::thread([] { DebugLog::sendError(QStringLiteral("another thread")); }).join();
    {
        const DebugLog::ErrorCapture inner;
        DebugLog::sendError(QStringLiteral("inner"));
        EXPECT_EQ(inner.Errors(), QStringList { QStringLiteral("inner") });
    }
    DebugLog::sendError(QStringLiteral("second"));
    EXPECT_EQ(outer.Errors(), (QStringList { QStringLiteral("first"), QStringLiteral("second") }));
}
