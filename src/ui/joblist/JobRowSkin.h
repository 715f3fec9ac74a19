#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <map>
#include <tuple>

// The skin pictures of the job rows, lent to every row: rows only point at them. A picture that does not
// load stays null, draws nothing and measures 0 x 0.
struct TJobRowSkin {
    // Background pieces: [variant][piece], pieces left, middle, right.
    enum CellVariant { cvSelected, cvNormal, cvHover, cvChecked, CellVariantCount };
    using CellSet = std::array<std::array<QImage, 3>, CellVariantCount>;
    enum ButtonState { bsNormal, bsHover, bsPressed };

    CellSet PlainCells; // 86 high; the checked variant is the one of a ticked DVD title
    CellSet VideoCells; // 117 high; has no checked variant
    QImage Collapsed; // "CELL_PICK"
    QImage Expanded; // "CELL_EXPAND"
    std::array<QImage, 3> ProfileFrame; // pressed, normal, hover
    std::array<QImage, 3> SettingsFrame; // pressed, normal, hover
    QImage DownloadOnly;
    QImage Settings;
    std::array<QImage, 3> EditButton; // normal, hover, pressed (language pictures)
    std::array<QImage, 3> TagsButton;
    std::array<QImage, 3> InfoButton;
    std::array<QImage, 2> MoveUp; // normal, pressed
    std::array<QImage, 2> MoveDown;
    std::array<QImage, 2> Remove;
    std::array<QImage, 2> DiscTag; // "set_tag_down", "set_tag_on" (language pictures)
    QImage AudioIcon;
    QImage VideoIcon;
    QImage SubtitleIcon;
    QImage CheckBoxChecked;
    QImage CheckBoxUnchecked;
    QImage CheckBoxDisabled;
    // Edit button of a DVD title: [active][normal, pressed, hover] (language pictures).
    std::array<std::array<QImage, 3>, 2> TitleEdit;
    std::array<QImage, 3> ListFrame; // left, middle, right
    QImage ListArrow;
    QImage PlayLogo; // the default thumbnail

    // The skin of a language, loaded at the first call for it and then shared by every list of the process
    // (and their rows) for as long as the process runs: a list made later, or shown in a language used before,
    // converts no picture and composes no strip again. For the GUI thread only, like the strips it keeps.
    static const TJobRowSkin& Shared(const QString& languageCode);

    // Loads every picture; the language pictures of `languageCode` ("zh_hans"), falling back to English.
    void Load(const QString& languageCode);

    // The height of a row of `kind` (RowKind): the video cells' for the rows of a video, a photo folder, an
    // online video and a merge group, the plain cells' for the others, a third of that for a DVD title.
    int RowHeight(int kind) const;
    // The left, middle and right piece of a variant across a row of `size`, the middle stretched between
    // the others and each cut to the row's height; composed at the first use of a size and then kept.
    const QImage& CellStrip(bool plain, int variant, QSize size) const;
    // Draws a picture (a thumbnail) stretched into the rectangle from a smoothly scaled copy, made once per
    // picture and size and shared by the rows.
    void DrawScaled(QPainter& canvas, const QRect& rect, const QImage& picture) const;

private:
    using StripKey = std::tuple<bool, int, int, int>;
    mutable std::map<StripKey, QImage> m_Strips;
    using ScaledKey = std::tuple<qint64, int, int>;
    mutable std::map<ScaledKey, QImage> m_Scaled;
};
