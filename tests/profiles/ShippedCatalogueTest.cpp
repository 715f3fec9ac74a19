// The catalogue the program ships, as the build writes it into the program folder.
#include "ShippedCatalogue.h"

#include "profiles/ProfielManager.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "commands/kocore/DvdCopyCommands.h"
#include "commands/kocore/KoCoreCmdManager.h"
#include "skin/SkinManifest.h"

#include "PROFILE/ProfileApi.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace {

using KeyLookup = std::function<bool(const QString& key)>;

// The registries that answer the keys of DVD profiles, in the order the progress window asks them.
const std::vector<KeyLookup>& DvdRegistries()
{
    // Built once on the first call and then shared. Each lambda fetches its manager only when a
    // key is looked up, and hides the manager's type, so that different registries fit one list.
    static const std::vector<KeyLookup> registries {
        [](const QString& key) { return ConverterCmd::GetKoCoreCmdManager()->FindCmd(key) != nullptr; },
        [](const QString& key) { return ConverterCmd::GetDVD2ISOCmdManager()->FindCmd(key) != nullptr; },
        [](const QString& key) { return ConverterCmd::GetDVDFullCopyCmdManager()->FindCmd(key) != nullptr; },
    };
    return registries;
}

// Every ID a group or category file lists, read with the reader alone, so that an ID the catalogue
// drops is still seen.
QSet<QByteArray> listedIds(const QString& folder, QSet<QByteArray>& groupIds)
{
    QSet<QByteArray> ids;
    // The getters take no handle: they answer from the file loaded last, so all of them must run
    // between the load and its unload.
    loadSecondaryProfile(QFile::encodeName(folder + QStringLiteral("/") + ProfileFiles::GroupFile).constData());
    for (int i = 0; i < getSecondaryCount(); ++i) {
        groupIds.insert(getSecondaryID(i));
        for (int j = 0; j < getSecondaryContentProfileCount(i); ++j)
            ids.insert(getSecondaryContent(i, j));
    }
    unloadSecondaryProfile();
    // The category file has to come second, because the loop below needs the full set of group IDs
    // to tell groups from profiles.
    loadMajorProfile(QFile::encodeName(folder + QStringLiteral("/") + ProfileFiles::CategoryFile).constData());
    for (int i = 0; i < getMajorCount(); ++i) {
        for (int j = 0; j < getMajorContentProfileCount(i); ++j) {
            // A category may list groups and profiles side by side. If it lists group G and
            // profile P, only P is added here; the members of G already came from the group file.
            if (!groupIds.contains(getMajorContent(i, j)))
                ids.insert(getMajorContent(i, j));
        }
    }
    unloadMajorProfile();
    return ids;
}

// Checks both directions: each listed ID must have loaded, and the set of profile files must equal
// the set of listed IDs. Sets make an ID listed in several places count once.
void expectListedProfilesLoad(const QString& folder, const TProfielManager& catalogue)
{
    QSet<QByteArray> groups;
    const QSet<QByteArray> listed = listedIds(folder, groups);
    for (const QByteArray& id : listed) {
        const auto loaded = catalogue.Profiles.find(id);
        // ASSERT guards the dereference of the iterator below. It leaves only this function, so
        // the first missing ID skips the file comparison while the calling test goes on with its
        // next catalogue.
        ASSERT_NE(loaded, catalogue.Profiles.end()) << folder.toStdString() << ": " << id.constData();
        // The map key and the ID stored in the profile are separate values and must agree.
        EXPECT_EQ(loaded->second->ID, id);
    }
    // Every profile file is listed somewhere.
    QSet<QByteArray> files;
    for (const QString& id : ShippedCatalogue::profileIds(folder))
        files.insert(id.toUtf8());
    EXPECT_EQ(files, listed);
}

