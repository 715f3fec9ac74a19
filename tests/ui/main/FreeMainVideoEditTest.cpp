// The main window's ways into the video edit window and what it stores when the window closes.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowDialogs.h"
#include "MainWindowTestSupport.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyMusicProgressBar.h"
#include "items/MediaFileInfo.h"
#include "items/VideoData.h"
#include "player/PlayerCore.h"
#include "support/TestSupport.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/VideoEditForm.h"
#include "ui/editors/VideoEditGeneralPage.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"

#include <gtest/gtest.h>

using namespace MainWindowTest;
using MainWindowDialogs::AnswerWindow;
using TVideoConverter::TVideoData;

namespace {

// The tag of the page the window shows: its button is the disabled one.
int shownPage(const TVideoEditForm& form)
{
    // Gives 0 when none of the four buttons is disabled.
    for (TMyButton* button : { form.ButtonGeneral, form.ChangeSubtitle, form.ChangeCop, form.ChangeTrim }) {
        if (!button->isEnabled())
            return TVideoEditForm::Tag(button);
    }
    return 0;
}

// Closes the window with Done or Apply to All after a trim range the validation accepts.
void closeWith(TVideoEditForm& form, TChangeButton* button, QTime end)
{
    // Both ends are set each time, so the stored range doesn't depend on what the window showed
    // when it opened.
    form.DateTimePickerStart->setTime(QTime(0, 0, 0));
    form.DateTimePickerEnd->setTime(end);
    DialogTest::click(button);
}

// The row's edit button pressed and released, as a user clicks it.
void pressEditButton(TCustomBarList* row)
{
    // The rectangles are laid out afresh first, because the click point is taken from them. The
    // mouse enters and moves before the press, as it would on screen.
    row->Relayout();
    const QPoint edit = row->Rects->Edit.center();
    row->RowMouseEnter();
    row->RowMouseMove(edit);
    row->RowMouseDown(Qt::LeftButton, {}, edit);
    row->RowMouseUp(edit);
}

// Sets the duration by hand, so the trim limits don't depend on a real file: 754 s is 12:34.
TVideoData* addVideoOf(TFreeMain& window, const QString& name, uint32_t seconds)
{
    TVideoData* item = addVideo(window, name);
    item->VideoFile->m_Duration = seconds;
    return item;
}

} // namespace

// Each page is asked for by its own message, and the row's edit button must lead to the general
// page. Every round also makes a change and leaves by Close, which must not reach the item.
TEST(FreeMainVideoEdit, RowMessagesOpenTheWindowOnTheirPageAndAClosedWindowStoresNothing)
{
    TFreeMain window(nullptr);
    TVideoData* item = addVideo(window, QStringLiteral("clip.mp4"));
    settle();
    TCustomBarList* row = window.JobList->Rows[0];
    ASSERT_TRUE(window.Preview->Player);

    const std::pair<unsigned, int> messages[] = { { JobListMessage::VolumePage, TVideoEditForm::GeneralPage },
        { JobListMessage::SubtitlePage, TVideoEditForm::SubtitlePage },
        { JobListMessage::CropPage, TVideoEditForm::CropPage }, { JobListMessage::TrimPage, TVideoEditForm::TrimPage },
        { JobListMessage::EditRow, TVideoEditForm::GeneralPage } };
    for (const auto& [message, page] : messages) {
        // Cleared before each round, so the handler found after closing must have been set during
        // that round.
        window.Preview->Player->OnProgress = nullptr;
        int shown = 0;
        AnswerWindow<TVideoEditForm> answer([&](TVideoEditForm& form) {
            shown = shownPage(form);
            form.CheckBoxGeneral->SetChecked(true);
            form.ButtonCloseClick(form.ButtonClose);
        });
        // The edit button is clicked for real, so its way from the row to the window is tested
        // too; the other messages are posted with the row's index.
        if (message == JobListMessage::EditRow)
            pressEditButton(row);
        else
            postWindowMessage(&window, message, row->Index);
        // A posted message is handled later by the event loop, so the window can't be expected at
        // once.
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.shown; })) << message;
        // Lets the work that follows closing finish before the player and the item are looked at.
        settle();
        EXPECT_EQ(shown, page) << message;
        // The window's handlers are gone from the player: the main window's are back.
        EXPECT_TRUE(window.Preview->Player->OnProgress) << message;
        EXPECT_FALSE(item->VideoEditInfo.Volume.Enable) << message;
    }
}

