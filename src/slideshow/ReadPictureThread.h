#pragma once

#include <QThread>

class CTransform;

// The producer thread of a slideshow: renders the added pictures through the transform until they run
// out or the transform is stopped. Started by its owner; it never deletes itself.
class TReadPictureThread : public QThread {
    Q_OBJECT
public:
    explicit TReadPictureThread(CTransform* transform);

    // Stops the transform, which ends the thread's waits.
    void Stop();

protected:
    void run() override;

private:
    CTransform* const m_transform;
};
