/*
 * Lays out and paints the rows of a job list, with one ordered list of step functions for each
 * kind of row. A step runs with a null canvas to lay out and with a real canvas to paint, so the
 * same code computes positions in both passes. Steps share the rectangles in row.Rects, and many
 * take their place from what an earlier step stored there, so the order within a list matters.
 * Layout has to run before Draw: it alone places the right-hand buttons and the list windows and
 * builds the texts that Draw reuses. After a change of size, choices or checked titles it has to
 * run again.
 */
#include "ui/joblist/JobRowPainter.h"

#include "ui/joblist/CustomBarList.h"

#include "controls/Publicunit.h"
#include "controls/SkinCanvas.h"
#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "items/CompactDiscInfo.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/Thumbnails.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"
#include "profiles/Profile.h"
#include "ui/joblist/DvdTitleName.h"
#include "ui/joblist/JobRowLists.h"
#include "ui/joblist/JobRowName.h"
#include "ui/joblist/JobRowSkin.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <vector>

using namespace TVideoConverter;
using SkinCanvas::rectLTRB;

namespace {

// Places that do not follow the row's height: video rows keep their buttons where the 86-pixel rows have
// them.
constexpr int PlainRowHeight = 86;
// The remove button hangs from this line by its lower edge, so a taller picture grows upwards.
constexpr int RemoveBottom = 78;
constexpr int ThumbnailTop = 2;
constexpr int ThumbnailBottom = ThumbnailTop + RowThumbnailBox.height();
constexpr int ThumbnailWidth = RowThumbnailBox.width();
// Shared by the members of a merge group, whose pictures stand side by side in it.
constexpr int MergeThumbnailWidth = 250;
// The least width a title row's list asks for; longer entries widen it, and a narrow row can still
// push it below this.
constexpr int TitleListWidth = 115;
// Fixed room a title row's lists take besides their icons, widths and the three slacks: the two gaps from
// icon to list (5 each), the 4 pixels between the audio list and the subtitle icon, and one pixel.
constexpr int TitleListGaps = 15;
// When a title row is short of room, its lists shrink so that each of the three gaps still gets
// this much.
constexpr int MinTitleSlack = 4;
// A list's text starts 4 pixels into the list and ends before its 18-pixel arrow part.
constexpr int ListTextMargins = 22;
constexpr int TextHeight = 13;
// The room the target line keeps to the profile badge.
constexpr int TargetBadgeGap = 4;

// Indexed by list slot, so the order here must match lsVideo, lsAudio, lsSubtitle and lsFormat.
// drawListFrame compares these parts with row.Part to find the hovered list.
constexpr int ListParts[ListSlotCount] = { rpVideoList, rpAudioList, rpSubtitleList, rpFormatList };
// A list window's height as the widget library makes it, until the window is first shown and takes its own.
constexpr int UnshownListHeight = 30;

// The first column past the rectangle. QRect::right() gives left + width - 1 instead, so mixing
// the two shifts a part by one pixel.
int right(const QRect& r)
{
    return r.left() + r.width();
}

// The first line below the rectangle, the vertical partner of right().
int bottom(const QRect& r)
{
    return r.top() + r.height();
}

QRect sized(int left, int top, const QImage& picture)
{
    return QRect(left, top, picture.width(), picture.height());
}

MultiLanguage* layoutTexts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

// Does nothing in the layout pass, so a step can compute a rectangle and call this without testing
// the canvas itself.
void drawPicture(QPainter* canvas, const QRect& rect, const QImage& picture)
{
    if (canvas)
        SkinCanvas::stretchDraw(*canvas, rect, picture);
}

// Text from the rectangle's top-left corner, clipped to the rectangle, without a background.
void drawClipped(QPainter* canvas, const QRect& rect, const QString& text)
{
    if (!canvas || rect.width() <= 0 || rect.height() <= 0 || text.isEmpty())
        return;
    canvas->save();
    // This replaces any clip the canvas already had, until restore brings the old one back.
    canvas->setClipRect(rect);
    // The huge rectangle keeps the text from being wrapped or laid out to the small one; the clip
    // alone cuts it off.
    canvas->drawText(QRect(rect.left(), rect.top(), 32767, 32767), Qt::AlignLeft | Qt::AlignTop, text);
    canvas->restore();
}

// A text that does not fit its place in the font is set in the font's narrower face. The text stays whole:
// drawing shortens it with an ellipsis only if even that face is too wide, so that no letter is cut off, and
// the layout checks measure what the row meant to show.
SkinText fittedText(const QRect& rect, const QString& text, const QFont& font)
{
    // Measured on one line. A text exactly as wide as the place still counts as fitting and keeps
    // the normal font.
    if (QFontMetrics(font).horizontalAdvance(text) <= rect.width())
        return { text, font, rect };
    QFont narrow = font;
    narrow.setStretch(QFont::SemiCondensed);
    return { text, narrow, rect };
}

// The ellipsis is worked out with the fitted font, the same one that is set on the canvas;
// measuring with another would shorten the text at the wrong letter.
void drawFitted(QPainter* canvas, const SkinText& fitted)
{
    if (!canvas || fitted.room.width() <= 0 || fitted.room.height() <= 0 || fitted.text.isEmpty())
        return;
    canvas->save();
    canvas->setFont(fitted.font);
    drawClipped(
        canvas, fitted.room, QFontMetrics(fitted.font).elidedText(fitted.text, Qt::ElideRight, fitted.room.width()));
    canvas->restore();
}

// Measures with the font the canvas has at this moment, while neededListWidth is given the row's
// font. The two agree as long as the canvas carries the row's font.
void drawListText(QPainter* canvas, const QRect& rect, const QString& text)
{
    if (canvas)
        drawFitted(canvas, fittedText(rect, text, canvas->font()));
}

// The width at which the longest entry shows in full: an entry of 120 pixels needs a list of 142.
// A list that is not offered needs 0.
int neededListWidth(const RowChoices& list, const QFont& font)
{
    if (!list.offered())
        return 0;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& text : list.texts())
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + ListTextMargins;
}

