// The main window as its construction leaves it: size limits, the language menu, the list following the
// window's size, the preview at rest, a photo folder's arrival.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowTestSupport.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "itemlist/DataManager.h"
#include "support/TestSupport.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/PictureBox.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace MainWindowTest;

TEST(FreeMainConstruction, TheWindowCannotBeMadeSmallerThan950By666)
{
    TFreeMain window(nullptr);
    // The window opens 30 wider than its minimum but already at its minimum height, so 700 by 500
    // is held at 950 by 666.
    EXPECT_EQ(window.size(), QSize(980, 666));
    window.resize(700, 500);
    EXPECT_EQ(window.size(), QSize(950, 666));
}

// A click lands on the control the user sees under the pointer: no picture of the frame or panel lies
// over any of the window's buttons, check boxes or edits, at its middle or near its corners.
TEST(FreeMainConstruction, EveryControlTakesTheClicksOnItsWholeFace)
{
    TFreeMain window(nullptr);
    // childAt finds visible children only, so the window has to be shown and laid out before it is
    // probed.
    window.show();
    settle();
    const std::initializer_list<QWidget*> controls { window.ButtonVideo, window.ButtonYoutube, window.ButtonClear,
        window.ButtonOption, window.ButtonDvd, window.ButtonPhoto, window.Settings->NewVersionChangeButton,
        window.Settings->MyButtonAbout, window.Settings->emailButton, window.Settings->MyButton3,
        window.ListHost->CenterVideoButton, window.UseHqCheckBox, window.UseDeinterlace, window.UseSafeMode,
        window.MergeCheckBox, window.ButtonRun, window.ListHost->OutputEdit, window.ListHost->MyButtonDestBrowse,
        window.ListHost->MyButtonDestOpen, window.Preview->ButtonPicSavePath };
    for (QWidget* control : controls) {
        SCOPED_TRACE(
            control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName().toStdString());
        // The corner points lie 2 pixels inside the edges, so the outermost pixels are not judged.
        const QRect face = control->rect().adjusted(2, 2, -2, -2);
        for (const QPoint point :
            { face.center(), face.topLeft(), face.topRight(), face.bottomLeft(), face.bottomRight() }) {
            // childAt takes window coordinates and returns the deepest widget there, so a hit on a
            // control's own child counts as a hit on the control.
            const QWidget* hit = window.childAt(control->mapTo(&window, point));
            EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
                << "at " << point.x() << "," << point.y() << ": " << (hit ? hit->metaObject()->className() : "nothing");
        }
    }
}

TEST(FreeMainConstruction, TheListFollowsTheWindowsSize)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("a.mp4"));
    window.show();
    settle();
    const int width = window.JobList->width();
    window.resize(1180, 766);
    settle();
    // The window opens 980 wide, so 1180 adds 200, and the list has to take all of it.
    EXPECT_EQ(window.JobList->width(), width + 200);
    EXPECT_EQ(window.JobList->size(), window.ListHost->BarPanel->size());
    // The row was added before the resize, so this shows that standing rows are stretched too.
    EXPECT_EQ(window.JobList->Rows[0]->width(), window.JobList->width());
}

// A larger window gives the list its room: the scroll bar runs the list's height, the empty list's add
// picture stays in its middle, and the engine panel reaches from under the preview to the bottom with Run
// in its bottom corner.
TEST(FreeMainConstruction, TheListPanelAndTheEnginePanelFillALargerWindow)
{
    TFreeMain window(nullptr);
    window.show();
    settle();
    const QWidget* list = window.ListHost->BarPanel;
    const QWidget* bar = window.ListHost->ProgressMyScrollBar;
    const QWidget* add = window.ListHost->CenterVideoButton;
    const QWidget* preview = window.MyVariablePanel5;
    const QWidget* engine = window.MyVariablePanel3;
    ASSERT_EQ(bar->height(), list->height());
    // This gap and the space below Run are measured at the opening size. Both must be the same
    // after the resize, which means the panel itself takes up the added height.
    const int gap = engine->y() - (preview->y() + preview->height());
    const int runToBottom = engine->height() - (window.ButtonRun->y() + window.ButtonRun->height());
    const QPoint listMiddle = list->rect().center();
    // One pixel of slack, because centring may round: a picture 51 wide in a list 100 wide leaves
    // 49, so it starts at 24 or 25 and its middle falls on 49 or 50, against the list's 49.
    EXPECT_LE(std::abs(add->geometry().center().x() - listMiddle.x()), 1);
    EXPECT_LE(std::abs(add->geometry().center().y() - listMiddle.y()), 1);

    window.resize(1100, 1000);
    settle();
    EXPECT_EQ(bar->height(), list->height());
    EXPECT_EQ(bar->y(), list->y());
    EXPECT_EQ(window.ListHost->Image4->height(), window.ListHost->Panel2->height());
    EXPECT_LE(std::abs(add->geometry().center().x() - list->rect().center().x()), 1);
    EXPECT_LE(std::abs(add->geometry().center().y() - list->rect().center().y()), 1);
    EXPECT_EQ(engine->y() - (preview->y() + preview->height()), gap);
    EXPECT_EQ(engine->y() + engine->height(), window.height());
    EXPECT_EQ(engine->height() - (window.ButtonRun->y() + window.ButtonRun->height()), runToBottom);
    // The panel's picture must still end at the panel's lower edge, or the added height would show
    // bare.
    EXPECT_EQ(window.Image2->y() + window.Image2->height(), engine->height());
}

