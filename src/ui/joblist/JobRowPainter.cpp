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
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "online/DownloadTask.h"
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
constexpr int RemoveBottom = 78;
constexpr int ThumbnailTop = 2;
constexpr int ThumbnailBottom = 82;
constexpr int ThumbnailWidth = 100;
constexpr int MergeThumbnailWidth = 250;
constexpr int TitleListWidth = 115;
// Fixed room a title row's lists take besides their icons, widths and the three slacks: the two gaps from
// icon to list (5 each), the 4 pixels between the audio list and the subtitle icon, and one pixel.
constexpr int TitleListGaps = 15;
constexpr int MinTitleSlack = 4;
// A list's text starts 4 pixels into the list and ends before its 18-pixel arrow part.
constexpr int ListTextMargins = 22;
constexpr int TextHeight = 13;
// The room the target line keeps to the profile badge.
constexpr int TargetBadgeGap = 4;

constexpr int ListParts[ListSlotCount] = { rpVideoList, rpAudioList, rpSubtitleList, rpFormatList };
// A list window's height as the widget library makes it, until the window is first shown and takes its own.
constexpr int UnshownListHeight = 30;

int right(const QRect& r)
{
    return r.left() + r.width();
}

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
    canvas->setClipRect(rect);
    canvas->drawText(QRect(rect.left(), rect.top(), 32767, 32767), Qt::AlignLeft | Qt::AlignTop, text);
    canvas->restore();
}

// A text that does not fit its place in the font is set in the font's narrower face, and shortened with an
// ellipsis only if even that is too wide, so that no letter is cut off.
SkinText fittedText(const QRect& rect, const QString& text, const QFont& font)
{
    if (QFontMetrics(font).horizontalAdvance(text) <= rect.width())
        return { text, font, rect };
    QFont narrow = font;
    narrow.setStretch(QFont::SemiCondensed);
    return { QFontMetrics(narrow).elidedText(text, Qt::ElideRight, rect.width()), narrow, rect };
}

void drawFitted(QPainter* canvas, const SkinText& fitted)
{
    if (!canvas || fitted.room.width() <= 0 || fitted.room.height() <= 0 || fitted.text.isEmpty())
        return;
    canvas->save();
    canvas->setFont(fitted.font);
    drawClipped(canvas, fitted.room, fitted.text);
    canvas->restore();
}

void drawListText(QPainter* canvas, const QRect& rect, const QString& text)
{
    if (canvas)
        drawFitted(canvas, fittedText(rect, text, canvas->font()));
}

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

