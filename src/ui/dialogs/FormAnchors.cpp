/*
 * Keeps controls at fixed distances from chosen edges while their form changes size. Set records a
 * reference place and form size, and Relayout works out each new place from that reference, so
 * repeated resizes do not add up errors. Relayout runs when called directly or, after
 * FollowResizes, on the form's resize events.
 */
#include "ui/dialogs/FormAnchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

FormAnchors::FormAnchors(QWidget* form)
    : QObject(form)
    , m_form(form)
{
}

void FormAnchors::Set(QWidget* control, Qt::Edges edges)
{
    // The last-layout pair starts equal to the reference, so the first Relayout does not take the
    // control for one moved by hand.
    const Anchor anchor { control, edges, control->geometry(), m_form->size(), control->geometry(), m_form->size() };
    const auto found
        = std::find_if(m_anchors.begin(), m_anchors.end(), [&](const Anchor& a) { return a.control == control; });
    if (found != m_anchors.end())
        *found = anchor;
    else
        m_anchors.append(anchor);
}

void FormAnchors::FollowResizes()
{
    m_form->installEventFilter(this);
}

bool FormAnchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::Resize)
        Relayout();
    // Returning false lets the form handle the event itself as well.
    return false;
}

void FormAnchors::Retake()
{
    // Set finds the existing entry and replaces it, so the list does not grow during this loop.
    for (Anchor& anchor : m_anchors) {
        if (anchor.control)
            Set(anchor.control, anchor.edges);
    }
}

namespace {

// One axis: the start and length of a control for a form that grew by `delta` on that axis.
void placeAxis(int& start, int& length, int delta, bool nearEdge, bool farEdge)
{
    // For a form 100 wider, a far-edge control at 520 moves to 620 and one held on both edges gets
    // 100 longer; otherwise it stays put.
    if (nearEdge && farEdge)
        length += delta;
    else if (farEdge)
        start += delta;
}

} // namespace

void FormAnchors::Relayout()
{
    const QSize size = m_form->size();
    for (Anchor& anchor : m_anchors) {
        if (!anchor.control)
            continue;
        // A place that differs from the last layout's result becomes the new reference, paired
        // with the form size of that layout.
        if (anchor.control->geometry() != anchor.placed) {
            anchor.place = anchor.control->geometry();
            anchor.formSize = anchor.placedAt;
        }
        int left = anchor.place.x(), width = anchor.place.width();
        int top = anchor.place.y(), height = anchor.place.height();
        placeAxis(left, width, size.width() - anchor.formSize.width(), anchor.edges & Qt::LeftEdge,
            anchor.edges & Qt::RightEdge);
        placeAxis(top, height, size.height() - anchor.formSize.height(), anchor.edges & Qt::TopEdge,
            anchor.edges & Qt::BottomEdge);
        // A form shrunk too far gives length 0, not a negative one; the reference keeps the full
        // length for when it grows again.
        anchor.placed = QRect(left, top, std::max(0, width), std::max(0, height));
        anchor.placedAt = size;
        anchor.control->setGeometry(anchor.placed);
    }
}
