#include "ui/joblist/CustomBarList.h"

#include "RowMessageRecorder.h"
#include "common/DataManager/MediaFileInfo.h"
#include "common/DataManager/TitleData.h"
#include "common/DataManager/VideoData.h"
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

struct RowFixture {
    explicit RowFixture(int kind, int height)
    {
        skin.Load(QStringLiteral("en"));
        item.VideoFile = std::make_unique<MediaFileInfo>();
        row.Skin = &skin;
        row.Kind = kind;
        row.Item = &item;
        row.RowId = 42;
        row.MainForm = &recorder;
        row.OnSelect = [this](TCustomBarList*) { ++selections; };
        row.resize(560, height);
        row.Relayout();
    }

    TJobRowSkin skin;
    TVideoData item;
    RowMessageRecorder recorder;
    TCustomBarList row;
    int selections = 0;
};

} // namespace

TEST(CustomBarListInput, ActionFiresOnlyWhenReleasedOnThePressedPart)
{
    RowFixture f(rkVideo, 117);
    const QPoint moveUp = f.row.Rects.MoveUp.center();
    f.row.RowMouseDown(Qt::LeftButton, {}, moveUp);
    f.row.RowMouseUp(QPoint(1, 100));
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::RowActivated }));
    f.row.RowMouseDown(Qt::LeftButton, {}, moveUp);
    f.row.RowMouseUp(moveUp);
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::RowActivated, JobListMessage::MoveUp }));
    EXPECT_EQ(f.recorder.takenWParams.back().toULongLong(), 42u);
    EXPECT_TRUE(f.row.Selected);
    EXPECT_EQ(f.selections, 2);
}

TEST(CustomBarListInput, ShiftClickOnAVideoRowTogglesItsSelectionWithoutSelectingIt)
{
    RowFixture f(rkVideo, 117);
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
    f.row.RowMouseDown(Qt::RightButton, {}, QPoint(f.row.Rects.TitleAspect.right() + 3, 14));
    EXPECT_TRUE(f.row.RowMenu->isVisible());
    EXPECT_TRUE(f.recorder.take().empty());
    EXPECT_FALSE(f.row.Selected);
    f.row.RowMenu->hide();
    f.row.RowMenu->actions()[2]->trigger(); // "Subtitle", after the separator
    EXPECT_EQ(f.recorder.take(), (std::vector<unsigned> { JobListMessage::SubtitlePage }));
}

TEST(CustomBarListInput, HoverFollowsTheMouseAndLeavingResetsIt)
{
    RowFixture f(rkVideo, 117);
    f.row.RowMouseEnter();
    EXPECT_TRUE(f.row.Hover);
    f.row.RowMouseMove(f.row.Rects.Remove.center());
    EXPECT_EQ(f.row.Part, rpRemove);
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
    f.row.RowMouseDown(Qt::LeftButton, {}, f.row.Rects.OutputName.center());
    ASSERT_NE(f.row.NameEdit, nullptr);
    EXPECT_FALSE(f.row.NameEdit->isHidden());
    f.row.NameEdit->setText(QStringLiteral("my:clip"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.row.NameEdit, &enter);
    EXPECT_TRUE(f.row.NameEdit->isHidden());
    EXPECT_EQ(f.row.OutputName, QStringLiteral("my_clip"));
}
