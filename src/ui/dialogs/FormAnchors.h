#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Anchors of the controls of one form: an anchored edge keeps its distance to the same edge of the form
// when the form changes size; a control anchored on both edges of an axis stretches. A control moved by
// hand since the last layout keeps its new place, taken at the form size of that layout.
class FormAnchors : public QObject {
    Q_OBJECT

public:
    explicit FormAnchors(QWidget* form);

    // Anchors the control (a child of the form) by the given edges, from its place at the form's current
    // size; anchoring a control again replaces its anchor.
    void Set(QWidget* control, Qt::Edges edges);
    // Takes every anchored control's current place, at the form's current size, as its reference (after a
    // form laid out for another design size).
    void Retake();
    // Places every anchored control for the form's current size.
    void Relayout();
    // Places the controls whenever the form changes size: for a panel inside a window, which no form lays
    // out.
    void FollowResizes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchor {
        QPointer<QWidget> control;
        Qt::Edges edges;
        QRect place; // the reference place at the reference form size
        QSize formSize;
        QRect placed; // where the last layout put the control, at the form size placedAt
        QSize placedAt;
    };

    QWidget* m_form;
    QList<Anchor> m_anchors;
};
