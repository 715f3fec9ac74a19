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

void TCustomBarList::resizeEvent(QResizeEvent* event)
{
    TCustomControl::resizeEvent(event);
    Relayout();
}

void TCustomBarList::Relayout()
{
    RefreshProfileTexts();
    RunSteps(nullptr);
    update();
}

void TCustomBarList::Paint(QPainter& canvas)
{
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    DrawParentBackground(canvas, this);
    RunSteps(&canvas);
}

void TCustomBarList::RunSteps(QPainter* canvas)
{
    if (!Skin)
        return;
    if (!canvas)
        RowResize();
    using Step = void (TCustomBarList::*)(QPainter*);
    using T = TCustomBarList;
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
    if (Kind < rkVideo || Kind > rkOnlineVideo)
        return;
    for (Step step : layouts[Kind])
        (this->*step)(canvas);
}

void TCustomBarList::ClearProfileRects(QPainter*)
{
    Rects.ProfileFrame = Rects.ProfileIcon = Rects.SettingsFrame = Rects.Settings = QRect(0, 0, 0, 0);
}

void TCustomBarList::ApplyTitleAudio(QPainter* canvas)
{
    if (!canvas)
        ApplyAudioChoice();
}

void TCustomBarList::DrawStreamLines(QPainter* canvas)
{
    DrawStreamLine(canvas, Skin->VideoIcon, Rects.NameLine, Rects.VideoIcon, lsVideo, Rects.VideoText);
    DrawStreamLine(canvas, Skin->AudioIcon, Rects.VideoIcon, Rects.AudioIcon, lsAudio, Rects.AudioText);
    DrawStreamLine(canvas, Skin->SubtitleIcon, Rects.AudioIcon, Rects.SubtitleIcon, lsSubtitle, Rects.SubtitleText);
    DrawListFrame(canvas, lsVideo, Rects.VideoText);
    DrawListFrame(canvas, lsAudio, Rects.AudioText);
    DrawListFrame(canvas, lsSubtitle, Rects.SubtitleText);
}

QRect TCustomBarList::ListBox(int slot, int left, int top, int width) const
{
    if (!Choices[size_t(slot)].offered())
        return QRect(left, top, 0, 0);
    const QComboBox* window = ListWindow(slot);
    return QRect(left, top, width, window ? window->height() : UnshownListHeight);
}

void TCustomBarList::PlaceList(int slot, const QRect& box)
{
    Rects.ListBoxes[slot] = box;
    QComboBox* window = ListWindow(slot);
    if (!window)
        return;
    window->move(box.topLeft());
    if (window->width() != box.width())
        window->setFixedWidth(box.width());
}

void TCustomBarList::RowResize()
{
    const int w = width();
    const auto& cells = Skin->PlainCells[TJobRowSkin::cvNormal];
    const auto& pieces = (Kind == rkDvd || Kind == rkDvdTitle || Kind == rkMergeMember)
        ? cells
        : Skin->VideoCells[TJobRowSkin::cvNormal];
    Rects.Cells[0] = QRect(0, 0, pieces[0].width(), pieces[0].height());
    Rects.Cells[1] = rectLTRB(right(Rects.Cells[0]), 0, w - pieces[2].width(), pieces[1].height());
    Rects.Cells[2] = rectLTRB(w - pieces[2].width(), 0, w, pieces[2].height());
    Rects.NameEditArea = QRect(0, 0, 0, 0);
    Rects.MoveUp = sized(w - Skin->MoveUp[0].width() - 10, 10, Skin->MoveUp[0]);
    Rects.MoveDown = rectLTRB(Rects.MoveUp.left() - 1, bottom(Rects.MoveUp), right(Rects.MoveUp),
        bottom(Rects.MoveUp) + Skin->MoveDown[0].height());
    Rects.Remove = sized(w - Skin->Remove[0].width() - 10, RemoveBottom - Skin->Remove[0].height(), Skin->Remove[0]);
    const QImage& frame = Skin->ProfileFrame[1];
    Rects.ProfileFrame = sized(w - 55 - frame.width(), (PlainRowHeight - frame.height()) / 2, frame);
    Rects.ProfileIcon = Rects.ProfileFrame;
    Rects.SettingsFrame = sized(right(Rects.ProfileFrame) - 13, Rects.ProfileFrame.top(), Skin->SettingsFrame[1]);
    Rects.Settings = Rects.SettingsFrame;
}

