#pragma once

#include "ui/dialogs/YDVariableUnit.h"
#include "ui/editors/UpDown.h"

#include <QString>

#include <memory>

class AutoSizeLabel;
class MediaFileInfo;
class PreviewPlayArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
class TChangeButton;
class TFontFileInfo;
class TImageList;
class TMyButton;
class TMyCheckBox;
class TMyEdit;
class TMyLoadAnimation;
class TMyMusicProgressBar;
class TMyTimerBar;
class TMyVariablePanel;
class TPictureBox;
class TimePicker;
class VideoEditCropPage;
class VideoEditGeneralPage;
class VideoEditPreview;
class VideoEditSubtitlePage;
class VideoEditTrimPage;

namespace TVideoConverter {
class TDataBase;
struct TVideoEditInfo;
} // namespace TVideoConverter

// The modal window that edits one video or DVD-title item: volume (General), subtitle, trim range and crop
// rectangle with auto-expand, over a live preview of the item. The owner creates one window per edit, sets
// MediaInfo, EditInfo, Duration and CurPlayData, opens a page through its click handler, shows it modally
// and, when it returns ModalResult::Ok, calls StoreSettings for the record(s) that PressedButton asks for.
// Nothing is written to an item before StoreSettings, except that loading refreshes the record's subtitle
// font file from the font list when the font name is found.
class TVideoEditForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TVideoEditForm(QWidget* owner);
    ~TVideoEditForm() override;

    void ApplyLanguage() override;

    // The window's tag of a page button or a crop handle (0 when it has none).
    static int Tag(const QObject* control);

    // Page tags, as the page buttons carry them.
    static constexpr int GeneralPage = 1;
    static constexpr int SubtitlePage = 2;
    static constexpr int TrimPage = 3;
    static constexpr int CropPage = 4;
    // DragPoint while no crop handle is dragged.
    static constexpr int NoDragPoint = 9;
    // PlayState values.
    static constexpr int StatePlaying = 0;
    static constexpr int StateStopped = 1;
    static constexpr int StatePaused = 2;

    // Frame
    // Fills the pages from EditInfo and MediaInfo; nothing when EditInfo is null.
    void LoadSettings();
    // Writes the pages into `record`; Trim.End is lowered to `duration` (seconds) when larger. May be called
    // several times after the window has closed.
    void StoreSettings(TVideoConverter::TVideoEditInfo& record, int duration);
    // The text in the program's message box, shown modally.
    void ShowNotice(const QString& text);
    void SelectPage(int tag);
    void ButtonGeneralClick();
    void ChangeSubtitleClick();
    void ChangeTrimClick();
    void ChangeCopClick();
    void FormClose();
    void ChangeButtonDoneClick();
    void ChangeButtonApplyClick();

    // The pages and the live preview, each with the handlers and the state of its own.
    std::unique_ptr<VideoEditGeneralPage> General;
    std::unique_ptr<VideoEditSubtitlePage> Subtitle;
    std::unique_ptr<VideoEditTrimPage> Trim;
    std::unique_ptr<VideoEditCropPage> Crop;
    std::unique_ptr<VideoEditPreview> Preview;

    // Layout: caption strip and preview
    TChangeButton* EditingTitle;
    QWidget* CropBox;
    PreviewPlayArea* PanelPlayArea;
    TPictureBox* ImageBigScreenshot;
    TMyLoadAnimation* MyLoadAnimation;
    QWidget* LeftCropBoundary;
    QWidget* TopCropBoundary;
    QWidget* RightCropBoundary;
    QWidget* BottomCropBoundary;
    QLabel* ImageLeftLine;
    QLabel* ImageTopLine;
    QLabel* ImageRightLine;
    QLabel* ImageBottomLine;
    TPictureBox* LTCtrlPoint;
    TPictureBox* TCtrlPoint;
    TPictureBox* RTCtrlPoint;
    TPictureBox* LCtrlPoint;
    TPictureBox* RCtrlPoint;
    TPictureBox* LBCtrlPoint;
    TPictureBox* BCtrlPoint;
    TPictureBox* RBCtrlPoint;
    TMyButton* PlayButton;
    TMyButton* MyButton1;
    TMyTimerBar* TimerBar;
    AutoSizeLabel* LabelPlayTime;

    // Layout: page buttons, pages, closing buttons, timers
    TMyButton* ButtonGeneral;
    TMyButton* ChangeSubtitle;
    TMyButton* ChangeCop;
    TMyButton* ChangeTrim;
    TMyVariablePanel* GroupBoxGeneral;
    TMyVariablePanel* GroupBoxSubtitle;
    TMyVariablePanel* GroupBoxTrim;
    TMyVariablePanel* GroupBoxCop;
    TChangeButton* ChangeButtonApply;
    TChangeButton* ChangeButtonDone;
    QTimer* TimerPlay;
    QTimer* TimerFree;

    // General page
    TMyCheckBox* CheckBoxGeneral;
    AutoSizeLabel* Label1;
    TMyMusicProgressBar* VolumeBar;
    AutoSizeLabel* LabelGeneralVolume;
    TChangeButton* ChangeButtonGeneralReset;

    // Subtitle page
    TMyCheckBox* CheckBoxSubtitle;
    TMyCheckBox* MyButtonInner;
    TMyCheckBox* MyButtonExtra;
    QComboBox* cbxSubtitleInner;
    TMyEdit* EditSubtitleExtra;
    TChangeButton* ChangeButtonSubtitleAdd;
    AutoSizeLabel* Label2;
    QComboBox* ComboBoxSubtitilePosition;
    AutoSizeLabel* Label4;
    QComboBox* ComboBoxSubitle;

    // Trim page
    TMyCheckBox* CheckBoxTrim;
    AutoSizeLabel* Label5;
    TimePicker* DateTimePickerStart;
    AutoSizeLabel* Label6;
    TimePicker* DateTimePickerEnd;
    AutoSizeLabel* TrimDuration;
    TChangeButton* ChangeButtonResetTrim;

    // Crop & Expand page
    TMyCheckBox* CheckBoxCrop;
    AutoSizeLabel* Label11;
    QComboBox* ComboBoxCropOriginal;
    AutoSizeLabel* Label10;
    AutoSizeLabel* Label8;
    QLineEdit* EditCropLeft;
    TUpDown* UpDownCropLeft;
    AutoSizeLabel* Label9;
    QLineEdit* EditCropTop;
    TUpDown* UpDownCropTop;
    AutoSizeLabel* Label14;
    AutoSizeLabel* Label12;
    QLineEdit* EditCropWidth;
    TUpDown* UpDownCropWidth;
    AutoSizeLabel* Label13;
    QLineEdit* EditCropHeight;
    TUpDown* UpDownCropHeight;
    TMyCheckBox* CheckBoxAutoExpand;
    TChangeButton* ChangeButtonCropReset;

    // State set by the owner before showing (none of it owned)
    TVideoConverter::TVideoEditInfo* EditInfo = nullptr;
    MediaFileInfo* MediaInfo = nullptr;
    int Duration = 0; // seconds, as the owner hands it
    TVideoConverter::TDataBase* CurPlayData = nullptr;

    // State of the window
    TChangeButton* PressedButton = nullptr; // ChangeButtonDone or ChangeButtonApply once closed by one

protected:
    void FormShow() override;
    // The window message of the player (title length and picture size known).
    void WndProc(const WindowMessage& message) override;
    // Every close runs FormClose first.
    void done(int result) override;
    // Routes the crop edits' keys to CropEditKeyPress and the handles' and preview area's presses and
    // releases to CtrlPointMouseDown and CtrlPointMouseUp.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Control creation, one function per part of the window.
    void BuildPreview();
    void BuildCropOverlay();
    void BuildPageButtons();
    void BuildGeneralPage();
    void BuildSubtitlePage();
    void BuildTrimPage();
    void BuildCropPage();
    void BuildClosingButtons();
    void ConnectHandlers();
    void ConnectPageHandlers();
    // Done and Apply to All: true when the pages may be stored; else a notice was shown.
    bool ValidatePages();
    void LoadAutoExpandCaption();
    // The caption strip's text: the title number of a DVD title, else the item's file name.
    QString ItemCaption() const;

    // The busy animation's frames, made at the first showing.
    std::shared_ptr<TImageList> BusyFrames;
};
