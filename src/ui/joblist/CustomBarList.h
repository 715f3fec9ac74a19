#pragma once

#include "controls/CustomControl.h"
#include "ui/joblist/RowChoices.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CompactDiscInfo;
class MediaFileInfo;
class QComboBox;
class QLineEdit;
class QMenu;
class TProfile;
class TJobRowLists;
class TJobRowMenu;
class TJobRowName;
class TJobRowPainter;
struct TJobRowSkin;
namespace TVideoConverter {
class TDataBase;
}

enum RowKind { rkVideo, rkImageFolder, rkDvd, rkMergeGroup, rkDvdTitle, rkMergeMember, rkOnlineVideo };
enum RowMouseState { msNormal = 1, msHover, msPressed, msReleased };
// The row's drop-down lists, in the order of their frames.
enum ListSlot { lsVideo, lsAudio, lsSubtitle, lsFormat, ListSlotCount };
// The parts of a row that the mouse can be over or press.
enum RowPart {
    rpNone,
    rpBody,
    rpExpand,
    rpThumbnail,
    rpProfileIcon,
    rpSettings,
    rpMoveUp,
    rpMoveDown,
    rpRemove,
    rpDiscTag,
    rpOpenList,
    rpOutputName,
    rpNameEdit,
    rpTitleCheck,
    rpTitleEdit,
    rpAudioList,
    rpVideoList,
    rpSubtitleList,
    rpFormatList,
    rpProfileFrame,
    rpSettingsFrame,
    rpEditButton,
    rpTagsButton,
    rpInfoButton
};

// One row of the job list: shows one conversion item with its thumbnail, media facts, target texts and
// choices. The list creates it, lends it the shared skin pictures, places it and owns it; the item, its
// media and disc descriptions and the profile are owned elsewhere. DVD titles and merge members are rows
// too (sub-rows of their DVD or merge-group row).
//
// Layout is a step of its own (Relayout): it computes every part rectangle and places the child controls;
// painting draws the same steps at the rectangles of the last layout and never moves a child.
//
// A row makes no child windows while it is added: the drop-down lists keep their entries in Choices and get
// a window when the user first opens them, and the output name is kept in OutputName until the user first
// presses on it, when the name edit is made.
//
// The row keeps its state and hands each role to an object it owns: the painter (layout and drawing by kind),
// the lists, the target texts and output name, and the right-click menu. Callers reach the lists and the
// name through Lists() and Naming(); the operations the list and the main window call by the row's name
// stay here.
class TCustomBarList : public TCustomControl {
    Q_OBJECT

public:
    explicit TCustomBarList(QWidget* parent = nullptr);
    ~TCustomBarList() override;

    // Thumbnail by kind (the disc cover, the slideshow picture, the online picture, the video thumbnail),
    // else `defaultPicture`. An item of another class than its kind expects keeps the previous thumbnail.
    // A file's thumbnail kept as the engine's JPEG bytes is the row's own picture, decoded when it is drawn.
    void SetThumbnail(const QImage* defaultPicture);
    // The thumbnail as drawn: a file's picture is decoded now, at the size the row draws it, if the row
    // does not hold it. Null for none.
    const QImage* DrawnThumbnail();
    // Lets a file's decoded picture go; the list calls it when the row leaves the view, so that only the
    // rows that can be seen hold decoded pictures. The next drawing decodes it again.
    void DropDecodedThumbnail();
    // Whether the row holds a decoded picture of its own.
    bool HoldsDecodedThumbnail() const { return !m_DecodedThumbnail.isNull(); }
    // What the main window's preview shows while the row is current: a file's thumbnail as large as the
    // engine made it, decoded now, else the row's thumbnail; null for none.
    QImage PreviewPicture() const;
    // The profile's "<IconID>_nor" and "<IconID>_on" pictures; an icon that does not exist shows
    // "DEFAULT_ICON_ON" (pressed "DEFAULT_ICON_DOWN") in the current language. Without a profile or icon id
    // nothing changes.
    void UpdateProfileIcon();
    // Refreshes Suffix, PreviousSuffix and ProfileTitle from the profile and the output name from the name
    // (extension rule) or, before the row has its name, from the source's base name.
    void UpdateTarget();
    // Copies the disc's volume name and movie texts into the tags of a DVD item and of its titles.
    void StoreDiscTags();
    void InitChecked();
    // Flips the check mark of a DVD title and stores it in the title; repaints the row and its DVD row.
    void ToggleChecked();
    void StoreDvdOption();
    // Unselects and repaints a selected row; an unselected row is left alone.
    void ClearSelection();
    // Shows the current language: the menu, the lists' worded entries, the profile's title and a default
    // icon.
    void Retranslate();

