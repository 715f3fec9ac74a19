#include "ui/joblist/CustomBarList.h"

#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/ShownPicture.h"
#include "items/Thumbnails.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "profiles/Profile.h"
#include "ui/joblist/JobRowLists.h"
#include "ui/joblist/JobRowMenu.h"
#include "ui/joblist/JobRowName.h"
#include "ui/joblist/JobRowPainter.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <iterator>
#include <optional>

using namespace TVideoConverter;

namespace {

MultiLanguage* listTexts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

const QImage* shown(const QImage& picture)
{
    return picture.isNull() ? nullptr : &picture;
}

const QImage* videoThumbnail(TDataBase* item, bool& found)
{
    auto* video = dynamic_cast<TVideoData*>(item);
    found = video && video->VideoFile;
    return found ? shown(video->VideoFile->m_Thumbnail) : nullptr;
}

const QImage* discCover(TDataBase* item, bool& found)
{
    auto* dvd = dynamic_cast<TDvdData*>(item);
    found = dvd && dvd->DiscInfo;
    return found ? shown(dvd->DiscInfo->m_Cover) : nullptr;
}

const QImage* slideshowPicture(TDataBase* item, bool& found)
{
    auto* images = dynamic_cast<TImageData*>(item);
    found = images != nullptr;
    return found ? shown(images->Thumbnail) : nullptr;
}

const QImage* onlinePicture(TDataBase* item, bool& found)
{
    auto* online = dynamic_cast<TYoutubeData*>(item);
    found = online && online->OnlineVideo;
    return found ? shown(online->OnlineVideo->Picture) : nullptr;
}

// The thumbnail of each row kind, by RowKind: the item's picture, or null when it has none. `found` tells
// whether the item is of the class the kind expects; an item of another class keeps the previous thumbnail.
constexpr const QImage* (*KindThumbnails[])(TDataBase*, bool&)
    = { videoThumbnail, slideshowPicture, discCover, videoThumbnail, videoThumbnail, videoThumbnail, onlinePicture };

// The normal and pressed default icon of each DefaultIcon set. They are language pictures: their word is
// the program's current language's.
constexpr const char* DefaultIcons[][2]
    = { { "DEFAULT_ICON_NOR", "DEFAULT_ICON_ON" }, { "DEFAULT_ICON_ON", "DEFAULT_ICON_DOWN" } };

void loadDefaultIcon(int set, QImage& normal, QImage& pressed)
{
    // Every row starts with a default icon: the pictures of a language are looked up once, not by every row.
    // GUI thread only, as the rows are.
    static std::optional<QString> loadedCode;
    static std::array<std::array<QImage, 2>, std::size(DefaultIcons)> loaded;
    const QString code = SkinLanguageCode(TLanguage::Instance()->GetLanguageCode());
    if (loadedCode != code) {
        for (size_t i = 0; i < loaded.size(); ++i)
            for (size_t state = 0; state < 2; ++state)
                loaded[i][state] = LoadLanguagePng(QLatin1String(DefaultIcons[i][state]), code, QStringLiteral("en"));
        loadedCode = code;
    }
    normal = loaded[size_t(set)][0];
    pressed = loaded[size_t(set)][1];
}

// The description of the file whose thumbnail the kind shows; null for the kinds that show no file's.
const MediaFileInfo* thumbnailFile(TDataBase* item, const QImage* (*thumbnailOf)(TDataBase*, bool&))
{
    if (thumbnailOf != videoThumbnail)
        return nullptr;
    return static_cast<TVideoData*>(item)->VideoFile.get();
}

} // namespace

TCustomBarList::TCustomBarList(QWidget* parent)
    : TCustomControl(parent)
    , m_Lists(std::make_unique<TJobRowLists>(*this))
    , m_Menu(std::make_unique<TJobRowMenu>(*this))
    , m_Name(std::make_unique<TJobRowName>(*this))
    , m_Painter(std::make_unique<TJobRowPainter>(*this))
{
    loadDefaultIcon(m_DefaultIcon, ProfileIcon, ProfileIconPressed);
    QFont rowFont = font();
    rowFont.setPointSize(8);
    setFont(rowFont);
}

TJobRowLists& TCustomBarList::Lists() const
{
    return *m_Lists;
}

TJobRowName& TCustomBarList::Naming() const
{
    return *m_Name;
}

TCustomBarList::~TCustomBarList()
{
    // The lists and the name edit go while the row they report to is still whole: a list that closes or
    // an edit that loses the focus as it goes must not reach a row that is half destroyed.
    for (QWidget* child :
        std::initializer_list<QWidget*> { AudioList, VideoList, SubtitleList, FormatList, NameEdit }) {
        if (!child)
            continue;
        child->disconnect(this);
        delete child;
    }
}

