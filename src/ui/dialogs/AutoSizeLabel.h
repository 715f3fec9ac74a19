#pragma once

#include <QLabel>

// A text label that takes the size of its text, one line per line feed, whenever the text is set through it.
class AutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    AutoSizeLabel(QWidget* parent, int left, int top);

    void setText(const QString& text);
};
