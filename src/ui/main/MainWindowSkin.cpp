/*
 * Creates the main window's skinned controls as children of the given parent, which by Qt's rules
 * deletes them, so the returned pointers are not the caller's to free. Each function builds one
 * control, places it and, except for the plain picture button, gives it its pictures before
 * returning it.
 */
#include "ui/main/MainWindowSkin.h"

#include "controls/MyButton.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "controls/SkinImages.h"
#include "ui/dialogs/FormSkin.h"

namespace MainWindowSkin {

namespace {

// Names go through Latin-1, so resource names must stay within it.
QImage skin(const char* name)
{
    return LoadPngFromResource(QString::fromLatin1(name));
}

constexpr int SeekMax = 100;

} // namespace

TMyButton* NewPictureButton(QWidget* parent, QRect place)
{
    auto* button = new TMyButton(parent);
    button->setGeometry(place);
    return button;
}

TMyScrollBar* NewScrollBar(QWidget* parent, QRect place)
{
    // QImage::scaled ignores proportions unless told otherwise, so the track fills the place
    // exactly in both directions; the block pictures keep their own size.
    auto* bar = new TMyScrollBar(parent);
    // The block travels the bar picture's height: the shared track picture is made as tall as this bar.
    bar->SetBar(skin("SCROLLBAR_BAR").scaled(place.size()));
    bar->SetBlockNormal(skin("SCROLLBAR_BLOCK_NOR"));
    bar->SetBlockMouseOn(skin("SCROLLBAR_BLOCK_ON"));
    bar->setGeometry(place);
    return bar;
}

TMyMusicProgressBar* NewSeekBar(QWidget* parent, QRect place)
{
    auto* bar = new TMyMusicProgressBar(parent);
    bar->setGeometry(place);
    // The common seek bar pictures come from FormSkin; the buffer mark is added here.
    FormSkin::SetSeekBarPictures(bar);
    bar->SetBuffer(skin("SEEK_BUFFER"));
    bar->SetMax(SeekMax);
    return bar;
}

TMyVariablePanel* NewPanel(QWidget* parent, QRect place)
{
    auto* panel = new TMyVariablePanel(parent);
    panel->setGeometry(place);
    // Four corners, four edges and the middle: each piece has its own picture.
    panel->SetPicTopLeft(skin("PANEL_TOPLEFT"));
    panel->SetPicTop(skin("PANEL_TOP"));
    panel->SetPicTopRight(skin("PANEL_TOPRIGHT"));
    panel->SetPicLeft(skin("PANEL_LEFT"));
    panel->SetPicRight(skin("PANEL_RIGHT"));
    panel->SetPicBottomLeft(skin("PANEL_BOTTOMLEFT"));
    panel->SetPicBottom(skin("PANEL_BOTTOM"));
    panel->SetPicBottomRight(skin("PANEL_BOTTOMRIGHT"));
    panel->SetPicMiddle(skin("PANEL_MIDDLE"));
    return panel;
}

} // namespace MainWindowSkin