void TCustomBarList::DrawBackground(QPainter* canvas)
{
    const bool plain = Kind == rkDvd || Kind == rkDvdTitle || Kind == rkMergeMember;
    int variant = TJobRowSkin::cvHover;
    if (Selected)
        variant = TJobRowSkin::cvSelected;
    else if (MouseState == msNormal)
        variant = TJobRowSkin::cvNormal;
    if (canvas)
        canvas->drawImage(0, 0, Skin->CellStrip(plain, variant, size()));
}

void TCustomBarList::DrawTitleBackground(QPainter* canvas)
{
    int variant = TJobRowSkin::cvHover;
    if (Selected)
        variant = TJobRowSkin::cvSelected;
    else if (Checked)
        variant = TJobRowSkin::cvChecked;
    else if (MouseState == msNormal)
        variant = TJobRowSkin::cvNormal;
    // A title row shows the top of the 86-pixel pieces.
    if (canvas)
        canvas->drawImage(0, 0, Skin->CellStrip(true, variant, size()));
}

void TCustomBarList::DrawExpandButton(QPainter* canvas)
{
    const QImage& picture = Expanded ? Skin->Expanded : Skin->Collapsed;
    Rects.Expand = sized(picture.width() / 2, (PlainRowHeight - picture.height()) / 2, picture);
    drawPicture(canvas, Rects.Expand, picture);
}

void TCustomBarList::DrawThumbnail(QPainter* canvas)
{
    const int boxWidth = Kind == rkMergeGroup ? MergeThumbnailWidth : ThumbnailWidth;
    const int left = Kind == rkMergeMember ? 2 * Skin->Collapsed.width() : right(Rects.Expand) + 10;
    Rects.Thumbnail = rectLTRB(left, ThumbnailTop, left + boxWidth, ThumbnailBottom);
    if (!canvas)
        return;
    canvas->fillRect(Rects.Thumbnail, Qt::black);
    if (Kind != rkMergeGroup) {
        if (Thumbnail)
            Skin->DrawScaled(*canvas, FitPicture(Rects.Thumbnail, *Thumbnail), *Thumbnail);
        return;
    }
    const int n = int(SubRows.size());
    if (n == 0)
        return;
    const int slot = Rects.Thumbnail.width() / n;
    for (int i = 0; i < n; ++i) {
        const QRect box = rectLTRB(left + i * slot, ThumbnailTop, left + i * slot + slot, ThumbnailBottom);
        if (const QImage* picture = SubRows[i]->Thumbnail)
            Skin->DrawScaled(*canvas, FitPicture(box, *picture), *picture);
    }
}

void TCustomBarList::DrawNameLine(QPainter* canvas)
{
    const int left = right(Rects.Thumbnail) + 15;
    Rects.NameLine = rectLTRB(left, 5, left + (Kind == rkMergeMember ? 350 : 185), 18);
    QString text;
    if (Kind == rkImageFolder) {
        const auto* images = dynamic_cast<const TImageData*>(Item.get());
        if (!images)
            return;
        QStringList names;
        for (const auto& folder : images->RootFolder.Folders)
            names << QFileInfo(folder->Path).fileName();
        text = names.join(QLatin1Char(','));
    } else if (const auto* video = dynamic_cast<const TVideoData*>(Item.get()); video && video->VideoFile) {
        text = QFileInfo(video->VideoFile->m_FilePath).fileName();
    }
    drawClipped(canvas, Rects.NameLine, text);
}

void TCustomBarList::DrawStreamLine(
    QPainter* canvas, const QImage& icon, const QRect& above, QRect& iconRect, int slot, QRect& textRect)
{
    iconRect = sized(above.left(), bottom(above) + 7, icon);
    drawPicture(canvas, iconRect, icon);
    const QRect box = ListBox(slot, right(iconRect) + 5, iconRect.top() - 4, ListWidth);
    if (!canvas)
        PlaceList(slot, box);
    textRect = listTextRect(box);
    drawListText(canvas, textRect, Choices[size_t(slot)].currentText());
}

