#pragma once

#include <QFileDialog>

// Qt's file dialog, which closes its completion list before it goes. The list holds the pointer while it shows,
// and Qt closes it only after the dialog has gone: a press made as the dialog went would land in the list's hold
// and be lost, the window under the pointer never seeing it. Every file dialog the program opens is one.
class ListClosingFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    void done(int result) override;
};
