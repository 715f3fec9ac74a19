#pragma once

#include "platform/WindowMessage.h"

#include <QDialog>
#include <QList>
#include <QPoint>

class FormAnchors;
class FormPicture;
class TMyButton;
class QMouseEvent;
class QPainter;

// The modal results of the program's dialogs.
namespace ModalResult {
constexpr int Ok = 1;
constexpr int Cancel = 2; // also every close that is not OK
} // namespace ModalResult

// Base of every window: caption-less and border-less, drawing its own frame from pictures, moved by
// dragging its title, with its own minimise and close buttons. Frame pixels of the key colour fuchsia are
// see-through (a window mask, recomputed on every resize). Posted window messages reach WndProc. Only
// derived windows are created; each sets its texts in ApplyLanguage and calls it at the end of its own
// constructor. Escape closes no form.
class TVariableForm : public QDialog {
    Q_OBJECT

public:
    explicit TVariableForm(QWidget* owner);
    ~TVariableForm() override;

    // Sets every visible text through the current language's texts.
    virtual void ApplyLanguage() = 0;

    // Minimises every top-level window of the program, also when this one is a modal dialog.
    void ButtonMinClick(QWidget* sender);
    // Closes the window; a modal one ends its loop with ModalResult::Cancel.
    virtual void ButtonCloseClick(QWidget* sender);

    // Resizes the window and lays its anchored controls out at once, also while it is hidden.
    void SetClientSize(int width, int height);
    // Alpha blending of the whole window (255 opaque), for fades.
    void SetAlphaBlend(bool on);
    void SetAlphaBlendValue(int value);

    // Every close that is not OK gives ModalResult::Cancel.
    void reject() override;

    FormPicture* LTImage;
    FormPicture* MTImage;
    FormPicture* RTImage;
    FormPicture* MBImage;
    FormPicture* RBImage;
    FormPicture* LBImage;
    TMyButton* ButtonMin;
    TMyButton* ButtonClose;
    FormPicture* LImage;
    FormPicture* RImage;

    FormAnchors* Anchors;

protected:
    // The window's handling of posted window messages; the base handles none.
    virtual void WndProc(const WindowMessage& message);

    // The window's background colour.
    void SetColour(const QColor& colour);
    // Places the controls for the window's current size.
    virtual void LayOut();
    // Minimum size: the top-left piece's width plus the top-right's, its height plus the bottom-left's.
    void SetFrameConstraints();
    // Window drag from a title picture: a left press moves the window with the mouse; other buttons do not.
    void TitleImageMouseDown(QMouseEvent* event);
    // Makes a picture a title picture: its mouse presses start the window drag.
    void SetDragHandle(FormPicture* picture);
    // Paints the visible pictures that reach into `area` as they show, bottom to top; the others are not
    // scaled for it.
    void PaintPictures(QPainter& painter, const QRect& area) const;
    // Recomputes the see-through mask from the key-colour pixels of the pictures as they show, once the
    // window is visible (showing it composes the mask) and only when a picture, its place or the size changed.
    void UpdateFrameMask();

    // Runs every time the window shows: centres it over its owner, else over the main window.
    virtual void FormShow();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FollowMouse(QMouseEvent* event);

    bool m_alphaBlend = false;
    int m_alphaBlendValue = 255;
    bool m_dragging = false;
    QPoint m_dragOffset;
    // What the current mask was composed from; the same again needs no new mask.
    QList<qint64> m_maskInputs;
};