// The rows differ in length so that a mix-up shows: an end of 10:00 fits the 754 s of the edited
// row, but would be cut to 30 if the other row's duration were used.
TEST(FreeMainVideoEdit, DoneStoresTheEditedItemOnlyWithItsOwnRowsDuration)
{
    TFreeMain window(nullptr);
    TVideoData* edited = addVideoOf(window, QStringLiteral("long.mp4"), 754);
    TVideoData* other = addVideoOf(window, QStringLiteral("short.mp4"), 30);
    settle();
    // The other row is the last selected one; the edited row is the current one.
    window.Run->LastSelectedIndex = window.JobList->Rows[1]->Index;
    window.CurrentRow = window.JobList->Rows[0];
    AnswerWindow<TVideoEditForm> answer([](TVideoEditForm& form) {
        form.CheckBoxGeneral->SetChecked(true);
        form.General->CheckBoxGeneralChecked(true);
        form.VolumeBar->SetPosition(7);
        closeWith(form, form.ChangeButtonDone, QTime(0, 10, 0));
    });
    window.Rows->OnEditVideoItem();
    ASSERT_TRUE(answer.shown);
    EXPECT_TRUE(edited->VideoEditInfo.Volume.Enable);
    EXPECT_EQ(edited->VideoEditInfo.Volume.Value, 7);
    // Not lowered to the last selected row's 30 s.
    EXPECT_EQ(edited->VideoEditInfo.Trim.End, 600);
    // The untouched row must keep its defaults, as Done stores only the edited one.
    EXPECT_FALSE(other->VideoEditInfo.Volume.Enable);
    EXPECT_EQ(other->VideoEditInfo.Trim.End, 0);
}

// The window is opened on the first row, and Apply to All then offers the same end of 1:00 to
// every row, each limited by its own length.
TEST(FreeMainVideoEdit, ApplyToAllStoresEveryVideoWithItsOwnDurationAndSkipsRowsWithoutDescription)
{
    TFreeMain window(nullptr);
    TVideoData* first = addVideoOf(window, QStringLiteral("long.mp4"), 754);
    TVideoData* second = addVideoOf(window, QStringLiteral("short.mp4"), 30);
    TVideoData* undescribed = addVideoOf(window, QStringLiteral("unread.mp4"), 754);
    settle();
    // Only the row loses its description; the item keeps its file and its 754 s. The row is thus
    // skipped for the missing MediaInfo and not for a missing duration.
    window.JobList->Rows[2]->MediaInfo = nullptr;
    AnswerWindow<TVideoEditForm> answer([](TVideoEditForm& form) {
        form.CheckBoxGeneral->SetChecked(true);
        closeWith(form, form.ChangeButtonApply, QTime(0, 1, 0));
    });
    window.Rows->OpenVideoEdit(0, RowWindows::vepTrim);
    ASSERT_TRUE(answer.shown);
    EXPECT_EQ(first->VideoEditInfo.Trim.End, 60);
    // The end of 60 s is lowered to the 30 s this clip lasts, while the longer one above keeps 60.
    EXPECT_EQ(second->VideoEditInfo.Trim.End, 30);
    EXPECT_TRUE(first->VideoEditInfo.Volume.Enable);
    EXPECT_TRUE(second->VideoEditInfo.Volume.Enable);
    // Neither the volume nor the trim may be stored here, so a half-applied edit fails as well.
    EXPECT_FALSE(undescribed->VideoEditInfo.Volume.Enable);
    EXPECT_EQ(undescribed->VideoEditInfo.Trim.End, 0);
}
