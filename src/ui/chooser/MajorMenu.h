#pragma once

#include "ui/chooser/IconRow.h"

#include <QString>

struct TProfileMajorMenu;

// A row of the category list: a category (with its icon, title and arrow) or, without a major, a section
// header (its caption, and the badge at the right end of the free-use section's header).
class TMajorMenu : public TIconRow {
    Q_OBJECT

public:
    // Pictures are the list's and outlive the row; `badge` and the arrows may be empty pictures.
    TMajorMenu(ChooserRowId id, const TRowPictures* pictures, const QImage* arrow, const QImage* selectedArrow,
        const QImage* badge);

    TProfileMajorMenu* Major() const { return m_major; }
    void SetMajor(TProfileMajorMenu* major) { m_major = major; }
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    // The profile class of a header row, or "Recent_Profile_Class" for the recent row.
    const QString& ClassName() const { return m_className; }
    void SetClassName(const QString& name) { m_className = name; }
    // The badge a header row draws when it is the free-use section's; the list's picture.
    const QImage* Badge() const { return m_badge; }

protected:
    void Paint(QPainter& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QImage* m_badge;
    TProfileMajorMenu* m_major = nullptr;
    QString m_caption;
    QString m_className;
};
