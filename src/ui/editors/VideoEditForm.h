#pragma once

#include "ui/dialogs/YDVariableUnit.h"
#include "ui/editors/UpDown.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class AutoSizeLabel;
class MediaFileInfo;
class PreviewPlayArea;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTimeEdit;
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
class TPlayerCore;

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

    // General page
    void CheckBoxGeneralChecked(bool checked);
    void VolumeBarVolumeChange();
    void ChangeButtonGeneralResetClick();

    // Subtitle page
    void LoadFonts();
    void CheckBoxSubtitleChecked(bool checked);
    void MyButtonInnerChecked(bool checked);
    void MyButtonExtraChecked(bool checked);
    void ChangeButtonSubtitleAddClick();

    // Trim page and live preview
    void TimerPlayTimer();
    void PlayButtonClick();
    void MyButton1Click();
    void ShowStopped();
    void ShowPlaying();
    void ShowPaused();
    // The player's progress handler: position in seconds; the cache figure is not used.
    void OnPlayProgress(int position, int cacheStatus);
    // The player's finished handler.
    void ResetPreview();
    void TimerBarBeginTimerChange();
    void TimerBarEndTimerChange();
    void TimerBarCurTimerChange();
    // The pickers' change handlers run for the user's changes; code that sets a picker blocks its signals.
    void DateTimePickerStartChange();
    void DateTimePickerEndChange();
    void CheckBoxTrimChecked(bool checked);
    void ChangeButtonResetTrimClick();

    // Crop & Expand page
    void CheckBoxCropChecked(bool checked);
    // Runs for a preset chosen by the user only, not for a selection made by code.
    void ComboBoxCropOriginalChange();
    // Runs on every change of any of the four crop edits, also on writes by code.
    void EditCropChange();
    void UpDownCropLeftChangingEx(UpDownDirection direction);
    void UpDownCropTopChangingEx(UpDownDirection direction);
    void UpDownCropWidthChangingEx(UpDownDirection direction);
    void UpDownCropHeightChangingEx(UpDownDirection direction);
    void ChangeButtonCropResetClick();
    // Mouse presses and releases on the eight handles and on the preview area; `sender` carries its Tag.
    void CtrlPointMouseDown(QObject* sender);
    void CtrlPointMouseUp(QObject* sender);
    void TimerFreeTimer();
    void LeftCropBoundaryResize();
    void TopCropBoundaryResize();
    void RightCropBoundaryResize();
    void BottomCropBoundaryResize();
    // Left, top, right, bottom in picture pixels.
    void SetCropRect(long left, long top, long right, long bottom);
    // The key filter of the four crop edits: true when the key is swallowed.
    bool CropEditKeyPress(QKeyEvent* event);
    void ShowCropBoundaries();
    void HideCropBoundaries();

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
    // The subtitle file dialog's filter, in the program's "description|pattern" form.
    QString SubtitleOpenDialogFilter;

    // Trim page
    TMyCheckBox* CheckBoxTrim;
    AutoSizeLabel* Label5;
    QTimeEdit* DateTimePickerStart;
    AutoSizeLabel* Label6;
    QTimeEdit* DateTimePickerEnd;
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
    TPlayerCore* PlayerCore = nullptr; // taken when the preview starts
    int PlayState = StateStopped;
    TChangeButton* PressedButton = nullptr; // ChangeButtonDone or ChangeButtonApply once closed by one
    QString CodePage; // character set of the external subtitle file
    int VideoWidth = 0; // picture size reported by the player, 0 until known
    int VideoHeight = 0;
    QRect PlayAreaBounds; // the preview area as laid out, in the preview box
    // The picture size the crop edits were last filled for; later reports of that size keep the user's
    // values (every start of the preview reports the size again).
    QSize CropFilledFor;
    // Left, top, right and bottom of the crop rectangle in preview box coordinates.
    struct TCropPreviewRect {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
    } CropPreviewRect;
    int DragPoint = NoDragPoint;
    QPoint LastMousePos;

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
    void LoadGeneralPage();
    void StoreGeneralPage(TVideoConverter::TVideoEditInfo& record);
    void LoadAutoExpandCaption();
    // The caption strip's text: the title number of a DVD title, else the item's file name.
    QString ItemCaption() const;
    // The two pickers' times and the duration as "HH:mm:ss" texts.
    static QString PickerText(const QTimeEdit* picker);
    static QString DurationText(int seconds);

    // The busy animation's frames, made at the first showing.
    std::shared_ptr<TImageList> BusyFrames;

    // Page functions: the order in which LoadSettings and StoreSettings call them is the pages' order.
    // Subtitle page: LoadSettings steps of the subtitle, font, code page and inner list.
    void LoadSubtitlePage();
    void StoreSubtitlePage(TVideoConverter::TVideoEditInfo& record);
    // Trim page: the trim bar, check box, pickers and duration caption.
    void LoadTrimPage();
    void StoreTrimPage(TVideoConverter::TVideoEditInfo& record, int duration);
    // The preview's part of closing: a paused or playing preview ends stopped.
    void StopPreview();
    // Crop page: the check box and the boundaries.
    void LoadCropPage();
    void StoreCropPage(TVideoConverter::TVideoEditInfo& record);
    // The crop edits once the player has reported the picture size: filled from the record or the preset
    // for a size they were not filled for yet, else only redrawn over the preview area.
    void ApplyCropAfterResolution();
    // The page's controls placed after the translated label widths.
    void LayoutCropPage();

    // Members of a type only declared here need a holder whose deleter does not need the complete type
    // (std::shared_ptr), since the destructor is defined in VideoEditForm.cpp.

private:
    // -- subtitle page --
    // The stream list follows Inner, the path edit and Add follow Extra.
    void EnableSubtitleSource();
    // True, after a notice saying why, when the file may not serve as subtitle (a FIFO or a device, too
    // large, an endless line).
    bool RefuseSubtitleFile(const QString& path);
    // -- end of subtitle page --

private:
    // -- trim page and preview --
    // Sets the play button's pressed, normal and hover pictures from "<stem>_DOWN", "_NOR", "_ON".
    void SetPlayButtonPictures(const char* stem);
    // The play button's start of a preview from stopped.
    void StartPreview();
    // Seeks to the trim bar's marker; a seek resumes a paused preview. Nothing without a player or a duration.
    void SeekToMarker();
    // WM_USER+3519: the item's description takes the player's length and picture size, the preview area
    // fits the picture, and the crop page is filled.
    void UpdateFromPlayer();
    // The preview area at the picture's proportions, centred in its laid-out bounds.
    void FitPlayArea();
    // The still picture shown while the preview is stopped: the item's thumbnail, scaled into the laid-out
    // preview area at its proportions; none when the item has none.
    void ShowItemPicture();
    // The record's trim end, the whole duration when it has none.
    int StoredTrimEnd() const;
    // -- end of trim page and preview --

private:
    // -- crop page --
    // -- end of crop page --
};
