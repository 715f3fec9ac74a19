/*
 * Checks the handover of catalogues read ahead of time to the chooser list. A preload is made for
 * one folder and language, and while it lives a matching Take hands its video and DVD catalogues
 * over once. The tests compare what the list ends up with against catalogues loaded directly, and
 * check that a refused Take leaves its arguments untouched.
 */
#include "ui/chooser/CataloguePreload.h"

#include "foundation/Language.h"
#include "platform/ProgramFolders.h"
#include "profiles/ProfielManager.h"
#include "ui/chooser/ProfileMajorManage.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString shippedFolder()
{
    return ProgramFolders::programFolder() + QStringLiteral("config");
}

// What a catalogue holds, by its keys and the categories' titles.
QStringList contents(const TProfielManager& catalogue)
{
    // The lists are compared in order, so two catalogues match only if their maps also run in the
    // same order. A class without categories leaves no entry here.
    QStringList keys { catalogue.Folder };
    for (const auto& [id, profile] : catalogue.Profiles)
        keys << QStringLiteral("profile ") + QString::fromLatin1(id);
    for (const auto& [id, group] : catalogue.SecondaryMenus)
        keys << QStringLiteral("group ") + QString::fromLatin1(id);
    for (const auto& [className, majors] : catalogue.MajorMenus) {
        for (const TProfileMajorMenu& major : majors)
            keys << QString::fromLatin1(className) + u' ' + QString::fromUtf8(major.Title);
    }
    return keys;
}

} // namespace

TEST(CataloguePreload, TheChooserListTakesTheCataloguesReadForItsFolderAndLanguageOnce)
{
    const QString folder = shippedFolder();
    const QByteArray language = TLanguage::Instance()->GetLanguageCode().toLatin1();
    TProfielManager video, dvd;
    video.Load(folder + QStringLiteral("/video"), language);
    dvd.Load(folder + QStringLiteral("/dvd"), language);
    // Without these checks two empty catalogues would compare equal and the test would prove
    // nothing.
    ASSERT_FALSE(video.Profiles.empty());
    ASSERT_FALSE(dvd.MajorMenus.empty());

    QWidget parent;
    TProfileMajorManage list(&parent);
    {
        const CataloguePreload preload(folder, language);
        list.LoadProfileTrees(folder);
        TProfielManager other;
        // Had the list read the files itself, the preload would still be full and this Take would
        // succeed.
        EXPECT_FALSE(CataloguePreload::Take(folder, language, other, other)) << "taken twice";
    }
    EXPECT_EQ(contents(list.VideoCatalogue()), contents(video));
    EXPECT_EQ(contents(list.DvdCatalogue()), contents(dvd));
    // Without a preload the list reads the same itself.
    list.LoadProfileTrees(folder);
    EXPECT_EQ(contents(list.VideoCatalogue()), contents(video));
}

TEST(CataloguePreload, AnotherFolderOrLanguageOrNoPreloadLeavesTheCataloguesAlone)
{
    const QString folder = shippedFolder();
    TProfielManager video, dvd;
    // A marker that shows whether a refused Take wrote to the catalogue.
    video.Folder = QStringLiteral("kept");
    EXPECT_FALSE(CataloguePreload::Take(folder, "en", video, dvd));
    {
        const CataloguePreload preload(folder, "en");
        EXPECT_FALSE(CataloguePreload::Take(folder, "de", video, dvd));
        // One trailing slash already makes it another folder.
        EXPECT_FALSE(CataloguePreload::Take(folder + u'/', "en", video, dvd));
        EXPECT_EQ(video.Folder, QStringLiteral("kept"));
        EXPECT_TRUE(video.Profiles.empty());
    }
    // The preload was not taken, but it ended with its scope.
    EXPECT_FALSE(CataloguePreload::Take(folder, "en", video, dvd));
    EXPECT_EQ(video.Folder, QStringLiteral("kept"));
}
