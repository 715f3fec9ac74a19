#pragma once

#include "ui/chooser/ChooserRow.h"

#include <QImage>
#include <QRect>

class TProfile;

// The slider pictures a tile lends from its list.
struct TSliderPictures {
    QImage BarLeft;
    QImage BarMiddle;
    QImage BarRight;
    QImage Knob;
};

// A profile tile: title, "Recommended" mark, description, summary line and, for a profile with three video
// bit-rate phases, a three-stop quality slider from fast and low quality to slow and high quality. Moving
// the slider writes the stop into the profile's video quality.
class TProfileItem : public TChooserRow {
    Q_OBJECT

public:
    static constexpr int SliderWidth = 100;

    // Pictures are the list's and outlive the tile; the profile belongs to a catalogue.
    TProfileItem(ChooserRowId id, const TRowPictures* pictures, const TSliderPictures* slider, TProfile* profile);

    TProfile* Profile() const { return m_profile; }
    // Stop 0, 1 or 2: sets the profile's quality level and default bit rate to the phase when it has a
    // default and exactly three phases; else, for a profile with an audio quality default, moves only the
    // knob.
    void SelectPhase(int stop);
    // The stop whose knob span holds x, or -1.
    int StopAt(int x) const;

    QRect TrackRect() const { return m_trackRect; }
    QRect KnobRect() const { return m_knobRect; }
    // Where the knob stands for a stop (0, 1 or 2).
    int KnobLeftOf(int stop) const;

    // The description's lines as the tile draws them.
    QList<SkinText> DrawnTexts() const override;

protected:
    void Paint(QPainter& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void HandleResize();
    int PhaseCount() const;
    // The bottom of what was drawn: the description's lower rectangle.
    QRect DrawTexts(QPainter& canvas);
    // The description's one or two lines under the title (and the "Recommended" mark): each line's text,
    // the font it is drawn in (a size smaller when a line is too wide) and its room.
    QList<SkinText> DescriptionLines() const;
    void DrawQualitySlider(QPainter& canvas);
    void PostToWindow(unsigned message);

    const TSliderPictures* m_slider;
    TProfile* m_profile;
    bool m_dragging = false;
    QRect m_barLeftRect;
    QRect m_barMiddleRect;
    QRect m_barRightRect;
    QRect m_trackRect;
    QRect m_knobRect;
    QRect m_fastRect;
    QRect m_slowRect;
    QRect m_lqRect;
    QRect m_hqRect;
};
