#pragma once

#include <QComboBox>

// The pick-only drop-down list of a job row. Besides the choice (QComboBox::activated, sent only for the
// user's picks) it reports when its open list closes, whether something was picked or not.
class RowListBox : public QComboBox {
    Q_OBJECT

public:
    explicit RowListBox(QWidget* parent = nullptr);

    void hidePopup() override;

signals:
    void closedUp();
};
