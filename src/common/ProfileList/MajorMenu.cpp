/*
 * Lays out, paints and handles presses on a row of the category list. A row with a category shows
 * icon, title and arrow and can be selected; a row without one is a header that shows only its
 * caption and perhaps a badge. Resizing computes the rectangles that painting uses, and a press
 * posts a message to the list's notification window before the selection callback runs.
 */
#include "common/ProfileList/MajorMenu.h"

#include "common/ProfileList/ChooserPictures.h"
#include "common/ProfileList/ProfileMajorManage.h"
#include "controls/Publicunit.h"
#include "foundation/Language.h"
#include "platform/DebugLog.h"
#include "profiles/ProfileMenus.h"

#include <QPainter>

namespace {
constexpr int IconLeft = 15;
constexpr int IconSize = 20;
constexpr int ArrowMargin = 7;
constexpr int TitleGap = 8;
constexpr int TitleWidth = 150;
constexpr int TitleHeight = 20;
const QRect HeaderCaptionRect = RectLTRB(10, 4, 200, 16);
// A category with this ID is reported as the recent row, whatever groups it holds.
constexpr char RecentMajorId[] = "000";
constexpr char BadParentError[] = "..\\..\\common\\ProfileList\\ProfileListManage:%1 dynamic cast error";
constexpr int BadParentLine = 883;
} // namespace

TMajorMenu::TMajorMenu(ChooserRowId id, const TRowPictures* pictures, const QImage* arrow, const QImage* selectedArrow,
    const QImage* badge)
    : TChooserRow(id, pictures)
    , m_arrow(arrow)
    , m_selectedArrow(selectedArrow)
    , m_badge(badge)
{
}

void TMajorMenu::HandleResize()
{
    const int w = width();
    const int h = height();
    const TPieceSet& normal = Pictures()->Normal;
    // A category row has no left piece of its own: the middle piece starts at the left edge.
    m_leftRect = RectLTRB(0, 0, 0, normal.Left.height());
    // The middle piece takes the width that the right piece leaves: 200 wide with a right piece of
    // 10 gives 0 to 190.
    m_middleRect = RectLTRB(0, 0, w - normal.Right.width(), normal.Middle.height());
    m_rightRect = RectLTRB(w - normal.Right.width(), 0, w, normal.Right.height());
    // Centred vertically: in a row 40 high the icon starts at (40 - 20) / 2 = 10.
    const int iconTop = (h - IconSize) / 2;
    m_iconRect = RectLTRB(IconLeft, iconTop, IconLeft + IconSize, iconTop + IconSize);
    const int arrowLeft = w - m_arrow->width() - ArrowMargin;
    const int arrowTop = (h - m_arrow->height()) / 2;
    m_arrowRect = RectLTRB(arrowLeft, arrowTop, arrowLeft + m_arrow->width(), arrowTop + m_arrow->height());
    // QRect::right() is the last column inside the rectangle, hence the + 1. The icon covers 15 to
    // 34, so the title starts at 34 + 1 + 8 = 43.
    const int titleLeft = m_iconRect.right() + 1 + TitleGap;
    // The title takes its top from the arrow, not the icon, so a different arrow height moves the
    // text as well.
    m_titleRect = RectLTRB(titleLeft, arrowTop, titleLeft + TitleWidth, arrowTop + TitleHeight);
}

void TMajorMenu::resizeEvent(QResizeEvent*)
{
    HandleResize();
}

void TMajorMenu::Paint(QPainter& canvas)
{
    // Comes first, since the row's pieces are drawn over it.
    DrawParentBackground(canvas, this);
    const TPieceSet& pieces = CurrentPieces();
    StretchDraw(canvas, m_leftRect, pieces.Left);
    StretchDraw(canvas, m_middleRect, pieces.Middle);
    StretchDraw(canvas, m_rightRect, pieces.Right);
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    if (m_major) {
        StretchDraw(canvas, m_iconRect, m_icon);
        StretchDraw(canvas, m_arrowRect, Selected() ? *m_selectedArrow : *m_arrow);
        DrawClippedText(canvas, m_titleRect, QString::fromUtf8(m_major->Title));
        return;
    }
    DrawClippedText(canvas, HeaderCaptionRect, m_caption);
    const QString freeCaption
        = TLanguage::Instance()
              ->GetMultiLanguage()
              ->GetText(QStringLiteral("PROFILE_ITEM_FREE_PROFILE"), QStringLiteral("Free Use Profile"))
              .trimmed();
    // The badge belongs to one header, recognised by its translated caption. The looked-up text is
    // trimmed and m_caption is not, so the caption has to be set without surrounding blanks to
    // match.
    if (m_badge && !m_badge->isNull() && m_caption == freeCaption)
        StretchDraw(canvas, RectLTRB(width() - m_badge->width(), 0, width(), m_badge->height()), *m_badge);
}

void TMajorMenu::mousePressEvent(QMouseEvent*)
{
    FocusList();
    // A header takes the focus to the list but cannot be selected and posts nothing.
    if (!m_major)
        return;
    SetSelected(true);
    // The window to notify is known to the list only, so the row must be a direct child of a
    // TProfileMajorManage.
    auto* list = dynamic_cast<TProfileMajorManage*>(parentWidget());
    if (!list) {
        DebugLog::sendError(QString::fromLatin1(BadParentError).arg(BadParentLine));
        return;
    }
    unsigned message = ChooserMessage::MajorWithoutGroups;
    // Tested before the groups, so a recent category that has groups still sends RecentRow.
    if (m_major->ID == RecentMajorId)
        message = ChooserMessage::RecentRow;
    else if (!m_major->Secondaries.isEmpty())
        message = ChooserMessage::MajorWithGroups;
    postChooserMessage(list->NotifyWindow(), message, Id());
    NotifySelected();
    update();
}
