/*
 * Turns Qt's mouse events into row state and into messages for MainForm. The event method hands
 * press, move, release, double click, enter and leave to the Row* handlers, which test the point
 * against the rectangles of the last layout. The handlers share MouseState, Part and Hover: a
 * press or a move writes Part, and a release acts when the part under the pointer agrees with it.
 * Relayout then brings the new state to the painter.
 */
#include "ui/joblist/CustomBarList.h"

#include "ui/joblist/JobListMessages.h"
#include "ui/joblist/JobRowMenu.h"
#include "ui/joblist/JobRowName.h"

#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Rectangles are null before the first layout, so an empty one must never be hit. The size test
// also keeps out negative sizes, for which QRect::contains would swap the edges and could report a
// hit. A rectangle at x 5 with width 16 is hit from x 5 to 20.
bool in(const QRect& rect, QPoint point)
{
    return rect.width() > 0 && rect.height() > 0 && rect.contains(point);
}

} // namespace

void TCustomBarList::CreateDvdMenu()
{
    m_Menu->CreateDvdMenu();
}

void TCustomBarList::CreateTitleMenu()
{
    m_Menu->CreateTitleMenu();
}

void TCustomBarList::RowMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point)
{
    // The focus goes to the parent first, so a child that holds it, such as an open name edit,
    // loses it on a press elsewhere in the row.
    if (parentWidget())
        parentWidget()->setFocus();
    const bool disc = Kind == rkDvd || Kind == rkDvdTitle;
    // On disc rows the right button only opens the menu, and only away from the parts listed here.
    // It returns before any state changes, so it neither selects the row nor announces it. On
    // other kinds a right press runs on like a left one.
    if (button == Qt::RightButton && disc) {
        for (const QRect* rect : { &Rects->Expand, &Rects->Thumbnail, &Rects->MergeBox, &Rects->Target,
                 &Rects->ProfileFrame, &Rects->SettingsFrame, &Rects->TitleCheck, &Rects->Remove, &Rects->AudioText,
                 &Rects->VideoText, &Rects->SubtitleText, &Rects->TitleEdit })
            if (in(*rect, point))
                return;
        if (RowMenu)
            RowMenu->popup(mapToGlobal(point));
        return;
    }
    // An item that is only downloaded ignores its profile icon and settings. Returning before
    // MouseState is set means such a press does not select the row either; RowMouseUp makes the
    // same test.
    if (m_Name->IsDownloadOnly() && (in(Rects->ProfileIcon, point) || in(Rects->Settings, point)))
        return;
    MouseState = msPressed;
    const bool title = Kind == rkDvdTitle;
    const bool member = Kind == rkMergeMember;
    const bool bottomLine = Kind != rkDvd && !title && !member;
    // The first match wins, so the order decides where rectangles overlap. The kind tests keep
    // parts a row does not offer from being pressed: a press inside Remove on a DVD title falls
    // through to the later tests and normally ends as rpBody.
    if (in(Rects->Expand, point) && (Kind == rkDvd || Kind == rkMergeGroup))
        Part = rpExpand;
    else if (in(Rects->Thumbnail, point) && !title)
        Part = rpThumbnail;
    else if (in(Rects->Settings, point) && !title && !member)
        Part = rpSettings;
    else if (in(Rects->ProfileIcon, point) && !title && !member)
        Part = rpProfileIcon;
    else if (in(Rects->MoveUp, point) && !title && Kind != rkDvd)
        Part = rpMoveUp;
    else if (in(Rects->MoveDown, point) && !title && Kind != rkDvd)
        Part = rpMoveDown;
    else if (in(Rects->Remove, point) && !title)
        Part = rpRemove;
    else if (in(Rects->DiscTag, point) && Kind == rkDvd)
        Part = rpDiscTag;
    else if (in(Rects->Edit, point) && bottomLine)
        Part = rpEditButton;
    else if (in(Rects->Tags, point) && bottomLine)
        Part = rpTagsButton;
    else if (in(Rects->Info, point) && bottomLine)
        Part = rpInfoButton;
    else if (in(Rects->OutputName, point) && !title && !member) {
        Part = rpOutputName;
        CreateNameEdit();
        // The edit may already exist but be hidden by an earlier press on another part, so it is
        // shown each time.
        NameEdit->show();
    } else if (in(Rects->AudioText, point)) {
        // Lists open on the press. No branch of RowMouseUp matches rpOpenList, so the release that
        // follows sends nothing.
        Part = rpOpenList;
        m_Lists->ShowList(lsAudio);
    } else if (in(Rects->VideoText, point)) {
        Part = rpOpenList;
        m_Lists->ShowList(lsVideo);
    } else if (in(Rects->SubtitleText, point)) {
        Part = rpOpenList;
        m_Lists->ShowList(lsSubtitle);
    } else if (in(Rects->FormatText, point)) {
        Part = rpFormatList;
        m_Lists->ShowList(lsFormat);
    } else if (in(Rects->TitleCheck, point) && title)
        Part = rpTitleCheck;
    else if (in(Rects->TitleEdit, point) && title)
        Part = rpTitleEdit;
    else if (!(Kind == rkDvd && in(Rects->MergeBox, point)))
        Part = rpBody;
    else if (MergeTitlesEnabled) {
        // The merge box acts on the press and leaves Part as it was. While MergeTitlesEnabled is
        // false the box does nothing.
        MergeTitles = !MergeTitles;
        StoreDvdOption();
    }
    // A press on any other part closes the name edit; it is hidden, not deleted, and can be shown
    // again.
    if (NameEdit && Part != rpOutputName)
        NameEdit->hide();
    // Only video and merge group rows take part in Shift selection: they leave the change to
    // MainForm, which gets their Index. Any other press selects the row here, and OnSelect lets
    // the list clear the others. A DVD row selects itself without calling OnSelect, so the other
    // rows keep their selection.
    if (!(shift & Qt::ShiftModifier) || (Kind != rkVideo && Kind != rkMergeGroup)) {
        Selected = true;
        if (Kind != rkDvd && OnSelect)
            OnSelect(this);
    } else {
        postWindowMessage(MainForm, JobListMessage::ToggleSelection, Index);
    }
    JobListMessage::postRowActivated(MainForm, RowId, Kind);
    Relayout();
}

