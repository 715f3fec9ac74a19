#pragma once

#include <QWidget>

// The black area the preview player draws into. On the xcb platform it is a native X window; while the
// player draws, Qt neither paints nor clears it (no paint engine, painted "on screen"), so the player's
// picture is not overwritten. When the player is not drawing it is an ordinary black widget that shows
// its children (the still picture).
class PreviewPlayArea : public QWidget {
public:
    explicit PreviewPlayArea(QWidget* parent);

    // Hands the area to the player (true) or back to Qt (false).
    void SetPlayerDrawing(bool drawing);
    bool PlayerDrawing() const { return m_playerDrawing; }

    QPaintEngine* paintEngine() const override;

private:
    bool m_playerDrawing = false;
};
