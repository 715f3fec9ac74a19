#pragma once

class QWidget;

// The program's main window, for the windows that place themselves over it; none until one is set.
QWidget* ApplicationMainWindow();
void SetApplicationMainWindow(QWidget* window);

// Centres the window over another: left = its left + (its width - the window's width) / 2, top likewise,
// the halves truncated toward zero. Without another window it centres on the screen.
void CentreWindowOver(QWidget* window, const QWidget* over);
