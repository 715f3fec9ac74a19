/*
 * Writes small profile folders to disk, loads them into a TProfielManager and checks which
 * records, menus and log lines come out. The group file and the category file name IDs; loading
 * turns these into records held in Profiles, while the menus hold plain pointers to the same
 * records. A test therefore has to write its files before it calls Load, and a LogCapture has to
 * exist before the Load whose lines it is to see. Later steps call ReloadCategories, LoadProfile
 * or Clear on the loaded catalogue to see what changes and what stays.
 */
#include "ProfileFixtures.h"

#include "profiles/ProfielManager.h"

#include "support/LogCapture.h"
#include "support/TestMedia.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace ProfileFixtures;

namespace {

// The loader looks for these two names in its folder, so a test that leaves one out or fills it
// with junk exercises the missing or unreadable case.
const QString GroupFile = QStringLiteral("Category_Secondary_Profile.plist");
const QString CategoryFile = QStringLiteral("Category_Major_Profile.plist");

// A folder with one group listing the given profiles and one category of a class listing `contents`.
void writeSimpleCatalogue(const Folder& folder, const QStringList& groupProfiles, const QStringList& contents)
{
    // The group is G1 in each folder written here, so a test can put "G1" into `contents` to link
    // the category to it.
    folder.write(GroupFile, groupFile({ group("G1", groupProfiles) }));
    folder.write(CategoryFile, categoryFile({ category("C1", "General_Profile_Class", contents) }));
}

// Lists just this one profile, loads the folder and returns the record. The lookup by `id` works
// because writeProfile uses it both as the file name and as the ID inside the file. The record
// belongs to the catalogue; the tests that call this twice finish with the first pointer before
// the second call loads the folder again.
TProfile* loadOne(TProfielManager& catalogue, const Folder& folder, const QByteArray& id, const QByteArray& entries)
{
    folder.writeProfile(id, entries);
    writeSimpleCatalogue(folder, { QString::fromUtf8(id) }, {});
    catalogue.Load(folder.path(), "en");
    return catalogue.FindProfile(id);
}

} // namespace

// P1 is named three times, by G1, G2 and C1. The menus must share one record, or a value changed
// through one menu would not show in the others.
TEST(ProfielManager, AProfileListedInTwoGroupsAndACategoryIsOneRecord)
{
    Folder folder;
    folder.writeProfile("P1");
    folder.writeProfile("P2");
    folder.write(GroupFile, groupFile({ group("G1", { "P1", "P2" }), group("G2", { "P1" }) }));
    folder.write(CategoryFile, categoryFile({ category("C1", "Device_Profile_Class", { "G1", "P1" }) }));
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");

    // Four mentions give two records: P1 in G1, G2 and C1, and P2 in G1.
    ASSERT_EQ(catalogue.Profiles.size(), 2u);
    TProfile* p1 = catalogue.Profiles.at("P1").get();
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Profiles, (QList<TProfile*> { p1, catalogue.FindProfile("P2") }));
    EXPECT_EQ(catalogue.SecondaryMenus.at("G2").Profiles, QList<TProfile*> { p1 });
    const TProfielManager::MajorList* devices = catalogue.FindMajorMenu("Device_Profile_Class");
    // A class without categories gives null, so the pointer is checked before it is used.
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 1u);
    // The contents "G1" and "P1" are split by kind: the profile lands in Profiles and the group in
    // Secondaries, as a pointer to the record the catalogue already holds for G1.
    EXPECT_EQ(devices->front().Profiles, QList<TProfile*> { p1 });
    EXPECT_EQ(devices->front().Secondaries, QList<TProfileSecondaryMenu*> { &catalogue.SecondaryMenus.at("G1") });
}