void TCustomBarList::DrawListFrame(QPainter* canvas, int slot, const QRect& textRect)
{
    const QImage& leftPiece = Skin->ListFrame[0];
    const QImage& rightPiece = Skin->ListFrame[2];
    const int listLeft = textRect.left() - 4;
    const int listWidth = Rects.ListBoxes[slot].width();
    const int top = textRect.top() - (textRect.height() - leftPiece.height()) / 2 - 1;
    const int frameBottom = top + leftPiece.height();
    QRect(&frames)[3] = Rects.ListFrames[slot];
    frames[0] = rectLTRB(listLeft, top, listLeft + leftPiece.width(), frameBottom);
    frames[1] = rectLTRB(right(frames[0]), top, listLeft + listWidth - rightPiece.width(), frameBottom);
    frames[2] = rectLTRB(listLeft + listWidth - rightPiece.width(), top, listLeft + listWidth, frameBottom);
    const bool hovered = Part == ListParts[slot];
    if (hovered)
        for (int piece = 0; piece < 3; ++piece)
            drawPicture(canvas, frames[piece], Skin->ListFrame[piece]);
    else
        drawPicture(canvas,
            rectLTRB(frames[2].left(), frames[2].top(), frames[2].left() + Skin->ListArrow.width(), frameBottom),
            Skin->ListArrow);
}

QString TCustomBarList::TargetText() const
{
    QString text = layoutTexts()->GetText("CUSTOMBAR_TARGET", "Target: ");
    if (!ProfileTitle.isEmpty())
        text += ProfileTitle;
    else if (IsDownloadOnly())
        text += layoutTexts()->GetText("Download_only", " Download");
    return text;
}

void TCustomBarList::DrawTarget(QPainter* canvas)
{
    const int left = Rects.ProfileFrame.left() - 135;
    Rects.Target = rectLTRB(left, 5, left + 200, 18);
    drawTargetLine(canvas, TargetText());
}

void TCustomBarList::DrawMergeTarget(QPainter* canvas)
{
    const int left = right(Rects.Thumbnail) + 15;
    Rects.Target = rectLTRB(left, 5, left + 200, 18);
    drawTargetLine(canvas, layoutTexts()->GetText("CUSTOMBAR_TARGET", "Target:") + ProfileTitle);
}

// The target line stops short of the profile badge, whose top it would otherwise run under.
void TCustomBarList::drawTargetLine(QPainter* canvas, const QString& text)
{
    QRect room = Rects.Target;
    if (!Rects.ProfileFrame.isEmpty())
        room.setRight(std::min(room.right(), Rects.ProfileFrame.left() - TargetBadgeGap - 1));
    TargetLine = fittedText(room, text, font());
    drawFitted(canvas, TargetLine);
}

QList<SkinText> TCustomBarList::DrawnTexts() const
{
    if (TargetLine.text.isEmpty())
        return {};
    return { TargetLine };
}

void TCustomBarList::DrawOutputLabel(QPainter* canvas)
{
    int top = Rects.AudioIcon.top();
    if (Kind == rkMergeGroup || Kind == rkImageFolder)
        top = bottom(Rects.Target) + 15;
    else if (Kind == rkDvd)
        top = (height() - 6) / 4 + Rects.Target.top();
    else if (Kind == rkOnlineVideo)
        top = Rects.FormatText.top();
    Rects.OutputLabel = rectLTRB(Rects.Target.left(), top, Rects.Target.left() + 120, top + TextHeight);
    drawClipped(canvas, Rects.OutputLabel, layoutTexts()->GetText("CUSTOMBAR_OUTPUT_FILE", "Output file:"));
}

