/*
 * Paints a profile's texts and quality slider, and lets a press or drag on the slider change the
 * profile itself. A resize fixes the slider's rectangles, and the mouse handlers turn a position
 * into a stop with StopAt and pass it to SelectPhase. While the profile has a default video bit
 * rate, painting derives the knob's place from it; without one, the knob's rectangle is the only
 * record of the stop. The slider pictures must not be null, since the layout reads their sizes,
 * while a null profile leaves the tile unpainted.
 */
#include "ui/chooser/ProfileItem.h"

#include "foundation/Language.h"
#include "items/TargetText.h"
#include "profiles/Profile.h"
#include "ui/chooser/ChooserPictures.h"
#include "ui/chooser/ProfileSummary.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int BarTop = 35;
constexpr int BarRightMargin = 20; // from the tile's right edge to the track's left, minus the slider
constexpr int TrackEndMargin = 30;
constexpr int LabelWidth = 40;
constexpr int TextLeft = 5;
constexpr int TitleRight = 360;
constexpr int NarrowTextWidth = 360;
constexpr int WideTextWidth = 480;
constexpr int LineHeight = 13;
// The bottom of the title, and of the "Recommended" mark under it.
constexpr int TitleBottom = 23;
constexpr int MarkBottom = 39;
constexpr QRgb RecommendGreen = 0x008000;
constexpr QChar LineSeparator(0x2028);

QString text(const char* key, const char* english)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QString::fromLatin1(key), QString::fromLatin1(english));
}

// The font grown or shrunk by `delta` in whatever unit it is sized.
QFont resized(QFont font, int delta)
{
    // QFont::pointSize() is -1 for a font sized in pixels, so the delta goes to the unit in use.
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + delta);
    else
        font.setPixelSize(font.pixelSize() + delta);
    return font;
}

int widthOf(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}
} // namespace

TProfileItem::TProfileItem(
    ChooserRowId id, const TRowPictures* pictures, const TSliderPictures* slider, TProfile* profile)
    : TChooserRow(id, pictures)
    , m_slider(slider)
    , m_profile(profile)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(false);
}

void TProfileItem::HandleResize()
{
    const int w = width();
    LayOutPieces(Pictures()->Normal.Left.width());
    const QSize barLeft = m_slider->BarLeft.size();
    const QSize barMiddle = m_slider->BarMiddle.size();
    const QSize barRight = m_slider->BarRight.size();
    const QSize knob = m_slider->Knob.size();
    // In a tile 500 wide the track starts at 380 and ends at 470. It is 90 wide whatever the
    // pictures' widths, because the right piece is placed back from a fixed end.
    const int barLeftX = w - SliderWidth - BarRightMargin;
    m_barLeftRect = RectLTRB(barLeftX, BarTop, barLeftX + barLeft.width(), BarTop + barLeft.height());
    const int barRightX = w - TrackEndMargin - barRight.width();
    m_barRightRect = RectLTRB(barRightX, BarTop, barRightX + barRight.width(), BarTop + barRight.height());
    m_barMiddleRect = RectLTRB(m_barLeftRect.right() + 1, BarTop, barRightX, BarTop + barMiddle.height());
    // QRect::right() and bottom() are inclusive, so 1 is added wherever an exclusive edge is
    // needed.
    const int trackRight = m_barRightRect.right() + 1;
    const int barBottom = m_barLeftRect.bottom() + 1;
    m_trackRect = RectLTRB(barLeftX, BarTop, trackRight, barBottom);
    // Centres the knob on the bar: a knob 15 high over a bar 5 high starts at 30, 5 above the
    // bar's top.
    const int knobTop = BarTop - (knob.height() - barMiddle.height()) / 2;
    // Every resize puts the knob back at the track's left edge, which is 2 to the right of stop 0.
    // DrawQualitySlider then moves it to a real stop.
    m_knobRect = RectLTRB(barLeftX, knobTop, barLeftX + knob.width(), knobTop + knob.height());
    m_fastRect = RectLTRB(barLeftX, barBottom + 5, barLeftX + LabelWidth, barBottom + 20);
    m_slowRect = RectLTRB(trackRight - 20, barBottom + 5, barRightX + LabelWidth, barBottom + 20);
    m_lqRect = RectLTRB(barLeftX, 10, barLeftX + LabelWidth, 25);
    m_hqRect = RectLTRB(trackRight - 25, 10, trackRight - 25 + LabelWidth, 25);
}