// P1 exists and the category names it, yet a missing group file ends the load before either is
// read. A group file that is present but unreadable behaves differently: the categories then still
// load, as the last test shows.
TEST(ProfielManager, WithoutAGroupFileNothingLoadsEvenBesideACategoryFile)
{
    Folder folder;
    folder.writeProfile("P1");
    folder.write(CategoryFile, categoryFile({ category("C1", "General_Profile_Class", { "P1" }) }));
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    EXPECT_TRUE(catalogue.Profiles.empty());
    EXPECT_TRUE(catalogue.MajorMenus.empty());
    // The folder is recorded even though nothing was loaded from it.
    EXPECT_EQ(catalogue.Folder, folder.path());
}

// The category file is the optional one of the two: without it the groups and their profiles are
// complete and only the category menus stay empty.
TEST(ProfielManager, WithoutACategoryFileGroupsLoadButNoCategories)
{
    Folder folder;
    folder.writeProfile("P1");
    folder.write(GroupFile, groupFile({ group("G1", { "P1" }) }));
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Profiles.size(), 1);
    EXPECT_TRUE(catalogue.MajorMenus.empty());
}

// The groups with the same ID are not merged: the later one is dropped as a whole, with its title
// and its profile list.
TEST(ProfielManager, OfTwoGroupsWithOneIdTheFirstWinsWithItsProfiles)
{
    Folder folder;
    folder.writeProfile("P1");
    folder.writeProfile("P2");
    folder.write(GroupFile,
        groupFile({ group("G1", { "P1" }, text("en", "First")), group("G1", { "P2" }, text("en", "Second")) }));
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    EXPECT_EQ(catalogue.SecondaryMenus.size(), 1u);
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Title, "First");
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Profiles, QList<TProfile*> { catalogue.FindProfile("P1") });
    // P2.plist is in the folder, but only the dropped group names it, so it is not loaded.
    EXPECT_EQ(catalogue.Profiles.count("P2"), 0u);

    // A language change keeps the first group's title too.
    catalogue.ReloadCategories("en");
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Title, "First");
}

// Group IDs are tried before profile files when a category's contents are resolved.
TEST(ProfielManager, AContentIdThatIsBothAGroupAndAProfileIsTheGroup)
{
    Folder folder;
    folder.writeProfile("P1");
    // This makes G1.plist a readable profile, so the result comes from the order of the lookup and
    // not from a missing file.
    folder.writeProfile("G1");
    writeSimpleCatalogue(folder, { "P1" }, { "G1" });
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    const auto& category = catalogue.FindMajorMenu("General_Profile_Class")->front();
    EXPECT_EQ(category.Secondaries.size(), 1);
    EXPECT_TRUE(category.Profiles.isEmpty());
    // The profile G1 is not even loaded, since no group lists it and the category took the group.
    EXPECT_EQ(catalogue.Profiles.count("G1"), 0u);
}

// Categories are kept in one list per class. D1 and D2 belong together although W1 stands between
// them in the file, and they keep the order D1, D2.
TEST(ProfielManager, CategoriesKeepFileOrderPerClassAndUnknownClassesGiveNothing)
{
    Folder folder;
    folder.writeProfile("P1");
    folder.write(GroupFile, groupFile({ group("G1", { "P1" }) }));
    folder.write(CategoryFile,
        categoryFile({ category("D1", "Device_Profile_Class", { "P1" }), category("W1", "WebVideo_Profile_Class", {}),
            category("D2", "Device_Profile_Class", { "G1" }), category("X1", "Some_Other_Class", {}) }));
    TProfielManager catalogue;
    // Asking before the first load is allowed and gives null.
    EXPECT_EQ(catalogue.FindMajorMenu("Device_Profile_Class"), nullptr);
    catalogue.ReloadCategories("de"); // never loaded: nothing happens
    catalogue.Load(folder.path(), "en");

    const auto* devices = catalogue.FindMajorMenu("Device_Profile_Class");
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 2u);
    EXPECT_EQ((*devices)[0].ID, "D1");
    EXPECT_EQ((*devices)[1].ID, "D2");
    // Four categories give three lists: the device class with two, the web video class and the
    // unfamiliar class with one each. A class name is taken as it stands in the file.
    EXPECT_EQ(catalogue.MajorMenus.size(), 3u);
    EXPECT_EQ(catalogue.FindMajorMenu("Frequently_Profile_Class"), nullptr);
    // A lookup that finds nothing must not add an empty list, as operator[] of a standard map
    // would, so the count is still three.
    EXPECT_EQ(catalogue.MajorMenus.size(), 3u);
}