void TCustomBarList::RowMouseUp(QPoint point)
{
    MouseState = msReleased;
    if (m_Name->IsDownloadOnly() && (in(Rects->ProfileIcon, point) || in(Rects->Settings, point)))
        return;
    const bool title = Kind == rkDvdTitle;
    if (in(Rects->Expand, point) && Part == rpExpand) {
        postWindowMessage(MainForm, JobListMessage::ToggleExpand, Index);
    } else if (in(Rects->Thumbnail, point) && Part == rpThumbnail) {
    } else if (in(Rects->DiscTag, point) && Part == rpDiscTag && Kind == rkDvd) {
        postWindowMessage(MainForm, JobListMessage::TagWindow, RowId);
        // Hover is dropped along with the message, so the Relayout below already lays the row out
        // as not hovered; the next RowMouseEnter sets it again.
        Hover = false;
    } else if (in(Rects->Edit, point) && Part == rpEditButton) {
        if (Kind != rkMergeGroup && Kind != rkOnlineVideo)
            postWindowMessage(MainForm, JobListMessage::EditRow, RowId, Kind);
    } else if (in(Rects->Tags, point) && Part == rpTagsButton) {
        postWindowMessage(MainForm, JobListMessage::TagWindow, RowId);
        Hover = false;
    } else if (in(Rects->Info, point) && Part == rpInfoButton) {
        if (Kind != rkMergeGroup && Kind != rkImageFolder && Kind != rkOnlineVideo) {
            postWindowMessage(MainForm, JobListMessage::MediaInformation, RowId);
            Hover = false;
        }
    } else if ((in(Rects->ProfileIcon, point) || in(Rects->ProfileFrame, point))
        && (Part == rpProfileIcon || Part == rpProfileFrame) && !title) {
        // Both part values count because a press stores rpProfileIcon, while a move over the frame
        // before the release replaces it with rpProfileFrame. Settings has the same pair below.
        postWindowMessage(MainForm, JobListMessage::ChooseProfile, RowId);
        Hover = false;
    } else if ((in(Rects->Settings, point) || in(Rects->SettingsFrame, point))
        && (Part == rpSettings || Part == rpSettingsFrame) && !title) {
        postWindowMessage(MainForm, JobListMessage::ProfileSettings, RowId, Index);
        Hover = false;
    } else if (in(Rects->MoveUp, point) && Part == rpMoveUp) {
        postWindowMessage(MainForm, JobListMessage::MoveUp, RowId);
    } else if (in(Rects->MoveDown, point) && Part == rpMoveDown) {
        postWindowMessage(MainForm, JobListMessage::MoveDown, RowId);
    } else if (in(Rects->Remove, point) && Part == rpRemove) {
        postWindowMessage(MainForm, JobListMessage::Remove, RowId);
    } else if (in(Rects->TitleCheck, point) && Part == rpTitleCheck) {
        postWindowMessage(MainForm, JobListMessage::ToggleTitle, RowId);
    } else if (in(Rects->TitleEdit, point) && Part == rpTitleEdit) {
        postWindowMessage(MainForm, JobListMessage::EditRow, RowId, Kind);
    } else if (Part == rpBody) {
        // Only a release on the plain body goes back to msNormal; after the other parts msReleased
        // stays until another event sets the state.
        MouseState = msNormal;
    }
    Relayout();
}

