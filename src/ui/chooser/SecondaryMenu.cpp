/*
 * Lays out, paints and handles presses for one row of the group list. A press selects the row,
 * then posts its identity to the window registered with the parent list.
 */
#include "ui/chooser/SecondaryMenu.h"

#include "platform/DebugLog.h"
#include "profiles/ProfileMenus.h"
#include "ui/chooser/ChooserPictures.h"
#include "ui/chooser/ProfileSecondaryManage.h"

namespace {
constexpr int SecondaryArrowMargin = 15;
constexpr int SecondaryTitleGap = 15;
constexpr char SecondaryBadParentError[] = "..\\..\\common\\ProfileList\\ProfileListManage:%1 dynamic cast error";
constexpr int SecondaryBadParentLine = 694;
} // namespace

void TSecondaryMenu::resizeEvent(QResizeEvent*)
{
    LayOut(Pictures()->Normal.Left.width(), SecondaryArrowMargin, SecondaryTitleGap);
}

void TSecondaryMenu::Paint(QPainter& canvas)
{
    // A row without a group draws nothing, not even its background.
    if (!m_group)
        return;
    PaintBackground(canvas);
    PaintIconTitleArrow(canvas, m_group->Title);
}

void TSecondaryMenu::mousePressEvent(QMouseEvent*)
{
    FocusList();
    SetSelected(true);
    // The notify window is known to the list alone, so the row must be its direct child; under
    // another parent the press is logged and not posted.
    auto* list = dynamic_cast<TProfileSecondaryManage*>(parentWidget());
    if (!list) {
        DebugLog::sendError(QString::fromLatin1(SecondaryBadParentError).arg(SecondaryBadParentLine));
        return;
    }
    postChooserMessage(list->NotifyWindow(), ChooserMessage::GroupPressed, Id());
    NotifySelected();
    update();
}
