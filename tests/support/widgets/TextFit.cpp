#include "support/widgets/TextFit.h"

#include "controls/CustomControl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <sstream>

namespace TextFit {

namespace {

// A height no text reaches, for measuring wrapped text.
constexpr int Unbounded = 1 << 20;

QString nameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

bool fits(const QSize& needed, const QRect& room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The label's room: its contents less the margin.
QRect roomOf(const QLabel& label)
{
    const int margin = label.margin();
    return label.contentsRect().adjusted(margin, margin, -margin, -margin);
}

bool isRich(const QLabel& label)
{
    return label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// Plain text is measured as the label lays it out; rich text by the label's own size hint.
QSize neededBy(const QLabel& label)
{
    const QRect room = roomOf(label);
    if (isRich(label))
        return label.wordWrap() ? QSize(room.width(), label.heightForWidth(label.width())) : label.sizeHint();
    if (label.wordWrap())
        return label.fontMetrics()
            .boundingRect(QRect(0, 0, room.width(), Unbounded),
                int(label.alignment() & Qt::AlignHorizontal_Mask) | Qt::TextWordWrap | Qt::TextExpandTabs, label.text())
            .size();
    return label.fontMetrics().size(Qt::TextExpandTabs, label.text());
}

bool showsText(const QLabel& label)
{
    return !label.text().isEmpty() && label.pixmap().isNull();
}

void checkLabel(const QLabel& label, const QString& path, QList<Misfit>& misfits)
{
    if (!showsText(label))
        return;
    const QRect room = roomOf(label);
    const QSize needed = neededBy(label);
    if (!fits(needed, isRich(label) ? label.rect() : room))
        misfits.append({ path, label.text(), room, needed });
}

void checkButton(const QAbstractButton& button, const QString& path, QList<Misfit>& misfits)
{
    if (button.text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(&button))
        return;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    const QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (!fits(needed, room))
        misfits.append({ path, button.text(), room, needed });
}

// A skinned control's texts must fit their rooms, and the rooms the control; measured as the control
// measures them.
void checkDrawnTexts(const TCustomControl& control, const QString& path, QList<Misfit>& misfits)
{
    for (const SkinText& text : control.DrawnTexts()) {
        const QFontMetrics metrics(text.font);
        const QSize needed(metrics.horizontalAdvance(text.text), metrics.height());
        if (!fits(needed, text.room) || !control.rect().contains(text.room))
            misfits.append({ path, text.text, text.room, needed });
    }
}

// A list box shows its chosen entry whole in its edit field.
void checkComboBox(const QComboBox& box, const QString& path, QList<Misfit>& misfits)
{
    if (box.currentText().isEmpty() || box.isEditable())
        return;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.currentText = box.currentText();
    const QRect room = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    const QSize needed(box.fontMetrics().horizontalAdvance(box.currentText()), box.fontMetrics().height());
    if (!fits(needed, room))
        misfits.append({ path, box.currentText(), room, needed });
}

// A text box that does not wrap hides the ends of lines wider than its visible part.
void checkTextBox(const QPlainTextEdit& box, const QString& path, QList<Misfit>& misfits)
{
    if (box.lineWrapMode() != QPlainTextEdit::NoWrap)
        return;
    const QFontMetrics metrics = box.fontMetrics();
    const int margin = int(box.document()->documentMargin());
    const QRect room = box.viewport()->rect().adjusted(margin, 0, -margin, 0);
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        const QSize needed(metrics.horizontalAdvance(block.text()), metrics.height());
        if (needed.width() > room.width())
            misfits.append({ path, block.text(), room, needed });
    }
}

// A view's entries show whole in their cells (a cell may run past the viewport when the view scrolls to it).
void checkView(const QAbstractItemView& view, const QString& path, QList<Misfit>& misfits)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QRect cell = view.visualRect(index);
                if (cell.isEmpty())
                    continue;
                const QSize needed = view.sizeHintForIndex(index);
                if (needed.width() > cell.width())
                    misfits.append({ path, index.data().toString(), cell, needed });
            }
            const QModelIndex first = model->index(row, 0, parent);
            if (model->hasChildren(first))
                walk(first);
        }
    };
    walk(view.rootIndex());
}

// A leaf that is no control shows only a picture or a colour (a frame piece, say): its overhang cuts no
// text and hides no control.
bool isDecoration(const QWidget& widget)
{
    const bool control = qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget)
        || qobject_cast<const TCustomControl*>(&widget) || qobject_cast<const QLineEdit*>(&widget)
        || qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget)
        || qobject_cast<const QAbstractSpinBox*>(&widget) || qobject_cast<const QAbstractSlider*>(&widget)
        || qobject_cast<const QGroupBox*>(&widget) || qobject_cast<const QProgressBar*>(&widget);
    return !control && widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// A child that runs past its parent's top or bottom only, among siblings of its own kind, is a row of a
