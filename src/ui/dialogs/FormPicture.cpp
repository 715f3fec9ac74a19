#include "ui/dialogs/FormPicture.h"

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
