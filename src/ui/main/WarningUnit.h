#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class FormPicture;
class QLabel;
class TChangeButton;

// Asked before a source of another kind empties the job list. Continue gives ModalResult::Ok, Cancel and
// the close button ModalResult::Cancel. The three texts stack 10 pixels apart at their wrapped heights; a
// longer translation makes the window taller, never shorter, so the buttons keep their distance to the
// bottom edge.
class TWarningForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TWarningForm(QWidget* owner);

    void ApplyLanguage() override;

    void ChangeContinueClick(QWidget* sender);
    void ButtonCancelClick(QWidget* sender);

    FormPicture* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    TChangeButton* ChangeContinue;
    TChangeButton* ButtonCancel;

private:
    void LayOutTexts();
};