void TCustomBarList::SetThumbnail(const QImage* defaultPicture)
{
    const auto thumbnailOf = Kind >= rkVideo && Kind <= rkOnlineVideo ? KindThumbnails[Kind] : videoThumbnail;
    bool found = false;
    const QImage* picture = thumbnailOf(Item.get(), found);
    if (found) {
        const MediaFileInfo* file = thumbnailFile(Item.get(), thumbnailOf);
        const QByteArray jpeg = file ? file->m_ThumbnailJpeg : QByteArray();
        const QString aspect = file ? DisplayAspectOf(*file) : QString();
        if (jpeg.isEmpty() || !jpeg.isSharedWith(m_ThumbnailJpeg) || aspect != m_ThumbnailAspect)
            m_DecodedThumbnail = QImage();
        m_ThumbnailJpeg = jpeg;
        m_ThumbnailAspect = aspect;
        Thumbnail = jpeg.isEmpty() ? picture : &m_DecodedThumbnail;
    }
    if (!Thumbnail)
        Thumbnail = defaultPicture;
}

const QImage* TCustomBarList::DrawnThumbnail()
{
    if (Thumbnail == &m_DecodedThumbnail && m_DecodedThumbnail.isNull())
        m_DecodedThumbnail = RowThumbnail(m_ThumbnailJpeg, m_ThumbnailAspect);
    return Thumbnail;
}

void TCustomBarList::DropDecodedThumbnail()
{
    m_DecodedThumbnail = QImage();
}

QImage TCustomBarList::PreviewPicture() const
{
    bool found = false;
    const QImage* picture = videoThumbnail(Item.get(), found);
    // Only a row that shows its item's file thumbnail has a larger picture of it.
    if (found && (Thumbnail == &m_DecodedThumbnail || (picture && picture == Thumbnail))) {
        const QImage full = FullThumbnail(*static_cast<TVideoData*>(Item.get())->VideoFile);
        if (!full.isNull())
            return full;
    }
    return Thumbnail ? *Thumbnail : QImage();
}

void TCustomBarList::UpdateProfileIcon()
{
    if (!Profile || Profile->IconID.isEmpty())
        return;
    const QString id = QString::fromLocal8Bit(Profile->IconID);
    const QImage normal = LoadPngFromResource(id + QStringLiteral("_nor"));
    if (normal.isNull()) {
        m_DefaultIcon = diMissing;
        loadDefaultIcon(m_DefaultIcon, ProfileIcon, ProfileIconPressed);
        return;
    }
    m_DefaultIcon = diOwn;
    ProfileIcon = normal;
    ProfileIconPressed = LoadPngFromResource(id + QStringLiteral("_on"));
}

void TCustomBarList::StoreDiscTags()
{
    auto* dvd = dynamic_cast<TDvdData*>(Item.get());
    if (Kind != rkDvd || !dvd || !DiscInfo)
        return;
    auto tag = [this](TTarget& target) {
        target.TagName = DiscInfo->m_VolumeName;
        target.TagArtist = DiscInfo->m_LeadPerformer;
        target.TagGenre = DiscInfo->m_Studio;
    };
    tag(dvd->Target);
    for (const auto& title : dvd->TitleList)
        tag(title->Target);
}

void TCustomBarList::InitChecked()
{
    if (MediaInfo && MediaInfo->m_Checked)
        Checked = true;
}

void TCustomBarList::ToggleChecked()
{
    Checked = !Checked;
    if (auto* title = dynamic_cast<TTitleData*>(Item.get()); title && title->Title)
        title->Title->m_Checked = Checked;
    Relayout();
    if (ParentRow)
        ParentRow->Relayout();
}

void TCustomBarList::StoreDvdOption()
{
    if (auto* dvd = dynamic_cast<TDvdData*>(Item.get()))
        dvd->MergeTitles = MergeTitles;
}

void TCustomBarList::ClearSelection()
{
    if (!Selected)
        return;
    Selected = false;
    Relayout();
}

void TCustomBarList::Retranslate()
{
    if (m_DefaultIcon != diOwn)
        loadDefaultIcon(m_DefaultIcon, ProfileIcon, ProfileIconPressed);
    m_Menu->Retranslate();
    RefreshSubtitleList();
    // A list that says its stream is missing says so again in the new language.
    const struct {
        ListSlot slot;
        uint32_t streams;
        const char* key;
        const char* english;
    } missing[] = {
        { lsAudio, MediaInfo ? MediaInfo->m_AudioCount : 1, "CUSTOMBAR_NO_AUDIO", "No Audio" },
        { lsVideo, MediaInfo ? MediaInfo->m_VideoCount : 1, "CUSTOMBAR_NO_VIDEO", "No Video" },
    };
    for (const auto& stream : missing) {
        RowChoices& list = Choices[stream.slot];
        if (stream.streams > 0 || !list.offered())
            continue;
        list.clear();
        list.addItem(listTexts()->GetText(QString::fromLatin1(stream.key), QString::fromLatin1(stream.english)));
        list.setCurrentIndex(0);
        m_Lists->SyncList(stream.slot);
    }
    Relayout();
}
