#pragma once

#include "ui/dialogs/YDVariableUnit.h"

#include <QString>

class AutoSizeLabel;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class TChangeButton;
class TMyEdit;

// The modal tag window of one job-list row: the row's output name and the four tags the conversion writes
// (name, artist, genre, comments). The opener fills the edits, shows the window and, on ModalResult::Ok,
// reads them back together with ApplyScope ("Self" for OK, "All" for Apply to All). The window keeps what
// was typed as it is: blank values are the run's concern.
class TSetTagForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TSetTagForm(QWidget* owner);

    void ApplyLanguage() override;

    void MyButtonOkClick(QWidget* sender);
    void MyButtonApplyClick(QWidget* sender);
    void MyButtonCancelClick(QWidget* sender);

    AutoSizeLabel* Label2;
    QGroupBox* GroupBox1;
    AutoSizeLabel* Label1;
    AutoSizeLabel* Label3;
    AutoSizeLabel* Label4;
    AutoSizeLabel* Label6;
    QPlainTextEdit* CommentsMemo;
    TMyEdit* TargetNameEdit;
    TMyEdit* NameEdit;
    TMyEdit* ArtistEdit;
    TMyEdit* GenreEdit;
    QLabel* Label5;
    TChangeButton* MyButtonOk;
    TChangeButton* MyButtonCancel;
    TChangeButton* MyButtonApply;
    // Empty until a confirming button is pressed.
    QString ApplyScope;

protected:
    // Lines the tag edits up after the widest tag caption and the output-name edit with them.
    void FormShow() override;
};
