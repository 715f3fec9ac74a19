/*
 * Walks the widget tree under a window and gathers the strings its controls hold into one list.
 * ShownTexts starts the walk, addChildren visits the children of a widget in creation order, and
 * addControl reads a single control and tells whether its children still have to be visited. The
 * list is passed by reference through the whole recursion, so its order is the order of the
 * visits.
 */
#include "tools/dialog-tool/ShownTexts.h"

#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTreeWidget>

namespace DialogInspect {

namespace {

void addTree(const QTreeWidgetItem* node, QStringList& texts)
{
    texts.append(node->text(0));
    for (int i = 0; i < node->childCount(); ++i)
        addTree(node->child(i), texts);
}

// The texts of one control; false when the control holds no texts of its own but its children may.
bool addControl(const QWidget* control, QStringList& texts)
{
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        texts.append(label->text());
    } else if (auto* button = qobject_cast<const TChangeButton*>(control)) {
        texts.append(button->MyCaption());
    } else if (auto* box = qobject_cast<const TMyCheckBox*>(control)) {
        texts.append(box->Caption());
    } else if (auto* edit = qobject_cast<const TMyEdit*>(control)) {
        texts.append(edit->MyText());
    } else if (auto* list = qobject_cast<const QComboBox*>(control)) {
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->itemText(i));
    } else if (auto* tree = qobject_cast<const QTreeWidget*>(control)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            addTree(tree->topLevelItem(i), texts);
    } else if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
        for (QTextBlock line = memo->document()->begin(); line.isValid(); line = line.next())
            texts.append(line.text());
    } else if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        texts.append(group->title());
        // The title is already taken, but false sends addChildren into the box, so the controls
        // inside follow their title in the list.
        return false;
    } else {
        return false;
    }
    return true;
}

void addChildren(const QWidget* parent, const QWidget* window, QStringList& texts)
{
    for (const QObject* child : parent->children()) {
        auto* control = qobject_cast<const QWidget*>(child);
        // A dialog owned by this window is also among its children, hence the isWindow test.
        // Visibility is asked relative to the window, since callers collect the texts from
        // QDialog::finished, when the dialog itself is already hidden and isVisible would be false
        // for its controls.
        if (!control || control->isWindow() || !control->isVisibleTo(window))
            continue;
        // A control that gave its own texts is not entered, so the inner widgets of a combo box or
        // tree add nothing a second time.
        if (!addControl(control, texts))
            addChildren(control, window, texts);
    }
}

} // namespace

QStringList ShownTexts(const QWidget* window)
{
    QStringList texts;
    addChildren(window, window, texts);
    return texts;
}

} // namespace DialogInspect
