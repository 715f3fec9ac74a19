#pragma once

#include <QImage>
#include <QList>

// An ordered set of equally sized images (animation frames). Windows own their lists and lend them to
// controls through a shared pointer.
class TImageList {
public:
    TImageList(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_images.size()); }

    // Adds a frame; an image of another size is scaled to the list's size.
    void Add(const QImage& image);
    QImage Image(int index) const;

private:
    int m_width;
    int m_height;
    QList<QImage> m_images;
};