// The texts cover English and French, and only English for the description. "de" therefore tests
// the fallback and "fr" a real change of language.
TEST(ProfielManager, TitlesFallBackToEnglishAndChangeWithTheLanguage)
{
    Folder folder;
    // C3 A9 is é in UTF-8. A hex escape runs on for as long as hex digits follow; "l" and "p" are
    // none, so the escapes end where they should.
    folder.writeProfile("P1",
        dict("Titles", text("en", "Phone") + text("fr", "T\xc3\xa9l\xc3\xa9phone"))
            + dict("Descriptions", text("en", "For phones")));
    folder.write(GroupFile, groupFile({ group("G1", { "P1" }, text("en", "Apple") + text("fr", "Pomme")) }));
    folder.write(CategoryFile,
        categoryFile(
            { category("C1", "Device_Profile_Class", { "G1" }, text("en", "Devices") + text("fr", "Appareils")) }));
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "de");
    // The pointer and the reference are taken once and used again after ReloadCategories, so the
    // test also shows that a language change updates the records in place. A menu that holds a
    // pointer to them stays valid.
    TProfile* p1 = catalogue.FindProfile("P1");
    TProfileMajorMenu& devices = catalogue.FindMajorMenu("Device_Profile_Class")->front();
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Title, "Apple");
    EXPECT_EQ(devices.Title, "Devices");
    EXPECT_EQ(p1->Title, "Phone");

    catalogue.ReloadCategories("fr");
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Title, "Pomme");
    EXPECT_EQ(devices.Title, "Appareils");
    EXPECT_EQ(p1->Title, "T\xc3\xa9l\xc3\xa9phone");
    // There is no French description, so the English one remains beside the French title.
    EXPECT_EQ(p1->Description, "For phones");

    // A language without texts keeps what was applied last.
    catalogue.ReloadCategories("de");
    EXPECT_EQ(p1->Title, "T\xc3\xa9l\xc3\xa9phone");
    // Groups differ from profiles here: with no German text the group goes back to English
    // "Apple", while the profile above keeps its French title.
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Title, "Apple");
}

// Two IDs are in play when the file name and the ID inside the file differ. Profiles is keyed by
// the listed name "Listed", while FindProfile compares the record's own ID "Own".
TEST(ProfielManager, ProfilesAreFoundByTheirOwnIdAndLoadedUnderTheListedOne)
{
    Folder folder;
    folder.write(QStringLiteral("Listed.plist"), profile("Own"));
    writeSimpleCatalogue(folder, { "Listed" }, {});
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    EXPECT_EQ(catalogue.Profiles.count("Listed"), 1u);
    EXPECT_EQ(catalogue.FindProfile("Listed"), nullptr);
    EXPECT_EQ(catalogue.FindProfile("Own"), catalogue.Profiles.at("Listed").get());
    // Loading a listed ID again returns the record that is already there, so pointers held by
    // menus stay good.
    EXPECT_EQ(catalogue.LoadProfile(folder.path(), "Listed"), catalogue.FindProfile("Own"));
    EXPECT_EQ(catalogue.LoadProfile(folder.path(), "Missing"), nullptr);
    // A failed load leaves no empty entry under the ID it was asked for.
    EXPECT_EQ(catalogue.Profiles.count("Missing"), 0u);
}

