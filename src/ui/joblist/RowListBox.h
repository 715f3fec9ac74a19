#pragma once

#include <QComboBox>

// The pick-only drop-down list of a job row. Besides the choice (QComboBox::activated, sent only for the
// user's picks) it reports when its open list closes, whether something was picked or not.
//
// A press outside the open list closes it and then goes on to the control under the pointer, as if the list
// had not been open: the press that starts a drag of the list's scroll bar, or a click on a button, is not
// lost to the closing.
class RowListBox : public QComboBox {
    Q_OBJECT

public:
    explicit RowListBox(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

signals:
    void closedUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
