#pragma once

#include "controls/CustomControl.h"
#include "controls/SkinCanvas.h"
#include "controls/SkinProperty.h"

#include <QImage>
#include <QString>

// Text button of any width: per state a left and a right cap at natural width with a middle piece stretched
// between them, an optional icon after the left cap and a caption in the state's font.
class TChangeButton : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QImage LMouseOn READ LMouseOn WRITE SetLMouseOn)
    Q_PROPERTY(QImage LMouseDown READ LMouseDown WRITE SetLMouseDown)
    Q_PROPERTY(QImage LNormal READ LNormal WRITE SetLNormal)
    Q_PROPERTY(QImage LDisable READ LDisable WRITE SetLDisable)
    Q_PROPERTY(QImage MMouseOn READ MMouseOn WRITE SetMMouseOn)
    Q_PROPERTY(QImage MMouseDown READ MMouseDown WRITE SetMMouseDown)
    Q_PROPERTY(QImage MNormal READ MNormal WRITE SetMNormal)
    Q_PROPERTY(QImage MDisable READ MDisable WRITE SetMDisable)
    Q_PROPERTY(QImage RMouseOn READ RMouseOn WRITE SetRMouseOn)
    Q_PROPERTY(QImage RMouseDown READ RMouseDown WRITE SetRMouseDown)
    Q_PROPERTY(QImage RNormal READ RNormal WRITE SetRNormal)
    Q_PROPERTY(QImage RDisable READ RDisable WRITE SetRDisable)
    Q_PROPERTY(QImage IconMouseOn READ IconMouseOn WRITE SetIconMouseOn)
    Q_PROPERTY(QImage IconMouseDown READ IconMouseDown WRITE SetIconMouseDown)
    Q_PROPERTY(QImage IconNormal READ IconNormal WRITE SetIconNormal)
    Q_PROPERTY(QImage IconDisable READ IconDisable WRITE SetIconDisable)
    Q_PROPERTY(QString MyCaption READ MyCaption WRITE SetCaption)
    Q_PROPERTY(int IconX READ IconX WRITE SetIconX)
    Q_PROPERTY(int IconY READ IconY WRITE SetIconY)
    Q_PROPERTY(int CaptionX READ CaptionX WRITE SetCaptionX)
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)

public:
    enum State { MouseOn = 0, Down = 1, Normal = 2, Disabled = 3 };

    explicit TChangeButton(QWidget* parent = nullptr);

    VELT_SKIN_PROPERTY(QImage, LMouseOn, m_LMouseOn)
    VELT_SKIN_PROPERTY(QImage, LMouseDown, m_LMouseDown)
    VELT_SKIN_PROPERTY(QImage, LNormal, m_LNormal)
    VELT_SKIN_PROPERTY(QImage, LDisable, m_LDisable)
    VELT_SKIN_PROPERTY(QImage, MMouseOn, m_MMouseOn)
    VELT_SKIN_PROPERTY(QImage, MMouseDown, m_MMouseDown)
    VELT_SKIN_PROPERTY(QImage, MNormal, m_MNormal)
    VELT_SKIN_PROPERTY(QImage, MDisable, m_MDisable)
    VELT_SKIN_PROPERTY(QImage, RMouseOn, m_RMouseOn)
    VELT_SKIN_PROPERTY(QImage, RMouseDown, m_RMouseDown)
    VELT_SKIN_PROPERTY(QImage, RNormal, m_RNormal)
    VELT_SKIN_PROPERTY(QImage, RDisable, m_RDisable)
    VELT_SKIN_PROPERTY(QImage, IconMouseOn, m_IconMouseOn)
    VELT_SKIN_PROPERTY(QImage, IconMouseDown, m_IconMouseDown)
    VELT_SKIN_PROPERTY(QImage, IconNormal, m_IconNormal)
    VELT_SKIN_PROPERTY(QImage, IconDisable, m_IconDisable)

    QString MyCaption() const { return m_myCaption; }
    void SetCaption(const QString& value);

    int IconX() const { return m_iconX; }
    int IconY() const { return m_iconY; }
    // Icon offset: x after the left cap, y from the vertical centre.
    void SetIconX(int value);
    void SetIconY(int value);
    int CaptionX() const { return m_captionX; }
    // -1 centres the caption; any other value is its left x.
    void SetCaptionX(int value);

    // Caption font per state. The references allow windows to change a font in place; the change shows
    // at the next repaint.
    SkinFont& NormalFont() { return m_normalFont; }
    SkinFont& MouseOnFont() { return m_mouseOnFont; }
    SkinFont& MouseDownFont() { return m_mouseDownFont; }
    SkinFont& DisableFont() { return m_disableFont; }
    virtual void SetNormalFont(const SkinFont& value);
    virtual void SetMouseOnFont(const SkinFont& value);
    virtual void SetMouseDownFont(const SkinFont& value);
    virtual void SetDisableFont(const SkinFont& value);

    bool GetEnabled() const { return isEnabled(); }
    // Normal state when true, disabled state when false; a disabled button ignores the mouse.
    void SetEnabled(bool value);

    int State() const { return m_state; }

    QList<SkinText> DrawnTexts() const override;

signals:
    void OnClick(QWidget* Sender);

protected:
    void Paint(QPainter& canvas) override;

    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void storeProperty(QImage& target, const QImage& value);
    void storeFont(SkinFont& target, const SkinFont& value);
    SkinText caption(const QFont& font) const;

    QImage m_LMouseOn, m_LMouseDown, m_LNormal, m_LDisable;
    QImage m_MMouseOn, m_MMouseDown, m_MNormal, m_MDisable;
    QImage m_RMouseOn, m_RMouseDown, m_RNormal, m_RDisable;
    QImage m_IconMouseOn, m_IconMouseDown, m_IconNormal, m_IconDisable;
    int m_state = Normal;
    QString m_myCaption;
    int m_iconX = 0;
    int m_iconY = 0;
    int m_captionX = -1;
    SkinFont m_normalFont;
    SkinFont m_mouseOnFont;
    SkinFont m_mouseDownFont;
    SkinFont m_disableFont;
    bool m_clickArmed = false;
};
