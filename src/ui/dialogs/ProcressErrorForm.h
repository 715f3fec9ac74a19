#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class AutoSizeLabel;
class QPlainTextEdit;
class RunErrorList;
class TChangeButton;

// The end-of-run list of failed items: a heading, one line per failed item and a Close button.
class TProcressErrorForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TProcressErrorForm(QWidget* owner);

    void ApplyLanguage() override;
    void CloseButtonClick(QWidget* sender);

    // Appends one line per entry: the key, "    Abnormal termination, Error Code:" and the code; for a photo
    // a slideshow could not read, its path and, in the user's language, that the video was made without it.
    void ShowErrors(const RunErrorList& errors);

    AutoSizeLabel* Label1;
    QPlainTextEdit* MsgMemo;
    TChangeButton* CloseButton;
};
