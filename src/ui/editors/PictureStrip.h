#pragma once

#include "ui/editors/StripGeometry.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <map>
#include <vector>

class QWidget;
class TPictureBox;

namespace TVideoConverter {
class TImageData;
} // namespace TVideoConverter

// One loaded miniature. Picture is decoded no larger than the large preview; FileSize is the size the file
// itself has, from which every place is computed. A file that cannot be decoded has a null Picture and is
// not read again.
struct PictureMiniature {
    QImage Picture;
    QSize FileSize;
    QImage Scaled; // Picture stretched to the size the strip draws it, made at the first drawing
    TEdgeRect Cell;
    QString Path;
};

// The slideshow editor's miniature strip and large preview (left): up to five miniatures of consecutive
// pictures of the item's list drawn as a piece of film, arrows at its ends that move it one picture, and the
// picture pressed or played shown large. Each picture file is read once while the editor is open. It owns
// the preview and strip controls and every miniature; it reads the item's picture list and never changes
// it. UI thread.
class PictureStrip {
public:
    PictureStrip(QWidget* form, TVideoConverter::TImageData& item);

    // Both fill the strip from the list and draw it off-screen; only RedrawStrip draws the miniatures.
    void BuildStrip();
    void RedrawStrip();
    // An arrow moves the strip; a press on a miniature shows it large; between cells nothing happens.
    void MiniatureImageMouseDown(int x, int y);
    // Shows the miniature large, or clears the large preview for none or an unreadable one.
    void ShowMiniature(const PictureMiniature* entry);
    // The strip's first miniature large, after the strip's first drawing.
    void ShowFirstMiniature();
    // The picture at the position of the item's list large, read afresh; the shown miniature stays.
    void ShowPictureFile(size_t position);
    // A picture left the item: its miniature goes, and the large preview moves on when it showed it.
    void RemoveMiniature(const QString& path);
    // The list was reordered: the strip starts again at its first picture.
    void Restart();
    void ClearPreview();
    // The editor closes: every miniature is freed.
    void Release();

    const std::vector<PictureMiniature>& Entries() const { return Strip; }
    // The loaded miniature of the path; null when it was never loaded or was removed.
    const PictureMiniature* Loaded(const QString& path) const;
    const QString& ShownPath() const { return ShownPicture; }
    const TEdgeRect& PrevArrow() const { return PrevArrowRect; }
    const TEdgeRect& NextArrow() const { return NextArrowRect; }

private:
    // The strip drawn afresh off-screen on the film, its miniatures only when asked, then shown in one piece:
    // the control shows only what it holds at its next paint, so a copy after each miniature would be drawn
    // for nothing.
    void DrawStrip(bool withMiniatures);
    // The film's holes and grey cells on black, drawn once for the control's size: they never change.
    const QImage& FilmStrip();
    void LoadMiniatures();
    void LayoutMiniatures();
    void DrawFilmStrip(QImage& strip);
    void DrawMiniatures(QImage& strip);
    void DrawArrows(QImage& strip);
    void CopyStripToScreen(const QImage& strip);
    const PictureMiniature* LoadMiniature(const QString& path);

    TVideoConverter::TImageData& Item;
    QWidget* PanelPlayArea;
    TPictureBox* ImageShot;
    QWidget* Panel1;
    TPictureBox* MiniatureImage;
    QImage PrevArrowPicture;
    QImage NextArrowPicture;
    QImage Film;

    std::vector<PictureMiniature> Strip;
    std::map<QString, PictureMiniature> Miniatures;
    QString ShownPicture;
    TEdgeRect PrevArrowRect;
    TEdgeRect NextArrowRect;
};
