/*
 * Lays out and paints a row of the group list and handles presses on it. A press selects the row,
 * posts GroupPressed with the row's id to the list's notification window, then runs the selection
 * callback.
 */
#include "common/ProfileList/SecondaryMenu.h"

#include "common/ProfileList/ChooserPictures.h"
#include "common/ProfileList/ProfileSecondaryManage.h"
#include "platform/DebugLog.h"
#include "profiles/ProfileMenus.h"

namespace {
constexpr int ArrowMargin = 15;
constexpr int TitleGap = 15;
constexpr char BadParentError[] = "..\\..\\common\\ProfileList\\ProfileListManage:%1 dynamic cast error";
constexpr int BadParentLine = 694;
} // namespace

void TSecondaryMenu::resizeEvent(QResizeEvent*)
{
    LayOut(Pictures()->Normal.Left.width(), ArrowMargin, TitleGap);
}

void TSecondaryMenu::Paint(QPainter& canvas)
{
    // Without a group there is no title to read, so nothing is painted.
    if (!m_group)
        return;
    PaintBackground(canvas);
    PaintIconTitleArrow(canvas, m_group->Title);
}

void TSecondaryMenu::mousePressEvent(QMouseEvent*)
{
    FocusList();
    SetSelected(true);
    // The row must be a direct child of the list, which supplies the window to notify.
    auto* list = dynamic_cast<TProfileSecondaryManage*>(parentWidget());
    if (!list) {
        DebugLog::sendError(QString::fromLatin1(BadParentError).arg(BadParentLine));
        return;
    }
    postChooserMessage(list->NotifyWindow(), ChooserMessage::GroupPressed, Id());
    NotifySelected();
    update();
}