void TCustomBarList::DrawOutputName(QPainter* canvas)
{
    if (!canvas) {
        GiveFirstName();
        PlaceNameBox();
        SetNameText(ApplyExtensionRule(NameText(), Suffix, PreviousSuffix, false));
        if (!NameEditShown()) {
            const int top = Kind == rkDvd ? (height() - 6) / 4 * 2 + 3 : bottom(Rects.OutputLabel) + 5;
            Rects.OutputName = rectLTRB(m_NameBox.left() + 1, top, right(m_NameBox), top + TextHeight);
            m_NameBox.moveTop(top);
            if (NameEdit)
                NameEdit->move(m_NameBox.topLeft());
        }
        if (!Selected && NameEdit)
            NameEdit->hide();
        Rects.NameEditArea = rectLTRB(
            Rects.OutputLabel.left() - 5, Rects.OutputLabel.top(), right(m_NameBox) + 5, bottom(m_NameBox) + 5);
        return;
    }
    if (HasName() && !NameEditShown())
        drawClipped(canvas, Rects.OutputName, NameText());
}

void TCustomBarList::DrawProfileFrames(QPainter* canvas)
{
    if (IsDownloadOnly()) {
        drawPicture(canvas, sized(Rects.SettingsFrame.left(), Rects.SettingsFrame.top(), Skin->DownloadOnly),
            Skin->DownloadOnly);
        return;
    }
    drawPicture(canvas, Rects.Settings, Skin->Settings);
    if (!Hover)
        return;
    const bool pressed = MouseState == msPressed;
    drawPicture(canvas, Rects.ProfileFrame,
        Skin->ProfileFrame[pressed && (Part == rpProfileFrame || Part == rpProfileIcon) ? 0 : 2]);
    drawPicture(canvas, Rects.SettingsFrame,
        Skin->SettingsFrame[pressed && (Part == rpSettingsFrame || Part == rpSettings) ? 0 : 2]);
}

void TCustomBarList::DrawProfileIcon(QPainter* canvas)
{
    if (IsDownloadOnly())
        return;
    drawPicture(canvas, Rects.ProfileIcon,
        Part == rpProfileFrame && MouseState == msPressed ? ProfileIconPressed : ProfileIcon);
}

void TCustomBarList::DrawMoveButtons(QPainter* canvas)
{
    if (!Hover)
        return;
    drawPicture(canvas, Rects.MoveUp, Skin->MoveUp[Part == rpMoveUp && MouseState == msPressed ? 1 : 0]);
    drawPicture(canvas, Rects.MoveDown, Skin->MoveDown[Part == rpMoveDown && MouseState == msPressed ? 1 : 0]);
}

void TCustomBarList::DrawRemoveButton(QPainter* canvas)
{
    if (Hover)
        drawPicture(canvas, Rects.Remove, Skin->Remove[Part == rpRemove && MouseState == msPressed ? 1 : 0]);
}

void TCustomBarList::DrawBottomButtons(QPainter* canvas)
{
    const int nameLeft = Rects.NameLine.left();
    const QImage& info = Skin->InfoButton[0];
    Rects.Info = sized(nameLeft > 0 ? nameLeft : 125, height() - Skin->TagsButton[0].height() - 5, info);
    Rects.Edit = sized(Rects.Info.left() + 150, Rects.Info.top(), Skin->EditButton[0]);
    Rects.Tags = sized(Rects.Edit.left() + 150, Rects.Edit.top(), Skin->TagsButton[0]);
    // Without its edit window the edit button is gone: nothing drawn, nothing to hover or press.
    if (!EditOffered())
        Rects.Edit = QRect();
    // The buttons that do nothing for a kind do not light up.
    const bool infoActs = Kind != rkMergeGroup && Kind != rkImageFolder && Kind != rkOnlineVideo;
    const bool editActs = Kind != rkMergeGroup && Kind != rkOnlineVideo;
    const struct {
        const QRect& rect;
        const std::array<QImage, 3>& pictures;
        int part;
        bool acts;
    } buttons[] = { { Rects.Info, Skin->InfoButton, rpInfoButton, infoActs },
        { Rects.Edit, Skin->EditButton, rpEditButton, editActs },
        { Rects.Tags, Skin->TagsButton, rpTagsButton, true } };
    for (const auto& button : buttons) {
        if (button.rect.isEmpty())
            continue;
        drawPicture(canvas, button.rect, button.pictures[0]);
        if (Hover && button.acts)
            drawPicture(canvas, button.rect, button.pictures[Part == button.part && MouseState == msPressed ? 2 : 1]);
    }
}

