#pragma once

#include <QStringList>

class QWidget;

namespace TestSupport {

// The shown controls that overlap the native play area on screen and are stacked above it, yet are drawn
// into an ancestor's X window instead of one of their own: the play area's X window would hide them. Named
// by object name, or by class where they have none. Empty when nothing above the play area can be hidden.
QStringList HiddenUnderPlayArea(const QWidget& playArea);

} // namespace TestSupport
