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

QRect FormPicture::ShownGeometry() const
{
    return { pos(), m_stretch ? size() : m_picture.size() };
}

bool FormPicture::ShowsColour(QRgb colour) const
{
    // Stretching repeats or drops the picture's pixels and makes no new ones: a colour the picture lacks is not
    // shown, and the stretched copy (a large one in a window's middle) is not needed to tell.
    if (m_picture.isNull() || !m_pictureScan.Has(m_picture, colour))
        return false;
    const QImage shown = Shown();
    return shown.cacheKey() == m_picture.cacheKey() || m_shownScan.Has(shown, colour);
}

bool FormPicture::ColourScan::Has(const QImage& pixels, QRgb wanted)
{
    if (pixels.cacheKey() == image && wanted == colour)
        return found;
    // An opaque 32-bit picture holds its pixels as 0xFFRRGGBB already; converting it would copy its every
    // pixel for nothing.
    const QImage argb
        = pixels.format() == QImage::Format_RGB32 ? pixels : pixels.convertToFormat(QImage::Format_ARGB32);
    found = false;
    for (int y = 0; y < argb.height() && !found; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        found = std::find(line, line + argb.width(), wanted) != line + argb.width();
    }
    image = pixels.cacheKey();
    colour = wanted;
    return found;
}
