/*
 * Loads the pictures that job rows are painted with and keeps two kinds of ready-made copies for
 * repeated painting. Shared hands out one filled skin per language, and callers then use it
 * through const methods that still write to its two mutable caches. CellStrip composes a
 * background from three pieces, while DrawScaled resizes a single picture. Either cache is emptied
 * as a whole once it reaches its limit, so the next paints build their copies afresh.
 */
#include "ui/joblist/JobRowSkin.h"

#include "controls/SkinImages.h"
#include "ui/joblist/CustomBarList.h"

#include <QPainter>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Pictures are kept in the painter's own format, so that drawing them never converts them again.
QImage picture(const QString& name)
{
    return LoadPngFromResource(name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A null prefix leaves all three pieces of that variant null. VideoCells uses this for its checked
// variant, whose strip then comes out fully transparent.
void loadCells(TJobRowSkin::CellSet& cells, const char* const (&prefixes)[TJobRowSkin::CellVariantCount])
{
    static const char* const pieces[3] = { "_L", "_M", "_R" };
    for (int variant = 0; variant < TJobRowSkin::CellVariantCount; ++variant)
        for (int piece = 0; piece < 3; ++piece)
            cells[variant][piece] = prefixes[variant]
                ? picture(QLatin1String(prefixes[variant]) + QLatin1String(pieces[piece]))
                : QImage();
}

// N is deduced from both the picture array and the braced names, so a list with one name too few
// or too many does not compile.
template <std::size_t N> void loadNamed(std::array<QImage, N>& pictures, const char* const (&names)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        pictures[i] = picture(QLatin1String(names[i]));
}

void loadLanguage(QImage& target, const char* name, const QString& languageCode)
{
    target = LoadLanguagePng(QLatin1String(name), languageCode, QStringLiteral("en"))
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

template <std::size_t N>
void loadLanguage(std::array<QImage, N>& pictures, const char* const (&names)[N], const QString& languageCode)
{
    for (std::size_t i = 0; i < N; ++i)
        loadLanguage(pictures[i], names[i], languageCode);
}

} // namespace

const TJobRowSkin& TJobRowSkin::Shared(const QString& languageCode)
{
    static std::map<QString, std::unique_ptr<TJobRowSkin>> loaded;
    // For a new language operator[] inserts an empty pointer, which the test below takes as "not
    // loaded yet". The skin lives on the heap behind that pointer, so the returned reference stays
    // good when other languages are added.
    std::unique_ptr<TJobRowSkin>& skin = loaded[languageCode];
    if (!skin) {
        skin = std::make_unique<TJobRowSkin>();
        skin->Load(languageCode);
    }
    return *skin;
}

void TJobRowSkin::Load(const QString& languageCode)
{
    // The names must follow the order of CellVariant: selected, normal, hover, checked.
    loadCells(PlainCells, { "CELL_SEL", "CELL_NOR", "CELL_ON", "CELL_ITEM_SEL" });
    loadCells(VideoCells, { "CELL_SEL_VIDEO", "CELL_NOR_VIDEO", "CELL_ON_VIDEO", nullptr });
    Collapsed = picture(QStringLiteral("CELL_PICK"));
    Expanded = picture(QStringLiteral("CELL_EXPAND"));
    // The two frame arrays begin with the pressed picture, so a ButtonState cannot index them:
    // bsNormal is 0, but entry 0 here is pressed.
    loadNamed(ProfileFrame, { "LEFTFRAME_DOWN", "LEFTFRAME_NOR", "LEFTFRAME_ON" });
    loadNamed(SettingsFrame, { "RIGHTFRAME_DOWN", "RIGHTFRAME_NOR", "RIGHTFRAME_ON" });
    DownloadOnly = picture(QStringLiteral("YOUTUBE_NOR"));
    Settings = picture(QStringLiteral("SETTINGS_NOR"));
    loadNamed(MoveUp, { "CELL_MOVEUP_NOR", "CELL_MOVEUP_DOWN" });
    loadNamed(MoveDown, { "CELL_MOVEDOWN_NOR", "CELL_MOVEDOWN_DOWN" });
    loadNamed(Remove, { "CELL_REMOVE_NOR", "CELL_REMOVE_DOWN" });
    AudioIcon = picture(QStringLiteral("AUDIO_ICON"));
    VideoIcon = picture(QStringLiteral("VIDEO_ICON"));
    SubtitleIcon = picture(QStringLiteral("SUBTITLE_ICON"));
    CheckBoxChecked = picture(QStringLiteral("CHECKBOX_CHECK"));
    CheckBoxUnchecked = picture(QStringLiteral("CHECKBOX_UNCHECK"));
    CheckBoxDisabled = picture(QStringLiteral("CHECKBOX_DIS"));
    loadNamed(ListFrame, { "VIDEO_INFO_L", "VIDEO_INFO_M", "VIDEO_INFO_R" });
    ListArrow = picture(QStringLiteral("ITEM_COMBOX_DOWN"));
    PlayLogo = picture(QStringLiteral("PLAY_LOGO"));
    // These three arrays do follow ButtonState: normal, hover, pressed.
    loadLanguage(EditButton, { "edit_button_nor", "edit_button_on", "edit_button_down" }, languageCode);
    loadLanguage(TagsButton, { "rename_button_nor", "rename_button_on", "rename_button_down" }, languageCode);
    loadLanguage(InfoButton, { "info_button_nor", "info_button_on", "info_button_down" }, languageCode);
    loadLanguage(DiscTag, { "set_tag_down", "set_tag_on" }, languageCode);
    // Here pressed comes before hover, so index 1 means pressed, whereas bsHover is 1.
    loadLanguage(TitleEdit[0],
        { "title_celll_edit_inactive_nor", "title_celll_edit_inactive_down", "title_celll_edit_inactive_on" },
        languageCode);
    loadLanguage(TitleEdit[1],
        { "title_celll_edit_active_nor", "title_celll_edit_active_down", "title_celll_edit_active_on" }, languageCode);
}

int TJobRowSkin::RowHeight(int kind) const
{
    const bool video = kind == rkVideo || kind == rkImageFolder || kind == rkMergeGroup || kind == rkOnlineVideo;
    // The left piece of the normal variant sets the height for the whole row, so a piece that did
    // not load gives 0. With plain cells 86 high, a DVD title gets 86 / 3 = 28.
    const int height = (video ? VideoCells : PlainCells)[cvNormal][0].height();
    return kind == rkDvdTitle ? height / 3 : height;
}

const QImage& TJobRowSkin::CellStrip(bool plain, int variant, QSize size) const
{
    const StripKey key { plain, variant, size.width(), size.height() };
    const auto known = m_Strips.find(key);
    if (known != m_Strips.end())
        return known->second;
    // Rows of a list share a handful of widths; a list resized many times starts afresh.
    constexpr size_t MaxStrips = 24;
    // Emptying the cache destroys strips handed out earlier, so a caller should draw with the
    // returned reference at once and not keep it across calls.
    if (m_Strips.size() >= MaxStrips)
        m_Strips.clear();
    QImage strip(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; those that no piece covers must be transparent.
    strip.fill(Qt::transparent);
    const std::array<QImage, 3>& pieces = (plain ? PlainCells : VideoCells)[size_t(variant)];
    const int leftWidth = pieces[0].width();
    // The right piece is set against the row's right edge. With side pieces 10 and 12 wide, a row
    // of 600 gets its middle from 10 to 588.
    const int rightLeft = size.width() - pieces[2].width();
    QPainter canvas(&strip);
    // Source and target have the same height, so a piece is stretched sideways only: a row 28 high
    // shows the top 28 lines of an 86-high piece. A row too narrow for a middle part skips it.
    auto place = [&](const QImage& piece, int left, int right) {
        const int height = std::min(piece.height(), size.height());
        if (!piece.isNull() && right > left && height > 0)
            canvas.drawImage(QRect(left, 0, right - left, height), piece, QRect(0, 0, piece.width(), height));
    };
    place(pieces[0], 0, leftWidth);
    place(pieces[1], leftWidth, rightLeft);
    place(pieces[2], rightLeft, size.width());
    // The painter must let go of the strip before the image is moved into the cache.
    canvas.end();
    return m_Strips.emplace(key, std::move(strip)).first->second;
}

void TJobRowSkin::DrawScaled(QPainter& canvas, const QRect& rect, const QImage& picture) const
{
    if (picture.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return;
    // A picture that already fits is drawn directly and takes no place in the cache.
    if (rect.size() == picture.size()) {
        canvas.drawImage(rect.topLeft(), picture);
        return;
    }
    // Smooth scaling costs more than all the rest of a row's painting. A picture that changes gets a new
    // cache key, so a kept copy never shows an old picture.
    const ScaledKey key { picture.cacheKey(), rect.width(), rect.height() };
    auto known = m_Scaled.find(key);
    if (known == m_Scaled.end()) {
        constexpr size_t MaxScaled = 128; // a few pages of rows
        if (m_Scaled.size() >= MaxScaled)
            m_Scaled.clear();
        known = m_Scaled
                    .emplace(key,
                        picture.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied))
                    .first;
    }
    canvas.drawImage(rect.topLeft(), known->second);
}
