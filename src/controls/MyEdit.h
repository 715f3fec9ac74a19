#pragma once

#include "controls/CustomControl.h"

#include <QImage>
#include <QString>

class QLineEdit;

// Single-line text field: a borderless edit field framed by three pictures (left cap, stretched middle,
// right cap), with a second set shown while the field has the keyboard focus. Starts 122 x 23.
class TMyEdit : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage LeftNor READ LeftNor WRITE SetLeftNor)
    Q_PROPERTY(QImage MidNor READ MidNor WRITE SetMidNor)
    Q_PROPERTY(QImage RightNor READ RightNor WRITE SetRightNor)
    Q_PROPERTY(QImage LeftOn READ LeftOn WRITE SetLeftOn)
    Q_PROPERTY(QImage MidOn READ MidOn WRITE SetMidOn)
    Q_PROPERTY(QImage RightOn READ RightOn WRITE SetRightOn)
    Q_PROPERTY(QString MyText READ MyText WRITE SetEditText)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TMyEdit(QWidget* parent = nullptr);

    QImage LeftNor() const { return m_leftNor; }
    QImage MidNor() const { return m_midNor; }
    QImage RightNor() const { return m_rightNor; }
    QImage LeftOn() const { return m_leftOn; }
    QImage MidOn() const { return m_midOn; }
    QImage RightOn() const { return m_rightOn; }
    // The Nor setters also give the control the picture's height. A null picture is ignored.
    void SetLeftNor(const QImage& value);
    void SetMidNor(const QImage& value);
    void SetRightNor(const QImage& value);
    void SetLeftOn(const QImage& value);
    void SetMidOn(const QImage& value);
    void SetRightOn(const QImage& value);

    // The current text; follows every change of the inner field.
    QString MyText() const { return m_myText; }
    void SetEditText(const QString& text);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);

protected:
    void Paint(QPainter& canvas) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setNorPicture(QImage& target, const QImage& value);
    void setOnPicture(QImage& target, const QImage& value);
    void MyResize();

    QImage m_leftNor;
    QImage m_midNor;
    QImage m_rightNor;
    QImage m_leftOn;
    QImage m_midOn;
    QImage m_rightOn;
    QString m_myText;
    bool m_focused = false;
    bool m_readOnly = false;
    QLineEdit* m_edit;
};
