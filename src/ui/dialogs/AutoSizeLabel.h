#pragma once

#include <QLabel>

// A text label that takes the size of its text, one line per line feed, whenever the text is set through it.
class AutoSizeLabel : public QLabel {
    Q_OBJECT

public:
    AutoSizeLabel(QWidget* parent, int left, int top);

    void setText(const QString& text);
    // Breaks the text's lines at blanks to fit the width, and takes that width and the height of the lines.
    void setWrappedText(const QString& text, int width);
};
