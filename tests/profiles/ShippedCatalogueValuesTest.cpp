// The shipped catalogue's values against the commands they name: what a profile's title and lists promise is
// what its command encodes, every choice it offers reaches the vector, and the rates it promises survive the
// quality rule.
#include "ShippedCatalogue.h"

#include "profiles/ChosenProfile.h"
#include "profiles/ProfielManager.h"
#include "profiles/Profile.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "commands/kocore/KoCoreCmdManager.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

constexpr char KeepOrigin[] = "KEEP ORIGIN";

using TVideoConverter::TDataBase;
using TVideoConverter::TTarget;

QString text(const QByteArray& utf8)
{
    return QString::fromUtf8(utf8);
}

QString valueAfter(const QStringList& argv, const char* option)
{
    const qsizetype at = argv.indexOf(QLatin1String(option));
    return at < 0 ? QString() : argv.value(at + 1);
}

// The value of `key` in any "-lavcopts" list of the vector.
QString lavcValue(const QStringList& argv, const QString& key)
{
    for (qsizetype i = 0; i + 1 < argv.size(); ++i) {
        if (argv[i] != u"-lavcopts")
            continue;
        for (const QString& entry : argv[i + 1].split(u':')) {
            if (entry.startsWith(key + u'='))
                return entry.mid(key.size() + 1);
        }
    }
    return QString();
}

// The sound a koCore vector encodes, under the profiles' codec names; "KEEP ORIGIN" when it copies the title's.
QString koCoreSound(const QStringList& argv)
{
    static const QHash<QString, QString> encoders { { "copy", KeepOrigin }, { "faac", "aac" }, { "mp3lame", "mp3" },
        { "pcm", "pcm_s16le" } };
    static const QHash<QString, QString> lavc { { "libfaac", "aac" }, { "ac3_fixed", "ac3" } };
    const QString encoder = valueAfter(argv, "-oac");
    if (encoder != u"lavc")
        return encoders.value(encoder, encoder);
    const QString codec = lavcValue(argv, QStringLiteral("acodec"));
    return lavc.value(codec, codec);
}

// The picture a koCore vector encodes, under the profiles' codec names; empty for sound only.
QString koCorePicture(const QStringList& argv)
{
    const QString encoder = valueAfter(argv, "-ovc");
    if (encoder == u"x264")
        return QStringLiteral("h264");
    if (encoder == u"frameno")
        return QString();
    if (encoder != u"lavc")
        return encoder;
    const QString codec = lavcValue(argv, QStringLiteral("vcodec"));
    return codec == u"mpeg4" && valueAfter(argv, "-ffourcc") == u"DX50" ? QStringLiteral("divx") : codec;
}

// The eight option values a target takes from a profile, each with the target field it fills.
struct OptionField {
    const char* name;
    TProfileListItem TProfile::*option;
    QString TTarget::*field;
    bool sound;
};

const OptionField OptionFields[] = {
    { "VideoCodec", &TProfile::VideoCodec, &TTarget::VideoCodec, false },
    { "VideoResolution", &TProfile::VideoResolution, &TTarget::Resolution, false },
    { "VideoFrameRate", &TProfile::VideoFrameRate, &TTarget::Framerate, false },
    { "VideoAspect", &TProfile::VideoAspect, &TTarget::AspectRate, false },
    { "AudioCodec", &TProfile::AudioCodec, &TTarget::AudioCodec, true },
    { "AudioChannel", &TProfile::AudioChannel, &TTarget::Channel, true },
    { "AudioQuality", &TProfile::AudioQuality, &TTarget::AudioBitrates, true },
    { "AudioSampleRate", &TProfile::AudioSampleRate, &TTarget::SampleRate, true },
};

bool hasOptions(const TProfile& profile)
{
    return !profile.VideoCodec.DefaultValue.isEmpty() || !profile.AudioCodec.DefaultValue.isEmpty();
}

