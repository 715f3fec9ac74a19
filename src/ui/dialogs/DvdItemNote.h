#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class AutoSizeLabel;
class FormPicture;
class QLabel;
class TChangeButton;

// The sentence naming a disc's detected main title, in the current language: every "XX" of the text is
// replaced by the title's number (the main-title index counted from 0, plus 1).
QString MainTitleSentence(unsigned mainTitleIndex);

// The modal warning raised when the user ticks a DVD title that is not the detected main title.
// Continue gives ModalResult::Ok (the opener ticks the title), Cancel and the close button
// ModalResult::Cancel. The opener sets Label2 to MainTitleSentence before showing it.
class TDvdItemNoteForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TDvdItemNoteForm(QWidget* owner);

    void ApplyLanguage() override;

    void OkButtonClick(QWidget* sender);
    void CancelButtonClick(QWidget* sender);

    FormPicture* Image1;
    AutoSizeLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TChangeButton* OkButton;
    TChangeButton* CancelButton;

protected:
    // Stacks the two paragraphs under the sentence, 10 pixels apart, at their wrapped heights.
    void FormShow() override;
};