// The format must take three integers: hours, minutes and seconds. 3725 seconds gives "1:02:05"
// with "%d:%02d:%02d" and "01:02:05" with "%02d:%02d:%02d".
QString clockText(const char* format, uint32_t seconds)
{
    return QString::asprintf(format, seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// The text place inside a list's window: after its 4-pixel margin and before its arrow part.
QRect listTextRect(const QRect& box)
{
    // The place is 22 pixels narrower than the box and ends 18 before its right edge: a box 115
    // wide leaves 93 for text. It keeps the box's full height but starts 4 lower, and callers rely
    // on that 4 to line the text up with other parts.
    return rectLTRB(box.left() + 4, box.top() + 4, box.left() + 4 + box.width() - 22, box.top() + 4 + box.height());
}

} // namespace

// Centres the picture within the thumbnail box on the axis where it is smaller. Without a usable
// picture the whole box comes back, so callers need no special case.
QRect FitPicture(const QRect& box, const QImage& graphic)
{
    if (graphic.isNull() || graphic.width() <= 0)
        return box;
    const QSize size = FittedThumbnailSize(graphic.size(), box.size());
    // Only a tall picture is narrower than the box.
    if (size.width() != box.width()) {
        const int left = box.left() + (box.width() - size.width()) / 2;
        return rectLTRB(left, 3, left + size.width(), 3 + size.height());
    }
    // Centred in a height of 80 that starts 2 below the box's top. With a box at 2 and a picture
    // 45 high, (80 - 45) / 2 is 17, so the picture starts at 21.
    const int top = (80 - size.height()) / 2 + box.top() + 2;
    return rectLTRB(box.left(), top, right(box), top + size.height());
}

namespace {

// The profile's English title: the choices that depend on the profile's kind compare this, never the
// translated title.
QString englishProfileTitle(const TProfile* profile)
{
    // Without a profile this is an empty string, which matches none of the titles it is compared
    // with.
    return profile ? QString::fromUtf8(profile->TitleIn(QByteArrayLiteral("en"))) : QString();
}

// rowResize places the profile badge and the settings button for every kind of row. Member rows of
// a merge group show neither, so their first step empties the four rectangles again and nothing is
// left there to hit.
void clearProfileRects(TCustomBarList& row, QPainter*)
{
    row.Rects->ProfileFrame = row.Rects->ProfileIcon = row.Rects->SettingsFrame = row.Rects->Settings
        = QRect(0, 0, 0, 0);
}

// Acts in the layout pass alone, so painting does not touch the choice. It is the last step of a
// title row, when its lists already have their places.
void applyTitleAudio(TCustomBarList& row, QPainter* canvas)
{
    if (!canvas)
        row.Lists().ApplyAudioChoice();
}

QRect listBox(const TCustomBarList& row, int slot, int left, int top, int width)
{
    // A list that is not offered keeps its position but has no size, so steps can still place
    // other parts from it.
    if (!row.Choices[size_t(slot)].offered())
        return QRect(left, top, 0, 0);
    const QComboBox* window = row.Lists().ListWindow(slot);
    // The height comes from the window itself; without a window the usual unshown height stands
    // in, so the row can be laid out before its lists exist.
    return QRect(left, top, width, window ? window->height() : UnshownListHeight);
}

// Records the box even when there is no window, because drawListFrame reads the list's width from
// it while painting. Called in the layout pass only, so painting moves no child windows.
void placeList(TCustomBarList& row, int slot, const QRect& box)
{
    row.Rects->ListBoxes[slot] = box;
    QComboBox* window = row.Lists().ListWindow(slot);
    if (!window)
        return;
    window->move(box.topLeft());
    // Setting a fixed width makes the widget update its geometry, so it is done only on a real
    // change. The height is left to the window.
    if (window->width() != box.width())
        window->setFixedWidth(box.width());
}

// Places what depends on the row's width and the picture sizes alone. It runs before the steps of
// a layout pass, since the target line and the profile steps start from ProfileFrame and
// SettingsFrame.
void rowResize(TCustomBarList& row)
{
    const int w = row.width();
    const auto& cells = row.Skin->PlainCells[TJobRowSkin::cvNormal];
    // The same three kinds count as plain in drawBackground; change both tests together, or the
    // cell rectangles will not match the pieces drawn.
    const auto& pieces = (row.Kind == rkDvd || row.Kind == rkDvdTitle || row.Kind == rkMergeMember)
        ? cells
        : row.Skin->VideoCells[TJobRowSkin::cvNormal];
    row.Rects->Cells[0] = QRect(0, 0, pieces[0].width(), pieces[0].height());
    // The middle cell takes whatever width the two end pieces leave.
    row.Rects->Cells[1] = rectLTRB(right(row.Rects->Cells[0]), 0, w - pieces[2].width(), pieces[1].height());
    row.Rects->Cells[2] = rectLTRB(w - pieces[2].width(), 0, w, pieces[2].height());
    row.Rects->NameEditArea = QRect(0, 0, 0, 0);
    row.Rects->MoveUp = sized(w - row.Skin->MoveUp[0].width() - 10, 10, row.Skin->MoveUp[0]);
    // Starts one pixel further left than the up button and directly beneath it, with no gap.
    row.Rects->MoveDown = rectLTRB(row.Rects->MoveUp.left() - 1, bottom(row.Rects->MoveUp), right(row.Rects->MoveUp),
        bottom(row.Rects->MoveUp) + row.Skin->MoveDown[0].height());
    row.Rects->Remove
        = sized(w - row.Skin->Remove[0].width() - 10, RemoveBottom - row.Skin->Remove[0].height(), row.Skin->Remove[0]);
    const QImage& frame = row.Skin->ProfileFrame[1];
    // The badge's right edge stays 55 pixels from the row's end. A frame of 40 by 40 in a row 800
    // wide stands at left 705 and top 23.
    row.Rects->ProfileFrame = sized(w - 55 - frame.width(), (PlainRowHeight - frame.height()) / 2, frame);
    row.Rects->ProfileIcon = row.Rects->ProfileFrame;
    // The settings frame overlaps the profile frame by 13 pixels, so it starts 68 before the row's
    // end.
    row.Rects->SettingsFrame
        = sized(right(row.Rects->ProfileFrame) - 13, row.Rects->ProfileFrame.top(), row.Skin->SettingsFrame[1]);
    row.Rects->Settings = row.Rects->SettingsFrame;
}

void drawBackground(TCustomBarList& row, QPainter* canvas)
{
    const bool plain = row.Kind == rkDvd || row.Kind == rkDvdTitle || row.Kind == rkMergeMember;
    // Selection wins over the mouse. Any mouse state other than msNormal, a press included, shows
    // the hover look.
    int variant = TJobRowSkin::cvHover;
    if (row.Selected)
        variant = TJobRowSkin::cvSelected;
    else if (row.MouseState == msNormal)
        variant = TJobRowSkin::cvNormal;
    if (canvas)
        canvas->drawImage(0, 0, row.Skin->CellStrip(plain, variant, row.size()));
}

void drawTitleBackground(TCustomBarList& row, QPainter* canvas)
{
    // Selected comes first, then checked, then the mouse, so a checked title does not change its
    // background when the mouse passes over it.
    int variant = TJobRowSkin::cvHover;
    if (row.Selected)
        variant = TJobRowSkin::cvSelected;
    else if (row.Checked)
        variant = TJobRowSkin::cvChecked;
    else if (row.MouseState == msNormal)
        variant = TJobRowSkin::cvNormal;
    // A title row shows the top of the 86-pixel pieces.
    if (canvas)
        canvas->drawImage(0, 0, row.Skin->CellStrip(true, variant, row.size()));
}

void drawExpandButton(TCustomBarList& row, QPainter* canvas)
{
    const QImage& picture = row.Expanded ? row.Skin->Expanded : row.Skin->Collapsed;
    // The margin on the left is half the picture's width: a picture 16 wide starts at 8.
    // drawThumbnail starts from this rectangle, so this step has to come first.
    row.Rects->Expand = sized(picture.width() / 2, (PlainRowHeight - picture.height()) / 2, picture);
    drawPicture(canvas, row.Rects->Expand, picture);
}

void drawThumbnail(TCustomBarList& row, QPainter* canvas)
{
    const int boxWidth = row.Kind == rkMergeGroup ? MergeThumbnailWidth : ThumbnailWidth;
    // Member rows are indented by two widths of the collapsed picture, 32 pixels for one 16 wide;
    // the other kinds start 10 pixels past the expand button's rectangle.
    const int left = row.Kind == rkMergeMember ? 2 * row.Skin->Collapsed.width() : right(row.Rects->Expand) + 10;
    row.Rects->Thumbnail = rectLTRB(left, ThumbnailTop, left + boxWidth, ThumbnailBottom);
    if (!canvas)
        return;
    // The black stays visible around a picture that does not fill the box, and fills it when there
    // is no picture.
    canvas->fillRect(row.Rects->Thumbnail, Qt::black);
    if (row.Kind != rkMergeGroup) {
        if (const QImage* picture = row.DrawnThumbnail())
            row.Skin->DrawScaled(*canvas, FitPicture(row.Rects->Thumbnail, *picture), *picture);
        return;
    }
    const int n = int(row.SubRows.size());
    // An empty group stops here, with its black box; going on would divide by zero below.
    if (n == 0)
        return;
    // Whole pixels per member: three members get 83 of the 250 each, and the last pixel stays
    // black. A member without a picture leaves its slot black.
    const int slot = row.Rects->Thumbnail.width() / n;
    for (int i = 0; i < n; ++i) {
        const QRect box = rectLTRB(left + i * slot, ThumbnailTop, left + i * slot + slot, ThumbnailBottom);
        if (const QImage* picture = row.SubRows[i]->DrawnThumbnail())
            row.Skin->DrawScaled(*canvas, FitPicture(box, *picture), *picture);
    }
}

void drawNameLine(TCustomBarList& row, QPainter* canvas)
{
    const int left = right(row.Rects->Thumbnail) + 15;
    // The rectangle is stored before any text is looked up, because the stream lines, the photo
    // summary and the bottom buttons are placed from it even if the name is missing.
    row.Rects->NameLine = rectLTRB(left, 5, left + (row.Kind == rkMergeMember ? 350 : 185), 18);
    QString text;
    if (row.Kind == rkImageFolder) {
        const auto* images = dynamic_cast<const TImageData*>(row.Item.get());
        if (!images)
            return;
        QStringList names;
        // Just the last part of each root folder's path is shown, joined by commas, for example
        // "Beach,Party". What runs past the line is cut off.
        for (const auto& folder : images->RootFolder.Folders)
            names << QFileInfo(folder->Path).fileName();
        text = names.join(QLatin1Char(','));
    } else if (const auto* video = dynamic_cast<const TVideoData*>(row.Item.get()); video && video->VideoFile) {
        text = QFileInfo(video->VideoFile->m_FilePath).fileName();
    }
    drawClipped(canvas, row.Rects->NameLine, text);
}

// Draws one icon with its list and text, 7 pixels below the rectangle passed as above. It fills in
// iconRect and textRect for the caller, who hands the icon on as the next line's starting point.
void drawStreamLine(TCustomBarList& row, QPainter* canvas, const QImage& icon, const QRect& above, QRect& iconRect,
    int slot, QRect& textRect)
{
    iconRect = sized(above.left(), bottom(above) + 7, icon);
    drawPicture(canvas, iconRect, icon);
    // The list starts 4 pixels above the icon, and listTextRect moves the text down by 4 again, so
    // text and icon share the same top.
    const QRect box = listBox(row, slot, right(iconRect) + 5, iconRect.top() - 4, TCustomBarList::ListWidth);
    if (!canvas)
        placeList(row, slot, box);
    textRect = listTextRect(box);
    drawListText(canvas, textRect, row.Choices[size_t(slot)].currentText());
}

// Draws the list's look on the row itself: the full three-piece frame under the mouse, otherwise
// just the arrow. The list's left edge is worked back from the text place, which starts 4 pixels
// into the list.
void drawListFrame(TCustomBarList& row, QPainter* canvas, int slot, const QRect& textRect)
{
    const QImage& leftPiece = row.Skin->ListFrame[0];
    const QImage& rightPiece = row.Skin->ListFrame[2];
    const int listLeft = textRect.left() - 4;
    const int listWidth = row.Rects->ListBoxes[slot].width();
    // Centres the frame on the list, less one pixel. With a text place 30 high and a piece 22
    // high, the frame starts 5 above the text, which is one above the list.
    const int top = textRect.top() - (textRect.height() - leftPiece.height()) / 2 - 1;
    const int frameBottom = top + leftPiece.height();
    QRect(&frames)[3] = row.Rects->ListFrames[slot];
    frames[0] = rectLTRB(listLeft, top, listLeft + leftPiece.width(), frameBottom);
    // The middle piece is stretched over the width that the two ends leave.
    frames[1] = rectLTRB(right(frames[0]), top, listLeft + listWidth - rightPiece.width(), frameBottom);
    frames[2] = rectLTRB(listLeft + listWidth - rightPiece.width(), top, listLeft + listWidth, frameBottom);
    const bool hovered = row.Part == ListParts[slot];
    if (hovered)
        for (int piece = 0; piece < 3; ++piece)
            drawPicture(canvas, frames[piece], row.Skin->ListFrame[piece]);
    else
        drawPicture(canvas,
            rectLTRB(frames[2].left(), frames[2].top(), frames[2].left() + row.Skin->ListArrow.width(), frameBottom),
            row.Skin->ListArrow);
}

void drawStreamLines(TCustomBarList& row, QPainter* canvas)
{
    // The three lines form a chain: video hangs from the name line, audio from the video icon,
    // subtitles from the audio icon. The frames need the text rectangles, so they come afterwards.
    drawStreamLine(
        row, canvas, row.Skin->VideoIcon, row.Rects->NameLine, row.Rects->VideoIcon, lsVideo, row.Rects->VideoText);
    drawStreamLine(
        row, canvas, row.Skin->AudioIcon, row.Rects->VideoIcon, row.Rects->AudioIcon, lsAudio, row.Rects->AudioText);
    drawStreamLine(row, canvas, row.Skin->SubtitleIcon, row.Rects->AudioIcon, row.Rects->SubtitleIcon, lsSubtitle,
        row.Rects->SubtitleText);
    drawListFrame(row, canvas, lsVideo, row.Rects->VideoText);
    drawListFrame(row, canvas, lsAudio, row.Rects->AudioText);
    drawListFrame(row, canvas, lsSubtitle, row.Rects->SubtitleText);
}

// The target line stops short of the profile badge, whose top it would otherwise run under.
void drawTargetLine(TCustomBarList& row, QPainter* canvas, const QString& text)
{
    // A copy is narrowed, not Target itself, because the output label and the disc tag button
    // still align with Target.
    QRect room = row.Rects->Target;
    // QRect's own right edge is the last pixel inside, hence the extra 1. A badge at 700 gives a
    // last pixel of 695 and leaves 696 to 699 free.
    if (!row.Rects->ProfileFrame.isEmpty())
        room.setRight(std::min(room.right(), row.Rects->ProfileFrame.left() - TargetBadgeGap - 1));
    row.TargetLine = fittedText(room, text, row.font());
    drawFitted(canvas, row.TargetLine);
}

void drawTarget(TCustomBarList& row, QPainter* canvas)
{
    // Starts 135 pixels before the badge, so of the 200 pixels set here drawTargetLine leaves 131
    // for the text.
    const int left = row.Rects->ProfileFrame.left() - 135;
    row.Rects->Target = rectLTRB(left, 5, left + 200, 18);
    drawTargetLine(row, canvas, row.Naming().TargetText());
}

void drawMergeTarget(TCustomBarList& row, QPainter* canvas)
{
    // In a merge group the target stands beside the thumbnail, where other kinds have their name,
    // so the thumbnail step must come earlier.
    const int left = right(row.Rects->Thumbnail) + 15;
    row.Rects->Target = rectLTRB(left, 5, left + 200, 18);
    drawTargetLine(row, canvas, layoutTexts()->GetText("CUSTOMBAR_TARGET", "Target:") + row.ProfileTitle);
}

void drawOutputLabel(TCustomBarList& row, QPainter* canvas)
{
    // The label's height depends on the kind, and video rows keep this default, level with the
    // audio line. In merge groups and image folders it starts at 33, 15 below the target. A disc
    // row 86 high gives 80 / 4 + 5 = 25. For an online video the format list's step must already
    // have run.
    int top = row.Rects->AudioIcon.top();
    if (row.Kind == rkMergeGroup || row.Kind == rkImageFolder)
        top = bottom(row.Rects->Target) + 15;
    else if (row.Kind == rkDvd)
        top = (row.height() - 6) / 4 + row.Rects->Target.top();
    else if (row.Kind == rkOnlineVideo)
        top = row.Rects->FormatText.top();
    row.Rects->OutputLabel = rectLTRB(row.Rects->Target.left(), top, row.Rects->Target.left() + 120, top + TextHeight);
    drawClipped(canvas, row.Rects->OutputLabel, layoutTexts()->GetText("CUSTOMBAR_OUTPUT_FILE", "Output file:"));
}

void drawOutputName(TCustomBarList& row, QPainter* canvas)
{
    // In the layout pass the row's naming object does its own layout. The steps for the main title
    // and the ready titles, which end 10 pixels before OutputName, therefore come after this one.
    if (!canvas) {
        row.Naming().Layout();
        return;
    }
    // While the edit field is shown the text is not painted, so the name does not appear twice.
    if (row.Naming().HasName() && !row.Naming().NameEditShown())
        drawClipped(canvas, row.Rects->OutputName, row.Naming().NameText());
}

void drawProfileFrames(TCustomBarList& row, QPainter* canvas)
{
    // A download without conversion has no profile to choose: one picture takes the place of the
    // settings button, and drawProfileIcon draws nothing either.
    if (row.Naming().IsDownloadOnly()) {
        drawPicture(canvas,
            sized(row.Rects->SettingsFrame.left(), row.Rects->SettingsFrame.top(), row.Skin->DownloadOnly),
            row.Skin->DownloadOnly);
        return;
    }
    drawPicture(canvas, row.Rects->Settings, row.Skin->Settings);
    if (!row.Hover)
        return;
    const bool pressed = row.MouseState == msPressed;
    // Picture 0 is the pressed look and 2 the hover look. A press on the icon counts as a press on
    // its frame, since both cover the same place. The icon is drawn by the next step, so it lies
    // on top of the frame.
    drawPicture(canvas, row.Rects->ProfileFrame,
        row.Skin->ProfileFrame[pressed && (row.Part == rpProfileFrame || row.Part == rpProfileIcon) ? 0 : 2]);
    drawPicture(canvas, row.Rects->SettingsFrame,
        row.Skin->SettingsFrame[pressed && (row.Part == rpSettingsFrame || row.Part == rpSettings) ? 0 : 2]);
}

void drawProfileIcon(TCustomBarList& row, QPainter* canvas)
{
    if (row.Naming().IsDownloadOnly())
        return;
    drawPicture(canvas, row.Rects->ProfileIcon,
        row.Part == rpProfileFrame && row.MouseState == msPressed ? row.ProfileIconPressed : row.ProfileIcon);
}

void drawMoveButtons(TCustomBarList& row, QPainter* canvas)
{
    // Without hover the buttons are not painted, but their rectangles from rowResize stay set.
    if (!row.Hover)
        return;
    drawPicture(
        canvas, row.Rects->MoveUp, row.Skin->MoveUp[row.Part == rpMoveUp && row.MouseState == msPressed ? 1 : 0]);
    drawPicture(
        canvas, row.Rects->MoveDown, row.Skin->MoveDown[row.Part == rpMoveDown && row.MouseState == msPressed ? 1 : 0]);
}

void drawRemoveButton(TCustomBarList& row, QPainter* canvas)
{
    if (row.Hover)
        drawPicture(
            canvas, row.Rects->Remove, row.Skin->Remove[row.Part == rpRemove && row.MouseState == msPressed ? 1 : 0]);
}

void drawBottomButtons(TCustomBarList& row, QPainter* canvas)
{
    const int nameLeft = row.Rects->NameLine.left();
    const QImage& info = row.Skin->InfoButton[0];
    // Aligned with the name line. The merge group's steps set no name line, so its left is 0
    // unless set before, and the buttons then start at 125.
    row.Rects->Info = sized(nameLeft > 0 ? nameLeft : 125, row.height() - row.Skin->TagsButton[0].height() - 5, info);
    row.Rects->Edit = sized(row.Rects->Info.left() + 150, row.Rects->Info.top(), row.Skin->EditButton[0]);
    // Placed from the edit button while that still has its rectangle. Emptying Edit first would
    // send the tags button to the left end of the row.
    row.Rects->Tags = sized(row.Rects->Edit.left() + 150, row.Rects->Edit.top(), row.Skin->TagsButton[0]);
    // Without its edit window the edit button is gone: nothing drawn, nothing to hover or press.
    if (!row.EditOffered())
        row.Rects->Edit = QRect();
    // The buttons that do nothing for a kind do not light up.
    const bool infoActs = row.Kind != rkMergeGroup && row.Kind != rkImageFolder && row.Kind != rkOnlineVideo;
    const bool editActs = row.Kind != rkMergeGroup && row.Kind != rkOnlineVideo;
    // The entries refer to the rectangles rather than copy them, and an empty one is skipped in
    // the loop, which is how a missing edit button disappears.
    const struct {
        const QRect& rect;
        const std::array<QImage, 3>& pictures;
        int part;
        bool acts;
    } buttons[] = { { row.Rects->Info, row.Skin->InfoButton, rpInfoButton, infoActs },
        { row.Rects->Edit, row.Skin->EditButton, rpEditButton, editActs },
        { row.Rects->Tags, row.Skin->TagsButton, rpTagsButton, true } };
    for (const auto& button : buttons) {
        if (button.rect.isEmpty())
            continue;
        drawPicture(canvas, button.rect, button.pictures[0]);
        // The plain picture is already drawn; hover puts picture 1 on top of it, or 2 while this
        // button is pressed.
        if (row.Hover && button.acts)
            drawPicture(
                canvas, button.rect, button.pictures[row.Part == button.part && row.MouseState == msPressed ? 2 : 1]);
    }
}

void drawPhotoSummary(TCustomBarList& row, QPainter* canvas)
{
    uint32_t count = 0;
    uint32_t total = 0;
    if (const auto* images = dynamic_cast<const TImageData*>(row.Item.get())) {
        count = uint32_t(images->ImageList.size());
        for (const TImageFile* file : images->ImageList)
            total += uint32_t(file->Size);
    }
    const int left = row.Rects->NameLine.left();
    // With the name line ending at 18, the count takes 33 to 45 and the size 60 to 72.
    const int firstTop = bottom(row.Rects->NameLine) + 15;
    row.Rects->PhotoCount = rectLTRB(left, firstTop, left + 200, firstTop + 12);
    const int secondTop = bottom(row.Rects->PhotoCount) + 15;
    row.Rects->PhotoSize = rectLTRB(left, secondTop, left + 200, secondTop + 12);
    drawClipped(canvas, row.Rects->PhotoCount, QString::number(count) + QStringLiteral(" photos"));
    // The unit changes above 1048576 bytes: 1572864 shows as "1.50 mb", while exactly 1048576
    // still shows as "1024.00 kb".
    drawClipped(canvas, row.Rects->PhotoSize,
        total > 1048576 ? QString::asprintf("%.2f mb", total / 1048576.0)
                        : QString::asprintf("%.2f kb", total / 1024.0));
}

void drawDiscTagButton(TCustomBarList& row, QPainter* canvas)
{
    row.Rects->DiscTag
        = sized(row.Rects->Target.left(), row.height() - row.Skin->DiscTag[0].height() - 7, row.Skin->DiscTag[0]);
    // Here picture 0 is the pressed one and 1 the normal one, the reverse of the move and remove
    // buttons.
    drawPicture(
        canvas, row.Rects->DiscTag, row.Skin->DiscTag[row.MouseState == msPressed && row.Part == rpDiscTag ? 0 : 1]);
}

void drawMainTitle(TCustomBarList& row, QPainter* canvas)
{
    // Set before the check for disc data, because the ready titles and the merge box take their
    // height from this rectangle even when there is no title to show.
    row.Rects->MainTitle = rectLTRB(right(row.Rects->Thumbnail) + 20, 6, row.Rects->OutputName.left() - 10, 19);
    if (!row.DiscInfo)
        return;
    row.MainTitleLine = fittedText(row.Rects->MainTitle,
        layoutTexts()->GetText("CUSTOMBAR_DETECTED_MAIN_TITLE", "Detected main title:") + QLatin1Char(' ')
            + DvdTitleName(row.DiscInfo->MainTitleNumber()),
        row.font());
    drawFitted(canvas, row.MainTitleLine);
}

void drawReadyTitles(TCustomBarList& row, QPainter* canvas)
{
    // A third of the way down: in a row 86 high, 80 / 3 gives 26, and with the main title at 6
    // this line starts at 32.
    const int top = (row.height() - 6) / 3 + row.Rects->MainTitle.top();
    row.Rects->ReadyTitles
        = rectLTRB(right(row.Rects->Thumbnail) + 20, top, row.Rects->OutputName.left() - 10, top + TextHeight);
    if (!row.DiscInfo)
        return;
    // The text is built in the layout pass and kept in the row, so painting does not measure every
    // title again. A change of the checked titles shows after the next layout.
    if (!canvas) {
        const QFontMetrics metrics(row.font());
        QString text = layoutTexts()->GetText("CUSTOMBAR_READY_TO_RIP_TITLES", "Ready to rip titles:");
        const QString more = QStringLiteral("... ");
        const int e = metrics.horizontalAdvance(more);
        bool appended = false;
        for (uint32_t i = 0; i < row.DiscInfo->m_TitleCount; ++i) {
            if (!row.DiscInfo->m_Titles[i].m_Checked)
                continue;
            const QString s = QString::number(i + 1);
            // Room for the closing dots is held back from the start, so that they can still be
            // added when the next number does not fit.
            if (metrics.horizontalAdvance(s) + metrics.horizontalAdvance(text) >= row.Rects->ReadyTitles.width() - e) {
                text += more;
                break;
            }
            text += s + QLatin1Char(',');
            appended = true;
        }
        // Removes the comma after the last number: titles 1, 3 and 4 end in "1,3,4". A shortened
        // list ends in its dots, and a list without numbers ends in the label itself, so neither
        // loses a character.
        if (!text.contains(more) && appended)
            text.chop(1);
        row.ReadyTitlesText = text;
    }
    drawClipped(canvas, row.Rects->ReadyTitles, row.ReadyTitlesText);
}

// The layout pass decides whether merging is possible and stores the option; painting just shows
// the result. Without disc data no title counts as checked, which disables the box.
void drawMergeOption(TCustomBarList& row, QPainter* canvas)
{
    if (!canvas) {
        int checked = 0;
        for (uint32_t i = 0; row.DiscInfo && i < row.DiscInfo->m_TitleCount; ++i)
            checked += row.DiscInfo->m_Titles[i].m_Checked ? 1 : 0;
        row.MergeTitlesEnabled = checked >= 2;
        // With fewer than two titles checked the choice itself is cleared. The profile test below
        // only disables the box and leaves MergeTitles as it was, so the choice shows again once
        // another profile is picked.
        if (!row.MergeTitlesEnabled)
            row.MergeTitles = false;
        // Compared with the English profile title in capitals, so the entries must be in capitals
        // too.
        static const char* const wholeOutputs[] = { "FULL TITLE COPY", "MP3", "AAC", "AC3" };
        const QString title = englishProfileTitle(row.Profile).toUpper();
        for (const char* whole : wholeOutputs)
            if (title == QLatin1String(whole))
                row.MergeTitlesEnabled = false;
        row.StoreDvdOption();
    }
    // The division comes first: in a row 86 high, 80 / 3 * 2 is 52, so with the main title at 6
    // the box starts at 58.
    row.Rects->MergeBox = sized(right(row.Rects->Thumbnail) + 18,
        (row.height() - 6) / 3 * 2 + row.Rects->MainTitle.top(), row.Skin->CheckBoxChecked);
    drawPicture(canvas, row.Rects->MergeBox,
        !row.MergeTitlesEnabled ? row.Skin->CheckBoxDisabled
                                : (row.MergeTitles ? row.Skin->CheckBoxChecked : row.Skin->CheckBoxUnchecked));
    drawClipped(canvas,
        rectLTRB(right(row.Rects->MergeBox) + 5, row.Rects->MergeBox.top(), right(row.Rects->MergeBox) + 105,
            bottom(row.Rects->MergeBox)),
        layoutTexts()->GetText("CUSTOMBAR_MERGE_TITLES", "Merge titles"));
}

void drawTitleCheck(TCustomBarList& row, QPainter* canvas)
{
    const QImage& box = row.Skin->CheckBoxChecked;
    // The first part of a title row; label, times, aspect and lists each follow from the right
    // edge of the one before.
    row.Rects->TitleCheck = sized(8, (row.height() - box.height()) / 2 + 1, box);
    drawPicture(canvas, row.Rects->TitleCheck, row.Checked ? row.Skin->CheckBoxChecked : row.Skin->CheckBoxUnchecked);
}

void drawTitleLabel(TCustomBarList& row, QPainter* canvas)
{
    const int number = row.MediaInfo ? row.MediaInfo->m_TitleNo : 0;
    QString text = DvdTitleName(number);
    // Two spaces widen a one-digit label towards the width of a two-digit one, so the parts that
    // follow start at nearly the same place from row to row.
    if (QString::number(number).size() == 1)
        text += QStringLiteral("  ");
    const int left = right(row.Rects->TitleCheck) + 8;
    const int top = (row.height() - TextHeight) / 2;
    row.Rects->TitleLabel
        = rectLTRB(left, top, left + QFontMetrics(row.font()).horizontalAdvance(text), bottom(row.Rects->TitleCheck));
    drawClipped(canvas, row.Rects->TitleLabel, text);
}

void drawTitleTimes(TCustomBarList& row, QPainter* canvas)
{
    uint32_t start = 0;
    uint32_t end = 0;
    // An enabled trim supplies both times, with negative values taken as 0. An end of 0 falls back
    // to the title's duration: 5400 seconds without a trim shows "0:00:00 - 1:30:00".
    if (const auto* title = dynamic_cast<const TTitleData*>(row.Item.get());
        title && title->VideoEditInfo.Trim.Enable) {
        start = uint32_t(std::max(0, title->VideoEditInfo.Trim.Start));
        end = uint32_t(std::max(0, title->VideoEditInfo.Trim.End));
    }
    if (end < 1 && row.MediaInfo)
        end = row.MediaInfo->m_Duration;
    const QString text = clockText("%d:%02d:%02d", start) + QStringLiteral(" - ") + clockText("%d:%02d:%02d", end);
    const int left = right(row.Rects->TitleLabel) + 15;
    row.Rects->TitleTimes = rectLTRB(left, row.Rects->TitleLabel.top(),
        left + QFontMetrics(row.font()).horizontalAdvance(text), bottom(row.Rects->TitleLabel));
    drawClipped(canvas, row.Rects->TitleTimes, text);
}

void drawTitleAspect(TCustomBarList& row, QPainter* canvas)
{
    if (!row.MediaInfo)
        return;
    const int left = right(row.Rects->TitleTimes) + 10;
    // A fixed 30 pixels are kept even when there is no video stream to name, so the lists after it
    // do not shift.
    row.Rects->TitleAspect = rectLTRB(left, row.Rects->TitleLabel.top(), left + 30, bottom(row.Rects->TitleLabel));
    if (row.MediaInfo->m_VideoCount > 0)
        drawClipped(canvas, row.Rects->TitleAspect, row.MediaInfo->m_Video[0].m_AspectRatio);
}

void drawTitleLists(TCustomBarList& row, QPainter* canvas)
{
    // Each list is as wide as its longest entry needs (at least 115); where the row is too narrow for both,
    // they share the room in proportion and the texts narrow (see drawListText).
    int audioWidth = std::max(TitleListWidth, neededListWidth(row.Choices[lsAudio], row.font()));
    int subtitleWidth = std::max(TitleListWidth, neededListWidth(row.Choices[lsSubtitle], row.font()));
    // What is left for the two lists and the three gaps. The edit button's width is taken off even
    // when the button is not offered, and the subtitle icon is counted as wide as the audio icon.
    const int fixed = row.width() - row.Skin->TitleEdit[0][0].width() - right(row.Rects->TitleAspect)
        - 2 * row.Skin->AudioIcon.width() - TitleListGaps;
    const int room = fixed - 3 * MinTitleSlack;
    if (audioWidth + subtitleWidth > room && room > 0) {
        // With room for 240 and wishes of 200 and 120, audio gets 240 * 200 / 320 = 150 and
        // subtitles the remaining 90. Giving subtitles the remainder makes the sum exact despite
        // rounding. The product is formed in 64 bits so that it cannot overflow.
        audioWidth = int(int64_t(room) * audioWidth / (audioWidth + subtitleWidth));
        subtitleWidth = room - audioWidth;
    }
    // The gaps before the audio icon, before the subtitle icon and before the edit button share
    // the rest equally. In the shrunken case 12 pixels remain, 4 for each.
    const int slack = (fixed - audioWidth - subtitleWidth) / 3;
    const int h = row.height();
    auto place = [&](int iconLeft, const QImage& icon, QRect& iconRect, int slot, int width, QRect& textRect) {
        // The height is asked for first, with a dummy position, because centring the list needs
        // it. In a row 40 high a list of 30 starts at 5 and its icon at 10.
        const int boxHeight = listBox(row, slot, 0, 0, width).height();
        iconRect = sized(iconLeft, (h - boxHeight) / 2 + 5, icon);
        drawPicture(canvas, iconRect, icon);
        const QRect box = listBox(row, slot, right(iconRect) + 5, (h - boxHeight) / 2, width);
        if (!canvas)
            placeList(row, slot, box);
        textRect = listTextRect(box);
        drawListText(canvas, textRect, row.Choices[size_t(slot)].currentText());
    };
    place(right(row.Rects->TitleAspect) + slack, row.Skin->AudioIcon, row.Rects->AudioIcon, lsAudio, audioWidth,
        row.Rects->AudioText);
    // The audio text ends 18 pixels before its list does, so adding 22 puts the subtitle icon 4
    // pixels past the list, plus the slack. These 4 are part of TitleListGaps.
    place(right(row.Rects->AudioText) + slack + 22, row.Skin->SubtitleIcon, row.Rects->SubtitleIcon, lsSubtitle,
        subtitleWidth, row.Rects->SubtitleText);
    drawListFrame(row, canvas, lsAudio, row.Rects->AudioText);
    drawListFrame(row, canvas, lsSubtitle, row.Rects->SubtitleText);
}

void drawTitleEditButton(TCustomBarList& row, QPainter* canvas)
{
    if (!row.VideoEditAvailable) {
        // An empty rectangle leaves nothing to hover or press, and also clears the place the
        // button had before.
        row.Rects->TitleEdit = QRect();
        return;
    }
    const auto& set = row.Skin->TitleEdit[row.TitleEdited ? 1 : 0];
    row.Rects->TitleEdit = sized(row.width() - set[0].width() - 5, (row.height() - set[0].height()) / 2, set[0]);
    // The order in this set is normal, pressed, hover, unlike the bottom buttons, where hover
    // comes before pressed.
    int state = 0;
    if (row.Part == rpTitleEdit)
        state = row.MouseState == msPressed ? 1 : 2;
    drawPicture(canvas, row.Rects->TitleEdit, set[state]);
}

void drawOnlineTitle(TCustomBarList& row, QPainter* canvas)
{
    // Stored as the name line, 185 wide like that of most kinds, so the format list and the bottom
    // buttons can align with it.
    row.Rects->NameLine = rectLTRB(right(row.Rects->Thumbnail) + 15, 5, right(row.Rects->Thumbnail) + 200, 18);
    if (const auto* online = dynamic_cast<const TYoutubeData*>(row.Item.get()); online && online->OnlineVideo)
        drawClipped(canvas, row.Rects->NameLine, online->OnlineVideo->Title);
}

void drawOnlineDuration(TCustomBarList& row, QPainter* canvas)
{
    const QRect& line = row.Rects->NameLine;
    // Starts 7 below the title and is 13 high: 25 to 38 with a title that ends at 18.
    row.Rects->OnlineDuration = rectLTRB(line.left(), bottom(line) + 7, right(line), bottom(line) + 20);
    if (const auto* online = dynamic_cast<const TYoutubeData*>(row.Item.get()); online && online->OnlineVideo)
        drawClipped(canvas, row.Rects->OnlineDuration, clockText("%02d:%02d:%02d", online->OnlineVideo->Duration));
}

void drawFormatText(TCustomBarList& row, QPainter* canvas)
{
    // The box starts 4 pixels left of the title so that its text, set 4 inside, lines up with it.
    // With a title ending at 18 the box starts at 41 and the text at 45.
    const QRect box = listBox(
        row, lsFormat, row.Rects->NameLine.left() - 4, bottom(row.Rects->NameLine) + 23, TCustomBarList::ListWidth);
    if (!canvas)
        placeList(row, lsFormat, box);
    row.Rects->FormatText = listTextRect(box);
    drawListText(canvas, row.Rects->FormatText, row.Choices[lsFormat].currentText());
    drawListFrame(row, canvas, lsFormat, row.Rects->FormatText);
}

void drawOnlineSize(TCustomBarList& row, QPainter* canvas)
{
    const auto* online = dynamic_cast<const TYoutubeData*>(row.Item.get());
    // Hangs directly below the format text, so that step must run first.
    row.Rects->OnlineSize = rectLTRB(row.Rects->NameLine.left(), bottom(row.Rects->FormatText),
        right(row.Rects->NameLine), bottom(row.Rects->FormatText) + TextHeight);
    if (!online || !online->OnlineVideo)
        return;
    const TOnlineVideoInfo& info = *online->OnlineVideo;
    // Without a valid chosen format no size is shown; the check also guards the indexed access
    // below.
    if (info.FormatIndex < 0 || info.FormatIndex >= int(info.Formats.size()))
        return;
    double audio = 0;
    // Looks for the largest AAC sound stream, to be counted along with the chosen format. A format
    // without an entry has no type and is passed over.
    for (const TOnlineVideoFormat& format : info.Formats) {
        const QString type = format.Entry ? format.Entry->FormatNote : QString();
        if (type.toLower() == QLatin1String("audio") && format.ContainerName.toLower() == QLatin1String("aac"))
            audio = std::max(audio, format.Size);
    }
    // A chosen format of 100 MB and an AAC stream of 8 MB show as "108.00 MB"; sizes are in bytes
    // here.
    const double total = info.Formats[size_t(info.FormatIndex)].Size + audio;
    drawClipped(canvas, row.Rects->OnlineSize, QString::asprintf("%0.2f MB", total / 1048576));
}

void runSteps(TCustomBarList& row, QPainter* canvas)
{
    if (!row.Skin)
        return;
    // Done in the layout pass only. Painting relies on these rectangles still being there from the
    // last layout.
    if (!canvas)
        rowResize(row);
    using Step = void (*)(TCustomBarList&, QPainter*);
    // The drawing steps of each kind, in drawing order, by RowKind.
    static const std::vector<Step> layouts[] = {
        { drawBackground, drawThumbnail, drawNameLine, drawStreamLines, drawTarget, drawOutputLabel, drawOutputName,
            drawProfileFrames, drawProfileIcon, drawMoveButtons, drawRemoveButton, drawBottomButtons },
        { drawBackground, drawThumbnail, drawNameLine, drawPhotoSummary, drawTarget, drawOutputLabel, drawOutputName,
            drawProfileFrames, drawProfileIcon, drawMoveButtons, drawRemoveButton, drawBottomButtons },
        { drawBackground, drawExpandButton, drawThumbnail, drawTarget, drawOutputLabel, drawOutputName,
            drawDiscTagButton, drawMainTitle, drawReadyTitles, drawMergeOption, drawProfileFrames, drawProfileIcon,
            drawRemoveButton },
        { drawBackground, drawExpandButton, drawThumbnail, drawMergeTarget, drawOutputLabel, drawOutputName,
            drawProfileFrames, drawProfileIcon, drawMoveButtons, drawRemoveButton, drawBottomButtons },
        { drawTitleBackground, drawTitleCheck, drawTitleLabel, drawTitleTimes, drawTitleAspect, drawTitleLists,
            drawTitleEditButton, applyTitleAudio },
        { clearProfileRects, drawBackground, drawThumbnail, drawNameLine, drawStreamLines, drawMoveButtons,
            drawRemoveButton },
        { drawBackground, drawThumbnail, drawOnlineTitle, drawOnlineDuration, drawFormatText, drawOnlineSize,
            drawTarget, drawOutputLabel, drawOutputName, drawProfileFrames, drawProfileIcon, drawMoveButtons,
            drawRemoveButton, drawBottomButtons },
    };
    // The kind is used as an index into the table, so anything outside its range has to stop here.
    // A new kind needs its list at the matching position and, if it comes last, a change to this
    // test.
    if (row.Kind < rkVideo || row.Kind > rkOnlineVideo)
        return;
    for (Step step : layouts[row.Kind])
        step(row, canvas);
}

} // namespace

TJobRowPainter::TJobRowPainter(TCustomBarList& row)
    : Row(row)
{
}

// Runs the steps without a canvas. This pass moves the list windows and updates the row's stored
// options, so it belongs outside painting.
void TJobRowPainter::Layout()
{
    runSteps(Row, nullptr);
}

// Runs the same steps with a canvas. They set many of the rectangles again with the same
// arithmetic, but the list boxes and the move and remove buttons stay as the last Layout left
// them.
void TJobRowPainter::Draw(QPainter& canvas)
{
    runSteps(Row, &canvas);
}
