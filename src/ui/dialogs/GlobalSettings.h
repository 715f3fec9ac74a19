#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class AutoSizeLabel;
class QComboBox;
class TChangeButton;
class TMyCheckBox;
class TMyEdit;

// The modal options dialog: the default audio language, the two end-of-jobs flags, the update-check
// frequency and the output and snapshot folders of TGlobalOption::Instance(). Done stores every control into
// the options and saves "config.ini" (ModalResult::Ok); any other close saves nothing. A folder picked with
// "..." goes into the options at once, in memory only, so it holds for the run even without Done.
//
// Opener: `TGlobalSettingUnit form(owner); form.exec();` then, whatever the result, show
// TGlobalOption::Instance()->VideoFolder again as the output folder.
class TGlobalSettingUnit : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TGlobalSettingUnit(QWidget* owner);

    void ApplyLanguage() override;

    void ChangeButton3Click(QWidget* sender);
    void ChangeButton4Click(QWidget* sender);
    void ChangeButton2Click(QWidget* sender);
    void MyButtonDestOpenClick(QWidget* sender);
    void DoneButtonClick(QWidget* sender);

    AutoSizeLabel* Label1;
    AutoSizeLabel* Label3;
    AutoSizeLabel* Label4;
    AutoSizeLabel* Label5;
    QComboBox* AudioComboBox;
    QComboBox* UpdateComboBox;
    TMyCheckBox* OpenfolderCheckBox;
    TMyCheckBox* ShutdownCheckBox;
    TChangeButton* ChangeButton3;
    TChangeButton* ChangeButton4;
    TMyEdit* VideoFolderEdit;
    TMyEdit* SnapshotFolderEdit;
    TChangeButton* DoneButton;
    TChangeButton* MyButtonDestOpen;
    TChangeButton* ChangeButton2;

protected:
    // Loads the controls from the options and lines the update list and the folder edits up 3 pixels after
    // the widest of their captions, ending 10 pixels before the "..." buttons.
    void FormShow() override;
};