// The two picture shapes sources come in: a size choice may fit one shape into the same picture as another
// size and still matter for the other shape.
enum class Shape { Wide, Narrow };
constexpr Shape Shapes[] = { Shape::Wide, Shape::Narrow };

// Items as the main window makes them from a new file or a disc title, with a profile applied, and the
// vectors their commands build. Sources: a 25 fps H.264 file with sound, 1920x1080 (16:9) or 1440x1080 (4:3),
// and a 720x576 title of either display aspect.
class CatalogueItems {
public:
    CatalogueItems()
    {
        video.Load(ShippedCatalogue::videoFolder(), "en");
        dvd.Load(ShippedCatalogue::dvdFolder(), "en");
        auto info = std::make_unique<CompactDiscInfo>();
        info->m_DiscPath = m_folder.filePath(QStringLiteral("DISC"));
        QDir().mkpath(info->m_DiscPath);
        info->m_TitleCount = 2;
        info->m_Titles.reset(new MediaFileInfo[2]);
        for (const Shape shape : Shapes) {
            MediaFileInfo& title = info->m_Titles[size_t(shape)];
            title.m_TitleNo = int(shape) + 1;
            title.m_Duration = 60;
            title.m_VideoCount = 1;
            title.m_Video = std::make_shared<Video[]>(1);
            title.m_Video[0].m_Width = 720;
            title.m_Video[0].m_Height = 576;
            title.m_Video[0].m_AspectRatio = shape == Shape::Wide ? QStringLiteral("16:9") : QStringLiteral("4:3");
            title.m_AudioCount = 1;
            title.m_Audio = std::make_shared<Audio[]>(1);
        }
        m_disc.DiscInfo = std::move(info);
    }

    std::unique_ptr<TDataBase> fileItem(const TProfile& profile, Shape shape = Shape::Wide) const
    {
        auto item = std::make_unique<TVideoConverter::TVideoData>();
        auto info = std::make_unique<MediaFileInfo>();
        info->m_FilePath = QStringLiteral("/media/in.mp4");
        info->m_Format = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
        info->m_Duration = 60;
        info->m_VideoCount = 1;
        info->m_Video = std::make_shared<Video[]>(1);
        Video& picture = info->m_Video[0];
        picture.m_Codec = QStringLiteral("h264");
        picture.m_Width = shape == Shape::Wide ? 1920 : 1440;
        picture.m_Height = 1080;
        picture.m_AspectRatio = shape == Shape::Wide ? QStringLiteral("16:9") : QStringLiteral("4:3");
        picture.m_FrameRate = QStringLiteral("25");
        picture.m_FrameRateValue = 25;
        picture.m_PixelFormat = QStringLiteral("yuv420p");
        info->m_AudioCount = 1;
        info->m_Audio = std::make_shared<Audio[]>(1);
        info->m_Audio[0].m_ID = 1;
        info->m_Audio[0].m_Index = 1;
        item->VideoFile = std::move(info);
        item->VideoEditInfo.AudioTrack.Enable = true;
        item->VideoEditInfo.AudioTrack.ID = 1;
        return applied(std::move(item), profile);
    }

    std::unique_ptr<TDataBase> titleItem(const TProfile& profile, Shape shape = Shape::Wide)
    {
        auto item = std::make_unique<TVideoConverter::TTitleData>(&m_disc.DiscInfo->m_Titles[size_t(shape)], &m_disc);
        item->VideoEditInfo.AudioTrack.Enable = true;
        return applied(std::move(item), profile);
    }

    // The vector the profile's command builds for the item; empty when the build fails.
    static QStringList build(TDataBase& item)
    {
        const QString key = item.Target.ArgvAssembler;
        ConverterCmd::TConverterCmd* command = item.GetType() == u"Video"
            ? static_cast<ConverterCmd::TConverterCmd*>(ConverterCmd::GetFfmpegCmdManager()->FindCmd(key))
            : ConverterCmd::GetKoCoreCmdManager()->FindCmd(key);
        if (!command || !command->BuildCommand(item))
            return {};
        QStringList argv;
        for (const QByteArray& entry : command->GetArgs())
            argv.append(QString::fromUtf8(entry));
        return argv;
    }

