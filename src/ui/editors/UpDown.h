#pragma once

#include <QWidget>

class QToolButton;

// Which arrow of an up-down was pressed.
enum class UpDownDirection { Up, Down };

// A pair of arrow buttons, the up arrow above the down arrow, beside an edit. It holds no value: each press
// reports its direction and the owner changes the edit (held down, the press repeats).
class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void OnChangingEx(QWidget* Sender, UpDownDirection Direction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};
