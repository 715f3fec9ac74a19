#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class AutoSizeLabel;
class LinkLabel;
class QPlainTextEdit;
class TChangeButton;

// The modal log viewer: what the program knows about the last conversion run (its version, the last
// profile's values from "logconfig.ini", for a DVD run the DVD job's settings and the title log, then the
// engine log), read-only, to copy or to mail to the support mailbox. It only reads the files; a file that is
// missing or cannot be read adds no lines.
//
// Opener: `TLogForm form(owner); form.exec();` then free it. The text is assembled each time the window
// shows; there is no result to read (closing gives ModalResult::Cancel).
class TLogForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TLogForm(QWidget* owner);

    void ApplyLanguage() override;

    // Fills LogMemo: version line, separator; then, after a run, the profile lines and a separator; after a
    // DVD run ("lastjob" exactly "dvd") the convert lines, a separator, the title log and a separator; then
    // the engine log and a separator.
    void LoadLogText();
    // Puts the text's own lines, each ended by CR LF, on the clipboard and says so in a message box.
    void CopyButtonClick(QWidget* sender);
    // Starts a mail to the address shown, its subject naming the program and the log file.
    void Label7Click();

    AutoSizeLabel* Label3;
    LinkLabel* Label7;
    AutoSizeLabel* Label1;
    QPlainTextEdit* LogMemo;
    TChangeButton* CopyButton;

protected:
    // Assembles the text and lets the address continue the first line of the request.
    void FormShow() override;
};
