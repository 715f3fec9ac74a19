#include "ui/dialogs/FormPicture.h"

#include <algorithm>

FormPicture::FormPicture(QWidget* parent, bool autoSize, bool stretch)
    : QWidget(parent)
    , m_autoSize(autoSize)
    , m_stretch(stretch)
{
}

void FormPicture::SetPicture(const QImage& picture)
{
    m_picture = picture;
    m_scaled = QImage();
    if (m_autoSize && !m_picture.isNull())
        resize(m_picture.size());
    if (parentWidget())
        parentWidget()->update(geometry());
}

QImage FormPicture::Shown() const
{
    if (m_picture.isNull() || !m_stretch || m_picture.size() == size())
        return m_picture;
    if (m_scaled.size() != size())
        m_scaled = m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return m_scaled;
}

bool FormPicture::ShowsColour(QRgb colour) const
{
    const QImage shown = Shown();
    if (shown.isNull())
        return false;
    if (shown.cacheKey() == m_scannedImage && colour == m_scannedColour)
        return m_showsColour;
    // An opaque 32-bit picture holds its pixels as 0xFFRRGGBB already; converting it would copy a stretched
    // picture's every pixel for nothing.
    const QImage pixels = shown.format() == QImage::Format_RGB32 ? shown : shown.convertToFormat(QImage::Format_ARGB32);
    bool found = false;
    for (int y = 0; y < pixels.height() && !found; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        found = std::find(line, line + pixels.width(), colour) != line + pixels.width();
    }
    m_scannedImage = shown.cacheKey();
    m_scannedColour = colour;
    m_showsColour = found;
    return found;
}
