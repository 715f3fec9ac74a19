// The main window's texts and the pictures that carry words.
#include "ui/main/FreeMain.h"

#include "DialogTexts.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/SkinImages.h"
#include "ui/dialogs/AutoSizeLabel.h"

#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

// ApplyLanguage runs with no replacement texts set, so each expected string is the built-in
// English one. The video button has no caption to read, so its picture is compared with the one
// loaded for "en".
TEST(FreeMainTexts, EveryTextShowsItsEnglishDefaultWithoutATranslation)
{
    TFreeMain window(nullptr);
    window.ApplyLanguage();
    EXPECT_EQ(window.Settings->NewVersionChangeButton->MyCaption(), QStringLiteral("Check New Version"));
    EXPECT_EQ(window.ListHost->Label2->text(), QStringLiteral("Destination Folder:"));
    EXPECT_EQ(window.UseHqCheckBox->Caption(), QStringLiteral("Use High Quality Engine"));
    EXPECT_EQ(window.UseDeinterlace->Caption(), QStringLiteral("Deinterlacing"));
    EXPECT_EQ(window.UseSafeMode->Caption(), QStringLiteral("Safe Mode"));
    EXPECT_EQ(window.MergeCheckBox->Caption(), QStringLiteral("Merge Output Video"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("CPU Core Use:"));
    EXPECT_EQ(window.ListHost->MyButtonDestBrowse->MyCaption(), QStringLiteral("Browse"));
    EXPECT_EQ(window.ListHost->MyButtonDestOpen->MyCaption(), QStringLiteral("Open"));
    EXPECT_EQ(window.Settings->Help->text(), QStringLiteral("Help"));
    EXPECT_EQ(window.ButtonVideo->PicMouseNormal(),
        LoadLanguagePng(QStringLiteral("video_nor"), QStringLiteral("en"), QStringLiteral("en")));
}

TEST(FreeMainTexts, TheCoreListFollowsItsLabelFivePixelsRight)
{
    TFreeMain window(nullptr);
    // Kept from before the longer text, so that the last check can show the list returning to its
    // first place.
    const int shortRight = window.Label1->x() + window.Label1->width();
    EXPECT_EQ(window.ThreadNumCombox->x(), shortRight + 5);
    {
        // The replacement text lasts only as long as this object. The block has to end before the
        // second ApplyLanguage, or the label would stay long.
        const DialogTexts texts(
            { { QStringLiteral("MAIN_CPU_CORE_USER"), QStringLiteral("Processor cores in use:") } });
        window.ApplyLanguage();
        EXPECT_EQ(window.Label1->text(), QStringLiteral("Processor cores in use:"));
        const int longRight = window.Label1->x() + window.Label1->width();
        // Proves that the label really grew; without that, a list that never moved could pass the
        // next check.
        EXPECT_GT(longRight, shortRight);
        EXPECT_EQ(window.ThreadNumCombox->x(), longRight + 5);
    }
    window.ApplyLanguage();
    EXPECT_EQ(window.ThreadNumCombox->x(), shortRight + 5);
}