void expectDefaultsAllowed(const TProfile& p)
{
    // Points at the options inside p rather than copying them; the names serve only the failure
    // messages.
    const std::pair<const char*, const TProfileListItem*> options[] = {
        { "AudioChannel", &p.AudioChannel },
        { "AudioCodec", &p.AudioCodec },
        { "AudioQuality", &p.AudioQuality },
        { "AudioSampleRate", &p.AudioSampleRate },
        { "VideoAspect", &p.VideoAspect },
        { "VideoCodec", &p.VideoCodec },
        { "VideoFrameRate", &p.VideoFrameRate },
        { "VideoResolution", &p.VideoResolution },
        { "BitrateModel", &p.VideoQuality.BitrateModel },
    };
    for (const auto& [name, option] : options) {
        // An empty default passes, and so does any default of a customizable option. Otherwise a
        // default of "25" with the values "24" and "30" fails.
        if (!option->DefaultValue.isEmpty() && !option->Customizable) {
            EXPECT_TRUE(option->Values.contains(option->DefaultValue)) << p.ID.constData() << " " << name;
        }
    }
    // A profile with a default quality must carry exactly three bitrate phases; without a default
    // the number is not checked.
    if (!p.VideoQuality.DefaultValue.isEmpty()) {
        EXPECT_EQ(p.VideoQuality.VideoBitratePhases.Values.size(), 3) << p.ID.constData();
    }
}

void expectIconsInSkin(const TProfielManager& catalogue, const QSet<QString>& icons)
{
    for (const auto& [id, profile] : catalogue.Profiles)
        EXPECT_TRUE(icons.contains(QString::fromUtf8(profile->IconID))) << profile->IconID.constData();
    for (const auto& [id, group] : catalogue.SecondaryMenus)
        EXPECT_TRUE(icons.contains(QString::fromUtf8(group.IconID))) << group.IconID.constData();
    // A class name maps to a list of categories, so this menu needs an inner loop where the groups
    // above need none.
    for (const auto& [className, categories] : catalogue.MajorMenus) {
        for (const TProfileMajorMenu& category : categories)
            EXPECT_TRUE(icons.contains(QString::fromUtf8(category.IconID))) << category.IconID.constData();
    }
}

// Collects the map keys alone, so a class counts even if its list of categories is empty.
QSet<QByteArray> classesOf(const TProfielManager& catalogue)
{
    QSet<QByteArray> classes;
    for (const auto& [className, categories] : catalogue.MajorMenus)
        classes.insert(className);
    return classes;
}

// The framework builds a new fixture for each test, so both catalogues are loaded afresh and no
// test sees another's changes.
class ShippedCatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_video.Load(ShippedCatalogue::videoFolder(), "en");
        m_dvd.Load(ShippedCatalogue::dvdFolder(), "en");
    }

    TProfielManager m_video;
    TProfielManager m_dvd;
};

} // namespace

TEST_F(ShippedCatalogueTest, EveryListedIdLoadsUnderItsOwnIdAndEveryFileIsListed)
{
    // Without these floors an empty catalogue could pass: no listed IDs and no files would compare
    // as equal.
    ASSERT_GT(m_video.Profiles.size(), 60u);
    ASSERT_GT(m_dvd.Profiles.size(), 30u);
    expectListedProfilesLoad(ShippedCatalogue::videoFolder(), m_video);
    expectListedProfilesLoad(ShippedCatalogue::dvdFolder(), m_dvd);
}

TEST_F(ShippedCatalogueTest, EveryDefaultIsAllowedOrCustomizable)
{
    for (const TProfielManager* catalogue : { &m_video, &m_dvd }) {
        for (const auto& [id, profile] : catalogue->Profiles)
            expectDefaultsAllowed(*profile);
    }
}

TEST_F(ShippedCatalogueTest, CategoriesCoverEveryProfileClass)
{
    const QSet<QByteArray> fileClasses { "Frequently_Profile_Class", "Free_Profile_Class", "Device_Profile_Class",
        "WebVideo_Profile_Class", "General_Profile_Class" };
    // Comparing whole sets fails on an unexpected class as well as on a missing one.
    EXPECT_EQ(classesOf(m_video), fileClasses);
    QSet<QByteArray> discClasses = fileClasses;
    discClasses.insert("DVDBackup_Profile_Class");
    EXPECT_EQ(classesOf(m_dvd), discClasses);
}

