/*
 * Keeps the hover and selection state of a chooser row and picks the picture pieces that show it.
 * State changes here only request a repaint; the selection callback runs when a row calls
 * NotifySelected.
 */
#include "common/ProfileList/ChooserRow.h"

#include "common/ProfileList/ChooserPictures.h"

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
    // Selection wins over hover, so a selected row looks the same under the mouse.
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