void TCustomBarList::DrawPhotoSummary(QPainter* canvas)
{
    uint32_t count = 0;
    uint32_t total = 0;
    if (const auto* images = dynamic_cast<const TImageData*>(Item.get())) {
        count = uint32_t(images->ImageList.size());
        for (const TImageFile* file : images->ImageList)
            total += uint32_t(file->Size);
    }
    const int left = Rects.NameLine.left();
    const int firstTop = bottom(Rects.NameLine) + 15;
    Rects.PhotoCount = rectLTRB(left, firstTop, left + 200, firstTop + 12);
    const int secondTop = bottom(Rects.PhotoCount) + 15;
    Rects.PhotoSize = rectLTRB(left, secondTop, left + 200, secondTop + 12);
    drawClipped(canvas, Rects.PhotoCount, QString::number(count) + QStringLiteral(" photos"));
    drawClipped(canvas, Rects.PhotoSize,
        total > 1048576 ? QString::asprintf("%.2f mb", total / 1048576.0)
                        : QString::asprintf("%.2f kb", total / 1024.0));
}

void TCustomBarList::DrawDiscTagButton(QPainter* canvas)
{
    Rects.DiscTag = sized(Rects.Target.left(), height() - Skin->DiscTag[0].height() - 7, Skin->DiscTag[0]);
    drawPicture(canvas, Rects.DiscTag, Skin->DiscTag[MouseState == msPressed && Part == rpDiscTag ? 0 : 1]);
}

void TCustomBarList::DrawMainTitle(QPainter* canvas)
{
    Rects.MainTitle = rectLTRB(right(Rects.Thumbnail) + 20, 6, Rects.OutputName.left() - 10, 19);
    if (!DiscInfo)
        return;
    drawClipped(canvas, Rects.MainTitle,
        layoutTexts()->GetText("CUSTOMBAR_DETECTED_MAIN_TITLE", "Detected main title:") + QLatin1Char(' ')
            + layoutTexts()->GetText("CUSTOMBAR_TITLE", "Title") + QString::number(DiscInfo->m_MainTitle + 1));
}

void TCustomBarList::DrawReadyTitles(QPainter* canvas)
{
    const int top = (height() - 6) / 3 + Rects.MainTitle.top();
    Rects.ReadyTitles = rectLTRB(right(Rects.Thumbnail) + 20, top, Rects.OutputName.left() - 10, top + TextHeight);
    if (!DiscInfo)
        return;
    if (!canvas) {
        const QFontMetrics metrics(font());
        QString text = layoutTexts()->GetText("CUSTOMBAR_READY_TO_RIP_TITLES", "Ready to rip titles:");
        const QString more = QStringLiteral("... ");
        const int e = metrics.horizontalAdvance(more);
        bool appended = false;
        for (uint32_t i = 0; i < DiscInfo->m_TitleCount; ++i) {
            if (!DiscInfo->m_Titles[i].m_Checked)
                continue;
            const QString s = QString::number(i + 1);
            if (metrics.horizontalAdvance(s) + metrics.horizontalAdvance(text) >= Rects.ReadyTitles.width() - e) {
                text += more;
                break;
            }
            text += s + QLatin1Char(',');
            appended = true;
        }
        if (!text.contains(more) && appended)
            text.chop(1);
        ReadyTitlesText = text;
    }
    drawClipped(canvas, Rects.ReadyTitles, ReadyTitlesText);
}

