/*
 * Shows either a category or a section header, depending on whether a major is set, and reports
 * presses on categories. A press selects the row, posts a message chosen from the major's data to
 * the list's notify window, then runs the selection callback. Headers take the focus but are
 * neither selected nor reported.
 */
#include "ui/chooser/MajorMenu.h"

#include "foundation/Language.h"
#include "platform/DebugLog.h"
#include "profiles/ProfileMenus.h"
#include "ui/chooser/ChooserPictures.h"
#include "ui/chooser/ProfileMajorManage.h"

#include <QPainter>

namespace {
// A category row has no left piece of its own: the middle piece starts at the left edge.
constexpr int LeftPieceWidth = 0;
constexpr int ArrowMargin = 7;
constexpr int TitleGap = 8;
const QRect HeaderCaptionRect = RectLTRB(10, 4, 200, 16);
constexpr char RecentMajorId[] = "000";
constexpr char BadParentError[] = "..\\..\\common\\ProfileList\\ProfileListManage:%1 dynamic cast error";
constexpr int BadParentLine = 883;
} // namespace

TMajorMenu::TMajorMenu(ChooserRowId id, const TRowPictures* pictures, const QImage* arrow, const QImage* selectedArrow,
    const QImage* badge)
    : TIconRow(id, pictures, arrow, selectedArrow)
    , m_badge(badge)
{
}

void TMajorMenu::resizeEvent(QResizeEvent*)
{
    LayOut(LeftPieceWidth, ArrowMargin, TitleGap);
}

void TMajorMenu::Paint(QPainter& canvas)
{
    PaintBackground(canvas);
    if (m_major) {
        PaintIconTitleArrow(canvas, m_major->Title);
        return;
    }
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    DrawClippedText(canvas, HeaderCaptionRect, m_caption);
    const QString freeCaption
        = TLanguage::Instance()
              ->GetMultiLanguage()
              ->GetText(QStringLiteral("PROFILE_ITEM_FREE_PROFILE"), QStringLiteral("Free Use Profile"))
              .trimmed();
    // The badge depends on the caption matching the translated, trimmed free-use text exactly, so
    // a caption set with surrounding spaces or in another language gets none. It is drawn at its
    // own size against the top right corner.
    if (m_badge && !m_badge->isNull() && m_caption == freeCaption)
        StretchDraw(canvas, RectLTRB(width() - m_badge->width(), 0, width(), m_badge->height()), *m_badge);
}

void TMajorMenu::mousePressEvent(QMouseEvent*)
{
    FocusList();
    if (!m_major)
        return;
    SetSelected(true);
    auto* list = dynamic_cast<TProfileMajorManage*>(parentWidget());
    if (!list) {
        DebugLog::sendError(QString::fromLatin1(BadParentError).arg(BadParentLine));
        return;
    }
    unsigned message = ChooserMessage::MajorWithoutGroups;
    // The recent row is tested first, so it sends RecentRow even when its major has groups.
    if (m_major->ID == RecentMajorId)
        message = ChooserMessage::RecentRow;
    else if (!m_major->Secondaries.isEmpty())
        message = ChooserMessage::MajorWithGroups;
    postChooserMessage(list->NotifyWindow(), message, Id());
    NotifySelected();
    // SetSelected only stores the flag, so the row asks for its own repaint.
    update();
}
