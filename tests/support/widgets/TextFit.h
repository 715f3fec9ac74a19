#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <string>

class QWidget;

// Checks that a window shows its texts whole: what a user would see cut off or running into the
// neighbouring control.
namespace TextFit {

// A control whose text needs more room than the control gives it; a child that reaches outside its parent
// (then the text is empty, the room is the child's place in its parent and the size the parent's); or a
// caption whose text runs under the neighbouring control to its right (then the neighbour is named, the room
// is the neighbour's place in their parent and the size the text's).
struct Misfit {
    QString control; // object names (class names where unnamed) from the window down
    QString text;
    QRect room;
    QSize needed;
    QString neighbour = {};
};

// Walks the window's visible widgets and returns, measured with each control's own font: every label,
// button and check box whose text is wider or taller than its room; every text a skinned control draws
// outside its room; every line of a text box that runs past its width unwrapped; every entry of a list
// or tree that its cell cuts; every list box's chosen entry that its field cuts; every label whose text
// reaches a visible sibling control that starts to its right on the same row; and every visible control
// or panel that lies partly outside its parent (the contents of scrolling areas and the rows of scrolled
// lists excepted; a child wholly outside shows nothing to cut).
QList<Misfit> findMisfits(const QWidget& window);

// One line per misfit, for a failure message.
std::string describe(const QList<Misfit>& misfits);

// Success when the window has the size it is specified with and no misfits; else says what differs.
testing::AssertionResult showsWhole(const QWidget& window, const QSize& specified);

} // namespace TextFit
