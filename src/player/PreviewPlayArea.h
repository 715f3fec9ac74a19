#pragma once

#include <QWidget>

// The black area the preview player draws into. On the xcb platform it is a native X window; while the
// player draws, Qt neither paints nor clears it (no paint engine, painted "on screen"), so the player's
// picture is not overwritten. When the player is not drawing it is an ordinary black widget that shows
// its children (the still picture). Other controls get no X window for its sake: a control laid over the
// area is handed to KeepAbove, or the area's X window hides it.
class PreviewPlayArea : public QWidget {
public:
    explicit PreviewPlayArea(QWidget* parent);

    // A control laid over the area (a later sibling) gets an X window of its own where the area has one, so
    // that it stays drawn above the player's picture.
    void KeepAbove(QWidget* control) const;

    // Hands the area to the player (true) or back to Qt (false).
    void SetPlayerDrawing(bool drawing);
    bool PlayerDrawing() const { return m_playerDrawing; }

    QPaintEngine* paintEngine() const override;

private:
    bool m_playerDrawing = false;
};
