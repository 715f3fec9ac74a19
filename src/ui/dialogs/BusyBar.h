#pragma once

#include <QImage>
#include <QWidget>

// A continuously running busy bar: a block that slides through the track as its position grows, for work
// whose length is unknown.
class BusyBar : public QWidget {
    Q_OBJECT

public:
    explicit BusyBar(QWidget* parent);

    int Position() const { return m_position; }
    void SetPosition(int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_track;
    QImage m_block;
    int m_position = 0;
};
