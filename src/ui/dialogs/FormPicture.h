#pragma once

#include <QImage>
#include <QWidget>

// A picture control of the skinned forms: shows its picture at natural size from the top-left corner, or
// stretched over the whole control. With auto-size the control takes the picture's size.
class FormPicture : public QWidget {
    Q_OBJECT

public:
    explicit FormPicture(QWidget* parent, bool autoSize = false, bool stretch = false);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);
    bool AutoSize() const { return m_autoSize; }
    bool Stretch() const { return m_stretch; }

    // The picture as the control shows it at its current size.
    QImage Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_autoSize;
    bool m_stretch;
};
