/*
 * Brings an image of another size to the list's size on entry, without keeping its proportions.
 */
#include "controls/ImageList.h"

TImageList::TImageList(int width, int height)
    : m_width(width)
    , m_height(height)
{
}

void TImageList::Add(const QImage& image)
{
    if (image.size() == QSize(m_width, m_height))
        m_images.append(image);
    else
        m_images.append(image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QImage TImageList::Image(int index) const
{
    // An index out of range gives a null image.
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QImage();
}
