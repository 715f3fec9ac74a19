#pragma once

#include "controls/MyCustomButton.h"

// The picture button that windows place; all behaviour is its base's.
class TMyButton : public TMyCustomButton {
    Q_OBJECT

public:
    explicit TMyButton(QWidget* parent = nullptr);
};
