/*
 * Builds the right-click menu of a DVD or DVD title row once and turns each choice into a message
 * to the main window. Both builders go through AddItem, which stores a 1-based tag in the action,
 * and both fill the row's RowMenu, so a second build does nothing. Retranslate reads the tags back
 * to find each entry's caption, so a tag and its caption switch must agree.
 */
#include "ui/joblist/JobRowMenu.h"

#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/JobListMessages.h"

#include <QMenu>

namespace {

MultiLanguage* menuTexts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

constexpr int DvdMenuItems = 4;
constexpr int TitleMenuItems = 5;

// Captions by menu tag; a caption writes a shown ampersand as "&&", as menus do.
QString dvdMenuCaption(int tag)
{
    switch (tag) {
    case 1:
        return menuTexts()->GetText("CUSTOMBAR_OUTPUT_PROFILE", "Output Profile");
    case 2:
        return menuTexts()->GetText("CUSTOMBAR_PROFILE_SETTING", "Profile Setting");
    case 3:
        return menuTexts()->GetText("CUSTOMBAR_TARGET_OPTIONS", "Target Options");
    default:
        return menuTexts()->GetText("CUSTOMBAR_REMOVE", "Remove");
    }
}

// These tags overlap with the DVD ones: 1 is "Output Profile" there and "Audio Volume" here, so
// the row's kind has to decide which function is asked.
QString titleMenuCaption(int tag)
{
    switch (tag) {
    case 1:
        return menuTexts()->GetText("CUSTOMBAR_AUDIO_VOLUME", "Audio Volume");
    case 2:
        return menuTexts()->GetText("CUSTOMBAR_SUBTITLE", "Subtitle");
    case 3:
        return menuTexts()->GetText("CUSTOMBAR_CROP_EXPAND", "Crop && Expand");
    case 4:
        return menuTexts()->GetText("CUSTOMBAR_TRIM", "Trim");
    default:
        return menuTexts()->GetText("CUSTOMBAR_UNSELECT_ALL", "Unselect All");
    }
}

} // namespace

TJobRowMenu::TJobRowMenu(TCustomBarList& row)
    : Row(row)
{
}

void TJobRowMenu::AddSeparator()
{
    QAction* separator = Row.RowMenu->addSeparator();
    // The -1 lies outside both tag ranges, so Retranslate passes separators by.
    separator->setData(-1);
}

void TJobRowMenu::AddItem(int tag, const QString& caption, std::function<void()> click)
{
    QAction* action = Row.RowMenu->addAction(caption);
    action->setData(tag);
    // With the row as context object, Qt drops the connection when the row is destroyed.
    QObject::connect(action, &QAction::triggered, &Row, std::move(click));
}

void TJobRowMenu::CreateDvdMenu()
{
    if (Row.RowMenu)
        return;
    Row.RowMenu = new QMenu(&Row);
    const std::function<void()> clicks[] = {
        [this] {
            postWindowMessage(Row.MainForm, JobListMessage::ChooseProfile, Row.RowId);
            Row.Hover = false;
        },
        [this] {
            postWindowMessage(Row.MainForm, JobListMessage::ProfileSettings, Row.RowId, Row.Index);
            Row.Hover = false;
        },
        [this] {
            postWindowMessage(Row.MainForm, JobListMessage::TagWindow, Row.RowId);
            Row.Hover = false;
        },
        [this] { postWindowMessage(Row.MainForm, JobListMessage::Remove, Row.RowId); },
    };
    // Entry i carries tag i + 1, so the order of clicks must match the cases of dvdMenuCaption.
    for (int i = 0; i < DvdMenuItems; ++i) {
        AddItem(i + 1, dvdMenuCaption(i + 1), clicks[i]);
        if (i < DvdMenuItems - 1)
            AddSeparator();
    }
}

void TJobRowMenu::CreateTitleMenu()
{
    if (Row.RowMenu)
        return;
    Row.RowMenu = new QMenu(&Row);
    const unsigned messages[] = { JobListMessage::VolumePage, JobListMessage::SubtitlePage, JobListMessage::CropPage,
        JobListMessage::TrimPage, JobListMessage::UnselectAll };
    // All entries but the last open the video edit window.
    const int first = Row.VideoEditAvailable ? 0 : TitleMenuItems - 1;
    // The tag follows the place in messages, not in the menu: without the video edit window first
    // is 4, and the sole entry still gets tag 5 and no separator.
    for (int i = first; i < TitleMenuItems; ++i) {
        const unsigned message = messages[i];
        // Row.Index is read at the click, so a row that has moved since sends its current index;
        // message is captured by value because the array is gone by then.
        AddItem(
            i + 1, titleMenuCaption(i + 1), [this, message] { postWindowMessage(Row.MainForm, message, Row.Index); });
        if (i < TitleMenuItems - 1)
            AddSeparator();
    }
}

void TJobRowMenu::Retranslate()
{
    if (!Row.RowMenu || (Row.Kind != rkDvd && Row.Kind != rkDvdTitle))
        return;
    for (QAction* action : Row.RowMenu->actions()) {
        const int tag = action->data().toInt();
        if (Row.Kind == rkDvd && tag >= 1 && tag <= DvdMenuItems)
            action->setText(dvdMenuCaption(tag));
        else if (Row.Kind == rkDvdTitle && tag >= 1 && tag <= TitleMenuItems)
            action->setText(titleMenuCaption(tag));
    }
}