    TProfielManager video;
    TProfielManager dvd;

private:
    std::unique_ptr<TDataBase> applied(std::unique_ptr<TDataBase> item, const TProfile& profile) const
    {
        item->Target.OutputFile = m_folder.filePath(QStringLiteral("out/movie.") + text(profile.FileNameSuffix));
        item->Global.ThreadNum = 2;
        if (!ApplyProfileToNewItem(profile, *item))
            return nullptr;
        return item;
    }

    QTemporaryDir m_folder;
    TVideoConverter::TDvdData m_disc;
};

class ShippedCatalogueValues : public testing::Test {
protected:
    using Items = std::vector<std::unique_ptr<TDataBase>>;

    // Every profile with options, with the items its catalogue's source kind makes of it, one per shape.
    void forEachProfile(const std::function<void(const TProfile&, const Items&)>& check)
    {
        for (TProfielManager* catalogue : { &m_items.video, &m_items.dvd }) {
            const bool disc = catalogue == &m_items.dvd;
            for (const auto& [id, profile] : catalogue->Profiles) {
                if (!hasOptions(*profile))
                    continue;
                SCOPED_TRACE((disc ? "dvd " : "video ") + profile->ID.toStdString());
                Items items;
                for (const Shape shape : Shapes) {
                    items.push_back(disc ? m_items.titleItem(*profile, shape) : m_items.fileItem(*profile, shape));
                    ASSERT_TRUE(items.back());
                }
                check(*profile, items);
            }
        }
    }

    // The profiles of the device categories and their groups in both catalogues.
    QList<const TProfile*> deviceProfiles()
    {
        QList<const TProfile*> devices;
        for (TProfielManager* catalogue : { &m_items.video, &m_items.dvd }) {
            const TProfielManager::MajorList* majors = catalogue->FindMajorMenu("Device_Profile_Class");
            if (!majors)
                continue;
            for (const TProfileMajorMenu& major : *majors) {
                QList<TProfile*> listed = major.Profiles;
                for (const TProfileSecondaryMenu* group : major.Secondaries)
                    listed += group->Profiles;
                for (const TProfile* profile : listed) {
                    if (!devices.contains(profile))
                        devices.append(profile);
                }
            }
        }
        return devices;
    }

    CatalogueItems m_items;
};

} // namespace