void TCustomBarList::DrawMergeOption(QPainter* canvas)
{
    if (!canvas) {
        int checked = 0;
        for (uint32_t i = 0; DiscInfo && i < DiscInfo->m_TitleCount; ++i)
            checked += DiscInfo->m_Titles[i].m_Checked ? 1 : 0;
        MergeTitlesEnabled = checked >= 2;
        if (!MergeTitlesEnabled)
            MergeTitles = false;
        static const char* const wholeOutputs[] = { "FULL TITLE COPY", "MP3", "AAC", "AC3" };
        const QString title = EnglishProfileTitle().toUpper();
        for (const char* whole : wholeOutputs)
            if (title == QLatin1String(whole))
                MergeTitlesEnabled = false;
        StoreDvdOption();
    }
    Rects.MergeBox
        = sized(right(Rects.Thumbnail) + 18, (height() - 6) / 3 * 2 + Rects.MainTitle.top(), Skin->CheckBoxChecked);
    drawPicture(canvas, Rects.MergeBox,
        !MergeTitlesEnabled ? Skin->CheckBoxDisabled : (MergeTitles ? Skin->CheckBoxChecked : Skin->CheckBoxUnchecked));
    drawClipped(canvas,
        rectLTRB(right(Rects.MergeBox) + 5, Rects.MergeBox.top(), right(Rects.MergeBox) + 105, bottom(Rects.MergeBox)),
        layoutTexts()->GetText("CUSTOMBAR_MERGE_TITLES", "Merge titles"));
}

void TCustomBarList::DrawTitleCheck(QPainter* canvas)
{
    const QImage& box = Skin->CheckBoxChecked;
    Rects.TitleCheck = sized(8, (height() - box.height()) / 2 + 1, box);
    drawPicture(canvas, Rects.TitleCheck, Checked ? Skin->CheckBoxChecked : Skin->CheckBoxUnchecked);
}

void TCustomBarList::DrawTitleLabel(QPainter* canvas)
{
    const int number = MediaInfo ? MediaInfo->m_TitleNo : 0;
    QString text = layoutTexts()->GetText("CUSTOMBAR_TITLE", "Title") + QString::number(number);
    if (QString::number(number).size() == 1)
        text += QStringLiteral("  ");
    const int left = right(Rects.TitleCheck) + 8;
    const int top = (height() - TextHeight) / 2;
    Rects.TitleLabel
        = rectLTRB(left, top, left + QFontMetrics(font()).horizontalAdvance(text), bottom(Rects.TitleCheck));
    drawClipped(canvas, Rects.TitleLabel, text);
}

void TCustomBarList::DrawTitleTimes(QPainter* canvas)
{
    uint32_t start = 0;
    uint32_t end = 0;
    if (const auto* title = dynamic_cast<const TTitleData*>(Item.get()); title && title->VideoEditInfo.Trim.Enable) {
        start = uint32_t(std::max(0, title->VideoEditInfo.Trim.Start));
        end = uint32_t(std::max(0, title->VideoEditInfo.Trim.End));
    }
    if (end < 1 && MediaInfo)
        end = MediaInfo->m_Duration;
    const QString text = clockText("%d:%02d:%02d", start) + QStringLiteral(" - ") + clockText("%d:%02d:%02d", end);
    const int left = right(Rects.TitleLabel) + 15;
    Rects.TitleTimes = rectLTRB(
        left, Rects.TitleLabel.top(), left + QFontMetrics(font()).horizontalAdvance(text), bottom(Rects.TitleLabel));
    drawClipped(canvas, Rects.TitleTimes, text);
}

void TCustomBarList::DrawTitleAspect(QPainter* canvas)
{
    if (!MediaInfo)
        return;
    const int left = right(Rects.TitleTimes) + 10;
    Rects.TitleAspect = rectLTRB(left, Rects.TitleLabel.top(), left + 30, bottom(Rects.TitleLabel));
    if (MediaInfo->m_VideoCount > 0)
        drawClipped(canvas, Rects.TitleAspect, MediaInfo->m_Video[0].m_AspectRatio);
}

