/*
 * Calls a job row's mouse handlers directly and checks the messages it posts, its hover and
 * selection state, its menus and its name edit. The points come from Rects, which the fixture's
 * layout fills, so they follow the row's kind and the parts it offers. A press activates the row,
 * and the release decides whether a button's action is posted. Several tests build the row without
 * the video edit window and check which parts and commands disappear.
 */
#include "ui/joblist/CustomBarList.h"

#include "RowMessageRecorder.h"
#include "items/MediaFileInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/joblist/JobRowSkin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace TVideoConverter;

namespace {

// Sets up a row that is laid out but not shown, with a recorder as its main form and a count of
// its selections.
struct RowFixture {
    explicit RowFixture(int kind, int height, bool videoEditAvailable = true)
    {
        skin.Load(QStringLiteral("en"));
        item->VideoFile = std::make_unique<MediaFileInfo>();
        row.Skin = &skin;
        row.Kind = kind;
        // Must be set before Relayout, which leaves the edit rectangle of a video row or title
        // empty when the window is not available.
        row.VideoEditAvailable = videoEditAvailable;
        row.Item = item;
        row.RowId = 42;
        row.MainForm = &recorder;
        row.OnSelect = [this](TCustomBarList*) { ++selections; };
        row.resize(560, height);
        row.Relayout();
    }

    // The row points to the skin and the recorder and is declared after them, so it is destroyed
    // before them.
    TJobRowSkin skin;
    // Created by the member initializer, so the constructor body can already store a file in it.
    std::shared_ptr<TVideoData> item = std::make_shared<TVideoData>();
    RowMessageRecorder recorder;
    TCustomBarList row;
    int selections = 0;
};

} // namespace

TEST(CustomBarListInput, ActionFiresOnlyWhenReleasedOnThePressedPart)
{
    RowFixture f(rkVideo, 117);
    const QPoint moveUp = f.row.Rects->MoveUp.center();
    f.row.RowMouseDown(Qt::LeftButton, {}, moveUp);
    // Released away from the button, so the action is dropped; the press has already activated the
    // row.
    f.row.RowMouseUp(QPoint(1, 100));
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::RowActivated }));
    f.row.RowMouseDown(Qt::LeftButton, {}, moveUp);
    f.row.RowMouseUp(moveUp);
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::RowActivated, JobListMessage::MoveUp }));
    EXPECT_EQ(f.recorder.takenWParams.back().toULongLong(), 42u);
    EXPECT_TRUE(f.row.Selected);
    // Both presses selected the row, including the one whose action was dropped.
    EXPECT_EQ(f.selections, 2);
}

TEST(CustomBarListInput, ShiftClickOnAVideoRowTogglesItsSelectionWithoutSelectingIt)
{
    RowFixture f(rkVideo, 117);
    // With Shift the row only asks for the change through ToggleSelection: OnSelect is not called
    // and Selected stays false, yet the row is still activated.
    f.row.RowMouseDown(Qt::LeftButton, Qt::ShiftModifier, QPoint(400, 100));
    EXPECT_EQ(
        f.recorder.take(), (std::vector<unsigned> { JobListMessage::ToggleSelection, JobListMessage::RowActivated }));
    EXPECT_EQ(f.selections, 0);
    EXPECT_FALSE(f.row.Selected);
}

TEST(CustomBarListInput, RightClickOnADvdTitleOpensItsMenuWithoutSelecting)
{
    RowFixture f(rkDvdTitle, 28);
    f.row.CreateTitleMenu();
    // The point lies three pixels right of the aspect text, at half the height of the 28 pixel
    // row.
    f.row.RowMouseDown(Qt::RightButton, {}, QPoint(f.row.Rects->TitleAspect.right() + 3, 14));
    // A menu is a window of its own, so isVisible() holds although the row itself was not shown.
    EXPECT_TRUE(f.row.RowMenu->isVisible());
    EXPECT_TRUE(f.recorder.take().empty());
    EXPECT_FALSE(f.row.Selected);
    f.row.RowMenu->hide();
    f.row.RowMenu->actions()[2]->trigger(); // "Subtitle", after the separator
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::SubtitlePage }));
}

// The menus' entries are plain commands: no check box before them, and no tick left on the one chosen.
TEST(CustomBarListInput, TheDiscAndTitleMenusHoldPlainEntriesThatStayUnticked)
{
    for (const int kind : { int(rkDvd), int(rkDvdTitle) }) {
        SCOPED_TRACE(kind);
        RowFixture f(kind, kind == rkDvd ? 117 : 28);
        if (kind == rkDvd)
            f.row.CreateDvdMenu();
        else
            f.row.CreateTitleMenu();
        ASSERT_NE(f.row.RowMenu, nullptr);
        int entries = 0;
        for (QAction* action : f.row.RowMenu->actions()) {
            if (action->isSeparator())
                continue;
            ++entries;
            EXPECT_FALSE(action->isCheckable()) << action->text().toStdString();
            // Triggering a checkable action would flip its tick, so isChecked() afterwards shows
            // whether one was left behind.
            action->trigger();
            EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
        }
        // Makes sure that the loop really tested entries and did not pass on an empty menu.
        EXPECT_GT(entries, 1);
        f.recorder.take();
    }
}

