/*
 * Describes the program's item types as tables of named fields and uses them to read items from
 * JSON and to write descriptions back. Each fieldsOf specialization gives the table of one type;
 * readObject and writeObject walk such a table, and nested types are handled through tables of
 * their own. ReadItem picks a reader by the "Type" member and returns a new item that the caller
 * owns, while records an item merely points at are kept by the ReadContext. That context therefore
 * has to outlive the items read with it. Fields whose last entry is null have a reader but no
 * writer.
 */
#include "tools/item-json/ItemJson.h"

#include "items/CompactDiscInfo.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/Thumbnails.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "tools/item-json/SlideshowJson.h"

namespace ItemJson {

using namespace TVideoConverter;

namespace {

// Joins tables so that a derived type can extend the list of its base. The entries of the first
// table stay ahead of those of the second. Taking the first by value leaves the caller's table
// unchanged.
template <typename T> Fields<T> operator+(Fields<T> first, const Fields<T>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

// Item parts.

template <> const Fields<TTarget>& fieldsOf<TTarget>()
{
    using T = TTarget;
    // Built on the first call and then shared by reference, as in the other specializations. The
    // references stay valid until the program ends, which the item readers further down depend on.
    // The strings are the names used in the JSON, so changing one changes what input is accepted,
    // whatever the C++ member is called.
    static const Fields<T> fields = {
        field<T>("OutputFile", &T::OutputFile),
        field<T>("EncodedOutputFile", &T::EncodedOutputFile),
        field<T>("TagName", &T::TagName),
        field<T>("TagArtist", &T::TagArtist),
        field<T>("TagGenre", &T::TagGenre),
        field<T>("TagComments", &T::TagComments),
        field<T>("FileFormat", &T::FileFormat),
        field<T>("VideoCodec", &T::VideoCodec),
        field<T>("AspectRate", &T::AspectRate),
        field<T>("Framerate", &T::Framerate),
        field<T>("VideoBitrate", &T::VideoBitrate),
        field<T>("Resolution", &T::Resolution),
        field<T>("BitrateModel", &T::BitrateModel),
        field<T>("BaseVideoBitrate", &T::BaseVideoBitrate),
        field<T>("MaxVideoBitrate", &T::MaxVideoBitrate),
        field<T>("VbrQuality", &T::VbrQuality),
        field<T>("AudioCodec", &T::AudioCodec),
        field<T>("Channel", &T::Channel),
        field<T>("AudioBitrates", &T::AudioBitrates),
        field<T>("SampleRate", &T::SampleRate),
        field<T>("ArgvAssembler", &T::ArgvAssembler),
        field<T>("TwoPassEncode", &T::TwoPassEncode),
    };
    return fields;
}

template <> const Fields<TGlobal>& fieldsOf<TGlobal>()
{
    using T = TGlobal;
    static const Fields<T> fields = {
        field<T>("ThreadNum", &T::ThreadNum),
        field<T>("ThreadChoices", &T::ThreadChoices),
        field<T>("UseDeinterlace", &T::UseDeinterlace),
        field<T>("UseSafeMode", &T::UseSafeMode),
        field<T>("NoAVSyncCorrection", &T::NoAVSyncCorrection),
        field<T>("UseHq", &T::UseHq),
    };
    return fields;
}

// Explicit specializations have to be declared before a use that would instantiate the general
// template, so the tables of the parts stand ahead of TVideoEditInfo, which holds them.
template <> const Fields<TVideoEditInfo::TAudioTrack>& fieldsOf<TVideoEditInfo::TAudioTrack>()
{
    using T = TVideoEditInfo::TAudioTrack;
    static const Fields<T> fields = {
        field<T>("Enable", &T::Enable),
        field<T>("ID", &T::ID),
        field<T>("Index", &T::Index),
        field<T>("External", &T::External),
        field<T>("FileName", &T::FileName),
    };
    return fields;
}

template <> const Fields<TVideoEditInfo::TSubtitleTrack>& fieldsOf<TVideoEditInfo::TSubtitleTrack>()
{
    using T = TVideoEditInfo::TSubtitleTrack;
    static const Fields<T> fields = {
        field<T>("Enable", &T::Enable),
        field<T>("Position", &T::Position),
        field<T>("ID", &T::ID),
        field<T>("Index", &T::Index),
        field<T>("External", &T::External),
        field<T>("FileName", &T::FileName),
        field<T>("CodePage", &T::CodePage),
        field<T>("FontName", &T::FontName),
        field<T>("FontFile", &T::FontFile),
        field<T>("ForcedOnly", &T::ForcedOnly),
    };
    return fields;
}

template <> const Fields<TVideoEditInfo::TVolume>& fieldsOf<TVideoEditInfo::TVolume>()
{
    using T = TVideoEditInfo::TVolume;
    static const Fields<T> fields = { field<T>("Enable", &T::Enable), field<T>("Value", &T::Value) };
    return fields;
}

template <> const Fields<TVideoEditInfo::TTrim>& fieldsOf<TVideoEditInfo::TTrim>()
{
    using T = TVideoEditInfo::TTrim;
    static const Fields<T> fields
        = { field<T>("Enable", &T::Enable), field<T>("Start", &T::Start), field<T>("End", &T::End) };
    return fields;
}

template <> const Fields<TVideoEditInfo::TCrop>& fieldsOf<TVideoEditInfo::TCrop>()
{
    using T = TVideoEditInfo::TCrop;
    static const Fields<T> fields = {
        field<T>("Enable", &T::Enable),
        field<T>("Left", &T::Left),
        field<T>("Top", &T::Top),
        field<T>("Width", &T::Width),
        field<T>("Height", &T::Height),
    };
    return fields;
}

template <> const Fields<TVideoEditInfo>& fieldsOf<TVideoEditInfo>()
{
    using T = TVideoEditInfo;
    // The track, volume, trim and crop entries are structures with tables of their own above, so a
    // new member in one of them is added there and not here.
    static const Fields<T> fields = {
        field<T>("VideoID", &T::VideoID),
        field<T>("VideoIndex", &T::VideoIndex),
        field<T>("AudioTrack", &T::AudioTrack),
        field<T>("SubtitleTrack", &T::SubtitleTrack),
        field<T>("Volume", &T::Volume),
        field<T>("Trim", &T::Trim),
        field<T>("Crop", &T::Crop),
        field<T>("AutoExpand", &T::AutoExpand),
    };
    return fields;
}

// Media descriptions.

namespace {

// The entries common to the track types are written once. T is the concrete track type, so the
// pointers to Track members become entries in a table for T that can be joined with its own.
template <typename T> Fields<T> trackFields()
{
    return {
        field<T>("m_ID", &Track::m_ID),
        field<T>("m_Index", &Track::m_Index),
        field<T>("m_Codec", &Track::m_Codec),
        field<T>("m_CodecTag", &Track::m_CodecTag),
        field<T>("m_Default", &Track::m_Default),
    };
}

// A probed file holds its thumbnail as the engine's JPEG bytes; described, it is the picture they make. One
// read back is a picture that came from elsewhere.
Field<MediaFileInfo> thumbnailField()
{
    return { QStringLiteral("m_Thumbnail"),
        [](ReadContext& context, const QJsonValue& value, MediaFileInfo& info, const QString& path) {
            // The old JPEG bytes are dropped before the new picture is read, so an info that is
            // filled again does not keep the bytes of one picture beside another in m_Thumbnail.
            // They are gone even when the read then fails.
            info.m_ThumbnailJpeg.clear();
            return readValue(context, value, info.m_Thumbnail, path);
        },
        [](const MediaFileInfo& info) { return writeValue(FullThumbnail(info)); } };
}

} // namespace

template <> const Fields<Video>& fieldsOf<Video>()
{
    using T = Video;
    // The shared track entries come first, followed by those of the video track. The joined table
    // is static, so the concatenation happens once.
    static const Fields<T> fields = trackFields<T>()
        + Fields<T> {
              field<T>("m_Duration", &T::m_Duration),
              field<T>("m_Width", &T::m_Width),
              field<T>("m_Height", &T::m_Height),
              field<T>("m_AspectRatio", &T::m_AspectRatio),
              field<T>("m_Rotation", &T::m_Rotation),
              field<T>("m_FrameRate", &T::m_FrameRate),
              field<T>("m_FrameRateValue", &T::m_FrameRateValue),
              field<T>("m_PixelFormat", &T::m_PixelFormat),
          };
    return fields;
}

template <> const Fields<Audio>& fieldsOf<Audio>()
{
    using T = Audio;
    static const Fields<T> fields = trackFields<T>()
        + Fields<T> {
              field<T>("m_Duration", &T::m_Duration),
              field<T>("m_SampleRate", &T::m_SampleRate),
              field<T>("m_Language", &T::m_Language),
              field<T>("m_Channels", &T::m_Channels),
          };
    return fields;
}

template <> const Fields<Subtitle>& fieldsOf<Subtitle>()
{
    using T = Subtitle;
    // Subtitle adds a single entry to the shared ones, so the braces build a one-element table for
    // the join.
    static const Fields<T> fields = trackFields<T>() + Fields<T> { field<T>("m_Language", &T::m_Language) };
    return fields;
}

template <> const Fields<MediaFileInfo>& fieldsOf<MediaFileInfo>()
{
    using T = MediaFileInfo;
    // Each track array is paired with its count member. The count has no JSON name of its own in
    // this table, which leaves the length of the JSON array as the one place where the number of
    // tracks is given.
    static const Fields<T> fields = {
        field<T>("m_TitleNo", &T::m_TitleNo),
        field<T>("m_Duration", &T::m_Duration),
        field<T>("m_Format", &T::m_Format),
        field<T>("m_FilePath", &T::m_FilePath),
        arrayField<T>("m_Video", &T::m_Video, &T::m_VideoCount),
        arrayField<T>("m_Audio", &T::m_Audio, &T::m_AudioCount),
        arrayField<T>("m_Subtitle", &T::m_Subtitle, &T::m_SubtitleCount),
        field<T>("m_Checked", &T::m_Checked),
        field<T>("m_IsMainCandidate", &T::m_IsMainCandidate),
        thumbnailField(),
    };
    return fields;
}

template <> const Fields<CompactDiscInfo>& fieldsOf<CompactDiscInfo>()
{
    using T = CompactDiscInfo;
    // m_TitleCount goes with m_Titles in the same way, and it is the bound that titleIndexField
    // checks a title's index against.
    static const Fields<T> fields = {
        field<T>("m_DiscPath", &T::m_DiscPath),
        field<T>("m_VolumeName", &T::m_VolumeName),
        arrayField<T>("m_Titles", &T::m_Titles, &T::m_TitleCount),
        field<T>("m_MainTitle", &T::m_MainTitle),
        field<T>("m_UnreadableTitles", &T::m_UnreadableTitles),
        field<T>("m_Cover", &T::m_Cover),
        field<T>("m_MovieTitle", &T::m_MovieTitle),
        field<T>("m_Studio", &T::m_Studio),
        field<T>("m_LeadPerformer", &T::m_LeadPerformer),
        field<T>("m_Director", &T::m_Director),
    };
    return fields;
}

template <> const Fields<TMusicFile>& fieldsOf<TMusicFile>()
{
    using T = TMusicFile;
    static const Fields<T> fields = {
        field<T>("Path", &T::Path),
        field<T>("Mp3Path", &T::Mp3Path),
        field<T>("Name", &T::Name),
        field<T>("Duration", &T::Duration),
    };
    return fields;
}

template <> const Fields<TImageFile>& fieldsOf<TImageFile>()
{
    using T = TImageFile;
    static const Fields<T> fields = {
        field<T>("Path", &T::Path),
        field<T>("Name", &T::Name),
        field<T>("Size", &T::Size),
        field<T>("CreationTime", &T::CreationTime),
    };
    return fields;
}

// Items.

template <> const Fields<TTitleData>& fieldsOf<TTitleData>();
// Declared ahead because the two types refer to each other: titleListField below reads titles
// inside a disc, and titleDiscField reads a disc inside a title. Both use these specializations
// before their definitions.
template <> const Fields<TDvdData>& fieldsOf<TDvdData>();

namespace {

// The entries that items of every kind share. The item tables grow in layers: sourceFields adds
// the edit record to these, and videoFields adds the probed file to that. T has to derive from the
// class whose members are named, or the member pointers do not convert.
template <typename T> Fields<T> itemFields()
{
    return { field<T>("Target", &TDataBase::Target), field<T>("Global", &TDataBase::Global) };
}

template <typename T> Fields<T> sourceFields()
{
    return itemFields<T>() + Fields<T> { field<T>("VideoEditInfo", &TSourceData::VideoEditInfo) };
}

template <typename T> Fields<T> videoFields()
{
    return sourceFields<T>() + Fields<T> { ownedField<T>("VideoFile", &TVideoData::VideoFile) };
}

// The merge's members are items of their own, held by the merge.
Field<TMergeData> membersField()
{
    return { QStringLiteral("Members"),
        [](ReadContext& context, const QJsonValue& value, TMergeData& merge, const QString& path) {
            // Emptied first, so the array replaces the members and does not add to them. If an
            // element fails, the members read before it stay in the list.
            merge.MergeList.Clear();
            return readArray(context, value, path, [&](const QJsonValue& element, qsizetype, const QString& at) {
                // Each member goes through ReadItem and so needs a "Type" of its own. A merge may
                // hold any kind listed in itemKinds, another merge included.
                std::unique_ptr<TDataBase> member = ReadItem(context, element, at);
                // ReadItem has already reported the reason to the context, so false is enough to
                // stop the array.
                if (!member)
                    return false;
                merge.MergeList.Add(std::move(member));
                return true;
            });
        },
        nullptr };
}

// A title names its record in its disc's m_Titles by index; the disc must be known first.
Field<TTitleData> titleIndexField()
{
    return { QStringLiteral("Title"),
        [](ReadContext& context, const QJsonValue& value, TTitleData& title, const QString& path) {
            uint32_t index = 0;
            if (!readValue(context, value, index, path))
                return false;
            // Without a disc, or with a disc whose DiscInfo is not filled yet, this pointer is
            // null and the index is refused below. The disc's information therefore has to be read
            // before the title.
            const CompactDiscInfo* disc = title.DvdData ? title.DvdData->DiscInfo.get() : nullptr;
            // Indexes count from zero and must be below the count: with three titles 0 to 2 are
            // accepted, and 3 is reported at its path.
            if (!disc || index >= disc->m_TitleCount) {
                return context.fail(
                    path, QStringLiteral("the disc has no title at index %1 of DiscInfo.m_Titles").arg(index));
            }
            // The title points into the disc's own array and copies nothing. The disc and its
            // DiscInfo must stay in place for as long as the title is used.
            title.Title = &disc->m_Titles[index];
            return true;
        },
        nullptr };
}

// A title item on its own carries its disc, kept by the context.
Field<TTitleData> titleDiscField()
{
    return { QStringLiteral("DvdData"),
        [](ReadContext& context, const QJsonValue& value, TTitleData& title, const QString& path) {
            auto disc = std::make_unique<TDvdData>();
            // The disc is read completely before it is attached, so on failure it is freed here
            // and title.DvdData keeps its earlier value.
            if (!readObject(context, value, *disc, path, fieldsOf<TDvdData>()))
                return false;
            // The context takes ownership and the title receives only a pointer, so the title must
            // not be used after the context is gone.
            title.DvdData = context.keep(std::move(disc));
            return true;
        },
        nullptr };
}

// The disc's titles belong to it and point at their records in its DiscInfo.
Field<TDvdData> titleListField()
{
    return { QStringLiteral("TitleList"),
        [](ReadContext& context, const QJsonValue& value, TDvdData& disc, const QString& path) {
            // Reading replaces the list. Any pointer to an earlier title of this disc becomes
            // invalid here.
            disc.TitleList.clear();
            return readArray(context, value, path, [&](const QJsonValue& element, qsizetype, const QString& at) {
                // The disc is passed to the constructor, so the title knows it before its "Title"
                // index is looked up. The lookup goes through disc.DiscInfo, which must have been
                // read by then.
                auto title = std::make_unique<TTitleData>(nullptr, &disc);
                if (!readObject(context, element, *title, at, fieldsOf<TTitleData>()))
                    return false;
                // The title joins the list only once it has been read in full. Ownership passes to
                // the disc, which the title points back to.
                disc.TitleList.push_back(std::move(title));
                return true;
            });
        },
        nullptr };
}

// Preview player: the stream address of an online video's format.
Field<TOnlineVideoFormat> addressField()
{
    return { QStringLiteral("Address"),
        [](ReadContext& context, const QJsonValue& value, TOnlineVideoFormat& format, const QString& path) {
            // Address holds bytes while JSON holds text, so the value passes through a QString and
            // is stored as UTF-8. The writer below decodes it the same way, which keeps the two
            // directions in step.
            QString address;
            if (!readValue(context, value, address, path))
                return false;
            format.Address = address.toUtf8();
            return true;
        },
        [](const TOnlineVideoFormat& format) { return QJsonValue(QString::fromUtf8(format.Address)); } };
}

} // namespace

// A title as an entry of its disc's TitleList.
template <> const Fields<TTitleData>& fieldsOf<TTitleData>()
{
    // There is no "DvdData" entry here, because titleListField hands the disc over when it creates
    // the title. A title that stands alone uses titleItemFields instead.
    static const Fields<TTitleData> fields = sourceFields<TTitleData>() + Fields<TTitleData> { titleIndexField() };
    return fields;
}

template <> const Fields<TDvdData>& fieldsOf<TDvdData>()
{
    using T = TDvdData;
    // DiscInfo stands ahead of the title list because the titles are resolved against it. Keep
    // that order when adding entries.
    static const Fields<T> fields = itemFields<T>()
        + Fields<T> { ownedField<T>("DiscInfo", &T::DiscInfo), titleListField(),
              field<T>("MergeTitles", &T::MergeTitles) };
    return fields;
}

template <> const Fields<TOnlineVideoFormat>& fieldsOf<TOnlineVideoFormat>()
{
    using T = TOnlineVideoFormat;
    static const Fields<T> fields
        = { field<T>("ContainerName", &T::ContainerName), field<T>("Size", &T::Size), addressField() };
    return fields;
}

template <> const Fields<TOnlineVideoInfo>& fieldsOf<TOnlineVideoInfo>()
{
    using T = TOnlineVideoInfo;
    static const Fields<T> fields = { vectorField<T>("Formats", &T::Formats), field<T>("FormatIndex", &T::FormatIndex),
        field<T>("Duration", &T::Duration) };
    return fields;
}

template <> const Fields<TMergeData>& fieldsOf<TMergeData>()
{
    // A merge uses the item entries without the edit record, as it starts from itemFields and not
    // sourceFields; an edit belongs to a member item that has one.
    static const Fields<TMergeData> fields = itemFields<TMergeData>()
        + Fields<TMergeData> { membersField(), field<TMergeData>("ConcatListFile", &TMergeData::ConcatListFile) };
    return fields;
}

template <> const Fields<TImageData>& fieldsOf<TImageData>()
{
    using T = TImageData;
    // The table is joined from three parts. The slideshow's entries come from SlideshowFields(),
    // so only the music file is named here.
    static const Fields<T> fields
        = itemFields<T>() + Fields<T> { field<T>("MusicFile", &T::MusicFile) } + SlideshowFields();
    return fields;
}

namespace {

using KindReader = std::function<std::unique_ptr<TDataBase>(ReadContext&, const QJsonValue&, const QString&)>;

// One row for each accepted value of "Type", with the function that builds and fills such an item.
struct ItemKind {
    const char* type;
    KindReader read;
};

// The returned reader keeps a copy of make but only a reference to fields, so the table must
// outlive it. Pass one of the static tables, not a temporary.
template <typename T> KindReader kindReader(std::function<std::unique_ptr<T>()> make, const Fields<T>& fields)
{
    return [make, &fields](ReadContext& context, const QJsonValue& value, const QString& path) {
        std::unique_ptr<T> item = make();
        // "Type" has no entry in the table, since ReadItem has already used it to choose this
        // reader. It is therefore named separately to readObject.
        if (!readObject(context, value, *item, path, fields, { QStringLiteral("Type") }))
            return std::unique_ptr<TDataBase>();
        // The typed pointer is moved into a base-class pointer, so readers of all kinds have the
        // same return type. On the failure path above, the half-read item is freed and the caller
        // gets null.
        return std::unique_ptr<TDataBase>(std::move(item));
    };
}

// For item types that can be made without arguments. A title needs constructor arguments, so its
// row in itemKinds calls the other overload with a function of its own.
template <typename T> KindReader kindReader(const Fields<T>& fields)
{
    return kindReader<T>([] { return std::make_unique<T>(); }, fields);
}

const Fields<TVideoData>& videoItemFields()
{
    static const Fields<TVideoData> fields = videoFields<TVideoData>();
    return fields;
}

// Preview player: an online video's description, kept by the context (the item only points at it).
Field<TYoutubeData> onlineVideoField()
{
    return { QStringLiteral("OnlineVideo"),
        [](ReadContext& context, const QJsonValue& value, TYoutubeData& item, const QString& path) {
            // Filled before it is attached, like a title's disc, so a failed read leaves
            // item.OnlineVideo as it was.
            auto info = std::make_unique<TOnlineVideoInfo>();
            if (!readObject(context, value, *info, path, fieldsOf<TOnlineVideoInfo>()))
                return false;
            item.OnlineVideo = context.keep(std::move(info));
            return true;
        },
        nullptr };
}

const Fields<TYoutubeData>& onlineItemFields()
{
    // Starts from the same layered entries as a plain video and adds the online description, so an
    // entry added to videoFields reaches both kinds.
    static const Fields<TYoutubeData> fields
        = videoFields<TYoutubeData>() + Fields<TYoutubeData> { onlineVideoField() };
    return fields;
}

const Fields<TTitleData>& titleItemFields()
{
    // Unlike the table for titles inside a disc, this one has a "DvdData" entry. It is placed
    // before "Title", because the index can be resolved only once title.DvdData is set.
    static const Fields<TTitleData> fields
        = sourceFields<TTitleData>() + Fields<TTitleData> { titleDiscField(), titleIndexField() };
    return fields;
}

// One reader per item kind.
const std::vector<ItemKind>& itemKinds()
{
    // ReadItem and ItemKinds both use this list, so a new row is accepted as input and named in
    // the error messages at once. Building the list creates readers and tables but reads no item,
    // so the merge table's use of ReadItem does not re-enter this initialization.
    static const std::vector<ItemKind> kinds = {
        { "Video", kindReader(videoItemFields()) },
        { "Youtube", kindReader(onlineItemFields()) },
        { "Merge", kindReader(fieldsOf<TMergeData>()) },
        { "Image", kindReader(fieldsOf<TImageData>()) },
        { "DVD", kindReader(fieldsOf<TDvdData>()) },
        { "DVDTitle",
            kindReader<TTitleData>([] { return std::make_unique<TTitleData>(nullptr, nullptr); }, titleItemFields()) },
    };
    return kinds;
}

} // namespace

// Finds the row for the value's "Type" and lets its reader do the work. A null result means that
// the item could not be read; the failures found here are reported to the context with the path at
// which they occurred.
std::unique_ptr<TDataBase> ReadItem(ReadContext& context, const QJsonValue& value, const QString& path)
{
    if (!value.isObject()) {
        context.fail(path, QStringLiteral("expected an item object"));
        return nullptr;
    }
    const QJsonValue type = value.toObject().value(QStringLiteral("Type"));
    const QString typePath = memberPath(path, QStringLiteral("Type"));
    // A missing "Type" yields an undefined value, which is not a string either, so absence and a
    // wrong type get the same message.
    if (!type.isString()) {
        context.fail(typePath, QStringLiteral("expected the item kind, one of: ") + ItemKinds().join(u", "));
        return nullptr;
    }
    for (const ItemKind& kind : itemKinds()) {
        // The comparison is exact, including case: "Video" is found, while "video" ends in the
        // unknown-kind message below.
        if (type.toString() == QLatin1String(kind.type))
            return kind.read(context, value, path);
    }
    context.fail(typePath,
        QStringLiteral("unknown item kind \"%1\", expected one of: %2").arg(type.toString(), ItemKinds().join(u", ")));
    return nullptr;
}

QStringList ItemKinds()
{
    QStringList names;
    // The names come out in table order, which is also how the error messages list them.
    for (const ItemKind& kind : itemKinds())
        names.append(QLatin1String(kind.type));
    return names;
}

// Reads a bare description, not an item: no "Type" is looked at, and the caller provides the
// object that is filled.
bool ReadMediaFileInfo(ReadContext& context, const QJsonValue& value, MediaFileInfo& info, const QString& path)
{
    return readObject(context, value, info, path, fieldsOf<MediaFileInfo>());
}

QJsonObject WriteMediaFileInfo(const MediaFileInfo& info)
{
    // Uses the same table as reading, so both directions share their names. The thumbnail is
    // written through FullThumbnail and not taken straight from m_Thumbnail.
    return writeObject(info, fieldsOf<MediaFileInfo>());
}

QJsonObject WriteCompactDiscInfo(const CompactDiscInfo& disc)
{
    return writeObject(disc, fieldsOf<CompactDiscInfo>());
}

QJsonObject WriteVideoEditInfo(const TVideoEditInfo& edit)
{
    // Writes the edit record alone, without the item that holds it, through the table that
    // sourceFields entries of this type rely on.
    return writeObject(edit, fieldsOf<TVideoEditInfo>());
}

} // namespace ItemJson