    // Make a list's window, showing the list's choices (a second call does nothing). The row makes it when
    // the user first opens the list.
    void CreateAudioList();
    void CreateVideoList();
    void CreateSubtitleList();
    void CreateFormatList();
    // Makes the name edit, showing the output name, where the first layout placed it. The row makes it when
    // the user first presses on the output name.
    void CreateNameEdit();
    // Fill a list's choices (and its window, if it has one); the list is offered from then on.
    void FillAudioList();
    void FillVideoList();
    void FillSubtitleList();
    void FillTitleAudioList();
    void FillTitleSubtitleList();
    void FillFormatList();
    void RefreshSubtitleList();

    void CreateDvdMenu();
    void CreateTitleMenu();

    // Mouse handling: a press selects the row and announces it; an action fires on release only over the
    // part the press began on.
    void RowMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point);
    void RowMouseUp(QPoint point);
    void RowMouseMove(QPoint point);
    void RowMouseEnter();
    // `cursorInside`: the mouse went onto one of the row's own child controls.
    void RowMouseLeave(bool cursorInside);
    void RowDblClick();

    // Computes the part rectangles and places the child controls for the current size and state, then
    // schedules a repaint. Runs on every size change; callers that change what a row shows call it too.
    void Relayout();

    // The row's drop-down lists and its target texts and output name.
    TJobRowLists& Lists() const;
    TJobRowName& Naming() const;
    // The target line as drawn, once the row is laid out.
    QList<SkinText> DrawnTexts() const override;

    // The drop-down lists' width; DVD title rows fit theirs to their entries.
    static constexpr int ListWidth = 150;

    const TJobRowSkin* Skin = nullptr;
    QImage ProfileIcon;
    QImage ProfileIconPressed;
    // The entries and choice of each drop-down list, by ListSlot.
    std::array<RowChoices, ListSlotCount> Choices;
    // The lists' windows and the name edit; null until the user first opens them.
    QComboBox* AudioList = nullptr;
    QComboBox* VideoList = nullptr;
    QComboBox* SubtitleList = nullptr;
    QComboBox* FormatList = nullptr;
    QLineEdit* NameEdit = nullptr;
    QMenu* RowMenu = nullptr;

    // Part rectangles of the last layout (right and bottom exclusive as the row's geometry counts them).
    struct PartRects {
        QRect Cells[3];
        QRect ProfileFrame, ProfileIcon, SettingsFrame, Settings, MoveUp, MoveDown, Remove, Expand;
        QRect Thumbnail, NameLine;
        QRect VideoIcon, VideoText, AudioIcon, AudioText, SubtitleIcon, SubtitleText, FormatText;
        QRect ListFrames[ListSlotCount][3];
        QRect ListBoxes[ListSlotCount]; // where each list's window stands, whether or not it exists yet
        QRect Target, OutputLabel, OutputName, NameEditArea, DiscTag;
        QRect MainTitle, ReadyTitles, MergeBox;
        QRect TitleCheck, TitleLabel, TitleTimes, TitleAspect, TitleEdit;
        QRect Info, Edit, Tags;
        QRect PhotoCount, PhotoSize, OnlineDuration, OnlineSize;
    };
    // The part rectangles, made when they are first written: most rows of a long list are never laid out
    // and hold none. Read before, they are all null, as a row's rectangles before its first layout are.
    class LaidOutRects {
    public:
        PartRects* operator->()
        {
            if (!m_Rects)
                m_Rects = std::make_unique<PartRects>();
            return m_Rects.get();
        }
        const PartRects* operator->() const
        {
            static const PartRects none;
            return m_Rects ? m_Rects.get() : &none;
        }
        const PartRects& operator*() const { return *operator->(); }
        // Whether they were made: the row was laid out or had a part placed.
        bool Made() const { return m_Rects != nullptr; }

    private:
        std::unique_ptr<PartRects> m_Rects;
    };
    LaidOutRects Rects;
    SkinText TargetLine;
    SkinText MainTitleLine;

    // The row's identity in the list's messages; unique within its list.
    quint64 RowId = 0;
    // Kept by the list: the row's place in the list (TBarListManage::TopOf gives its Top from it) and whether
    // the list shows it (not the sub-rows of a collapsed block). The row's window is placed and shown only
    // while the row is in the list's view.
    int StackTop = 0;
    bool Shown = true;
    int Kind = rkVideo;
    int Index = 0;
    int RowHeight = 0;
    bool Selected = false;
    bool Expanded = true;
    bool Hover = false;
    // Whether the video edit window can be opened: without it the row shows no edit button or title edit
    // button, has no edit entries in its title menu, offers no "Add External SRT..." and ignores a double
    // click. Read when the lists and the menu are built; the list sets it as it makes the row.
    bool VideoEditAvailable = true;
    // Whether this row offers its edit button and double click: photo folders always (their editor is the
    // slideshow editor), every other kind only with the video edit window.
    bool EditOffered() const { return VideoEditAvailable || Kind == rkImageFolder; }
    bool TitleEdited = false;
    bool Checked = false;
    bool MergeTitles = false;
    bool MergeTitlesEnabled = false;
    int MouseState = msNormal;
    int Part = rpNone;
    const QImage* Thumbnail = nullptr;
    TCustomBarList* ParentRow = nullptr;
    std::vector<TCustomBarList*> SubRows;
    TProfile* Profile = nullptr;
    QByteArray MajorId;
    QByteArray GroupId;
    QString Suffix;
    QString PreviousSuffix;
    // The profile's title in the language of the last layout.
    QString ProfileTitle;
    QString OutputName;
    const CompactDiscInfo* DiscInfo = nullptr;
    MediaFileInfo* MediaInfo = nullptr;
    // The row holds its item: the item, and the records the row points into, live while the row does.
    std::shared_ptr<TVideoConverter::TDataBase> Item;
    std::function<void(TCustomBarList*)> OnSelect;
    // The window that receives the row's messages (JobListMessages.h).
    QPointer<QObject> MainForm;

    // Texts the layout computed for the painting.
    QString ReadyTitlesText;

