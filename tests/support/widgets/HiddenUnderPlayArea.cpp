/*
 * Finds controls that a native play area would cover, by testing each widget of its window for
 * visibility, a window handle, kinship, overlap and stacking order. Overlap is judged in global
 * coordinates, stacking by the order of children in the widget tree.
 */
#include "support/widgets/HiddenUnderPlayArea.h"

#include <QWidget>

namespace {

// Whether `upper` is stacked above `lower`, neither containing the other: compared where their branches
// meet, the later child of the common ancestor is drawn over the earlier.
bool stackedAbove(const QWidget* upper, const QWidget* lower)
{
    for (const QWidget* branch = upper; branch->parentWidget() != nullptr; branch = branch->parentWidget()) {
        const QWidget* parent = branch->parentWidget();
        for (const QWidget* other = lower; other->parentWidget() != nullptr; other = other->parentWidget()) {
            if (other->parentWidget() != parent)
                continue;
            const QObjectList& children = parent->children();
            // A later index means drawn on top. If one widget contains the other, both branches
            // end at the same child, the indexes are equal and the answer is false.
            return children.indexOf(branch) > children.indexOf(other);
        }
    }
    return false;
}

QRect onScreen(const QWidget& widget)
{
    // Widgets with different parents have different local coordinates; global ones make their
    // rectangles comparable.
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

} // namespace

namespace TestSupport {

QStringList HiddenUnderPlayArea(const QWidget& playArea)
{
    QStringList hidden;
    const QRect area = onScreen(playArea);
    for (const QWidget* control : playArea.window()->findChildren<QWidget*>()) {
        // internalWinId only reads the handle, whereas winId would create a native window and so
        // change what is being tested.
        if (!control->isVisible() || control->internalWinId() != 0 || playArea.isAncestorOf(control)
            || control->isAncestorOf(&playArea) || !onScreen(*control).intersects(area)
            || !stackedAbove(control, &playArea))
            continue;
        hidden.append(control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                      : control->objectName());
    }
    return hidden;
}

} // namespace TestSupport
