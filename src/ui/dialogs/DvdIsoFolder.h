#pragma once

#include "ui/dialogs/YDVariableUnit.h"

#include <QStringList>

class AutoSizeLabel;
class QComboBox;
class TChangeButton;
class TMyEdit;

// The modal chooser of a DVD source: a disc in an optical drive (SourceKind 0), a DVD ISO image (1) or a
// DVD folder (2). It lists the drives that hold a readable volume ("sr0:MOVIE"), preselects the last one
// with a "VIDEO_TS" folder and refills the list on every device change while it is open. It only chooses.
//
// Opener: `TLoadForm form(owner);` and on `form.exec() == ModalResult::Ok` read SourceKind, then for 0
// DriveRoot() (the chosen drive's folder, ending with "/") and ComboBoxDvd's text for the loading window,
// for 1 and 2 PathEdit->MyText() (the image file; the "VIDEO_TS" folder to read).
class TLoadForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TLoadForm(QWidget* owner);
    ~TLoadForm() override;

    void ApplyLanguage() override;

    // The folder of the drive shown in the list, ending with "/"; empty when the list is empty.
    QString DriveRoot() const;

    void ChangeOkClick(QWidget* sender);
    void ButtonCancelClick(QWidget* sender);
    void ComboBoxDvdChange();
    void DvdButtonClick(QWidget* sender);
    void IsoButtonClick(QWidget* sender);
    void FolderButtonClick(QWidget* sender);
    void BrowseButtonClick(QWidget* sender);

    AutoSizeLabel* Label2;
    QComboBox* ComboBoxDvd;
    TMyEdit* PathEdit;
    TChangeButton* DvdButton;
    TChangeButton* FolderButton;
    TChangeButton* IsoButton;
    TChangeButton* ChangeOk;
    TChangeButton* ButtonCancel;
    TChangeButton* BrowseButton;
    int SourceKind = 0;

protected:
    // Every WM_DEVICECHANGE fills the drive list again.
    void WndProc(const WindowMessage& message) override;

private:
    // Lists the drives again; on the disc kind it also sets OK (on once a drive is listed).
    void FillDriveList();
    void SetPrompt(const char* key, const char* english);
    // Shows the path row of the ISO or folder kind: an empty path and OK off.
    void ShowPathKind(int kind, const char* key, const char* english);

    QStringList m_roots;
};