protected:
    void Paint(QPainter& canvas) override;
    // Hands the window's size changes and mouse events to Relayout and the Row* handlers.
    bool event(QEvent* event) override;

private:
    // The icon the row shows: the profile's own, or a set of default icon pictures (language pictures,
    // which Retranslate reloads): normal "DEFAULT_ICON_NOR" and pressed "DEFAULT_ICON_ON" from the start,
    // "DEFAULT_ICON_ON" and "DEFAULT_ICON_DOWN" for a profile whose icon does not exist.
    enum DefaultIcon { diOwn = -1, diAtStart, diMissing };
    int m_DefaultIcon = diAtStart;
    // A file's thumbnail as the engine's JPEG bytes (shared with the item), the file's display aspect it is
    // shown at and, while the row is seen, the picture decoded from them that Thumbnail then points at.
    QByteArray m_ThumbnailJpeg;
    QString m_ThumbnailAspect;
    QImage m_DecodedThumbnail;
    std::unique_ptr<TJobRowLists> m_Lists;
    std::unique_ptr<TJobRowMenu> m_Menu;
    std::unique_ptr<TJobRowName> m_Name;
    std::unique_ptr<TJobRowPainter> m_Painter;
};

// Fits a picture of the graphic's size into the box: a tall picture gets the box's height less 6 from top
// 3 and is centred across; a wide one gets the box's width and is centred down the 80-pixel box.
QRect FitPicture(const QRect& box, const QImage& graphic);