QString clockText(const char* format, uint32_t seconds)
{
    return QString::asprintf(format, seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// The text place inside a list's window: after its 4-pixel margin and before its arrow part.
QRect listTextRect(const QRect& box)
{
    return rectLTRB(box.left() + 4, box.top() + 4, box.left() + 4 + box.width() - 22, box.top() + 4 + box.height());
}

} // namespace

QRect FitPicture(const QRect& box, const QImage& graphic)
{
    if (graphic.isNull() || graphic.width() <= 0)
        return box;
    const int gw = graphic.width();
    const int gh = graphic.height();
    const int bw = box.width();
    const int bh = box.height();
    QRect fitted = box;
    if (bw > 0 && float(gh) / float(gw) > float(bh - 4) / float(bw)) {
        const int c = gh > 0 ? int(int64_t(gw) * (bh - 4) / gh) : 0;
        const int left = box.left() + (bw - c) / 2;
        fitted = rectLTRB(left, 3, left + c, 3 + bh - 6);
    } else {
        int g = int(int64_t(gh) * bw / gw);
        if (g <= 0)
            g = gw;
        const int top = (80 - g) / 2 + box.top() + 2;
        fitted = rectLTRB(box.left(), top, right(box), top + g);
    }
    return fitted;
}

TJobRowPainter::TJobRowPainter(TCustomBarList& row)
    : Row(row)
{
}

void TJobRowPainter::Layout()
{
    RunSteps(nullptr);
}

void TJobRowPainter::Draw(QPainter& canvas)
{
    RunSteps(&canvas);
}

void TJobRowPainter::RunSteps(QPainter* canvas)
{
    if (!Row.Skin)
        return;
    if (!canvas)
        RowResize();
    using Step = void (TJobRowPainter::*)(QPainter*);
    using T = TJobRowPainter;
    // The drawing steps of each kind, in drawing order, by RowKind.
    static const std::vector<Step> layouts[] = {
        { &T::DrawBackground, &T::DrawThumbnail, &T::DrawNameLine, &T::DrawStreamLines, &T::DrawTarget,
            &T::DrawOutputLabel, &T::DrawOutputName, &T::DrawProfileFrames, &T::DrawProfileIcon, &T::DrawMoveButtons,
            &T::DrawRemoveButton, &T::DrawBottomButtons },
        { &T::DrawBackground, &T::DrawThumbnail, &T::DrawNameLine, &T::DrawPhotoSummary, &T::DrawTarget,
            &T::DrawOutputLabel, &T::DrawOutputName, &T::DrawProfileFrames, &T::DrawProfileIcon, &T::DrawMoveButtons,
            &T::DrawRemoveButton, &T::DrawBottomButtons },
        { &T::DrawBackground, &T::DrawExpandButton, &T::DrawThumbnail, &T::DrawTarget, &T::DrawOutputLabel,
            &T::DrawOutputName, &T::DrawDiscTagButton, &T::DrawMainTitle, &T::DrawReadyTitles, &T::DrawMergeOption,
            &T::DrawProfileFrames, &T::DrawProfileIcon, &T::DrawRemoveButton },
        { &T::DrawBackground, &T::DrawExpandButton, &T::DrawThumbnail, &T::DrawMergeTarget, &T::DrawOutputLabel,
            &T::DrawOutputName, &T::DrawProfileFrames, &T::DrawProfileIcon, &T::DrawMoveButtons, &T::DrawRemoveButton,
            &T::DrawBottomButtons },
        { &T::DrawTitleBackground, &T::DrawTitleCheck, &T::DrawTitleLabel, &T::DrawTitleTimes, &T::DrawTitleAspect,
            &T::DrawTitleLists, &T::DrawTitleEditButton, &T::ApplyTitleAudio },
        { &T::ClearProfileRects, &T::DrawBackground, &T::DrawThumbnail, &T::DrawNameLine, &T::DrawStreamLines,
            &T::DrawMoveButtons, &T::DrawRemoveButton },
        { &T::DrawBackground, &T::DrawThumbnail, &T::DrawOnlineTitle, &T::DrawOnlineDuration, &T::DrawFormatText,
            &T::DrawOnlineSize, &T::DrawTarget, &T::DrawOutputLabel, &T::DrawOutputName, &T::DrawProfileFrames,
            &T::DrawProfileIcon, &T::DrawMoveButtons, &T::DrawRemoveButton, &T::DrawBottomButtons },
    };
    if (Row.Kind < rkVideo || Row.Kind > rkOnlineVideo)
        return;
    for (Step step : layouts[Row.Kind])
        (this->*step)(canvas);
}

void TJobRowPainter::ClearProfileRects(QPainter*)
{
    Row.Rects.ProfileFrame = Row.Rects.ProfileIcon = Row.Rects.SettingsFrame = Row.Rects.Settings = QRect(0, 0, 0, 0);
}

void TJobRowPainter::ApplyTitleAudio(QPainter* canvas)
{
    if (!canvas)
        Row.m_Lists->ApplyAudioChoice();
}

void TJobRowPainter::DrawStreamLines(QPainter* canvas)
{
    DrawStreamLine(canvas, Row.Skin->VideoIcon, Row.Rects.NameLine, Row.Rects.VideoIcon, lsVideo, Row.Rects.VideoText);
    DrawStreamLine(canvas, Row.Skin->AudioIcon, Row.Rects.VideoIcon, Row.Rects.AudioIcon, lsAudio, Row.Rects.AudioText);
    DrawStreamLine(canvas, Row.Skin->SubtitleIcon, Row.Rects.AudioIcon, Row.Rects.SubtitleIcon, lsSubtitle,
        Row.Rects.SubtitleText);
    DrawListFrame(canvas, lsVideo, Row.Rects.VideoText);
    DrawListFrame(canvas, lsAudio, Row.Rects.AudioText);
    DrawListFrame(canvas, lsSubtitle, Row.Rects.SubtitleText);
}

QRect TJobRowPainter::ListBox(int slot, int left, int top, int width) const
{
    if (!Row.Choices[size_t(slot)].offered())
        return QRect(left, top, 0, 0);
    const QComboBox* window = Row.m_Lists->ListWindow(slot);
    return QRect(left, top, width, window ? window->height() : UnshownListHeight);
}

void TJobRowPainter::PlaceList(int slot, const QRect& box)
{
    Row.Rects.ListBoxes[slot] = box;
    QComboBox* window = Row.m_Lists->ListWindow(slot);
    if (!window)
        return;
    window->move(box.topLeft());
    if (window->width() != box.width())
        window->setFixedWidth(box.width());
}

void TJobRowPainter::RowResize()
{
    const int w = Row.width();
    const auto& cells = Row.Skin->PlainCells[TJobRowSkin::cvNormal];
    const auto& pieces = (Row.Kind == rkDvd || Row.Kind == rkDvdTitle || Row.Kind == rkMergeMember)
        ? cells
        : Row.Skin->VideoCells[TJobRowSkin::cvNormal];
    Row.Rects.Cells[0] = QRect(0, 0, pieces[0].width(), pieces[0].height());
    Row.Rects.Cells[1] = rectLTRB(right(Row.Rects.Cells[0]), 0, w - pieces[2].width(), pieces[1].height());
    Row.Rects.Cells[2] = rectLTRB(w - pieces[2].width(), 0, w, pieces[2].height());
    Row.Rects.NameEditArea = QRect(0, 0, 0, 0);
    Row.Rects.MoveUp = sized(w - Row.Skin->MoveUp[0].width() - 10, 10, Row.Skin->MoveUp[0]);
    Row.Rects.MoveDown = rectLTRB(Row.Rects.MoveUp.left() - 1, bottom(Row.Rects.MoveUp), right(Row.Rects.MoveUp),
        bottom(Row.Rects.MoveUp) + Row.Skin->MoveDown[0].height());
    Row.Rects.Remove
        = sized(w - Row.Skin->Remove[0].width() - 10, RemoveBottom - Row.Skin->Remove[0].height(), Row.Skin->Remove[0]);
    const QImage& frame = Row.Skin->ProfileFrame[1];
    Row.Rects.ProfileFrame = sized(w - 55 - frame.width(), (PlainRowHeight - frame.height()) / 2, frame);
    Row.Rects.ProfileIcon = Row.Rects.ProfileFrame;
    Row.Rects.SettingsFrame
        = sized(right(Row.Rects.ProfileFrame) - 13, Row.Rects.ProfileFrame.top(), Row.Skin->SettingsFrame[1]);
    Row.Rects.Settings = Row.Rects.SettingsFrame;
}

void TJobRowPainter::DrawBackground(QPainter* canvas)
{
    const bool plain = Row.Kind == rkDvd || Row.Kind == rkDvdTitle || Row.Kind == rkMergeMember;
    int variant = TJobRowSkin::cvHover;
    if (Row.Selected)
        variant = TJobRowSkin::cvSelected;
    else if (Row.MouseState == msNormal)
        variant = TJobRowSkin::cvNormal;
    if (canvas)
        canvas->drawImage(0, 0, Row.Skin->CellStrip(plain, variant, Row.size()));
}

void TJobRowPainter::DrawTitleBackground(QPainter* canvas)
{
    int variant = TJobRowSkin::cvHover;
    if (Row.Selected)
        variant = TJobRowSkin::cvSelected;
    else if (Row.Checked)
        variant = TJobRowSkin::cvChecked;
    else if (Row.MouseState == msNormal)
        variant = TJobRowSkin::cvNormal;
    // A title row shows the top of the 86-pixel pieces.
    if (canvas)
        canvas->drawImage(0, 0, Row.Skin->CellStrip(true, variant, Row.size()));
}

void TJobRowPainter::DrawExpandButton(QPainter* canvas)
{
    const QImage& picture = Row.Expanded ? Row.Skin->Expanded : Row.Skin->Collapsed;
    Row.Rects.Expand = sized(picture.width() / 2, (PlainRowHeight - picture.height()) / 2, picture);
    drawPicture(canvas, Row.Rects.Expand, picture);
}

void TJobRowPainter::DrawThumbnail(QPainter* canvas)
{
    const int boxWidth = Row.Kind == rkMergeGroup ? MergeThumbnailWidth : ThumbnailWidth;
    const int left = Row.Kind == rkMergeMember ? 2 * Row.Skin->Collapsed.width() : right(Row.Rects.Expand) + 10;
    Row.Rects.Thumbnail = rectLTRB(left, ThumbnailTop, left + boxWidth, ThumbnailBottom);
    if (!canvas)
        return;
    canvas->fillRect(Row.Rects.Thumbnail, Qt::black);
    if (Row.Kind != rkMergeGroup) {
        if (Row.Thumbnail)
            Row.Skin->DrawScaled(*canvas, FitPicture(Row.Rects.Thumbnail, *Row.Thumbnail), *Row.Thumbnail);
        return;
    }
    const int n = int(Row.SubRows.size());
    if (n == 0)
        return;
    const int slot = Row.Rects.Thumbnail.width() / n;
    for (int i = 0; i < n; ++i) {
        const QRect box = rectLTRB(left + i * slot, ThumbnailTop, left + i * slot + slot, ThumbnailBottom);
        if (const QImage* picture = Row.SubRows[i]->Thumbnail)
            Row.Skin->DrawScaled(*canvas, FitPicture(box, *picture), *picture);
    }
}

void TJobRowPainter::DrawNameLine(QPainter* canvas)
{
    const int left = right(Row.Rects.Thumbnail) + 15;
    Row.Rects.NameLine = rectLTRB(left, 5, left + (Row.Kind == rkMergeMember ? 350 : 185), 18);
    QString text;
    if (Row.Kind == rkImageFolder) {
        const auto* images = dynamic_cast<const TImageData*>(Row.Item.get());
        if (!images)
            return;
        QStringList names;
        for (const auto& folder : images->RootFolder.Folders)
            names << QFileInfo(folder->Path).fileName();
        text = names.join(QLatin1Char(','));
    } else if (const auto* video = dynamic_cast<const TVideoData*>(Row.Item.get()); video && video->VideoFile) {
        text = QFileInfo(video->VideoFile->m_FilePath).fileName();
    }
    drawClipped(canvas, Row.Rects.NameLine, text);
}

void TJobRowPainter::DrawStreamLine(
    QPainter* canvas, const QImage& icon, const QRect& above, QRect& iconRect, int slot, QRect& textRect)
{
    iconRect = sized(above.left(), bottom(above) + 7, icon);
    drawPicture(canvas, iconRect, icon);
    const QRect box = ListBox(slot, right(iconRect) + 5, iconRect.top() - 4, Row.ListWidth);
    if (!canvas)
        PlaceList(slot, box);
    textRect = listTextRect(box);
    drawListText(canvas, textRect, Row.Choices[size_t(slot)].currentText());
}

void TJobRowPainter::DrawListFrame(QPainter* canvas, int slot, const QRect& textRect)
{
    const QImage& leftPiece = Row.Skin->ListFrame[0];
    const QImage& rightPiece = Row.Skin->ListFrame[2];
    const int listLeft = textRect.left() - 4;
    const int listWidth = Row.Rects.ListBoxes[slot].width();
    const int top = textRect.top() - (textRect.height() - leftPiece.height()) / 2 - 1;
    const int frameBottom = top + leftPiece.height();
    QRect(&frames)[3] = Row.Rects.ListFrames[slot];
    frames[0] = rectLTRB(listLeft, top, listLeft + leftPiece.width(), frameBottom);
    frames[1] = rectLTRB(right(frames[0]), top, listLeft + listWidth - rightPiece.width(), frameBottom);
    frames[2] = rectLTRB(listLeft + listWidth - rightPiece.width(), top, listLeft + listWidth, frameBottom);
    const bool hovered = Row.Part == ListParts[slot];
    if (hovered)
        for (int piece = 0; piece < 3; ++piece)
            drawPicture(canvas, frames[piece], Row.Skin->ListFrame[piece]);
    else
        drawPicture(canvas,
            rectLTRB(frames[2].left(), frames[2].top(), frames[2].left() + Row.Skin->ListArrow.width(), frameBottom),
            Row.Skin->ListArrow);
}

void TJobRowPainter::DrawTarget(QPainter* canvas)
{
    const int left = Row.Rects.ProfileFrame.left() - 135;
    Row.Rects.Target = rectLTRB(left, 5, left + 200, 18);
    drawTargetLine(canvas, Row.TargetText());
}

void TJobRowPainter::DrawMergeTarget(QPainter* canvas)
{
    const int left = right(Row.Rects.Thumbnail) + 15;
    Row.Rects.Target = rectLTRB(left, 5, left + 200, 18);
    drawTargetLine(canvas, layoutTexts()->GetText("CUSTOMBAR_TARGET", "Target:") + Row.ProfileTitle);
}

// The target line stops short of the profile badge, whose top it would otherwise run under.
// The target line stops short of the profile badge, whose top it would otherwise run under.
void TJobRowPainter::drawTargetLine(QPainter* canvas, const QString& text)
{
    QRect room = Row.Rects.Target;
    if (!Row.Rects.ProfileFrame.isEmpty())
        room.setRight(std::min(room.right(), Row.Rects.ProfileFrame.left() - TargetBadgeGap - 1));
    Row.TargetLine = fittedText(room, text, Row.font());
    drawFitted(canvas, Row.TargetLine);
}

void TJobRowPainter::DrawOutputLabel(QPainter* canvas)
{
    int top = Row.Rects.AudioIcon.top();
    if (Row.Kind == rkMergeGroup || Row.Kind == rkImageFolder)
        top = bottom(Row.Rects.Target) + 15;
    else if (Row.Kind == rkDvd)
        top = (Row.height() - 6) / 4 + Row.Rects.Target.top();
    else if (Row.Kind == rkOnlineVideo)
        top = Row.Rects.FormatText.top();
    Row.Rects.OutputLabel = rectLTRB(Row.Rects.Target.left(), top, Row.Rects.Target.left() + 120, top + TextHeight);
    drawClipped(canvas, Row.Rects.OutputLabel, layoutTexts()->GetText("CUSTOMBAR_OUTPUT_FILE", "Output file:"));
}

void TJobRowPainter::DrawOutputName(QPainter* canvas)
{
    if (!canvas) {
        Row.m_Name->Layout();
        return;
    }
    if (Row.m_Name->HasName() && !Row.m_Name->NameEditShown())
        drawClipped(canvas, Row.Rects.OutputName, Row.m_Name->NameText());
}

void TJobRowPainter::DrawProfileFrames(QPainter* canvas)
{
    if (Row.IsDownloadOnly()) {
        drawPicture(canvas,
            sized(Row.Rects.SettingsFrame.left(), Row.Rects.SettingsFrame.top(), Row.Skin->DownloadOnly),
            Row.Skin->DownloadOnly);
        return;
    }
    drawPicture(canvas, Row.Rects.Settings, Row.Skin->Settings);
    if (!Row.Hover)
        return;
    const bool pressed = Row.MouseState == msPressed;
    drawPicture(canvas, Row.Rects.ProfileFrame,
        Row.Skin->ProfileFrame[pressed && (Row.Part == rpProfileFrame || Row.Part == rpProfileIcon) ? 0 : 2]);
    drawPicture(canvas, Row.Rects.SettingsFrame,
        Row.Skin->SettingsFrame[pressed && (Row.Part == rpSettingsFrame || Row.Part == rpSettings) ? 0 : 2]);
}

void TJobRowPainter::DrawProfileIcon(QPainter* canvas)
{
    if (Row.IsDownloadOnly())
        return;
    drawPicture(canvas, Row.Rects.ProfileIcon,
        Row.Part == rpProfileFrame && Row.MouseState == msPressed ? Row.ProfileIconPressed : Row.ProfileIcon);
}

void TJobRowPainter::DrawMoveButtons(QPainter* canvas)
{
    if (!Row.Hover)
        return;
    drawPicture(
        canvas, Row.Rects.MoveUp, Row.Skin->MoveUp[Row.Part == rpMoveUp && Row.MouseState == msPressed ? 1 : 0]);
    drawPicture(
        canvas, Row.Rects.MoveDown, Row.Skin->MoveDown[Row.Part == rpMoveDown && Row.MouseState == msPressed ? 1 : 0]);
}

void TJobRowPainter::DrawRemoveButton(QPainter* canvas)
{
    if (Row.Hover)
        drawPicture(
            canvas, Row.Rects.Remove, Row.Skin->Remove[Row.Part == rpRemove && Row.MouseState == msPressed ? 1 : 0]);
}

void TJobRowPainter::DrawBottomButtons(QPainter* canvas)
{
    const int nameLeft = Row.Rects.NameLine.left();
    const QImage& info = Row.Skin->InfoButton[0];
    Row.Rects.Info = sized(nameLeft > 0 ? nameLeft : 125, Row.height() - Row.Skin->TagsButton[0].height() - 5, info);
    Row.Rects.Edit = sized(Row.Rects.Info.left() + 150, Row.Rects.Info.top(), Row.Skin->EditButton[0]);
    Row.Rects.Tags = sized(Row.Rects.Edit.left() + 150, Row.Rects.Edit.top(), Row.Skin->TagsButton[0]);
    // Without its edit window the edit button is gone: nothing drawn, nothing to hover or press.
    if (!Row.EditOffered())
        Row.Rects.Edit = QRect();
    // The buttons that do nothing for a kind do not light up.
    const bool infoActs = Row.Kind != rkMergeGroup && Row.Kind != rkImageFolder && Row.Kind != rkOnlineVideo;
    const bool editActs = Row.Kind != rkMergeGroup && Row.Kind != rkOnlineVideo;
    const struct {
        const QRect& rect;
        const std::array<QImage, 3>& pictures;
        int part;
        bool acts;
    } buttons[] = { { Row.Rects.Info, Row.Skin->InfoButton, rpInfoButton, infoActs },
        { Row.Rects.Edit, Row.Skin->EditButton, rpEditButton, editActs },
        { Row.Rects.Tags, Row.Skin->TagsButton, rpTagsButton, true } };
    for (const auto& button : buttons) {
        if (button.rect.isEmpty())
            continue;
        drawPicture(canvas, button.rect, button.pictures[0]);
        if (Row.Hover && button.acts)
            drawPicture(
                canvas, button.rect, button.pictures[Row.Part == button.part && Row.MouseState == msPressed ? 2 : 1]);
    }
}

void TJobRowPainter::DrawPhotoSummary(QPainter* canvas)
{
    uint32_t count = 0;
    uint32_t total = 0;
    if (const auto* images = dynamic_cast<const TImageData*>(Row.Item.get())) {
        count = uint32_t(images->ImageList.size());
        for (const TImageFile* file : images->ImageList)
            total += uint32_t(file->Size);
    }
    const int left = Row.Rects.NameLine.left();
    const int firstTop = bottom(Row.Rects.NameLine) + 15;
    Row.Rects.PhotoCount = rectLTRB(left, firstTop, left + 200, firstTop + 12);
    const int secondTop = bottom(Row.Rects.PhotoCount) + 15;
    Row.Rects.PhotoSize = rectLTRB(left, secondTop, left + 200, secondTop + 12);
    drawClipped(canvas, Row.Rects.PhotoCount, QString::number(count) + QStringLiteral(" photos"));
    drawClipped(canvas, Row.Rects.PhotoSize,
        total > 1048576 ? QString::asprintf("%.2f mb", total / 1048576.0)
                        : QString::asprintf("%.2f kb", total / 1024.0));
}

void TJobRowPainter::DrawDiscTagButton(QPainter* canvas)
{
    Row.Rects.DiscTag
        = sized(Row.Rects.Target.left(), Row.height() - Row.Skin->DiscTag[0].height() - 7, Row.Skin->DiscTag[0]);
    drawPicture(
        canvas, Row.Rects.DiscTag, Row.Skin->DiscTag[Row.MouseState == msPressed && Row.Part == rpDiscTag ? 0 : 1]);
}

void TJobRowPainter::DrawMainTitle(QPainter* canvas)
{
    Row.Rects.MainTitle = rectLTRB(right(Row.Rects.Thumbnail) + 20, 6, Row.Rects.OutputName.left() - 10, 19);
    if (!Row.DiscInfo)
        return;
    drawClipped(canvas, Row.Rects.MainTitle,
        layoutTexts()->GetText("CUSTOMBAR_DETECTED_MAIN_TITLE", "Detected main title:") + QLatin1Char(' ')
            + layoutTexts()->GetText("CUSTOMBAR_TITLE", "Title") + QString::number(Row.DiscInfo->m_MainTitle + 1));
}

void TJobRowPainter::DrawReadyTitles(QPainter* canvas)
{
    const int top = (Row.height() - 6) / 3 + Row.Rects.MainTitle.top();
    Row.Rects.ReadyTitles
        = rectLTRB(right(Row.Rects.Thumbnail) + 20, top, Row.Rects.OutputName.left() - 10, top + TextHeight);
    if (!Row.DiscInfo)
        return;
    if (!canvas) {
        const QFontMetrics metrics(Row.font());
        QString text = layoutTexts()->GetText("CUSTOMBAR_READY_TO_RIP_TITLES", "Ready to rip titles:");
        const QString more = QStringLiteral("... ");
        const int e = metrics.horizontalAdvance(more);
        bool appended = false;
        for (uint32_t i = 0; i < Row.DiscInfo->m_TitleCount; ++i) {
            if (!Row.DiscInfo->m_Titles[i].m_Checked)
                continue;
            const QString s = QString::number(i + 1);
            if (metrics.horizontalAdvance(s) + metrics.horizontalAdvance(text) >= Row.Rects.ReadyTitles.width() - e) {
                text += more;
                break;
            }
            text += s + QLatin1Char(',');
            appended = true;
        }
        if (!text.contains(more) && appended)
            text.chop(1);
        Row.ReadyTitlesText = text;
    }
    drawClipped(canvas, Row.Rects.ReadyTitles, Row.ReadyTitlesText);
}

void TJobRowPainter::DrawMergeOption(QPainter* canvas)
{
    if (!canvas) {
        int checked = 0;
        for (uint32_t i = 0; Row.DiscInfo && i < Row.DiscInfo->m_TitleCount; ++i)
            checked += Row.DiscInfo->m_Titles[i].m_Checked ? 1 : 0;
        Row.MergeTitlesEnabled = checked >= 2;
        if (!Row.MergeTitlesEnabled)
            Row.MergeTitles = false;
        static const char* const wholeOutputs[] = { "FULL TITLE COPY", "MP3", "AAC", "AC3" };
        const QString title = Row.EnglishProfileTitle().toUpper();
        for (const char* whole : wholeOutputs)
            if (title == QLatin1String(whole))
                Row.MergeTitlesEnabled = false;
        Row.StoreDvdOption();
    }
    Row.Rects.MergeBox = sized(right(Row.Rects.Thumbnail) + 18, (Row.height() - 6) / 3 * 2 + Row.Rects.MainTitle.top(),
        Row.Skin->CheckBoxChecked);
    drawPicture(canvas, Row.Rects.MergeBox,
        !Row.MergeTitlesEnabled ? Row.Skin->CheckBoxDisabled
                                : (Row.MergeTitles ? Row.Skin->CheckBoxChecked : Row.Skin->CheckBoxUnchecked));
    drawClipped(canvas,
        rectLTRB(right(Row.Rects.MergeBox) + 5, Row.Rects.MergeBox.top(), right(Row.Rects.MergeBox) + 105,
            bottom(Row.Rects.MergeBox)),
        layoutTexts()->GetText("CUSTOMBAR_MERGE_TITLES", "Merge titles"));
}

void TJobRowPainter::DrawTitleCheck(QPainter* canvas)
{
    const QImage& box = Row.Skin->CheckBoxChecked;
    Row.Rects.TitleCheck = sized(8, (Row.height() - box.height()) / 2 + 1, box);
    drawPicture(canvas, Row.Rects.TitleCheck, Row.Checked ? Row.Skin->CheckBoxChecked : Row.Skin->CheckBoxUnchecked);
}

void TJobRowPainter::DrawTitleLabel(QPainter* canvas)
{
    const int number = Row.MediaInfo ? Row.MediaInfo->m_TitleNo : 0;
    QString text = layoutTexts()->GetText("CUSTOMBAR_TITLE", "Title") + QString::number(number);
    if (QString::number(number).size() == 1)
        text += QStringLiteral("  ");
    const int left = right(Row.Rects.TitleCheck) + 8;
    const int top = (Row.height() - TextHeight) / 2;
    Row.Rects.TitleLabel
        = rectLTRB(left, top, left + QFontMetrics(Row.font()).horizontalAdvance(text), bottom(Row.Rects.TitleCheck));
    drawClipped(canvas, Row.Rects.TitleLabel, text);
}

void TJobRowPainter::DrawTitleTimes(QPainter* canvas)
{
    uint32_t start = 0;
    uint32_t end = 0;
    if (const auto* title = dynamic_cast<const TTitleData*>(Row.Item.get());
        title && title->VideoEditInfo.Trim.Enable) {
        start = uint32_t(std::max(0, title->VideoEditInfo.Trim.Start));
        end = uint32_t(std::max(0, title->VideoEditInfo.Trim.End));
    }
    if (end < 1 && Row.MediaInfo)
        end = Row.MediaInfo->m_Duration;
    const QString text = clockText("%d:%02d:%02d", start) + QStringLiteral(" - ") + clockText("%d:%02d:%02d", end);
    const int left = right(Row.Rects.TitleLabel) + 15;
    Row.Rects.TitleTimes = rectLTRB(left, Row.Rects.TitleLabel.top(),
        left + QFontMetrics(Row.font()).horizontalAdvance(text), bottom(Row.Rects.TitleLabel));
    drawClipped(canvas, Row.Rects.TitleTimes, text);
}

void TJobRowPainter::DrawTitleAspect(QPainter* canvas)
{
    if (!Row.MediaInfo)
        return;
    const int left = right(Row.Rects.TitleTimes) + 10;
    Row.Rects.TitleAspect = rectLTRB(left, Row.Rects.TitleLabel.top(), left + 30, bottom(Row.Rects.TitleLabel));
    if (Row.MediaInfo->m_VideoCount > 0)
        drawClipped(canvas, Row.Rects.TitleAspect, Row.MediaInfo->m_Video[0].m_AspectRatio);
}

void TJobRowPainter::DrawTitleLists(QPainter* canvas)
{
    // Each list is as wide as its longest entry needs (at least 115); where the row is too narrow for both,
    // they share the room in proportion and the texts narrow (see drawListText).
    int audioWidth = std::max(TitleListWidth, neededListWidth(Row.Choices[lsAudio], Row.font()));
    int subtitleWidth = std::max(TitleListWidth, neededListWidth(Row.Choices[lsSubtitle], Row.font()));
    const int fixed = Row.width() - Row.Skin->TitleEdit[0][0].width() - right(Row.Rects.TitleAspect)
        - 2 * Row.Skin->AudioIcon.width() - TitleListGaps;
    const int room = fixed - 3 * MinTitleSlack;
    if (audioWidth + subtitleWidth > room && room > 0) {
        audioWidth = int(int64_t(room) * audioWidth / (audioWidth + subtitleWidth));
        subtitleWidth = room - audioWidth;
    }
    const int slack = (fixed - audioWidth - subtitleWidth) / 3;
    const int h = Row.height();
    auto place = [&](int iconLeft, const QImage& icon, QRect& iconRect, int slot, int width, QRect& textRect) {
        const int boxHeight = ListBox(slot, 0, 0, width).height();
        iconRect = sized(iconLeft, (h - boxHeight) / 2 + 5, icon);
        drawPicture(canvas, iconRect, icon);
        const QRect box = ListBox(slot, right(iconRect) + 5, (h - boxHeight) / 2, width);
        if (!canvas)
            PlaceList(slot, box);
        textRect = listTextRect(box);
        drawListText(canvas, textRect, Row.Choices[size_t(slot)].currentText());
    };
    place(right(Row.Rects.TitleAspect) + slack, Row.Skin->AudioIcon, Row.Rects.AudioIcon, lsAudio, audioWidth,
        Row.Rects.AudioText);
    place(right(Row.Rects.AudioText) + slack + 22, Row.Skin->SubtitleIcon, Row.Rects.SubtitleIcon, lsSubtitle,
        subtitleWidth, Row.Rects.SubtitleText);
    DrawListFrame(canvas, lsAudio, Row.Rects.AudioText);
    DrawListFrame(canvas, lsSubtitle, Row.Rects.SubtitleText);
}

void TJobRowPainter::DrawTitleEditButton(QPainter* canvas)
{
    if (!Row.VideoEditAvailable) {
        Row.Rects.TitleEdit = QRect();
        return;
    }
    const auto& set = Row.Skin->TitleEdit[Row.TitleEdited ? 1 : 0];
    Row.Rects.TitleEdit = sized(Row.width() - set[0].width() - 5, (Row.height() - set[0].height()) / 2, set[0]);
    int state = 0;
    if (Row.Part == rpTitleEdit)
        state = Row.MouseState == msPressed ? 1 : 2;
    drawPicture(canvas, Row.Rects.TitleEdit, set[state]);
}

void TJobRowPainter::DrawOnlineTitle(QPainter* canvas)
{
    Row.Rects.NameLine = rectLTRB(right(Row.Rects.Thumbnail) + 15, 5, right(Row.Rects.Thumbnail) + 200, 18);
    if (const auto* online = dynamic_cast<const TYoutubeData*>(Row.Item.get()); online && online->OnlineVideo)
        drawClipped(canvas, Row.Rects.NameLine, online->OnlineVideo->Title);
}

void TJobRowPainter::DrawOnlineDuration(QPainter* canvas)
{
    const QRect& line = Row.Rects.NameLine;
    Row.Rects.OnlineDuration = rectLTRB(line.left(), bottom(line) + 7, right(line), bottom(line) + 20);
    if (const auto* online = dynamic_cast<const TYoutubeData*>(Row.Item.get()); online && online->OnlineVideo)
        drawClipped(canvas, Row.Rects.OnlineDuration, clockText("%02d:%02d:%02d", online->OnlineVideo->Duration));
}

void TJobRowPainter::DrawFormatText(QPainter* canvas)
{
    const QRect box = ListBox(lsFormat, Row.Rects.NameLine.left() - 4, bottom(Row.Rects.NameLine) + 23, Row.ListWidth);
    if (!canvas)
        PlaceList(lsFormat, box);
    Row.Rects.FormatText = listTextRect(box);
    drawListText(canvas, Row.Rects.FormatText, Row.Choices[lsFormat].currentText());
    DrawListFrame(canvas, lsFormat, Row.Rects.FormatText);
}

void TJobRowPainter::DrawOnlineSize(QPainter* canvas)
{
    const auto* online = dynamic_cast<const TYoutubeData*>(Row.Item.get());
    Row.Rects.OnlineSize = rectLTRB(Row.Rects.NameLine.left(), bottom(Row.Rects.FormatText), right(Row.Rects.NameLine),
        bottom(Row.Rects.FormatText) + TextHeight);
    if (!online || !online->OnlineVideo)
        return;
    const TOnlineVideoInfo& info = *online->OnlineVideo;
    if (info.FormatIndex < 0 || info.FormatIndex >= int(info.Formats.size()))
        return;
    double audio = 0;
    for (const TOnlineVideoFormat& format : info.Formats) {
        const QString type = format.Entry ? format.Entry->FormatNote : QString();
        if (type.toLower() == QLatin1String("audio") && format.ContainerName.toLower() == QLatin1String("aac"))
            audio = std::max(audio, format.Size);
    }
    const double total = info.Formats[size_t(info.FormatIndex)].Size + audio;
    drawClipped(canvas, Row.Rects.OnlineSize, QString::asprintf("%0.2f MB", total / 1048576));
}
