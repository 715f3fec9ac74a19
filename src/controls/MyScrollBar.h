#pragma once

#include "controls/MyCustomScrollBar.h"

// The slider that windows place; all behaviour is its base's.
class TMyScrollBar : public TMyCustomScrollBar {
    Q_OBJECT

public:
    explicit TMyScrollBar(QWidget* parent = nullptr);
};
