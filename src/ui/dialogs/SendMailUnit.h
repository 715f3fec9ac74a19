#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class AutoSizeLabel;
class TChangeButton;

// The support window: three paragraphs on getting help, centred as a block in the middle of the window and
// spaced evenly from their heights (a paragraph wider than the middle wraps at its width), and two actions that both
// close it: View Log File shows the log viewer first; Send e-mail starts a mail to the support mailbox.
//
// Opener: `TSendMailForm form(owner); form.exec();` then free it; the result is not read.
class TSendMailForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TSendMailForm(QWidget* owner);

    void ApplyLanguage() override;

    void LogButtonClick(QWidget* sender);
    void EmailButtonClick(QWidget* sender);

    AutoSizeLabel* Label1;
    AutoSizeLabel* Label2;
    AutoSizeLabel* Label3;
    TChangeButton* LogButton;
    TChangeButton* EmailButton;

protected:
    void FormShow() override;
};
