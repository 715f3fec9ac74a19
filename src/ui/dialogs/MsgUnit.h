#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class AutoSizeLabel;
class TChangeButton;

// The program's only message box: two text lines, OK (ModalResult::Ok) and a Cancel button
// (ModalResult::Cancel) hidden unless the caller shows it; 356 x 135 unless the caller resizes it, with
// OK and Cancel kept at their distance from the bottom-right corner. A caller creates one box per
// message, sets its texts, places and size, shows it modally, reads the result and frees it.
class TMsgForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TMsgForm(QWidget* owner);

    // Shows one text as FitNote lays it out; the modal result.
    static int ShowNote(QWidget* owner, const QString& text);
    // One text with OK alone: the box widened and made taller where the text needs it, OK kept at its
    // distance to the bottom-right corner.
    void FitNote(const QString& text);

    // The box owns no texts; only its button captions come from the language, each time it shows.
    void ApplyLanguage() override;

    void OkButtonClick(QWidget* sender);
    void CancelButtonClick(QWidget* sender);

    AutoSizeLabel* Label1;
    AutoSizeLabel* Label2;
    TChangeButton* OkButton;
    TChangeButton* CancelButton;

protected:
    void FormShow() override;
};