TEST(CustomBarListInput, WithoutTheEditWindowAVideoRowHasNoEditButtonAndIgnoresADoubleClick)
{
    // This second row has the edit button and only lends the point where the button would be.
    RowFixture offers(rkVideo, 117);
    const QPoint edit = offers.row.Rects->Edit.center();
    ASSERT_FALSE(offers.row.Rects->Edit.isEmpty());

    RowFixture f(rkVideo, 117, false);
    EXPECT_TRUE(f.row.Rects->Edit.isEmpty());
    EXPECT_FALSE(f.row.Rects->Tags.isEmpty());
    EXPECT_FALSE(f.row.Rects->Info.isEmpty());
    f.row.RowMouseEnter();
    f.row.RowMouseMove(edit);
    // Without the button its place counts as plain row body.
    EXPECT_EQ(f.row.Part, rpBody);
    f.row.RowMouseDown(Qt::LeftButton, {}, edit);
    f.row.RowMouseUp(edit);
    f.row.RowDblClick();
    // Only the press posts something; the release and the double click add nothing.
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::RowActivated }));
    // The tags and information buttons still answer.
    for (const QPoint point : { f.row.Rects->Tags.center(), f.row.Rects->Info.center() }) {
        f.row.RowMouseMove(point);
        f.row.RowMouseDown(Qt::LeftButton, {}, point);
        f.row.RowMouseUp(point);
    }
    EXPECT_EQ(f.recorder.take(),
        (std::vector<unsigned> { JobListMessage::RowActivated, JobListMessage::TagWindow, JobListMessage::RowActivated,
            JobListMessage::MediaInformation }));
}

TEST(CustomBarListInput, WithoutTheVideoEditWindowAPhotoFolderRowStillOffersItsEditor)
{
    RowFixture f(rkImageFolder, 117, false);
    // The missing video edit window does not concern a photo folder, so its edit button stays.
    ASSERT_FALSE(f.row.Rects->Edit.isEmpty());
    const QPoint edit = f.row.Rects->Edit.center();
    f.row.RowMouseEnter();
    f.row.RowMouseMove(edit);
    f.row.RowMouseDown(Qt::LeftButton, {}, edit);
    f.row.RowMouseUp(edit);
    f.row.RowDblClick();
    // One EditRow comes from releasing on the button, the other from the double click.
    EXPECT_EQ(f.recorder.take(),
        (std::vector<unsigned> { JobListMessage::RowActivated, JobListMessage::EditRow, JobListMessage::EditRow }));
}

TEST(CustomBarListInput, WithoutTheEditWindowATitleKeepsOnlyItsCheckAndTheUnselectEntry)
{
    RowFixture f(rkDvdTitle, 28, false);
    EXPECT_TRUE(f.row.Rects->TitleEdit.isEmpty());
    EXPECT_FALSE(f.row.Rects->TitleCheck.isEmpty());
    f.row.RowDblClick();
    f.row.CreateTitleMenu();
    ASSERT_EQ(f.row.RowMenu->actions().size(), 1);
    f.row.RowMenu->actions()[0]->trigger();
    // The double click before it left no message, so the menu entry's command stands alone.
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::UnselectAll }));
}

TEST(CustomBarListInput, HoverFollowsTheMouseAndLeavingResetsIt)
{
    RowFixture f(rkVideo, 117);
    f.row.RowMouseEnter();
    EXPECT_TRUE(f.row.Hover);
    f.row.RowMouseMove(f.row.Rects->Remove.center());
    EXPECT_EQ(f.row.Part, rpRemove);
    // With true the row stays hovered; only the call with false clears the hover, the part and the
    // mouse state.
    f.row.RowMouseLeave(true);
    EXPECT_TRUE(f.row.Hover);
    f.row.RowMouseLeave(false);
    EXPECT_FALSE(f.row.Hover);
    EXPECT_EQ(f.row.Part, rpNone);
    EXPECT_EQ(f.row.MouseState, msNormal);
}

TEST(CustomBarListInput, NameEditOpensOnTheOutputNameAndEnterClosesItWithASafeName)
{
    RowFixture f(rkVideo, 117);
    f.row.RowMouseDown(Qt::LeftButton, {}, f.row.Rects->OutputName.center());
    ASSERT_NE(f.row.NameEdit, nullptr);
    // isHidden() looks at the edit's own state; isVisible() would be false here in any case, since
    // the row was not shown.
    EXPECT_FALSE(f.row.NameEdit->isHidden());
    f.row.NameEdit->setText(QStringLiteral("my:clip"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.row.NameEdit, &enter);
    EXPECT_TRUE(f.row.NameEdit->isHidden());
    // The colon becomes an underscore. No profile is set, and the name gets no extension.
    EXPECT_EQ(f.row.OutputName, QStringLiteral("my_clip"));
}
