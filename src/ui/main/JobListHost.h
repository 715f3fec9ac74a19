#pragma once

#include <QObject>
#include <QStringList>

class AutoSizeLabel;
class FormAnchors;
class PictureBox;
class QEvent;
class TBarListManage;
class TChangeButton;
class TCustomBarList;
class TMyButton;
class TMyEdit;
class TMyScrollBar;
class TMyVariablePanel;

// Where the main window's job list lives: the framed list panel with its centre button, the side scroll
// bar kept in step with the list's own scrolling, file drops onto the list, and the destination strip with
// the output folder below it.
//
// Owns: the controls it builds into the window (the list panel, the scroll strip, the destination strip).
// Given: the window (their parent and the dialogs' owner), the window's anchors and the window's job list,
// which lives in BarPanel but is the window's: it is read through the window's own pointer, none before
// the list is made and after the shut-down.
// Emits: the files a drop brought, for the window to load.
class JobListHost : public QObject {
    Q_OBJECT

public:
    // Builds the list panel, the scroll strip and the destination strip into the window.
    JobListHost(QWidget& window, FormAnchors& anchors, TBarListManage* const& jobList);

    // The row at a list index a message carried; none outside the list and when there is no list.
    static TCustomBarList* RowAt(const TBarListManage* list, int index);

    // The drop target of BarPanel: accepts local file addresses; a drop emits FilesDropped with the
    // accepted ones. Every event then goes on to the panel.
    bool BarPanelWndProc(QEvent* event);
    void MainPanelResize();
    // The list scrolled itself (wheel, keys): the bar follows.
    void OnListScrolled(int offset);
    // The list follows the bar; a list that fits its panel goes back to its top.
    void ScrollListToBar();
    void ProgressMyScrollBarCurValueChange(QWidget* sender = nullptr);
    // Brings the list place `top` (in content pixels) into the middle of the panel, or the end of the list
    // into view when the place is too near it; a list that fits its panel stays as it is.
    void ScrollBarToPlace(int top);
    // The video centre button shows only over an empty list; the other two stay hidden.
    void ResetCenterButtons();
    // Hides the three centre buttons when the list has rows.
    void HideCenterButtonsWhenFilled();
    void MyButtonDestBrowseClick(QWidget* sender = nullptr);
    void MyButtonDestOpenClick(QWidget* sender = nullptr);
    // The destination strip's texts, the output folder edit moved along after its label.
    void ApplyLanguage();

    QWidget* MainPanel;
    PictureBox* Image5;
    QWidget* BarPanel;
    TMyButton* CenterVideoButton;
    TMyButton* CenterDvdButton;
    TMyButton* CenterYoutubeButton;
    QWidget* Panel2;
    PictureBox* Image4;
    TMyScrollBar* ProgressMyScrollBar;
    TMyVariablePanel* MyVariablePanelLeftDown;
    AutoSizeLabel* Label2;
    TMyEdit* OutputEdit;
    TChangeButton* MyButtonDestBrowse;
    TChangeButton* MyButtonDestOpen;

signals:
    // A drop onto the list: the accepted local files, none when the drop held none.
    void FilesDropped(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildListPanel();
    void BuildDestinationStrip();
    void ConnectControls();
    bool ListEmpty() const;

    QWidget& Window;
    FormAnchors& Anchors;
    TBarListManage* const& JobList;
};
