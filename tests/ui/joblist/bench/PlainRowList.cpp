/*
 * Draws a scrolling list whose rows hold JPEG bytes and decode them only when painted. View owns
 * the model and the delegate; Append feeds rows to the model, and each paint takes the row's texts
 * and picture from it by row number. Decoded pictures live in a bounded cache, so scrolling back
 * to an evicted row decodes it again.
 */
#include "PlainRowList.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace PlainRowList {

namespace {

constexpr QSize ThumbnailBox(100, 80);
constexpr int Margin = 3;
// Pictures kept decoded: a few pages of rows.
constexpr int CachedPictures = 64;

} // namespace

Model::Model()
    : m_Pictures(CachedPictures)
{
}

int Model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_Rows.size());
}

QVariant Model::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return m_Rows[size_t(index.row())].Name;
}

void Model::Append(Row row)
{
    const int at = int(m_Rows.size());
    beginInsertRows({}, at, at);
    m_Rows.push_back(std::move(row));
    endInsertRows();
}

// The cache owns the picture, so the reference holds only until a later insert evicts it. Row
// numbers can serve as keys because rows are only ever appended.
const QImage& Model::Picture(int row, const QSize& box)
{
    if (const QImage* cached = m_Pictures.object(row))
        return *cached;
    QBuffer bytes(&m_Rows[size_t(row)].Jpeg);
    QImageReader reader(&bytes, "jpeg");
    // Must precede read(), which then decodes straight to the fitted size: 640x360 in a 100x80 box
    // gives 100x56.
    reader.setScaledSize(reader.size().scaled(box, Qt::KeepAspectRatio));
    auto* picture = new QImage(reader.read());
    m_Pictures.insert(row, picture);
    return *picture;
}

Delegate::Delegate(Model& model, int rowHeight)
    : m_Model(model)
    , m_RowHeight(rowHeight)
{
}

void Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect cell = option.rect;
    painter->fillRect(cell, option.palette.base());
    const QRect box(cell.left() + Margin, cell.top() + Margin, ThumbnailBox.width(), ThumbnailBox.height());
    painter->fillRect(box, Qt::black);
    const QImage& picture = m_Model.Picture(index.row(), ThumbnailBox);
    QRect fitted(QPoint(), picture.size());
    fitted.moveCenter(box.center());
    painter->drawImage(fitted, picture);
    // The name and the lines in two columns, as many lines a column as the row's height takes.
    const QFontMetrics metrics(option.font);
    const int left = box.right() + 4 * Margin;
    const int columnWidth = (cell.right() - left) / 2 - Margin;
    // With a row height of 86 and a font height of 16, (86 - 6) / 16 gives 5 lines; text 5 then
    // starts the second column (5 / 5 = 1, 5 % 5 = 0).
    const int perColumn = std::max(1, (m_RowHeight - 2 * Margin) / metrics.height());
    const Row& row = m_Model.At(index.row());
    QStringList texts { row.Name };
    texts += *row.Lines;
    for (int i = 0; i < texts.size(); ++i) {
        const QRect place(left + i / perColumn * (columnWidth + Margin),
            cell.top() + Margin + i % perColumn * metrics.height(), columnWidth, metrics.height());
        painter->drawText(
            place, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(texts.at(i), Qt::ElideRight, columnWidth));
    }
}

QSize Delegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return { option.rect.width(), m_RowHeight };
}

View::View(int rowHeight)
    : m_Delegate(m_Model, rowHeight)
{
    setModel(&m_Model);
    setItemDelegate(&m_Delegate);
    setUniformItemSizes(true);
    // Makes scroll bar values pixels instead of rows, which ScrollTo and ContentHeight depend on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void View::ScrollTo(int offset)
{
    verticalScrollBar()->setValue(offset);
}

int View::ContentHeight() const
{
    // The maximum is the content's height less the viewport's; content that fits gives the
    // viewport's height.
    return verticalScrollBar()->maximum() + viewport()->height();
}

} // namespace PlainRowList
