#pragma once

#include "controls/CustomControl.h"

#include <QImage>
#include <QString>

// Check box: a box picture (unchecked, unchecked under the mouse, checked) followed by a caption, toggled by
// a click anywhere on the control. Its own enabling (CEnabled) greys the caption and blocks clicks.
class TMyCheckBox : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage CheckBox READ CheckBox WRITE SetCheckBoxPicture)
    Q_PROPERTY(QImage CheckBoxMouseOn READ CheckBoxMouseOn WRITE SetCheckBoxMouseOn)
    Q_PROPERTY(QImage CheckedBox READ CheckedBox WRITE SetCheckedBoxPicture)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool CEnabled READ CEnabled WRITE SetEnalbed)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TMyCheckBox(QWidget* parent = nullptr);

    QImage CheckBox() const { return m_checkBox; }
    QImage CheckBoxMouseOn() const { return m_checkBoxMouseOn; }
    QImage CheckedBox() const { return m_checkedBox; }
    void SetCheckBoxPicture(const QImage& value);
    void SetCheckBoxMouseOn(const QImage& value);
    void SetCheckedBoxPicture(const QImage& value);

    bool Checked() const { return m_checked; }
    // Changes the state without firing OnChecked.
    void SetChecked(bool value);
    bool CEnabled() const { return m_cEnabled; }
    void SetEnalbed(bool value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);

    QList<SkinText> DrawnTexts() const override;

signals:
    // A click toggled the box; carries the new state.
    void OnChecked(bool checked);

protected:
    void Paint(QPainter& canvas) override;

    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    const QImage& shownBox() const;
    SkinText caption() const;

    bool m_mouseOver = false;
    QImage m_checkBox;
    QImage m_checkBoxMouseOn;
    QImage m_checkedBox;
    bool m_checked = false;
    bool m_cEnabled = true;
    QString m_caption;
};