void TProfileItem::resizeEvent(QResizeEvent*)
{
    HandleResize();
}

int TProfileItem::PhaseCount() const
{
    return m_profile ? static_cast<int>(m_profile->VideoQuality.VideoBitratePhases.Values.size()) : 0;
}

// With a track from 380 to 470 and a knob 12 wide, the stops are at 378, 419 and 460. The outer
// two overhang the track by 2, and a value other than 0 or 1 is treated as stop 2.
int TProfileItem::KnobLeftOf(int stop) const
{
    const int lt = m_trackRect.left();
    const int rt = m_trackRect.right() + 1;
    const int k = m_slider->Knob.width();
    if (stop == 0)
        return lt - 2;
    if (stop == 1)
        return lt + (rt - lt - k) / 2;
    return rt - k + 2;
}

// With the same track and knob, x from 380 to 392 gives stop 0, 419 to 431 stop 1 and 460 to 472
// stop 2. Positions in between give -1, which SelectPhase ignores, so a drag keeps the last stop
// until it reaches another one.
int TProfileItem::StopAt(int x) const
{
    const int lt = m_trackRect.left();
    const int rt = m_trackRect.right() + 1;
    const int k = m_slider->Knob.width();
    const int mt = KnobLeftOf(1);
    if (lt <= x && x <= lt + k)
        return 0;
    if (mt <= x && x <= mt + k)
        return 1;
    if (rt - k + 2 <= x && x <= rt + 2)
        return 2;
    return -1;
}

void TProfileItem::SelectPhase(int stop)
{
    if (!m_profile || stop < 0 || stop > 2)
        return;
    TVideoQuality& quality = m_profile->VideoQuality;
    if (!quality.DefaultValue.isEmpty()) {
        // Exactly three phases make the at(stop) below valid for each stop from 0 to 2.
        if (PhaseCount() != 3)
            return;
        // Level and default bit rate are written together; the next paint finds the knob's stop
        // from the default alone.
        quality.QualityLevel = stop;
        quality.DefaultValue = quality.VideoBitratePhases.Values.at(stop);
        m_knobRect.moveLeft(KnobLeftOf(stop));
    } else if (!m_profile->AudioQuality.DefaultValue.isEmpty()) {
        m_knobRect.moveLeft(KnobLeftOf(stop));
    }
}

void TProfileItem::Paint(QPainter& canvas)
{
    if (!m_profile)
        return;
    PaintBackground(canvas);
    canvas.setPen(palette().color(QPalette::WindowText));
    const QRect lower = DrawTexts(canvas);
    const QString summary = ProfileSummaryLine(*m_profile);
    // An empty summary ends the painting here, before the slider.
    if (summary.isEmpty())
        return;
    const bool videoLine = !m_profile->VideoCodec.DefaultValue.isEmpty()
        && !TargetText::IsKeepOrigin(QString::fromLatin1(m_profile->VideoCodec.DefaultValue));
    const int bottom = lower.bottom() + 1;
    // The gap follows the description's last line. For a one-line description without the mark,
    // that line ends at 50, so a summary with a video part starts at 55.
    const int top = bottom + (m_profile->Recommend ? 3 : (videoLine ? 5 : 6));
    canvas.setFont(font());
    DrawClippedText(canvas,
        RectLTRB(lower.left(), top, lower.left() + NarrowTextWidth, top + (videoLine ? LineHeight : LineHeight + 1)),
        summary);
    DrawQualitySlider(canvas);
}

