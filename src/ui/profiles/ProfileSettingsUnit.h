#pragma once

#include "items/Target.h"
#include "ui/dialogs/YDVariableUnit.h"

#include <QByteArray>
#include <QString>

class AutoSizeLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class TChangeButton;
class TMyCheckBox;
class TMyEdit;
class TMyVariablePanel;
class TProfile;
class TProfileForm;
struct TProfileListItem;
namespace TVideoConverter {
class TDataBase;
class TVideoData;
} // namespace TVideoConverter

// The modal window in which the user fine-tunes the output profile of one job-list row: codecs, frame rate,
// size (listed or typed), aspect ratio, video bit rate with its rate mode, and the audio options. The opener
// creates it per use:
//     TProfileSettingsForm form(mainWindow, chooser, rowProfile, item, rowMajorId, rowSecondaryId);
//     form.SourceKind = isDvdRow ? TProfileForm::DvdSource : TProfileForm::VideoSource;
//     if (form.WidthText.isEmpty()) { form.WidthText = ...; form.HeightText = ...; } // the source's size
//     if (form.exec() == ModalResult::Ok)
//         ... form.ResultTarget for the row, or for every row when form.ApplyToAll is 1 or the row is a DVD;
//             the chooser's CurrentProfile, MajorId and SecondaryId name the profile shown last ...
// The window keeps the chooser naming the profile it shows, reopens the chooser from its output-profile
// button, and records the stored profile as a recent one. While it is open, its size choices re-estimate
// the item's bit rate in the item itself; Cancel does not undo that. OK and "Apply to All" store the
// choices into the shown profile's option defaults (the catalogue's record, so that later files given that
// profile start from them) and into ResultTarget, and put the profile first in the recent list. The window
// opens on the row's own choices (from its target, a typed size included), whatever another row stored
// into the profile. The chooser, the profile and the item are required (never null) and outlive the window.
class TProfileSettingsForm : public TYDVariableForm {
    Q_OBJECT

public:
    TProfileSettingsForm(QWidget* owner, TProfileForm* chooser, TProfile* profile, TVideoConverter::TDataBase* item,
        const QByteArray& majorId, const QByteArray& secondaryId);
    ~TProfileSettingsForm() override;

    void ApplyLanguage() override;

    // Shows the profile's options with its defaults selected and makes the chooser name it.
    void ShowProfile(TProfile* profile, const QByteArray& majorId, const QByteArray& secondaryId);
    // Selects in every enabled list the first entry equal to the target's field; a size the list lacks
    // goes into the size edits when the profile lets the user type one, and a listed size shows in the list
    // even when the profile's stored size is a typed one.
    void SelectFromTarget(const TVideoConverter::TTarget& target);
    // The low, normal and high bit rates of the item's base (the profile default when the base is missing
    // or outside the profile's limits) in CBR mode; false, with the list as it was, when a bit-rate text of
    // the profile or the item's base is no whole number.
    bool FillBitrateChoices();
    void SetVbrMode();
    void SetCbrMode();

    void OutputprofileButtonClick(QWidget* sender);
    void MyButtonLRestoreClick(QWidget* sender);
    void MyButtonOkClick(QWidget* sender);
    void MyButtonCancelClick(QWidget* sender);
    void MyButtonApplyAllClick(QWidget* sender);
    void MyButtonCustomizeClick(QWidget* sender);
    // `sender` is the list when the user chose an entry, null when the window itself runs the handler.
    void cbxVideoResolutionChange(QWidget* sender);
    void EditResoWidthExit(QWidget* sender);
    void EditResoHeightExit(QWidget* sender);
    void VBRButtonClick(QWidget* sender);
    void CBRButtonClick(QWidget* sender);

    TProfile* InitialProfile;
    QByteArray InitialMajorId;
    QByteArray InitialSecondaryId;
    TProfile* ShownProfile = nullptr;
    QByteArray ShownMajorId;
    QByteArray ShownSecondaryId;
    TVideoConverter::TDataBase* EditedItem;
    // 0 after OK, 1 after Apply to All.
    int ApplyToAll = 0;
    QString ArgvAssemblerText;
    TVideoConverter::TTarget ResultTarget;
    // The size offered to the custom-size edits (the source's, set by the opener).
    QString WidthText;
    QString HeightText;
    // 0 video source, 1 DVD source: the catalogue the chooser offers.
    int SourceKind = 0;

    AutoSizeLabel* Label1;
    TChangeButton* OutputprofileButton;
    QLabel* Label2;
    AutoSizeLabel* Label3;
    TMyVariablePanel* MyVariablePanel1;
    AutoSizeLabel* Label4;
    QComboBox* cbxVideoCodec;
    AutoSizeLabel* Label7;
    QComboBox* VBitrate;
    TChangeButton* VBRButton;
    TChangeButton* CBRButton;
    AutoSizeLabel* Label5;
    QComboBox* cbxVideoRate;
    AutoSizeLabel* Label8;
    QComboBox* cbxVideoAspect;
    AutoSizeLabel* Label6;
    QComboBox* cbxVideoResolution;
    TMyEdit* EditResoWidth;
    QLabel* Label15;
    TMyEdit* EditResoHeight;
    TChangeButton* MyButtonCustomize;
    QLabel* Label16;
    AutoSizeLabel* Label10;
    TMyVariablePanel* MyVariablePanel5;
    AutoSizeLabel* Label11;
    QComboBox* cbxAudioCodec;
    AutoSizeLabel* Label12;
    QComboBox* cbxAudioChannel;
    AutoSizeLabel* Label13;
    QComboBox* cbxAudioRate;
    AutoSizeLabel* Label14;
    QComboBox* cbxAudioBitRate;
    QLabel* Label17;
    TMyCheckBox* chheckTwoPassEncode;
    TChangeButton* MyButtonLRestore;
    TChangeButton* MyButtonCancel;
    TChangeButton* MyButtonOk;
    TChangeButton* MyButtonApplyAll;

protected:
    // Gives the edits WidthText and HeightText and lines the option columns up after their captions.
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildVideoGroup();
    void BuildAudioGroup();
    void FillVideoOptions(const TProfile& profile);
    void FillVideoCodec(const TProfile& profile);
    void FillResolution(const TProfileListItem& option);
    // Hides the size list and shows the size in the two edits, "WxH" (720 x 480 for a text without "x").
    void ShowTypedSize(const QString& size);
    // Shows the size list in place of the size edits, with its selection as it is.
    void ShowListedSize();
    void FillAudioOptions(const TProfile& profile);
    void ShowVideoOptions(bool visible);
    void ShowAudioOptions(bool visible);
    void PlaceColumns();
    void SizeEditExit(TMyEdit* edit, const QString& restore);
    // The item when it is a video file with a video stream: only such items have their bit rate estimated.
    TVideoConverter::TVideoData* EstimableItem() const;
    void Reestimate(const QString& resolution, bool byUser);
    void StoreSettings();
    QString StoredVideoBitrate() const;
    bool Shown(const QWidget* control) const;

    TProfileForm* m_chooser;
    // The typing fields inside the size edits and the bit-rate list, whose keys and focus the window watches.
    QLineEdit* m_widthField = nullptr;
    QLineEdit* m_heightField = nullptr;
    QLineEdit* m_bitrateField = nullptr;
};
