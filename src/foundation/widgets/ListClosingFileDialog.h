#pragma once

#include <QFileDialog>

class QLineEdit;

// Qt's file dialog with its completion list (the names that the file-name box offers as the user types) made
// to behave as a user expects. Every file dialog the program opens is one.
//
// The list is closed before the dialog goes. The list holds the pointer while it shows, and Qt closes it only
// after the dialog has gone: a press made as the dialog went would land in the list's hold and be lost, the
// window under the pointer never seeing it. It is closed too when the box opens a folder while the dialog
// stays: it would hold the first press in the opened folder, and offer names of the folder left.
//
// A folder picked from the list opens, as its name typed with a final "/" and Enter does: by Down and Enter,
// where Qt enters the box's text, and by a click, after which Qt only writes the name into the box.
class ListClosingFileDialog : public QFileDialog {
public:
    explicit ListClosingFileDialog(QWidget* owner = nullptr);

    void accept() override;

protected:
    void done(int result) override;

private:
    void closeList();
    // Opens the folder that a completion picked from the list names (relative to the folder shown); another
    // pick stays in the box.
    void openPickedFolder(const QString& picked);

    QLineEdit* m_nameBox;
};
