#pragma once

#include "controls/CustomControl.h"
#include "controls/ImageList.h"

#include <QImage>
#include <QString>

#include <memory>

class QTimer;

// Picture button: one of four whole pictures by state (mouse on, normal, down, disabled), an optional
// caption shrunk to fit 80% of the width, and an optional looping frame animation that pauses while the
// mouse is over the button.
class TMyCustomButton : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage PicMouseOn READ PicMouseOn WRITE SetPicMouseOn)
    Q_PROPERTY(QImage PicMouseDown READ PicMouseDown WRITE SetPicMouseDown)
    Q_PROPERTY(QImage PicMouseNormal READ PicMouseNormal WRITE SetPicMouseNormal)
    Q_PROPERTY(QImage PicDisablePic READ PicDisablePic WRITE SetPicDisablePic)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool Enable READ Enable WRITE SetEnable)
    Q_PROPERTY(int CaptionX READ CaptionX WRITE SetCaptionX)
    Q_PROPERTY(int CaptionY READ CaptionY WRITE SetCaptionY)
    Q_PROPERTY(QString MyCaption READ MyCaption WRITE SetMyCaption)
    Q_PROPERTY(int TimerInterval READ TimerInterval WRITE SetTimerInterval)
    Q_PROPERTY(int AnimateInterval READ AnimateInterval WRITE SetAnimateInterval)

public:
    enum State { MouseOn = 0, Normal = 1, Down = 2, Disabled = 3 };

    explicit TMyCustomButton(QWidget* parent = nullptr);
    ~TMyCustomButton() override;

    QImage PicMouseOn() const { return m_picMouseOn; }
    QImage PicMouseDown() const { return m_picMouseDown; }
    QImage PicMouseNormal() const { return m_picMouseNormal; }
    QImage PicDisablePic() const { return m_picDisablePic; }
    // Each copies the picture and sizes the button to the largest of its four pictures.
    void SetPicMouseOn(const QImage& value);
    void SetPicMouseDown(const QImage& value);
    void SetPicMouseNormal(const QImage& value);
    void SetPicDisablePic(const QImage& value);

    bool Transparent() const { return m_transparent; }
    // While true the parent's background is painted first and the pictures keep their transparency.
    void SetTransparent(bool value);

    bool Enable() const { return m_enable; }
    // True: normal state and enabled; false: disabled state, clicks and mouse events are ignored.
    void SetEnable(bool value);

    int CaptionX() const { return m_captionX; }
    int CaptionY() const { return m_captionY; }
    // A negative value centres the caption on that axis.
    void SetCaptionX(int value);
    void SetCaptionY(int value);

    QString MyCaption() const { return m_myCaption; }
    void SetMyCaption(const QString& value);

    std::shared_ptr<const TImageList> AnimationList() const { return m_animationList; }
    // Frames drawn centred on the button while the animation runs; the first assignment creates the timer.
    void SetAnimationList(std::shared_ptr<const TImageList> list);
    int TimerInterval() const { return m_timerInterval; }
    int AnimateInterval() const { return m_animateInterval; }
    // Stored only: a running timer keeps its interval until the animation next changes phase.
    void SetTimerInterval(int value);
    void SetAnimateInterval(int value);
    // Starts cycling the frames every TimerInterval milliseconds; nothing without an animation list.
    void StartAnimation();

    int State() const { return m_state; }

    QList<SkinText> DrawnTexts() const override;

signals:
    void OnClick(QWidget* Sender);
    void OnMyMouseEnter(QWidget* Sender);
    void OnMyMouseLeave(QWidget* Sender);

protected:
    void Paint(QPainter& canvas) override;
    // One tick of the animation timer.
    void AnimationTimer();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum Phase { Stepping = 0, Waiting = 1 };

    void SetPicture(QImage& target, const QImage& value);
    void FitToPictures();
    void placeFrame();
    // The caption shrinks until it fits 80% of the width, or to the smallest size.
    SkinText caption() const;
    void drawCaption(QPainter& canvas);

    int m_state = Normal;
    int m_frameIndex = 0;
    std::shared_ptr<const TImageList> m_animationList;
    QTimer* m_timer = nullptr;
    int m_frameX = 0;
    int m_frameY = 0;
    int m_timerInterval = 200;
    int m_animateInterval = 1000;
    int m_phase = Stepping;
    bool m_transparent = true;
    bool m_enable = true;
    QImage m_picMouseOn;
    QImage m_picMouseNormal;
    QImage m_picMouseDown;
    QImage m_picDisablePic;
    int m_captionX = 0;
    int m_captionY = 0;
    QString m_myCaption;
    bool m_clickArmed = false;
};