// Only the exact text "0" means false. The word "false" and an empty text both count as true.
TEST(ProfielManager, FlagsAreFalseOnlyForTheTextZero)
{
    struct Case {
        QByteArray text;
        bool expected;
    };
    // The folder and the catalogue are made anew for each text, so no record of an earlier case
    // can answer for a later one.
    for (const Case& c : { Case { "0", false }, Case { "1", true }, Case { "false", true }, Case { "", true } }) {
        Folder folder;
        // The replacement finds the flag because profile() writes it with the same text() call and
        // the value "0". If the builder wrote another value, nothing would be replaced and the
        // cases would test the default.
        folder.write(
            QStringLiteral("P1.plist"), profile("P1").replace(text("Recommend", "0"), text("Recommend", c.text)));
        writeSimpleCatalogue(folder, { "P1" }, {});
        TProfielManager catalogue;
        catalogue.Load(folder.path(), "en");
        ASSERT_TRUE(catalogue.FindProfile("P1"));
        EXPECT_EQ(catalogue.FindProfile("P1")->Recommend, c.expected) << c.text.constData();
    }
}

// A Titles dictionary with some text in it shuts out the root "Title", even when it has no
// English. Only a missing or empty one lets the root text through.
TEST(ProfielManager, TitlesWithoutEnglishGiveAnEmptyTitleAndNoTitlesTakeTheRootText)
{
    Folder folder;
    TProfielManager catalogue;
    TProfile* withoutEnglish
        = loadOne(catalogue, folder, "P1", dict("Titles", text("fr", "Titre")) + text("Title", "Root title"));
    ASSERT_TRUE(withoutEnglish);
    EXPECT_EQ(withoutEnglish->Title, "");
    // The reader adds an "en" entry with an empty text when English is lacking, so the map has two
    // entries though the file has one.
    EXPECT_EQ(withoutEnglish->Titles, (TProfile::LanguageTexts { { "en", "" }, { "fr", "Titre" } }));

    // An empty Titles dictionary counts as none: the root title is used and no "en" entry is
    // added.
    TProfile* rootOnly = loadOne(catalogue, folder, "P2", text("Title", "Root title") + dict("Titles", {}));
    ASSERT_TRUE(rootOnly);
    EXPECT_EQ(rootOnly->Title, "Root title");
    EXPECT_TRUE(rootOnly->Titles.empty());
}

// The three options each differ in what they carry: VideoCodec has every entry, AudioCodec lacks
// DefaultValue and AudioChannel lacks Customizable.
TEST(ProfielManager, OptionsNeedADefaultValue)
{
    Folder folder;
    TProfielManager catalogue;
    TProfile* p = loadOne(catalogue, folder, "P1",
        option("VideoCodec", "VideoCodecs", "h264", "0", { "h264", "mpeg4" })
            + dict("AudioCodec", text("Customizable", "1") + array("AudioCodecs", { "aac", "mp3" }))
            + dict("AudioChannel", text("DefaultValue", "2") + array("AllowChannels", { "1", "2" })));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->VideoCodec.DefaultValue, "h264");
    EXPECT_FALSE(p->VideoCodec.Customizable);
    EXPECT_EQ(p->VideoCodec.Values, (QList<QByteArray> { "h264", "mpeg4" }));
    // Without DefaultValue the rest of the dictionary is ignored: the two codecs and the
    // Customizable text "1" are in the file, yet the option stays empty and fixed.
    EXPECT_EQ(p->AudioCodec.DefaultValue, "");
    EXPECT_TRUE(p->AudioCodec.Values.isEmpty());
    EXPECT_FALSE(p->AudioCodec.Customizable);
    // Without "Customizable" the option is fixed.
    EXPECT_EQ(p->AudioChannel.DefaultValue, "2");
    EXPECT_FALSE(p->AudioChannel.Customizable);
}