QRect TProfileItem::DrawTexts(QPainter& canvas)
{
    const QFont base = font();
    QFont titleFont = resized(base, 2);
    titleFont.setBold(true);
    canvas.setFont(titleFont);
    DrawClippedText(canvas, RectLTRB(TextLeft, 5, TitleRight, TitleBottom), QString::fromUtf8(m_profile->Title));
    canvas.setFont(base);
    if (m_profile->Recommend) {
        const QPen pen = canvas.pen();
        canvas.setPen(QColor::fromRgb(RecommendGreen));
        DrawClippedText(canvas, RectLTRB(TextLeft, 26, TitleRight, MarkBottom),
            QStringLiteral("> ") + text("PROFILE_ITEM_ORIGINAL_RECOMMENDED", "Recommended"));
        canvas.setPen(pen);
    }

    const QList<SkinText> lines = DescriptionLines();
    for (const SkinText& line : lines) {
        canvas.setFont(line.font);
        DrawClippedText(canvas, line.room, line.text);
    }
    canvas.setFont(base);
    // DescriptionLines returns one or two entries, so back() is valid; Paint places the summary
    // below this rectangle.
    return lines.back().room;
}

QList<SkinText> TProfileItem::DescriptionLines() const
{
    const QFont base = font();
    const bool recommend = m_profile->Recommend;
    const int titleBottom = recommend ? MarkBottom : TitleBottom;
    QString description = QString::fromUtf8(m_profile->Description);
    // Both U+2028 and a plain line feed thus count as a break.
    description.replace(LineSeparator, QLatin1Char('\n'));
    // The first line shares its height with the slider, so it gets the narrow width when there are
    // enough phases for one to be drawn.
    const int w1 = PhaseCount() < 3 ? WideTextWidth : NarrowTextWidth;
    // Only the first break splits the text. Later ones stay in the second line, which is still
    // drawn as a single line.
    const qsizetype feed = description.indexOf(QLatin1Char('\n'));
    if (feed >= 0) {
        const QString line1 = description.left(feed);
        const QString line2 = description.mid(feed + 1);
        // Without the mark the lines span 33 to 46 and 48 to 61; with it, 42 to 55 and 57 to 70.
        const int t1 = titleBottom + (recommend ? 3 : 10);
        const QRect rect1 = RectLTRB(TextLeft, t1, TextLeft + w1, t1 + LineHeight);
        const QRect rect2 = RectLTRB(8, t1 + 15, 8 + WideTextWidth, t1 + 15 + LineHeight);
        // One line that is too wide shrinks both, so the two keep the same font size.
        const bool tooWide = widthOf(base, line1) > w1 || widthOf(base, line2) > WideTextWidth;
        const QFont shown = tooWide ? resized(base, -1) : base;
        return { { line1, shown, rect1 }, { line2, shown, rect2 } };
    }
    const int t = titleBottom + (recommend ? 5 : 14);
    const QRect rect = RectLTRB(TextLeft, t, TextLeft + w1, t + LineHeight);
    return { { description, widthOf(base, description) > w1 ? resized(base, -1) : base, rect } };
}

QList<SkinText> TProfileItem::DrawnTexts() const
{
    if (!m_profile)
        return {};
    return DescriptionLines();
}

