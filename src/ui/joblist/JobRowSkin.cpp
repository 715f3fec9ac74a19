#include "ui/joblist/JobRowSkin.h"

#include "ui/joblist/SkinImages.h"

namespace {

void loadCells(TJobRowSkin::CellSet& cells, const char* const (&prefixes)[TJobRowSkin::CellVariantCount])
{
    static const char* const pieces[3] = { "_L", "_M", "_R" };
    for (int variant = 0; variant < TJobRowSkin::CellVariantCount; ++variant)
        for (int piece = 0; piece < 3; ++piece)
            cells[variant][piece] = prefixes[variant]
                ? LoadPngFromResource(QLatin1String(prefixes[variant]) + QLatin1String(pieces[piece]))
                : QImage();
}

template <std::size_t N> void loadNamed(std::array<QImage, N>& pictures, const char* const (&names)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        pictures[i] = LoadPngFromResource(QLatin1String(names[i]));
}

void loadLanguage(QImage& picture, const char* name, const QString& languageCode)
{
    const QImage loaded = LoadLanguagePng(QLatin1String(name), languageCode, QStringLiteral("en"));
    if (!loaded.isNull())
        picture = loaded;
}

template <std::size_t N>
void loadLanguage(std::array<QImage, N>& pictures, const char* const (&names)[N], const QString& languageCode)
{
    for (std::size_t i = 0; i < N; ++i)
        loadLanguage(pictures[i], names[i], languageCode);
}

} // namespace

void TJobRowSkin::Load(const QString& languageCode)
{
    loadCells(PlainCells, { "CELL_SEL", "CELL_NOR", "CELL_ON", "CELL_ITEM_SEL" });
    loadCells(VideoCells, { "CELL_SEL_VIDEO", "CELL_NOR_VIDEO", "CELL_ON_VIDEO", nullptr });
    Collapsed = LoadPngFromResource(QStringLiteral("CELL_PICK"));
    Expanded = LoadPngFromResource(QStringLiteral("CELL_EXPAND"));
    loadNamed(ProfileFrame, { "LEFTFRAME_DOWN", "LEFTFRAME_NOR", "LEFTFRAME_ON" });
    loadNamed(SettingsFrame, { "RIGHTFRAME_DOWN", "RIGHTFRAME_NOR", "RIGHTFRAME_ON" });
    DownloadOnly = LoadPngFromResource(QStringLiteral("YOUTUBE_NOR"));
    Settings = LoadPngFromResource(QStringLiteral("SETTINGS_NOR"));
    loadNamed(MoveUp, { "CELL_MOVEUP_NOR", "CELL_MOVEUP_DOWN" });
    loadNamed(MoveDown, { "CELL_MOVEDOWN_NOR", "CELL_MOVEDOWN_DOWN" });
    loadNamed(Remove, { "CELL_REMOVE_NOR", "CELL_REMOVE_DOWN" });
    AudioIcon = LoadPngFromResource(QStringLiteral("AUDIO_ICON"));
    VideoIcon = LoadPngFromResource(QStringLiteral("VIDEO_ICON"));
    SubtitleIcon = LoadPngFromResource(QStringLiteral("SUBTITLE_ICON"));
    CheckBoxChecked = LoadPngFromResource(QStringLiteral("CHECKBOX_CHECK"));
    CheckBoxUnchecked = LoadPngFromResource(QStringLiteral("CHECKBOX_UNCHECK"));
    CheckBoxDisabled = LoadPngFromResource(QStringLiteral("CHECKBOX_DIS"));
    loadNamed(ListFrame, { "VIDEO_INFO_L", "VIDEO_INFO_M", "VIDEO_INFO_R" });
    ListArrow = LoadPngFromResource(QStringLiteral("ITEM_COMBOX_DOWN"));
    PlayLogo = LoadPngFromResource(QStringLiteral("PLAY_LOGO"));
    LoadLanguagePictures(languageCode);
}

void TJobRowSkin::LoadLanguagePictures(const QString& languageCode)
{
    loadLanguage(EditButton, { "edit_button_nor", "edit_button_on", "edit_button_down" }, languageCode);
    loadLanguage(TagsButton, { "rename_button_nor", "rename_button_on", "rename_button_down" }, languageCode);
    loadLanguage(InfoButton, { "info_button_nor", "info_button_on", "info_button_down" }, languageCode);
    loadLanguage(DiscTag, { "set_tag_down", "set_tag_on" }, languageCode);
    loadLanguage(TitleEdit[0],
        { "title_celll_edit_inactive_nor", "title_celll_edit_inactive_down", "title_celll_edit_inactive_on" },
        languageCode);
    loadLanguage(TitleEdit[1],
        { "title_celll_edit_active_nor", "title_celll_edit_active_down", "title_celll_edit_active_on" }, languageCode);
}