// list scrolled part of the way.
bool isScrolledRow(const QWidget& parent, const QWidget& child)
{
    const QRect place = child.geometry();
    if (place.left() < 0 || place.right() > parent.rect().right())
        return false;
    int rows = 0;
    for (const QObject* sibling : parent.children())
        rows += sibling->metaObject() == child.metaObject() ? 1 : 0;
    return rows > 1;
}

// Children of a scrolling area's viewport move with the scrolling and may lie outside it.
bool scrolledBy(const QWidget& parent)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent.parentWidget());
    return area && area->viewport() == &parent;
}

// Where a caption's text lies in its parent: as wide as the text (a label may be wider than its text), placed
// by the label's alignment.
QRect textPlace(const QLabel& label)
{
    const QRect room = roomOf(label);
    const QSize needed = neededBy(label).boundedTo(QSize(room.width(), Unbounded));
    const QRect inLabel = QStyle::alignedRect(label.layoutDirection(), label.alignment(), needed, room);
    return inLabel.translated(label.pos());
}

// A caption's text must end before the next control to its right on its row begins; a caption whose own
// box fits its text can still run under the list or edit that a longer translation reaches.
void checkCaptionsOf(const QWidget& parent, const QString& path, QList<Misfit>& misfits)
{
    const QList<QWidget*> children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children) {
        const auto* label = qobject_cast<const QLabel*>(child);
        if (!label || label->isHidden() || !showsText(*label))
            continue;
        const QRect text = textPlace(*label);
        for (const QWidget* neighbour : children) {
            if (neighbour == label || neighbour->isHidden() || neighbour->isWindow() || isDecoration(*neighbour))
                continue;
            const QRect place = neighbour->geometry();
            const bool sameRow = place.top() <= text.bottom() && text.top() <= place.bottom();
            // A control that starts left of the caption is one the caption stands on or beside, not its neighbour.
            const bool toTheRight = place.left() > label->x();
            const bool reached = text.right() >= place.left() && place.right() >= text.left();
            if (sameRow && toTheRight && reached)
                misfits.append({ path + u'/' + nameOf(*label), label->text(), place, text.size(), nameOf(*neighbour) });
        }
    }
}

void walk(const QWidget& widget, const QString& path, QList<Misfit>& misfits)
{
    checkCaptionsOf(widget, path, misfits);

    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        checkLabel(*label, path, misfits);
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        checkButton(*button, path, misfits);
    else if (const auto* control = qobject_cast<const TCustomControl*>(&widget))
        checkDrawnTexts(*control, path, misfits);
    else if (const auto* box = qobject_cast<const QPlainTextEdit*>(&widget))
        checkTextBox(*box, path, misfits);
    else if (const auto* list = qobject_cast<const QComboBox*>(&widget))
        checkComboBox(*list, path, misfits);
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget))
        checkView(*view, path, misfits);

    for (const QObject* object : widget.children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden())
            continue;
        const QString childPath = path + u'/' + nameOf(*child);
        // A child wholly outside (a list's row scrolled away) shows nothing that could be cut.
        const bool partlyOut
            = !widget.rect().contains(child->geometry()) && widget.rect().intersects(child->geometry());
        if (partlyOut && !scrolledBy(widget) && !isDecoration(*child) && !isScrolledRow(widget, *child))
            misfits.append({ childPath, QString(), child->geometry(), widget.size() });
        walk(*child, childPath, misfits);
    }
}

} // namespace

QList<Misfit> findMisfits(const QWidget& window)
{
    QList<Misfit> misfits;
    walk(window, nameOf(window), misfits);
    return misfits;
}

std::string describe(const QList<Misfit>& misfits)
{
    std::ostringstream out;
    for (const Misfit& misfit : misfits) {
        out << misfit.control.toStdString();
        if (!misfit.neighbour.isEmpty())
            out << " \"" << misfit.text.toStdString() << "\" (" << misfit.needed.width() << "x"
                << misfit.needed.height() << ") runs under " << misfit.neighbour.toStdString() << " at";
        else if (!misfit.text.isEmpty())
            out << " \"" << misfit.text.toStdString() << "\" needs " << misfit.needed.width() << "x"
                << misfit.needed.height() << " in";
        else
            out << " lies outside its parent of " << misfit.needed.width() << "x" << misfit.needed.height() << " at";
        out << " " << misfit.room.x() << "," << misfit.room.y() << " " << misfit.room.width() << "x"
            << misfit.room.height() << "\n";
    }
    return out.str();
}

testing::AssertionResult showsWhole(const QWidget& window, const QSize& specified)
{
    const QList<Misfit> misfits = findMisfits(window);
    if (window.size() == specified && misfits.isEmpty())
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    if (window.size() != specified)
        failure << nameOf(window).toStdString() << " is " << window.width() << "x" << window.height() << ", not "
                << specified.width() << "x" << specified.height() << "\n";
    return failure << describe(misfits);
}

} // namespace TextFit