TEST_F(ShippedCatalogueTest, VideoProfilesReachEveryCommandOfTheFfmpegRegistry)
{
    const ConverterCmd::TFfmpegCmdManager* registry = ConverterCmd::GetFfmpegCmdManager();
    // Gathers the keys in use for the reverse check: first each profile must name a known command,
    // then each registered command must be named by some profile.
    QSet<QString> reached;
    for (const auto& [id, profile] : m_video.Profiles) {
        const QString key = QString::fromUtf8(profile->ArgvAssembler);
        EXPECT_TRUE(registry->FindCmd(key)) << id.constData() << " names " << key.toStdString();
        reached.insert(key);
    }
    for (const auto& cmd : registry->Commands())
        EXPECT_TRUE(reached.contains(cmd->GetName())) << "no profile uses " << cmd->GetName().toStdString();
}

TEST_F(ShippedCatalogueTest, DvdKeysResolveInTheDvdRegistries)
{
    // Collected rather than reported one by one, so that a single failure shows all the unresolved
    // profiles with their keys.
    QStringList unresolved;
    for (const auto& [id, profile] : m_dvd.Profiles) {
        const QString key = QString::fromUtf8(profile->ArgvAssembler);
        const bool found = std::any_of(
            DvdRegistries().begin(), DvdRegistries().end(), [&key](const KeyLookup& lookup) { return lookup(key); });
        if (!found)
            unresolved.append(QString::fromUtf8(id) + u' ' + key);
    }
    if (DvdRegistries().empty()) {
        std::cout << "DVD registries not built yet; keys to resolve:\n  " << unresolved.join(u"\n  ").toStdString()
                  << "\n";
        return;
    }
    EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(u", ").toStdString();
}

TEST_F(ShippedCatalogueTest, TheWholeDiscBackupsCarryTheIdsHiddenForFoldersAndImages)
{
    // Both lookups are asserted first because the lines below dereference their results.
    ASSERT_TRUE(m_dvd.FindProfile("001000002"));
    ASSERT_TRUE(m_dvd.FindProfile("001000005"));
    EXPECT_EQ(m_dvd.FindProfile("001000002")->ArgvAssembler, "DVD_Backup_To_ISO");
    EXPECT_EQ(m_dvd.FindProfile("001000005")->ArgvAssembler, "DVD_Backup_To_Folder");
    const auto* backups = m_dvd.FindMajorMenu("DVDBackup_Profile_Class");
    ASSERT_TRUE(backups);
    QSet<QByteArray> keys;
    // Only the first category of the class is read. Profiles that share a command fall together in
    // the set.
    for (const TProfile* p : backups->front().Profiles)
        keys.insert(p->ArgvAssembler);
    // The parentheses keep the commas inside the braces from being read as separators of macro
    // arguments.
    EXPECT_EQ(keys,
        (QSet<QByteArray> { "DVD_To_DVDMainBackup_MPEG_With_MEncoder", "DVD_To_DVDFullBackup_MPEG_With_MEncoder",
            "DVD_Backup_To_ISO", "DVD_Backup_To_Folder" }));
}

TEST_F(ShippedCatalogueTest, EveryIconIsASkinImageOfIconSize)
{
    QList<SkinImageRow> rows;
    QString error;
    // Stops here with the reader's own message; going on with no rows would report each icon as
    // missing instead.
    ASSERT_TRUE(readSkinManifest(QStringLiteral(VELT_SKIN_MANIFEST), rows, error)) << error.toStdString();
    QSet<QString> icons;
    for (const SkinImageRow& row : rows) {
        // An image of any other size is left out, so an icon present only at, say, 32x32 fails as
        // if it were absent.
        if (row.size == QSize(58, 58))
            icons.insert(row.name);
    }
    expectIconsInSkin(m_video, icons);
    expectIconsInSkin(m_dvd, icons);
}
