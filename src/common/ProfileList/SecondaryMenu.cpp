#include "common/ProfileList/SecondaryMenu.h"

#include "common/ProfileList/ChooserPictures.h"
#include "common/ProfileList/ProfileSecondaryManage.h"
#include "controls/Publicunit.h"
#include "platform/DebugLog.h"
#include "profiles/ProfileMenus.h"

#include <QPainter>

namespace {
constexpr int IconLeft = 15;
constexpr int IconSize = 20;
constexpr int ArrowMargin = 15;
constexpr int TitleGap = 15;
constexpr int TitleWidth = 150;
constexpr int TitleHeight = 20;
constexpr char BadParentError[] = "..\\..\\common\\ProfileList\\ProfileListManage:%1 dynamic cast error";
constexpr int BadParentLine = 694;
} // namespace

TSecondaryMenu::TSecondaryMenu(
    ChooserRowId id, const TRowPictures* pictures, const QImage* arrow, const QImage* selectedArrow)
    : TChooserRow(id, pictures)
    , m_arrow(arrow)
    , m_selectedArrow(selectedArrow)
{
}

void TSecondaryMenu::HandleResize()
{
    const int w = width();
    const int h = height();
    const TPieceSet& normal = Pictures()->Normal;
    m_leftRect = RectLTRB(0, 0, normal.Left.width(), normal.Left.height());
    m_middleRect = RectLTRB(normal.Left.width(), 0, w - normal.Right.width(), normal.Middle.height());
    m_rightRect = RectLTRB(w - normal.Right.width(), 0, w, normal.Right.height());
    const int iconTop = (h - IconSize) / 2;
    m_iconRect = RectLTRB(IconLeft, iconTop, IconLeft + IconSize, iconTop + IconSize);
    const int arrowLeft = w - m_arrow->width() - ArrowMargin;
    const int arrowTop = (h - m_arrow->height()) / 2;
    m_arrowRect = RectLTRB(arrowLeft, arrowTop, arrowLeft + m_arrow->width(), arrowTop + m_arrow->height());
    const int titleLeft = IconLeft + IconSize + TitleGap;
    m_titleRect = RectLTRB(titleLeft, arrowTop, titleLeft + TitleWidth, arrowTop + TitleHeight);
}

void TSecondaryMenu::resizeEvent(QResizeEvent*)
{
    HandleResize();
}

void TSecondaryMenu::Paint(QPainter& canvas)
{
    if (!m_group)
        return;
    DrawParentBackground(canvas, this);
    const TPieceSet& pieces = CurrentPieces();
    StretchDraw(canvas, m_leftRect, pieces.Left);
    StretchDraw(canvas, m_middleRect, pieces.Middle);
    StretchDraw(canvas, m_rightRect, pieces.Right);
    StretchDraw(canvas, m_iconRect, m_icon);
    StretchDraw(canvas, m_arrowRect, Selected() ? *m_selectedArrow : *m_arrow);
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    DrawClippedText(canvas, m_titleRect, QString::fromUtf8(m_group->Title));
}

void TSecondaryMenu::mousePressEvent(QMouseEvent*)
{
    FocusList();
    SetSelected(true);
    auto* list = dynamic_cast<TProfileSecondaryManage*>(parentWidget());
    if (!list) {
        DebugLog::sendError(QString::fromLatin1(BadParentError).arg(BadParentLine));
        return;
    }
    postChooserMessage(list->NotifyWindow(), ChooserMessage::GroupPressed, Id());
    NotifySelected();
    update();
}