// Unlike a plain option, VideoQuality without a DefaultValue is not dropped as a whole. Its limits
// and its bitrate model are still read, and only the phases depend on the default.
TEST(ProfielManager, VideoQualityReadsItsPhasesOnlyWithADefault)
{
    // The flag of the bitrate model is named "Editable" in the file, but it ends up in the same
    // Customizable field as that of other options.
    const QByteArray model = dict(
        "BitrateModel", text("DefaultValue", "VBR") + text("Editable", "1") + array("SupportModels", { "VBR", "CBR" }));
    const QByteArray limits = text("MaxVideoBitrate", "5000") + text("MinVideoBitrate", "500");
    const QByteArray phases = array("VideoBitratePhases", { "2000", "2500", "3500" });
    Folder folder;
    TProfielManager catalogue;
    TProfile* with = loadOne(catalogue, folder, "P1",
        dict("VideoQuality", text("DefaultValue", "2500") + text("Customizable", "1") + limits + model + phases));
    ASSERT_TRUE(with);
    const TVideoQuality& q = with->VideoQuality;
    EXPECT_EQ(q.DefaultValue, "2500");
    EXPECT_TRUE(q.Customizable);
    // The level matches the place of the default among the phases, counted from zero: 2500 is at 1
    // in 2000, 2500, 3500.
    EXPECT_EQ(q.QualityLevel, 1);
    EXPECT_EQ(q.MaxVideoBitrate, "5000");
    EXPECT_EQ(q.MinVideoBitrate, "500");
    EXPECT_EQ(q.BitrateModel.DefaultValue, "VBR");
    EXPECT_TRUE(q.BitrateModel.Customizable);
    EXPECT_EQ(q.BitrateModel.Values, (QList<QByteArray> { "VBR", "CBR" }));
    EXPECT_EQ(q.VideoBitratePhases.Values, (QList<QByteArray> { "2000", "2500", "3500" }));
    // The phases are a bare array with no default or flag of their own, so they take 2500 and the
    // Customizable "1" from the dictionary around them.
    EXPECT_EQ(q.VideoBitratePhases.DefaultValue, "2500");
    EXPECT_TRUE(q.VideoBitratePhases.Customizable);

    // The same limits, model and phases again, now without DefaultValue and Customizable, so that
    // any difference comes from those two.
    TProfile* without = loadOne(catalogue, folder, "P2", dict("VideoQuality", limits + model + phases));
    ASSERT_TRUE(without);
    EXPECT_EQ(without->VideoQuality.DefaultValue, "");
    EXPECT_TRUE(without->VideoQuality.VideoBitratePhases.Values.isEmpty());
    EXPECT_EQ(without->VideoQuality.MaxVideoBitrate, "5000");
    EXPECT_EQ(without->VideoQuality.BitrateModel.DefaultValue, "VBR");
}

// An ID becomes part of a file path, so one that holds a path or ".." is refused before a file is
// opened.
TEST(ProfielManager, IdsThatCouldLeaveTheFolderAreRefusedWithALogLine)
{
    QTemporaryDir outside;
    QDir(outside.path()).mkdir(QStringLiteral("catalogue"));
    const QString catalogueFolder = outside.filePath(QStringLiteral("catalogue"));
    // A readable profile lies just outside the catalogue folder. "../secret" and the absolute path
    // both lead to it, so its absence from the result proves a refusal and not a missing file.
    TestMedia::writeFile(outside.filePath(QStringLiteral("secret.plist")), profile("secret"));
    TestMedia::writeFile(catalogueFolder + QStringLiteral("/P1.plist"), profile("P1"));
    TestMedia::writeFile(catalogueFolder + u'/' + GroupFile,
        groupFile({ group("G1", { "../secret", "P1", QStringLiteral("%1/secret").arg(outside.path()), "a..b" }) }));
    TestSupport::LogCapture log;
    TProfielManager catalogue;
    catalogue.Load(catalogueFolder, "en");
    // The refused IDs do not stop the load: P1 stands between them in the list and is still read.
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Profiles, QList<TProfile*> { catalogue.FindProfile("P1") });
    EXPECT_EQ(catalogue.FindProfile("secret"), nullptr);
    EXPECT_TRUE(log.text().contains(QStringLiteral("profile ID \"../secret\" is no plain file name")));
    // Three of the four IDs are refused: the relative path, the absolute path and "a..b", which
    // has no separator but contains "..".
    EXPECT_EQ(log.text().count(QStringLiteral("is no plain file name")), 3);
}