void TProfileItem::DrawQualitySlider(QPainter& canvas)
{
    const int n = PhaseCount();
    if (n < 3)
        return;
    StretchDraw(canvas, m_barLeftRect, m_slider->BarLeft);
    StretchDraw(canvas, m_barRightRect, m_slider->BarRight);
    StretchDraw(canvas, m_barMiddleRect, m_slider->BarMiddle);
    const TVideoQuality& quality = m_profile->VideoQuality;
    if (!quality.DefaultValue.isEmpty()) {
        if (n != 3)
            return;
        const QList<QByteArray>& phases = quality.VideoBitratePhases.Values;
        // A default that equals neither of the first two phases shows at stop 2, even if it is not
        // among the phases. If the first two are equal, stop 0 wins.
        int stop = 2;
        if (quality.DefaultValue == phases.at(0))
            stop = 0;
        else if (quality.DefaultValue == phases.at(1))
            stop = 1;
        m_knobRect.moveLeft(KnobLeftOf(stop));
    } else {
        const int left = m_knobRect.left();
        // Keeps a stop chosen through SelectPhase, and sends a knob that is on no stop, as after a
        // resize, to the middle.
        if (left != KnobLeftOf(0) && left != KnobLeftOf(1) && left != KnobLeftOf(2))
            m_knobRect.moveLeft(KnobLeftOf(1));
    }
    StretchDraw(canvas, m_knobRect, m_slider->Knob);

    canvas.setFont(font());
    DrawClippedText(canvas, m_fastRect, text("PROFILE_ITEM_FAST", "Fast"));
    DrawClippedText(canvas, m_slowRect, text("PROFILE_ITEM_SLOW", "Slow"));
    const QString lq = text("PROFILE_ITEM_LQ", "LQ");
    const QString hq = text("PROFILE_ITEM_HQ", "HQ");
    const int a = widthOf(font(), lq);
    const int b = widthOf(font(), hq);
    QRect lqRect = m_lqRect;
    QRect hqRect = m_hqRect;
    const int barLeftX = m_barLeftRect.left();
    if (a + b > SliderWidth) {
        // Long labels meet in the middle of the slider instead of overlapping.
        const int lqLeft = SliderWidth / 2 + barLeftX - a - 2;
        // With the bar at 380 and labels 60 and 50 wide, LQ spans 368 to 428 and HQ 432 to 482,
        // leaving 4 between them.
        lqRect = RectLTRB(lqLeft, lqRect.top(), lqLeft + a, lqRect.bottom() + 1);
        const int hqLeft = SliderWidth / 2 + barLeftX + 2;
        hqRect = RectLTRB(hqLeft, hqRect.top(), hqLeft + b, hqRect.bottom() + 1);
    } else {
        lqRect.setRight(lqRect.left() + a - 1);
        // HQ text is drawn from the left, so starting its own width before the track's end makes
        // it finish there.
        hqRect.setLeft(m_trackRect.right() + 1 - b);
    }
    DrawClippedText(canvas, lqRect, lq);
    DrawClippedText(canvas, hqRect, hq);

    canvas.setPen(QPen(Qt::black, 1));
    const int tickTop = m_barLeftRect.top() - 10;
    const int tickBottom = m_barLeftRect.top() - 5;
    const int lt = m_trackRect.left();
    const int rt = m_trackRect.right() + 1;
    // Ticks stand 5 inside each end and at the middle: 385, 425 and 465 for a track from 380 to
    // 470.
    for (const int x : { barLeftX + 5, (rt - lt) / 2 + barLeftX, rt - 5 })
        canvas.drawLine(x, tickTop, x, tickBottom);
}

// The target is two levels above the list. If a parent is missing on the way, the window is null
// and the message is dropped.
void TProfileItem::PostToWindow(unsigned message)
{
    QWidget* list = parentWidget();
    QWidget* holder = list ? list->parentWidget() : nullptr;
    postChooserMessage(holder ? holder->parentWidget() : nullptr, message, Id());
}

void TProfileItem::mousePressEvent(QMouseEvent* event)
{
    FocusList();
    SetSelected(true);
    m_dragging = false;
    PostToWindow(ChooserMessage::ProfilePressed);
    const QPoint point = event->position().toPoint();
    // Tested before SelectPhase can move the knob, so a press elsewhere on the track jumps to a
    // stop without starting a drag. The knob can reach beyond the track, so a press may also start
    // a drag without choosing a stop.
    if (m_knobRect.contains(point))
        m_dragging = true;
    if (m_trackRect.contains(point))
        SelectPhase(StopAt(point.x()));
    NotifySelected();
    update();
}

void TProfileItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const int x = event->position().toPoint().x();
    // Only x is checked, so a drag goes on when the pointer strays above or below the track.
    if (m_trackRect.left() <= x && x <= m_trackRect.right() + 1) {
        SelectPhase(StopAt(x));
        update();
    }
}

void TProfileItem::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

// Qt sends this in place of the second press, so the first press has already posted
// ProfilePressed. No drag starts here, and the slider stays as it is.
void TProfileItem::mouseDoubleClickEvent(QMouseEvent*)
{
    FocusList();
    SetSelected(true);
    PostToWindow(ChooserMessage::ProfileChosen);
    NotifySelected();
    update();
}
