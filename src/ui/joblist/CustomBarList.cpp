#include "ui/joblist/CustomBarList.h"

#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "profiles/Profile.h"
#include "ui/joblist/DiscName.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

using namespace TVideoConverter;

namespace {

MultiLanguage* listTexts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace

TCustomBarList::TCustomBarList(QWidget* parent)
    : TCustomControl(parent)
{
    ProfileIcon = LoadPngFromResource(QStringLiteral("DEFAULT_ICON_NOR"));
    ProfileIconPressed = LoadPngFromResource(QStringLiteral("DEFAULT_ICON_ON"));
    QFont rowFont = font();
    rowFont.setPointSize(8);
    setFont(rowFont);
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
    switch (Kind) {
    case rkDvd:
        if (auto* dvd = dynamic_cast<TDvdData*>(Item.get()); dvd && dvd->DiscInfo)
            Thumbnail = dvd->DiscInfo->m_Cover.isNull() ? nullptr : &dvd->DiscInfo->m_Cover;
        break;
    case rkImageFolder:
        if (auto* images = dynamic_cast<TImageData*>(Item.get()))
            Thumbnail = images->Thumbnail.isNull() ? nullptr : &images->Thumbnail;
        break;
    case rkOnlineVideo:
        if (auto* online = dynamic_cast<TYoutubeData*>(Item.get()); online && online->OnlineVideo)
            Thumbnail = online->OnlineVideo->Picture.isNull() ? nullptr : &online->OnlineVideo->Picture;
        break;
    default:
        if (auto* video = dynamic_cast<TVideoData*>(Item.get()); video && video->VideoFile)
            Thumbnail = video->VideoFile->m_Thumbnail.isNull() ? nullptr : &video->VideoFile->m_Thumbnail;
        break;
    }
    if (!Thumbnail)
        Thumbnail = defaultPicture;
}

void TCustomBarList::UpdateProfileIcon()
{
    if (!Profile || Profile->IconID.isEmpty())
        return;
    const QString id = QString::fromLocal8Bit(Profile->IconID);
    QString normalName = id + QStringLiteral("_nor");
    QString pressedName = id + QStringLiteral("_on");
    QImage normal = LoadPngFromResource(normalName);
    if (normal.isNull()) {
        normalName = QStringLiteral("DEFAULT_ICON_ON");
        pressedName = QStringLiteral("DEFAULT_ICON_DOWN");
        normal = LoadPngFromResource(normalName);
    }
    ProfileIcon = normal;
    ProfileIconPressed = LoadPngFromResource(pressedName);
}

void TCustomBarList::RefreshProfileTexts()
{
    PreviousSuffix = Suffix;
    if (Profile) {
        Suffix = QString::fromLocal8Bit(Profile->FileNameSuffix);
        ProfileTitle = QString::fromUtf8(Profile->Title);
    } else {
        Suffix.clear();
        ProfileTitle.clear();
    }
}

QString TCustomBarList::FileNameWithoutExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString extension = extensionOf(name);
    if (extension.isEmpty())
        return QString();
    return name.left(name.indexOf(extension));
}

QString TCustomBarList::ApplyExtensionRule(
    const QString& text, const QString& suffix, const QString& previousSuffix, bool firstCase)
{
    QString t = text;
    MakeDiscName(t);
    const QString e = extensionOf(t);
    const QString n = QLatin1Char('.') + suffix;
    if (firstCase && previousSuffix.trimmed().isEmpty())
        return t + n;
    if (e.trimmed() == n.trimmed() || suffix.trimmed().isEmpty())
        return t;
    if (previousSuffix == suffix)
        return t + n;
    if (!firstCase && previousSuffix.isEmpty())
        return t + n;
    return t.left(t.size() - e.size()) + n;
}

QString TCustomBarList::SourceBaseName() const
{
    if (Kind == rkMergeGroup) {
        if (!SubRows.empty() && SubRows.front()->MediaInfo)
            return FileNameWithoutExtension(SubRows.front()->MediaInfo->m_FilePath);
        return QStringLiteral("Out");
    }
    if (Kind == rkDvd) {
        if (!DiscInfo || DiscInfo->m_VolumeName.trimmed().isEmpty())
            return QStringLiteral("Out");
        QString name = DiscInfo->m_VolumeName;
        MakeDiscName(name);
        return name;
    }
    return MediaInfo ? FileNameWithoutExtension(MediaInfo->m_FilePath) : QStringLiteral("Out");
}

void TCustomBarList::UpdateTarget()
{
    RefreshProfileTexts();
    if (HasName()) {
        SetNameText(ApplyExtensionRule(NameText(), Suffix, PreviousSuffix, true));
        return;
    }
    OutputName = SourceBaseName();
    if (!Suffix.isEmpty())
        OutputName += QLatin1Char('.') + Suffix;
}

void TCustomBarList::NameAsShown()
{
    if (Kind == rkDvdTitle || Kind == rkMergeMember)
        return;
    // As a layout does: the profile's texts first, then the paint-time extension rule.
    RefreshProfileTexts();
    GiveFirstName();
    SetNameText(ApplyExtensionRule(NameText(), Suffix, PreviousSuffix, false));
}

QString TCustomBarList::FirstName() const
{
    if (Kind == rkImageFolder) {
        const auto* images = dynamic_cast<const TImageData*>(Item.get());
        return images && !images->RootFolder.Folders.empty()
            ? QFileInfo(images->RootFolder.Folders.front()->Path).fileName()
            : QStringLiteral("Pic");
    }
    if (Kind == rkOnlineVideo) {
        const auto* online = dynamic_cast<const TYoutubeData*>(Item.get());
        return online && online->OnlineVideo ? online->OnlineVideo->Title : QStringLiteral("Out");
    }
    return SourceBaseName();
}

QString TCustomBarList::NameText() const
{
    return NameEdit ? NameEdit->text() : OutputName;
}

void TCustomBarList::SetNameText(const QString& text)
{
    if (NameEdit)
        NameEdit->setText(text);
    OutputName = text;
}

bool TCustomBarList::NameEditShown() const
{
    return NameEdit && !NameEdit->isHidden();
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
    RetranslateMenu();
    RefreshSubtitleList();
    if (MediaInfo && MediaInfo->m_AudioCount == 0 && Choices[lsAudio].offered()) {
        RowChoices& audio = Choices[lsAudio];
        audio.clear();
        audio.addItem(listTexts()->GetText("CUSTOMBAR_NO_AUDIO", "No Audio"));
        audio.setCurrentIndex(0);
        SyncList(lsAudio);
    }
    Relayout();
}

QString TCustomBarList::EnglishProfileTitle() const
{
    if (!Profile)
        return QString();
    const auto english = Profile->Titles.find(QByteArrayLiteral("en"));
    return QString::fromUtf8(english != Profile->Titles.end() ? english->second : Profile->Title);
}

bool TCustomBarList::IsDownloadOnly() const
{
    const auto* online = dynamic_cast<const TYoutubeData*>(Item.get());
    return Kind == rkOnlineVideo && online && online->OnlineVideo && !online->OnlineVideo->ConvertAfterDownload;
}