// The disc profiles have no conversion of their own in the suite: the vector shows what they encode.
TEST_F(ShippedCatalogueValues, EveryDiscProfileEncodesTheCodecsItNames)
{
    int checked = 0;
    for (const auto& [id, profile] : m_items.dvd.Profiles) {
        if (!hasOptions(*profile))
            continue;
        SCOPED_TRACE(profile->ID.toStdString());
        const std::unique_ptr<TDataBase> item = m_items.titleItem(*profile);
        ASSERT_TRUE(item);
        const QStringList argv = CatalogueItems::build(*item);
        ASSERT_FALSE(argv.isEmpty());
        EXPECT_EQ(koCoreSound(argv).toStdString(), profile->AudioCodec.DefaultValue.toStdString());
        EXPECT_EQ(koCorePicture(argv).toStdString(), profile->VideoCodec.DefaultValue.toStdString());
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

// A title or description that names a sound codec names one the profile encodes, unless the sound is copied.
TEST_F(ShippedCatalogueValues, TitlesAndDescriptionsNameTheSoundTheProfileEncodes)
{
    struct Word {
        const char* pattern;
        const char* codec;
    };
    const Word words[] = {
        { "AAC", "aac" },
        { "AC-3", "ac3" },
        { "Dolby Digital", "ac3" },
        { "MP3", "mp3" },
        { "Layer III", "mp3" },
        { "Layer II", "mp2" },
        { "Windows Media Audio", "wmav2" },
        { "WMA", "wmav2" },
        { "PCM", "pcm" },
        { "uncompressed", "pcm" },
        { "Vorbis", "vorbis" },
        { "FLAC", "flac" },
        { "DTS", "dts" },
        { "ALAC", "alac" },
        { "Apple Lossless", "alac" },
    };
    for (const TProfielManager* catalogue : { &m_items.video, &m_items.dvd }) {
        for (const auto& [id, profile] : catalogue->Profiles) {
            if (profile->AudioCodec.DefaultValue.isEmpty() || profile->AudioCodec.DefaultValue == KeepOrigin)
                continue;
            QStringList offered;
            for (const QByteArray& codec : profile->AudioCodec.Values)
                offered.append(codec.startsWith("pcm_") ? QStringLiteral("pcm") : text(codec));
            const QString shown = text(profile->Title) + u' ' + text(profile->Description);
            for (const Word& word : words) {
                const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(QLatin1String(word.pattern)),
                    QRegularExpression::CaseInsensitiveOption);
                if (named.match(shown).hasMatch()) {
                    EXPECT_TRUE(offered.contains(QLatin1String(word.codec)))
                        << profile->ID.constData() << " says \"" << word.pattern << "\": " << shown.toStdString();
                }
            }
        }
    }
}

// Every value a list offers reaches the vector for a source of one shape or the other, as it is or expanded
// into the profile's frame, and a profile that copies the title's sound offers no sound choice at all: the
// engine would take none of them. An aspect choice shapes the output only where bars fill the frame; without
// them the output shows at its source's own proportions whatever the choice.
TEST_F(ShippedCatalogueValues, EveryOfferedChoiceChangesTheVector)
{
    forEachProfile([](const TProfile& profile, const Items& items) {
        // The vector of item i as it is and expanded into the frame.
        const auto build = [&items](size_t i, bool expanded) {
            auto& edits = dynamic_cast<TVideoConverter::TSourceData&>(*items[i]).VideoEditInfo;
            edits.AutoExpand = expanded;
            const QStringList argv = CatalogueItems::build(*items[i]);
            edits.AutoExpand = false;
            return argv;
        };
        std::vector<std::array<QStringList, 2>> standard;
        for (size_t i = 0; i < items.size(); ++i) {
            standard.push_back({ build(i, false), build(i, true) });
            ASSERT_FALSE(standard.back()[0].isEmpty());
            ASSERT_FALSE(standard.back()[1].isEmpty());
        }
        const bool copiesSound
            = valueAfter(standard[0][0], "-oac") == u"copy" || valueAfter(standard[0][0], "-c:a") == u"copy";
        for (const OptionField& field : OptionFields) {
            const TProfileListItem& option = profile.*field.option;
            if (option.Values.size() < 2)
                continue;
            EXPECT_FALSE(copiesSound && field.sound) << field.name << " is offered while the sound is copied";
            const QString chosen = items[0]->Target.*field.field;
            for (const QByteArray& value : option.Values) {
                if (text(value) == chosen)
                    continue;
                bool changed = false;
                for (size_t i = 0; i < items.size(); ++i) {
                    items[i]->Target.*field.field = text(value);
                    for (const bool expanded : { false, true })
                        changed = changed || build(i, expanded) != standard[i][size_t(expanded)];
                    items[i]->Target.*field.field = chosen;
                }
                EXPECT_TRUE(changed) << field.name << " " << value.constData();
            }
        }
    });
}

// Sources come at 24, 25 or 30 frames a second: a device that plays them all gets them at their own rate,
// and every device profile offers to keep it.
TEST_F(ShippedCatalogueValues, DeviceProfilesKeepTheSourceFrameRateWhereTheDevicePlaysIt)
{
    const QByteArrayList sourceRates { "23.97", "24", "25", "29.97", "30" };
    const QList<const TProfile*> devices = deviceProfiles();
    ASSERT_GT(devices.size(), 30);
    for (const TProfile* profile : devices) {
        SCOPED_TRACE(profile->ID.toStdString() + " " + profile->Title.toStdString());
        const TProfileListItem& rate = profile->VideoFrameRate;
        EXPECT_TRUE(rate.Customizable);
        EXPECT_TRUE(rate.Values.contains(KeepOrigin));
        const bool playsEverySourceRate = std::all_of(
            sourceRates.begin(), sourceRates.end(), [&](const QByteArray& r) { return rate.Values.contains(r); });
        if (playsEverySourceRate) {
            EXPECT_EQ(rate.DefaultValue.toStdString(), KeepOrigin);
        }
    }
}

// A kept frame rate forces none: no output rate, and the disc's frame-timing filter without a rate.
TEST_F(ShippedCatalogueValues, AKeptFrameRateForcesNoRateOnTheVector)
{
    forEachProfile([](const TProfile& profile, const Items& items) {
        if (!profile.VideoFrameRate.Values.contains(KeepOrigin))
            return;
        TDataBase& item = *items[0];
        item.Target.Framerate = QLatin1String(KeepOrigin);
        const QStringList argv = CatalogueItems::build(item);
        ASSERT_FALSE(argv.isEmpty());
        EXPECT_FALSE(argv.contains(u"-r"));
        EXPECT_FALSE(argv.contains(u"-ofps"));
        EXPECT_FALSE(valueAfter(argv, "-vf").contains(u"fixpts="));
    });
}

// What a console or a video site plays, whichever source the profile is for.
TEST_F(ShippedCatalogueValues, ConsoleAndSiteProfilesUseTheCodecsTheirTargetPlays)
{
    struct PlayedBy {
        const char* icon;
        const char* video;
        const char* audio;
    };
    const PlayedBy targets[] = {
        { "PROFILE_ICON_XBOX", "wmv2", "wmav2" },
        { "PROFILE_ICON_YOUTUBE", "h264", "aac" },
        { "PROFILE_ICON_VIMEO", "h264", "aac" },
        { "PROFILE_ICON_FACEBOOK", "h264", "aac" },
    };
    for (const PlayedBy& target : targets) {
        int found = 0;
        for (const TProfielManager* catalogue : { &m_items.video, &m_items.dvd }) {
            for (const auto& [id, profile] : catalogue->Profiles) {
                if (profile->IconID != target.icon)
                    continue;
                EXPECT_EQ(profile->VideoCodec.DefaultValue.toStdString(), target.video) << profile->ID.constData();
                EXPECT_EQ(profile->AudioCodec.DefaultValue.toStdString(), target.audio) << profile->ID.constData();
                ++found;
            }
        }
        EXPECT_GE(found, 2) << target.icon;
    }
}

// Profiles whose bit rate is what their target asks for (the sites' recommended rates, DVD practice for
// MPEG-2) keep at least that rate whatever frame size they offer: the area estimate alone would put a site
// upload or a DVD-size MPEG-2 stream far below it.
TEST_F(ShippedCatalogueValues, PromisedBitRatesSurviveTheQualityRuleAtEveryOfferedSize)
{
    const char* const promised[] = {
        "006001001", // YouTube 1080p
        "006001002", // YouTube 720p
        "006001003", // Vimeo 1080p
        "002001014", // MPEG-2
        "002001015", // MPEG-2 with AC-3
        "002001016", // DVD (NTSC)
        "002001017", // DVD (PAL)
    };
    for (const char* id : promised) {
        const TProfile* profile = m_items.video.FindProfile(id);
        ASSERT_TRUE(profile) << id;
        const int standard = profile->VideoQuality.DefaultValue.toInt();
        for (const QByteArray& size : profile->VideoResolution.Values) {
            const std::unique_ptr<TDataBase> item = m_items.fileItem(*profile);
            ASSERT_TRUE(item);
            item->Target.Resolution = text(size);
            ASSERT_TRUE(
                ApplyQualityEstimate(*profile, static_cast<const TVideoConverter::TVideoData&>(*item), item->Target));
            EXPECT_GE(item->Target.VideoBitrate.toInt(), standard) << id << " at " << size.constData();
        }
    }
}
