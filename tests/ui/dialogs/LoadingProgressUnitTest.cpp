/*
 * Checks that the first ShowLoading blocks until CloseLoading, while a second call made meanwhile
 * replaces the text and returns at once. The checks in between run from a timer that fires inside
 * the first call.
 */
#include "DialogTestSupport.h"

#include "controls/MyButton.h"
#include "ui/dialogs/BusyBar.h"
#include "ui/dialogs/LoadingProgressUnit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

TEST(TLoadingProgressForm, ASecondStartChangesOnlyTheTextAndOneCloseEndsIt)
{
    TLoadingProgressForm loading(nullptr);
    EXPECT_EQ(loading.size(), QSize(438, 132));
    EXPECT_FALSE(loading.ButtonMin->isVisibleTo(&loading));
    EXPECT_FALSE(loading.ButtonClose->isVisibleTo(&loading));
    EXPECT_EQ(loading.laodingProgressBar->geometry(), QRect(21, 56, 396, 17));

    int secondStartReturned = 0;
    bool closeRefused = false;
    // The callback can run only while ShowLoading processes events, so a count of 1 right after
    // that call proves that it waited.
    QTimer::singleShot(100, &loading, [&] {
        // The window manager's close is refused.
        loading.close();
        closeRefused = loading.isVisible();
        loading.ShowLoading(QStringLiteral("Loading  b.mp4"));
        ++secondStartReturned;
        EXPECT_EQ(loading.LoadLabel->text(), QStringLiteral("Loading  b.mp4"));
        EXPECT_GT(loading.laodingProgressBar->Position(), 0);
        loading.CloseLoading();
    });
    loading.ShowLoading(QStringLiteral("Loading  a.mp4"));
    EXPECT_EQ(secondStartReturned, 1);
    EXPECT_TRUE(closeRefused);
    EXPECT_FALSE(loading.isVisible());
    EXPECT_FALSE(loading.ProgressTimer->isActive());
    // Wherever the bar stopped, its position must be a multiple of 20.
    EXPECT_EQ(loading.laodingProgressBar->Position() % 20, 0);
}
