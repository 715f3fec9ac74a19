#pragma once

#include <QImage>
#include <QWidget>

// A picture control inside a panel, painting itself: its picture stretched over the control, or, when
// proportional, scaled to fit with its proportions kept and centred on the control's background colour.
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent, bool proportional = false);

    const QImage& Picture() const { return m_picture; }
    // A null picture shows nothing (only the background of a proportional box).
    void SetPicture(const QImage& picture);
    // The picture as the control shows it, at its current size.
    QRect PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    bool m_proportional;
};
