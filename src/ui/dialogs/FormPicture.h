#pragma once

#include <QImage>
#include <QWidget>

// A picture control of the skinned forms: its picture shows at natural size from the top-left corner, or
// stretched over the whole control. With auto-size the control takes the picture's size. The form paints
// its pictures as part of its own background (TVariableForm::PaintPictures), so controls that draw their
// parent's background under themselves show the pictures too; the control itself only takes the mouse.
class FormPicture : public QWidget {
    Q_OBJECT

public:
    explicit FormPicture(QWidget* parent, bool autoSize = false, bool stretch = false);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);
    bool AutoSize() const { return m_autoSize; }
    bool Stretch() const { return m_stretch; }

    // The picture as the control shows it at its current size. A stretched picture is scaled once per
    // size (the form paints its pictures on every repaint and for its frame mask).
    QImage Shown() const;
    // Where Shown() lies in the parent, known without scaling the picture.
    QRect ShownGeometry() const;
    // Whether the picture as shown has a pixel of exactly `colour`. A stretched picture is scaled for the
    // answer only when the picture itself has such a pixel.
    bool ShowsColour(QRgb colour) const;

private:
    // Whether an image has a pixel of exactly a colour, remembered for the last image and colour asked.
    struct ColourScan {
        bool Has(const QImage& image, QRgb colour);

        qint64 image = 0;
        QRgb colour = 0;
        bool found = false;
    };

    QImage m_picture;
    bool m_autoSize;
    bool m_stretch;
    mutable QImage m_scaled;
    mutable ColourScan m_pictureScan;
    mutable ColourScan m_shownScan;
};
