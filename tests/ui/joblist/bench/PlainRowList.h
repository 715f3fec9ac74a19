#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

// The yardstick of the job-list benchmark: a plain Qt list view over a list model whose delegate draws what
// a job row holds, a thumbnail and lines of text, as a Qt program without skins would. Each row keeps its
// thumbnail as JPEG bytes; the pictures are decoded at the size they are drawn when drawn and a few pages of
// them kept in a cache, so that, as in the job list, the rows out of view hold no decoded picture.
namespace PlainRowList {

// What one row shows: its file's name, the thumbnail's JPEG bytes and the further lines (streams, target,
// output name), shared by the rows of one kind of file as the job list's rows share their descriptions.
struct Row {
    QString Name;
    QByteArray Jpeg;
    std::shared_ptr<const QStringList> Lines;
};

class Model : public QAbstractListModel {
public:
    Model();
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Appends one row, announced to the view as an insertion of its own, as files arrive one at a time.
    void Append(Row row);
    const Row& At(int row) const { return m_Rows[size_t(row)]; }
    // The row's picture at `box`'s size, decoded now unless the cache holds it.
    const QImage& Picture(int row, const QSize& box);

private:
    std::vector<Row> m_Rows;
    QCache<int, QImage> m_Pictures;
};

class Delegate : public QStyledItemDelegate {
public:
    Delegate(Model& model, int rowHeight);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Model& m_Model;
    int m_RowHeight;
};

// The view with its model and delegate, rows all of one height.
class View : public QListView {
public:
    explicit View(int rowHeight);
    Model& Rows() { return m_Model; }
    // Scrolls so that the content's pixel `offset` is at the top.
    void ScrollTo(int offset);
    int ContentHeight() const;

private:
    Model m_Model;
    Delegate m_Delegate;
};

} // namespace PlainRowList
