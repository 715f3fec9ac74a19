#pragma once

#include <QRect>

class QWidget;
class TMyEdit;

// A single-line skinned edit at the place, framed by the EDIT_* pictures of the skin.
TMyEdit* NewSkinEdit(QWidget* parent, QRect place);
