/*
 * Creates, places and captions the slideshow editor's labels and lists.
 */
#include "ui/editors/PictureControls.h"

#include "foundation/Language.h"

#include <QComboBox>
#include <QLabel>

namespace PictureControls {

QLabel* NewLabel(QWidget* parent, int left, int top, const char* name)
{
    auto* label = Named(new QLabel(parent), name);
    // Keeps text that looks like markup from being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    return label;
}

QComboBox* NewList(QWidget* parent, int left, int top, int width, const QStringList& items, const char* name)
{
    auto* list = Named(new QComboBox(parent), name);
    list->setGeometry(left, top, width, 22);
    list->addItems(items);
    // With no items the list stays without a selection.
    list->setCurrentIndex(0);
    return list;
}

int AfterCaption(const QLabel* caption)
{
    // Uses the caption's present width, so the caption must have its text and size first: one at
    // 10 that is 50 wide gives 62.
    return caption->x() + caption->width() + CaptionGap;
}

void MoveLeftTo(QWidget* control, int left)
{
    control->move(left, control->y());
}

QString Text(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromUtf8(english));
}

} // namespace PictureControls
