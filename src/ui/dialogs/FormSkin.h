#pragma once

#include <QImage>
#include <QRect>

class QWidget;
class TChangeButton;
class TMyButton;
class TMyCheckBox;
class TMyMusicProgressBar;
class TMyProgressBar;
class TMyScrollBar;
class TMyVariablePanel;
class QColor;

// The skin pictures and skinned controls that the windows place, dressed the same way everywhere.
namespace FormSkin {

// The skin picture of the name; null when it does not exist.
QImage Picture(const char* name);
// The four state pictures <stem>_NOR, _ON, _DOWN and _DIS of a picture button.
void SetButtonPictures(TMyButton* button, const char* stem);
// The track, fill and knob of a position or volume bar: the fill runs from the track's start to the knob.
void SetSeekBarPictures(TMyMusicProgressBar* bar);

// A three-part caption button at the place.
TChangeButton* NewCaptionButton(QWidget* parent, QRect place);
// A check box at the place, with its caption set later.
TMyCheckBox* NewCheckBox(QWidget* parent, QRect place);
// The percent bar, 362 x 16, at the point.
TMyProgressBar* NewProgressBar(QWidget* parent, QPoint at);

// A plain panel filled with the colour.
QWidget* NewColourPanel(QWidget* parent, QRect place, const QColor& colour);
// The lists' slider at the place.
TMyScrollBar* NewScrollBar(QWidget* parent, QRect place);
// The nine-piece framed panel at the place.
TMyVariablePanel* NewFramedPanel(QWidget* parent, QRect place);
// A caption button in the parent's font at 11 pixels, with the given colour for its disabled caption.
TChangeButton* NewSmallCaptionButton(QWidget* parent, QRect place, const QColor& disabledInk);
// One of a pair of mode buttons: the disabled one marks the mode in force, drawn filled with a white caption.
TChangeButton* NewModeButton(QWidget* parent, QRect place);

} // namespace FormSkin