void TCustomBarList::DrawTitleLists(QPainter* canvas)
{
    // Each list is as wide as its longest entry needs (at least 115); where the row is too narrow for both,
    // they share the room in proportion and the texts narrow (see drawListText).
    int audioWidth = std::max(TitleListWidth, neededListWidth(Choices[lsAudio], font()));
    int subtitleWidth = std::max(TitleListWidth, neededListWidth(Choices[lsSubtitle], font()));
    const int fixed = width() - Skin->TitleEdit[0][0].width() - right(Rects.TitleAspect) - 2 * Skin->AudioIcon.width()
        - TitleListGaps;
    const int room = fixed - 3 * MinTitleSlack;
    if (audioWidth + subtitleWidth > room && room > 0) {
        audioWidth = int(int64_t(room) * audioWidth / (audioWidth + subtitleWidth));
        subtitleWidth = room - audioWidth;
    }
    const int slack = (fixed - audioWidth - subtitleWidth) / 3;
    const int h = height();
    auto place = [&](int iconLeft, const QImage& icon, QRect& iconRect, int slot, int width, QRect& textRect) {
        const int boxHeight = ListBox(slot, 0, 0, width).height();
        iconRect = sized(iconLeft, (h - boxHeight) / 2 + 5, icon);
        drawPicture(canvas, iconRect, icon);
        const QRect box = ListBox(slot, right(iconRect) + 5, (h - boxHeight) / 2, width);
        if (!canvas)
            PlaceList(slot, box);
        textRect = listTextRect(box);
        drawListText(canvas, textRect, Choices[size_t(slot)].currentText());
    };
    place(right(Rects.TitleAspect) + slack, Skin->AudioIcon, Rects.AudioIcon, lsAudio, audioWidth, Rects.AudioText);
    place(right(Rects.AudioText) + slack + 22, Skin->SubtitleIcon, Rects.SubtitleIcon, lsSubtitle, subtitleWidth,
        Rects.SubtitleText);
    DrawListFrame(canvas, lsAudio, Rects.AudioText);
    DrawListFrame(canvas, lsSubtitle, Rects.SubtitleText);
}

void TCustomBarList::DrawTitleEditButton(QPainter* canvas)
{
    if (!VideoEditAvailable) {
        Rects.TitleEdit = QRect();
        return;
    }
    const auto& set = Skin->TitleEdit[TitleEdited ? 1 : 0];
    Rects.TitleEdit = sized(width() - set[0].width() - 5, (height() - set[0].height()) / 2, set[0]);
    int state = 0;
    if (Part == rpTitleEdit)
        state = MouseState == msPressed ? 1 : 2;
    drawPicture(canvas, Rects.TitleEdit, set[state]);
}

void TCustomBarList::DrawOnlineTitle(QPainter* canvas)
{
    Rects.NameLine = rectLTRB(right(Rects.Thumbnail) + 15, 5, right(Rects.Thumbnail) + 200, 18);
    if (const auto* online = dynamic_cast<const TYoutubeData*>(Item.get()); online && online->OnlineVideo)
        drawClipped(canvas, Rects.NameLine, online->OnlineVideo->Title);
}

void TCustomBarList::DrawOnlineDuration(QPainter* canvas)
{
    const QRect& line = Rects.NameLine;
    Rects.OnlineDuration = rectLTRB(line.left(), bottom(line) + 7, right(line), bottom(line) + 20);
    if (const auto* online = dynamic_cast<const TYoutubeData*>(Item.get()); online && online->OnlineVideo)
        drawClipped(canvas, Rects.OnlineDuration, clockText("%02d:%02d:%02d", online->OnlineVideo->Duration));
}

void TCustomBarList::DrawFormatText(QPainter* canvas)
{
    const QRect box = ListBox(lsFormat, Rects.NameLine.left() - 4, bottom(Rects.NameLine) + 23, ListWidth);
    if (!canvas)
        PlaceList(lsFormat, box);
    Rects.FormatText = listTextRect(box);
    drawListText(canvas, Rects.FormatText, Choices[lsFormat].currentText());
    DrawListFrame(canvas, lsFormat, Rects.FormatText);
}

void TCustomBarList::DrawOnlineSize(QPainter* canvas)
{
    const auto* online = dynamic_cast<const TYoutubeData*>(Item.get());
    Rects.OnlineSize = rectLTRB(
        Rects.NameLine.left(), bottom(Rects.FormatText), right(Rects.NameLine), bottom(Rects.FormatText) + TextHeight);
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
    drawClipped(canvas, Rects.OnlineSize, QString::asprintf("%0.2f MB", total / 1048576));
}
