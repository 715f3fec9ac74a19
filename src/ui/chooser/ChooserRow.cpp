/*
 * Turns a row's hover and selected flags into one of three picture sets and paints it over the
 * parent's background. The piece rectangles stay empty until a subclass calls LayOutPieces, which
 * it must repeat whenever the width changes.
 */
#include "ui/chooser/ChooserRow.h"

#include "controls/Publicunit.h"
#include "ui/chooser/ChooserPictures.h"

TChooserRow::TChooserRow(ChooserRowId id, const TRowPictures* pictures)
    : m_id(id)
    , m_pictures(pictures)
{
}

void TChooserRow::Deselect()
{
    if (!m_selected)
        return;
    m_selected = false;
    update();
}

const TPieceSet& TChooserRow::CurrentPieces() const
{
    if (m_selected)
        return m_pictures->Pressed;
    return m_hover ? m_pictures->Hover : m_pictures->Normal;
}

void TChooserRow::FocusList()
{
    if (parentWidget())
        parentWidget()->setFocus();
}

void TChooserRow::NotifySelected()
{
    if (m_selectionCallback)
        m_selectionCallback(this);
}

void TChooserRow::enterEvent(QEnterEvent*)
{
    FocusList();
    m_hover = true;
    update();
}

void TChooserRow::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

void TChooserRow::LayOutPieces(int leftWidth)
{
    const int w = width();
    const TPieceSet& normal = m_pictures->Normal;
    m_leftRect = RectLTRB(0, 0, leftWidth, normal.Left.height());
    // In a row 400 wide with leftWidth 6 and a right piece of 10, the middle spans 6 to 390. Hover
    // and pressed pictures are stretched into these same rectangles, whatever their own sizes.
    m_middleRect = RectLTRB(leftWidth, 0, w - normal.Right.width(), normal.Middle.height());
    m_rightRect = RectLTRB(w - normal.Right.width(), 0, w, normal.Right.height());
}

void TChooserRow::PaintBackground(QPainter& canvas)
{
    DrawParentBackground(canvas, this);
    const TPieceSet& pieces = CurrentPieces();
    StretchDraw(canvas, m_leftRect, pieces.Left);
    StretchDraw(canvas, m_middleRect, pieces.Middle);
    StretchDraw(canvas, m_rightRect, pieces.Right);
}
