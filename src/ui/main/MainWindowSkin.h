#pragma once

#include <QRect>

class QWidget;
class TMyButton;
class TMyMusicProgressBar;
class TMyScrollBar;
class TMyVariablePanel;

// The skinned controls of the main window, dressed from the skin pictures.
namespace MainWindowSkin {
// A picture button at the place; its pictures are set by the caller (they may change with the state).
TMyButton* NewPictureButton(QWidget* parent, QRect place);
// The list's vertical slider at the place.
TMyScrollBar* NewScrollBar(QWidget* parent, QRect place);
// The preview's position bar with its buffer mark, range 0 to 100.
TMyMusicProgressBar* NewSeekBar(QWidget* parent, QRect place);
// A nine-piece framed panel at the place.
TMyVariablePanel* NewPanel(QWidget* parent, QRect place);
} // namespace MainWindowSkin
