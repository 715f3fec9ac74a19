#pragma once

#include <QImage>
#include <QRect>

class QWidget;
class TChangeButton;
class TMyButton;
class TMyCheckBox;
class TMyProgressBar;

// The skin pictures and skinned controls that the windows place, dressed the same way everywhere.
namespace FormSkin {

// The skin picture of the name; null when it does not exist.
QImage Picture(const char* name);
// The four state pictures <stem>_NOR, _ON, _DOWN and _DIS of a picture button.
void SetButtonPictures(TMyButton* button, const char* stem);

// A three-part caption button at the place.
TChangeButton* NewCaptionButton(QWidget* parent, QRect place);
// A check box at the place, with its caption set later.
TMyCheckBox* NewCheckBox(QWidget* parent, QRect place);
// The percent bar, 362 x 16, at the point.
TMyProgressBar* NewProgressBar(QWidget* parent, QPoint at);

} // namespace FormSkin
