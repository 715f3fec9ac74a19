#pragma once

#include <QList>
#include <QString>

#include <cstdint>

class QWidget;

// The one way the user learns which titles of an added disc were left out: titles whose title set is damaged,
// while the disc's other titles were added.
namespace UnreadableTitlesNote {

// A heading and the titles as the job list names them, one a line, in disc order.
QString Text(const QList<int32_t>& titleNumbers);
// Shows the text in the program's message box, modally.
void Show(QWidget* owner, const QList<int32_t>& titleNumbers);

} // namespace UnreadableTitlesNote
