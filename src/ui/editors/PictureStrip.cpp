/*
 * Keeps a window of up to five consecutive pictures of the list, draws it as a piece of film and
 * shows one picture large. A redraw fills the window, places its cells, paints miniatures and
 * arrows on a copy of the blank film and hands the result to the control. Files are read into a
 * map by path, and the window holds copies of the map's entries. A press is tested against the
 * rectangles the last redraw left; an arrow then changes the window and redraws it.
 */
#include "ui/editors/PictureStrip.h"

#include "items/BoundedPicture.h"
#include "items/ImageData.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureControls.h"

#include <QPainter>

#include <algorithm>
#include <optional>

using namespace StripGeometry;

namespace {

const QColor CellGrey(0x80, 0x80, 0x80);

// A rectangle filled with the brush and outlined with the default black pen, edges as given.
void rectangle(QPainter& painter, const TEdgeRect& rect, const QColor& fill)
{
    if (rect.IsEmpty())
        return;
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    // With a one-pixel pen drawRect covers one pixel more than the given width and height, so both
    // are cut by one: edges 0 and 10 paint pixels 0 to 9.
    painter.drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

QRect toRect(const TEdgeRect& rect)
{
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// The picture of the file size drawn fitted into a black canvas of the given size.
QImage previewPicture(const QImage& picture, QSize fileSize, QSize canvasSize)
{
    QImage canvas(canvasSize, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    if (!picture.isNull()) {
        // Placed by the file's size, so a picture decoded smaller still fills the place its file
        // would take.
        const TEdgeRect fitted
            = FitRect({ 0, 0, canvasSize.width(), canvasSize.height() }, fileSize, canvasSize.height());
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(toRect(fitted), picture);
    }
    return canvas;
}

} // namespace

// Each panel must exist before the picture box that takes it as parent, which the order of the
// members in the header ensures. The sizes set here are the ones pictures are decoded for and the
// film is drawn to. The press handler captures this, so the object must stay at its address while
// the control can be pressed.
PictureStrip::PictureStrip(QWidget* form, TVideoConverter::TImageData& item)
    : Item(item)
    , PanelPlayArea(
          PictureControls::Named(FormSkin::NewColourPanel(form, { 14, 28, 485, 280 }, Qt::black), "PanelPlayArea"))
    , ImageShot(PictureControls::Named(new TPictureBox(PanelPlayArea), "ImageShot"))
    , Panel1(PictureControls::Named(FormSkin::NewColourPanel(form, { 14, 308, 485, 91 }, Qt::black), "Panel1"))
    , MiniatureImage(PictureControls::Named(new TPictureBox(Panel1), "MiniatureImage"))
    , PrevArrowPicture(FormSkin::Picture("PICTURE_WINDOW_FORWARD"))
    , NextArrowPicture(FormSkin::Picture("PICTURE_WINDOW_NEXT"))
{
    ImageShot->setGeometry(0, 2, 485, 278);
    MiniatureImage->setGeometry(0, -2, 485, 91);
    MiniatureImage->setCursor(Qt::PointingHandCursor);
    MiniatureImage->OnMouseDown = [this](int x, int y) { MiniatureImageMouseDown(x, y); };
}

const PictureMiniature* PictureStrip::Loaded(const QString& path) const
{
    const auto found = Miniatures.find(path);
    return found == Miniatures.end() ? nullptr : &found->second;
}

// An undecodable file gets an entry too, which is what prevents a second read. The pointer leads
// into the map and stays valid while other paths are added, until this path is erased or the map
// is cleared.
const PictureMiniature* PictureStrip::LoadMiniature(const QString& path)
{
    auto found = Miniatures.find(path);
    if (found == Miniatures.end()) {
        TBoundedPicture loaded = LoadBoundedPicture(path, ImageShot->size());
        PictureMiniature entry;
        entry.Picture = loaded.Picture;
        entry.FileSize = loaded.FileSize;
        entry.Path = path;
        found = Miniatures.emplace(path, std::move(entry)).first;
    }
    return &found->second;
}

void PictureStrip::BuildStrip()
{
    DrawStrip(false);
}

void PictureStrip::RedrawStrip()
{
    DrawStrip(true);
}

void PictureStrip::DrawStrip(bool withMiniatures)
{
    LoadMiniatures();
    LayoutMiniatures();
    // A copy: QImage detaches when painted on, so miniatures and arrows never reach Film itself.
    QImage strip = FilmStrip();
    if (withMiniatures)
        DrawMiniatures(strip);
    DrawArrows(strip);
    CopyStripToScreen(strip);
}

void PictureStrip::CopyStripToScreen(const QImage& strip)
{
    MiniatureImage->SetPicture(strip);
}

// Fills the window up to five entries or the list's length and keeps what it holds, going on after
// its last picture, then back before its first. With the window on 4 to 8 of eight pictures,
// removing 8 leaves 4 to 7; nothing follows 7, so 3 is put in front, provided the map already
// holds it.
void PictureStrip::LoadMiniatures()
{
    const auto& list = Item.ImageList;
    const size_t n = list.size();
    if (Strip.size() == n || Strip.size() >= size_t(CellCount))
        return;
    const size_t target = std::min(size_t(CellCount), n);
    if (Strip.size() >= target)
        return;
    if (Strip.empty()) {
        for (size_t i = 0; i < n && Strip.size() < size_t(CellCount); ++i)
            Strip.push_back(*LoadMiniature(list[i]->Path));
        return;
    }
    const auto indexOf = [&list](const QString& path) {
        return std::find_if(list.begin(), list.end(), [&path](const auto* file) { return file->Path == path; });
    };
    while (Strip.size() < target) {
        const auto last = indexOf(Strip.back().Path);
        if (last == list.end() || last + 1 == list.end())
            break;
        Strip.push_back(*LoadMiniature((*(last + 1))->Path));
    }
    while (Strip.size() < target) {
        const auto first = indexOf(Strip.front().Path);
        if (first == list.end() || first == list.begin())
            break;
        const auto held = Miniatures.find((*(first - 1))->Path);
        if (held == Miniatures.end())
            break;
        Strip.insert(Strip.begin(), held->second);
    }
}

void PictureStrip::LayoutMiniatures()
{
    for (size_t k = 0; k < Strip.size(); ++k)
        Strip[k].Cell = MiniatureCell(int(k), MiniatureImage->width(), MiniatureImage->height());
}

const QImage& PictureStrip::FilmStrip()
{
    if (Film.size() != MiniatureImage->size()) {
        Film = QImage(MiniatureImage->size(), QImage::Format_RGB32);
        Film.fill(Qt::black);
        DrawFilmStrip(Film);
    }
    return Film;
}

// At a width of 485 the gap is (485 - 400) / 39 = 2, so a hole starts every 12 pixels and forty of
// them end at 478. The forty-first starts at 480 and is cut by the image's edge. The width must be
// at least 400, since the difference is converted to unsigned.
void PictureStrip::DrawFilmStrip(QImage& strip)
{
    const int w = strip.width();
    const int h = strip.height();
    const unsigned gap = unsigned(w - HoleSize * 40) / 39u;
    QPainter painter(&strip);
    for (int i = 0; i <= 40; ++i) {
        const int x = i * int(gap + HoleSize);
        rectangle(painter, { x, 2, x + HoleSize, HoleSize }, Qt::white);
        rectangle(painter, { x, h - HoleSize, x + HoleSize, h - 2 }, Qt::white);
    }
    for (int k = 0; k < CellCount; ++k)
        rectangle(painter, GreyCell(k, w, h), CellGrey);
}

void PictureStrip::DrawMiniatures(QImage& strip)
{
    QPainter painter(&strip);
    for (PictureMiniature& entry : Strip) {
        if (entry.Picture.isNull())
            continue;
        rectangle(painter, entry.Cell, Qt::black);
        const TEdgeRect fitted = FitRect(entry.Cell, entry.FileSize, entry.Cell.Height());
        // Kept in the window's entry, not in the map's, so it lasts while the picture stays in the
        // window. It still fits after the entry moves to another cell, because all cells have the
        // same size.
        if (entry.Scaled.isNull())
            entry.Scaled = entry.Picture.scaled(
                QSize(fitted.Width(), fitted.Height()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(toRect(fitted), entry.Scaled);
        // An empty preview takes the window's first entry once a readable miniature is drawn; if
        // that first entry is itself unreadable, ShowMiniature clears the preview instead.
        if (ImageShot->Picture().isNull())
            ShowMiniature(&Strip.front());
    }
}

void PictureStrip::DrawArrows(QImage& strip)
{
    // Emptied first, so that an arrow not drawn this time cannot be hit: an empty rectangle
    // contains no point.
    PrevArrowRect = {};
    NextArrowRect = {};
    if (Strip.empty())
        return;
    const auto& list = Item.ImageList;
    QPainter painter(&strip);
    const int top = (strip.height() - PrevArrowPicture.height()) / 2;
    if (list.empty() || Strip.front().Path != list.front()->Path) {
        PrevArrowRect = { 0, top, PrevArrowPicture.width(), top + PrevArrowPicture.height() };
        painter.drawImage(0, top, PrevArrowPicture);
    }
    if (list.empty() || Strip.back().Path != list.back()->Path) {
        const int left = strip.width() - NextArrowPicture.width();
        NextArrowRect = { left, top, strip.width(), top + NextArrowPicture.height() };
        painter.drawImage(left, top, NextArrowPicture);
    }
}

void PictureStrip::MiniatureImageMouseDown(int x, int y)
{
    const auto& list = Item.ImageList;
    // The path is taken by value: callers pass the path of an entry in Strip, and remove_if moves
    // entries over one another while it compares.
    const auto removeAll = [this](const QString path) {
        Strip.erase(std::remove_if(Strip.begin(), Strip.end(),
                        [&path](const PictureMiniature& entry) { return entry.Path == path; }),
            Strip.end());
    };
    const auto indexOf = [&list](const QString& path) {
        return std::find_if(list.begin(), list.end(), [&path](const auto* file) { return file->Path == path; });
    };
    // Arrows are tested before miniatures because they lie over the outer cells. With the window
    // on 2 to 6, the left arrow drops 6 and puts 1 in front.
    if (PrevArrowRect.Contains(x, y)) {
        removeAll(Strip.back().Path);
        if (!Strip.empty()) {
            const auto first = indexOf(Strip.front().Path);
            if (first != list.end() && first != list.begin()) {
                const auto held = Miniatures.find((*(first - 1))->Path);
                if (held != Miniatures.end())
                    Strip.insert(Strip.begin(), held->second);
            }
        }
        RedrawStrip();
    } else if (NextArrowRect.Contains(x, y)) {
        // Copied before the removal, which shifts the entries and, in a window of one, takes this
        // very picture.
        const QString lastPath = Strip.back().Path;
        removeAll(Strip.front().Path);
        const auto last = indexOf(lastPath);
        if (last != list.end() && last + 1 != list.end())
            Strip.push_back(*LoadMiniature((*(last + 1))->Path));
        RedrawStrip();
    } else {
        const auto hit = std::find_if(
            Strip.begin(), Strip.end(), [x, y](const PictureMiniature& entry) { return entry.Cell.Contains(x, y); });
        if (hit != Strip.end())
            ShowMiniature(&*hit);
    }
}

// Clearing leaves ShownPicture at its earlier path; RemoveMiniature compares with that path to
// decide whether the preview must move on.
void PictureStrip::ShowMiniature(const PictureMiniature* entry)
{
    if (entry == nullptr || entry->Picture.isNull()) {
        ImageShot->ClearPicture();
        return;
    }
    ShownPicture = entry->Path;
    ImageShot->SetPicture(previewPicture(entry->Picture, entry->FileSize, ImageShot->size()));
}

void PictureStrip::ShowFirstMiniature()
{
    ShowMiniature(Strip.empty() ? nullptr : &Strip.front());
}

void PictureStrip::Restart()
{
    Strip.clear();
    RedrawStrip();
}

void PictureStrip::ClearPreview()
{
    ImageShot->ClearPicture();
}

void PictureStrip::Release()
{
    Strip.clear();
    Miniatures.clear();
}

// Adds nothing to the map and leaves ShownPicture alone. An unreadable file gives a black canvas
// here, where ShowMiniature would clear the control.
void PictureStrip::ShowPictureFile(size_t position)
{
    if (position >= Item.ImageList.size())
        return;
    const TBoundedPicture loaded = LoadBoundedPicture(Item.ImageList[position]->Path, ImageShot->size());
    ImageShot->SetPicture(previewPicture(loaded.Picture, loaded.FileSize, ImageShot->size()));
}

// The replacement is chosen and copied before the erasure, which shifts the entries. The following
// picture is preferred, then the one before: with A, B, C in the window and B shown, removing B
// shows C; with C shown, removing C shows B. With neither, the preview is cleared. The window is
// not refilled or redrawn here; that waits for the next BuildStrip or RedrawStrip.
void PictureStrip::RemoveMiniature(const QString& path)
{
    const auto removed = std::find_if(
        Strip.begin(), Strip.end(), [&path](const PictureMiniature& entry) { return entry.Path == path; });
    std::optional<PictureMiniature> next;
    bool clear = false;
    if (removed != Strip.end() && path == ShownPicture) {
        const auto after
            = std::find_if(removed, Strip.end(), [&path](const PictureMiniature& entry) { return entry.Path != path; });
        const auto before = std::find_if(std::make_reverse_iterator(removed), Strip.rend(),
            [&path](const PictureMiniature& entry) { return entry.Path != path; });
        if (after != Strip.end())
            next = *after;
        else if (before != Strip.rend())
            next = *before;
        else
            clear = true;
    }
    Strip.erase(std::remove_if(
                    Strip.begin(), Strip.end(), [&path](const PictureMiniature& entry) { return entry.Path == path; }),
        Strip.end());
    Miniatures.erase(path);
    if (next)
        ShowMiniature(&*next);
    else if (clear)
        ImageShot->ClearPicture();
}