// The first window's mask, at its size and a larger one: that of the whole window composed at once.
TEST(FreeMainConstruction, TheFrameMaskIsTheWholeCompositions)
{
    TFreeMain window(nullptr);
    window.show();
    settle();
    EXPECT_EQ(window.mask(), DialogTest::wholeCompositionMask(window));
    window.resize(1180, 766);
    settle();
    // A mask kept from the first size would fail here.
    EXPECT_EQ(window.mask(), DialogTest::wholeCompositionMask(window));
}

TEST(FreeMainConstruction, TheLanguageMenuChecksTheCurrentLanguageAlone)
{
    TFreeMain window(nullptr);
    const QList<QAction*> items = window.Settings->HelpMenu->actions();
    // Help, the update check, a separator and at least one language; the languages therefore start
    // at index 3.
    ASSERT_GE(items.size(), 4);
    EXPECT_EQ(items[0], window.Settings->Help);
    EXPECT_EQ(items[1], window.Settings->CheckForUpdatesItem);
    EXPECT_TRUE(items[2]->isSeparator());
    const int current = TLanguage::Instance()->GetLanguageId();
    // The count and the check inside the loop work together: the count rules out none or several,
    // the check rules out a single wrong one.
    int checked = 0;
    for (int i = 3; i < items.size(); ++i) {
        EXPECT_TRUE(items[i]->isCheckable());
        if (items[i]->isChecked()) {
            ++checked;
            EXPECT_EQ(items[i]->data().toInt(), current);
        }
    }
    EXPECT_EQ(checked, 1);
}

TEST(FreeMainConstruction, ThePreviewRestsWithTheLogoAndOnlyTheFolderButtonEnabled)
{
    TFreeMain window(nullptr);
    // QImage compares by content, so a separately loaded copy of the same resource is equal.
    EXPECT_EQ(window.Preview->ImageBigScreenshot->Picture(), LoadPngFromResource(QStringLiteral("PLAY_LOGO")));
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psIdle);
    for (TMyButton* button : { window.Preview->ButtonStop, window.Preview->ButtonPause, window.Preview->MyButtonShot })
        EXPECT_FALSE(button->Enable());
    // Choosing the picture folder needs no video, so this button works at rest while the other
    // three do not.
    EXPECT_TRUE(window.Preview->ButtonPicSavePath->Enable());
    window.Preview->SetPreviewStopped();
    EXPECT_EQ(window.Preview->PreviewState, MainPreview::psStopped);
    EXPECT_TRUE(window.Preview->ButtonStop->Enable());
    // The Stop button has two faces: once stopped it carries the playback picture, and when paused
    // it goes back to the stop picture while Pause shows the continue one.
    EXPECT_EQ(window.Preview->ButtonStop->PicMouseNormal(), LoadPngFromResource(QStringLiteral("PLAYBACK_NOR")));
    window.Preview->SetPreviewPaused();
    EXPECT_EQ(window.Preview->ButtonPause->PicMouseNormal(), LoadPngFromResource(QStringLiteral("CONTINUE_NOR")));
    EXPECT_EQ(window.Preview->ButtonStop->PicMouseNormal(), LoadPngFromResource(QStringLiteral("STOP_NOR")));
    // Swapping the pictures must not change the button's size.
    EXPECT_EQ(window.Preview->ButtonStop->size(), QSize(88, 33));
}

TEST(FreeMainConstruction, AnActivatedRowShowsItsThumbnailInThePreview)
{
    TFreeMain window(nullptr);
    addVideo(window, QStringLiteral("a.mp4"));
    TCustomBarList* row = window.JobList->Rows[0];
    // Thumbnail is a pointer that may be null, and it is dereferenced below, so a row without a
    // picture ends the test here.
    ASSERT_TRUE(row->Thumbnail && !row->Thumbnail->isNull());
    window.Actions->OnRowActivated(row);
    EXPECT_EQ(window.CurrentRow, row);
    EXPECT_EQ(window.Preview->ImageBigScreenshot->Picture(), *row->Thumbnail);
}

TEST(FreeMainConstruction, APhotoFolderBecomesAPhotoRowOfThePhotoSource)
{
    QTemporaryDir folder;
    QImage picture(64, 48, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before it is saved.
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("one.png"))));
    TFreeMain window(nullptr);
    window.Sources->UpdateListEmptyFlag();
    ASSERT_TRUE(window.ItemList->AddImageFolder(folder.path()));
    // The row may come after AddImageFolder has returned true, so the test waits for it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !window.JobList->Rows.empty(); })) << "no row";
    EXPECT_EQ(window.JobList->Rows[0]->Kind, rkImageFolder);
    // No source button was clicked: the arriving folder itself has to set the current source.
    EXPECT_EQ(window.Sources->CurrentSource, window.ButtonPhoto);
    // isHidden and not isVisible, because the window is never shown and isVisible would be false
    // for any child.
    EXPECT_TRUE(window.ListHost->CenterVideoButton->isHidden());
}
