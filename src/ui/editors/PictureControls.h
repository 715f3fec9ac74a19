#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

// How the slideshow editor's parts make and name their controls, so that every part dresses them alike.
// Each control the editor's layout names carries that name as its object name, which is how the
// windows' tools and tests find a control the way a user sees it.
namespace PictureControls {

// Translations are longer than the English captions the bottom rows were drawn for: a value or list moves
// right to start this far after its caption's text,
constexpr int CaptionGap = 2;
// and controls of a row that a longer caption pushes together keep at least this gap.
constexpr int RowGap = 4;

// The disabled caption colour of the editor's small caption buttons.
inline const QColor GreyCaption { 167, 165, 164 };

// The object gets the layout's name; returned for chaining.
template <typename Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A plain-text label at the point, its text set later.
QLabel* NewLabel(QWidget* parent, int left, int top, const char* name);
// A drop-down list of the width at the point, its first item selected.
QComboBox* NewList(QWidget* parent, int left, int top, int width, const QStringList& items, const char* name);
// Where a value or list after the caption may start at the earliest.
int AfterCaption(const QLabel* caption);
// Moves the control along its row.
void MoveLeftTo(QWidget* control, int left);
// The translated text of the key, the English one when the language has none.
QString Text(const char* key, const char* english);

} // namespace PictureControls