void TCustomBarList::RowMouseMove(QPoint point)
{
    const bool title = Kind == rkDvdTitle;
    const bool member = Kind == rkMergeMember;
    const bool bottomLine = Kind != rkDvd && !title && !member;
    const bool downloadOnly = m_Name->IsDownloadOnly();
    bool hand = false;
    for (const QRect* rect :
        { &Rects->Expand, &Rects->AudioText, &Rects->VideoText, &Rects->SubtitleText, &Rects->OutputName, &Rects->Edit,
            &Rects->DiscTag, &Rects->Tags, &Rects->Info, &Rects->ProfileIcon, &Rects->Settings, &Rects->MoveUp,
            &Rects->MoveDown, &Rects->Remove, &Rects->TitleCheck, &Rects->TitleEdit, &Rects->FormatText })
        hand = hand || in(*rect, point);
    // RowMouseUp sends nothing for the edit and info buttons of a merge group, so the pointer must
    // not promise a click there.
    if (Kind == rkMergeGroup && (in(Rects->Edit, point) || in(Rects->Info, point)))
        hand = false;
    if (downloadOnly && (in(Rects->ProfileIcon, point) || in(Rects->Settings, point)))
        hand = false;
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);

    int hover = rpBody;
    if (in(Rects->Expand, point) && (Kind == rkDvd || Kind == rkMergeGroup))
        hover = rpExpand;
    else if (in(Rects->ProfileFrame, point) && !title && !member)
        hover = rpProfileFrame;
    else if (in(Rects->SettingsFrame, point) && !title && !member)
        hover = rpSettingsFrame;
    else if (in(Rects->TitleEdit, point) && title)
        hover = rpTitleEdit;
    else if (in(Rects->MoveUp, point) && !title && Kind != rkDvd)
        hover = rpMoveUp;
    else if (in(Rects->MoveDown, point) && !title && Kind != rkDvd)
        hover = rpMoveDown;
    else if (in(Rects->Remove, point) && !title)
        hover = rpRemove;
    else if (in(Rects->AudioText, point))
        hover = rpAudioList;
    else if (in(Rects->VideoText, point))
        hover = rpVideoList;
    else if (in(Rects->SubtitleText, point))
        hover = rpSubtitleList;
    else if (in(Rects->OutputName, point))
        hover = rpOutputName;
    else if (in(Rects->DiscTag, point) && Kind == rkDvd)
        hover = rpDiscTag;
    else if (in(Rects->Edit, point) && bottomLine)
        hover = rpEditButton;
    else if (in(Rects->Tags, point) && bottomLine)
        hover = rpTagsButton;
    else if (in(Rects->Info, point) && bottomLine)
        hover = rpInfoButton;
    else if (in(Rects->TitleCheck, point) && title)
        hover = rpTitleCheck;
    else if (in(Rects->FormatText, point) && Kind == rkOnlineVideo)
        hover = rpFormatList;
    // Tested last so that an open name edit wins over whatever part lies beneath it. RowMouseEnter
    // relies on this value.
    if (NameEdit && !NameEdit->isHidden() && in(Rects->NameEditArea, point))
        hover = rpNameEdit;
    // Moves within one part stop here, which spares a layout and a repaint for every pixel the
    // mouse travels.
    if (hover == Part)
        return;
    Part = hover;
    // A DVD row records the part, which RowMouseUp needs, but is not laid out again for it.
    if (Kind != rkDvd)
        Relayout();
}

void TCustomBarList::RowMouseEnter()
{
    // Coming back from the open name edit keeps the row as it was. RowMouseLeave left Part at
    // rpNameEdit when the mouse went onto the edit, and resetting it here would lose that.
    if (NameEdit && !NameEdit->isHidden() && Part == rpNameEdit)
        return;
    MouseState = msHover;
    Part = rpBody;
    Hover = true;
    Relayout();
}

void TCustomBarList::RowMouseLeave(bool cursorInside)
{
    if (cursorInside)
        return;
    Hover = false;
    MouseState = msNormal;
    Part = rpNone;
    Relayout();
}

void TCustomBarList::RowDblClick()
{
    if (!EditOffered())
        return;
    // DVD, merge group, merge member and online rows ignore a double click even when their edit is
    // offered.
    if (Kind == rkVideo || Kind == rkImageFolder || Kind == rkDvdTitle)
        postWindowMessage(MainForm, JobListMessage::EditRow, RowId, Kind);
}

bool TCustomBarList::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        RowMouseDown(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        RowMouseUp(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    case QEvent::MouseMove:
        RowMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    // Qt sends the second press of a double click as this event, so RowMouseDown does not run for
    // it, but the release that follows still reaches RowMouseUp.
    case QEvent::MouseButtonDblClick:
        RowDblClick();
        return true;
    case QEvent::Enter:
        TCustomControl::event(event);
        RowMouseEnter();
        return true;
    case QEvent::Leave: {
        TCustomControl::event(event);
        // Strictly inside: the mouse went onto the row's open list or name edit.
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        // A Leave event carries no position, so the cursor is asked for it. For a row of 700 by 80
        // the inner area runs from 1 to 698 and from 1 to 78; a cursor at x 0 counts as having
        // left.
        RowMouseLeave(inner.contains(mapFromGlobal(QCursor::pos())));
        return true;
    }
    case QEvent::Resize:
        TCustomControl::event(event);
        Relayout();
        return true;
    default:
        return TCustomControl::event(event);
    }
}
