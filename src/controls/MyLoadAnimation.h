#pragma once

#include "controls/CustomControl.h"
#include "controls/ImageList.h"

#include <QImage>

#include <memory>

class QLabel;
class QTimer;

// Busy indicator: hidden until started, then shows the frames of an image list one after the other every
// Interval milliseconds over an optional background picture, taking the frame's size, until stopped.
class TMyLoadAnimation : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(QImage BackGroundPicture READ BackGroundPicture WRITE SetBackBroundPicture)

public:
    explicit TMyLoadAnimation(QWidget* parent = nullptr);

    int Interval() const { return m_interval; }
    void SetInterval(int value);
    QImage BackGroundPicture() const { return m_backGroundPicture; }
    // A given picture also gives the control its size.
    void SetBackBroundPicture(const QImage& value);

    std::shared_ptr<const TImageList> AnimationList() const { return m_animationList; }
    void SetAnimationList(std::shared_ptr<const TImageList> list) { m_animationList = std::move(list); }

    // Starts stepping when the list holds frames; the control shows itself at the first tick.
    void Start();
    // Stops and hides; a later Start continues with the next frame.
    void Stop();

protected:
    void Paint(QPainter& canvas) override;
    // One tick of the frame timer.
    void MyOnTimer();

private:
    QLabel* m_frameView;
    QTimer* m_timer;
    int m_interval = 1000;
    int m_frameIndex = 0;
    QImage m_backGroundPicture;
    std::shared_ptr<const TImageList> m_animationList;
};