// One bad file costs only its own profile. The good one stands between the two bad ones in the
// list, so the load has to go on after a failure and survive another.
TEST(ProfielManager, UnreadableOrIncompleteProfilesAreLeftOutWithALogLine)
{
    Folder folder;
    folder.writeProfile("Good");
    folder.write(QStringLiteral("Broken.plist"), "<plist><dict><key>ID</key>");
    // This file is a sound property list that only lacks one required entry. The replaced text
    // must equal what profile() writes, or the entry would stay and the profile would load.
    folder.write(QStringLiteral("NoKey.plist"),
        profile("NoKey").replace(text("ArgvAssembler", "Video_To_H264_With_AVEncoder"), ""));
    writeSimpleCatalogue(folder, { "Broken", "Good", "NoKey" }, { "G1" });
    TestSupport::LogCapture log;
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Profiles, QList<TProfile*> { catalogue.FindProfile("Good") });
    EXPECT_EQ(catalogue.Profiles.size(), 1u);
    EXPECT_TRUE(log.text().contains(QStringLiteral("Broken.plist is no property list; left out")));
    EXPECT_TRUE(log.text().contains(QStringLiteral("NoKey.plist lacks \"ArgvAssembler\"; left out")));
}

// A depth limit keeps a profile with extreme nesting from using up the stack of a reader that goes
// one call deeper per level.
TEST(ProfielManager, AProfileNestedTooDeepIsLeftOutAndTheRestLoads)
{
    Folder folder;
    folder.writeProfile("Good");
    // The 200000 opening tags are matched by as many closing ones, so the depth is the one thing
    // wrong with this file. It is far above the limit of 64 that the log line names.
    folder.write(QStringLiteral("Deep.plist"),
        profile("Deep",
            "<key>Deep</key>" + QByteArray("<array>").repeated(200000) + QByteArray("</array>").repeated(200000)));
    writeSimpleCatalogue(folder, { "Deep", "Good" }, { "G1" });
    TestSupport::LogCapture log;
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    // Deep is listed first, so Good is loaded after the refusal.
    EXPECT_EQ(catalogue.SecondaryMenus.at("G1").Profiles, QList<TProfile*> { catalogue.FindProfile("Good") });
    EXPECT_TRUE(log.text().contains(QStringLiteral("Deep.plist nests deeper than 64 levels; left out")));
}

// Clear destroys the records, so pointers taken from the catalogue before it must not be used
// afterwards. That is why the record is only tested for null here and not kept.
TEST(ProfielManager, ClearDeletesEverythingButKeepsTheFolder)
{
    Folder folder;
    TProfielManager catalogue;
    ASSERT_TRUE(loadOne(catalogue, folder, "P1", {}));
    catalogue.Clear();
    EXPECT_TRUE(catalogue.Profiles.empty());
    EXPECT_TRUE(catalogue.SecondaryMenus.empty());
    EXPECT_TRUE(catalogue.MajorMenus.empty());
    EXPECT_EQ(catalogue.Folder, folder.path());
}

// An unreadable group file gives no groups, but it does not end the load the way a missing one
// does.
TEST(ProfielManager, AGroupFileThatIsNoPropertyListLoadsNothingWithALogLine)
{
    Folder folder;
    folder.writeProfile("P1");
    folder.write(GroupFile, "not a property list");
    folder.write(CategoryFile, categoryFile({ category("C1", "General_Profile_Class", { "P1" }) }));
    TestSupport::LogCapture log;
    TProfielManager catalogue;
    catalogue.Load(folder.path(), "en");
    EXPECT_TRUE(catalogue.SecondaryMenus.empty());
    // The log line names the folder too, which tells apart catalogues whose files have the same
    // names.
    EXPECT_TRUE(log.text().contains(
        QStringLiteral("Category_Secondary_Profile.plist of %1 is no property list").arg(folder.path())));
    // The category file still lists its profile.
    EXPECT_EQ(catalogue.FindMajorMenu("General_Profile_Class")->front().Profiles.size(), 1);
}
