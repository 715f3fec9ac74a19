#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

// A picture control: shows its picture at natural size from its top-left corner, nothing when the picture
// is null (the parent shows through), and reports presses with their point.
class TPictureBox : public QWidget {
    Q_OBJECT

public:
    explicit TPictureBox(QWidget* parent);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);
    void ClearPicture();

    std::function<void(int x, int y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};
