/*
 * Checks the program's options: defaults, reading and writing config.ini, folder rules and the
 * storage of the proxy password. Constructing a TGlobalOption loads the file from the current
 * environment, so the tests write their config first, and a second object stands for a restart.
 * Save writes the options back, with the password going to the secret store instead of the file.
 * Folder options pass through fallback rules that depend on which user folders exist.
 */
#include "foundation/GlobalOption.h"

#include "PrivateSecretService.h"
#include "TestEnvironment.h"
#include "foundation/FolderOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Relative to the test's home folder; the trailing slash lets file names be appended directly.
const QString dataFolderName = QStringLiteral(".local/share/Morvanek/Velt Video Converter/");

QString configPath(const TestEnvironment& environment)
{
    return environment.home() + u'/' + dataFolderName + QStringLiteral("config.ini");
}

void writeConfig(const TestEnvironment& environment, const QByteArray& text)
{
    environment.writeFile(dataFolderName + QStringLiteral("config.ini"), text);
}

} // namespace

TEST(GlobalOption, TakesEveryDefaultWithoutAConfigFile)
{
    TestEnvironment environment;
    const TGlobalOption options;
    const QString home = environment.home() + u'/';
    EXPECT_EQ(options.Formats, QStringList({ "FLV", "MP4", "WEBM", "3GP" }));
    EXPECT_EQ(options.Resolutions,
        QStringList({ "176x144", "640x240", "640x360", "854x480", "1280x720", "1920x1080", "4096x3072" }));
    EXPECT_EQ(options.AudioLanguage, QStringLiteral("English"));
    EXPECT_TRUE(options.OpenFolderWhenDone);
    EXPECT_FALSE(options.ShutDownWhenDone);
    EXPECT_EQ(options.CheckForUpdateIndex, 0);
    EXPECT_FALSE(options.UseProxy);
    EXPECT_EQ(options.ProxyHost, QString());
    EXPECT_EQ(options.ProxyPort, 8080);
    EXPECT_EQ(options.ProxyUser, QString());
    EXPECT_EQ(options.ProxyPassword, QString());
    EXPECT_FALSE(options.SpeedLimitOn);
    EXPECT_EQ(options.SpeedLimit, 50);
    EXPECT_EQ(options.DownloadFormat, QString());
    EXPECT_EQ(options.DownloadResolution, QString());
    EXPECT_TRUE(options.OpenSaveFolder);
    EXPECT_TRUE(options.AddToiTunes);
    // A lone slash means that no folder was chosen; GetUserVideoPath then answers with the user's
    // video folder.
    EXPECT_EQ(options.UserVideoPath, QStringLiteral("/"));
    // A fresh home has no folders of the user: every rule falls back to a folder in the home folder.
    EXPECT_EQ(options.VideoFolder, home + QStringLiteral("VeltVideos/"));
    EXPECT_EQ(options.SnapshotFolder, home + QStringLiteral("VeltScreenshots/"));
    EXPECT_EQ(options.YouTubeSaveToPath, home + QStringLiteral("YouTubeDownload/"));
    EXPECT_EQ(options.YouTubePictureSaveToPath, home + QStringLiteral("YouTubeDownload/"));
    // Loading creates the default video folder but must not write a config file, so merely
    // starting leaves no settings behind.
    EXPECT_TRUE(QFileInfo(options.VideoFolder).isDir());
    EXPECT_FALSE(QFile::exists(configPath(environment)));
}

TEST(GlobalOption, ReadsTheValueFormsOfTheFile)
{
    TestEnvironment environment;
    // Mixes plain numbers, hexadecimal numbers and words. Shut Down=2 shows that a number other
    // than 0 and 1 counts as true, and 0x3 is read as 3.
    writeConfig(environment,
        "[Global Settings]\nOpen Folder=yes\nShut Down=2\nAudio Language=French\nCheck For Update Index=0x3\n"
        "[Proxy]\nUseProxy=0\nHost=proxy.local\nPort=0x1F90\nUser=me\npassword=secret\n"
        "[SpeedLimit]\nLimit=1\nSpeed=fast\n"
        "[Define]\nFormat=MP4\nResolution=640x360\nOpenSaveFolder=0\nAddToiTunes=word\n");
    const TGlobalOption options;
    EXPECT_TRUE(options.OpenFolderWhenDone);
    EXPECT_TRUE(options.ShutDownWhenDone);
    EXPECT_EQ(options.AudioLanguage, QStringLiteral("French"));
    EXPECT_EQ(options.CheckForUpdateIndex, 3);
    EXPECT_FALSE(options.UseProxy);
    EXPECT_EQ(options.ProxyHost, QStringLiteral("proxy.local"));
    // 0x1F90 is 4096 + 3840 + 144 = 8080.
    EXPECT_EQ(options.ProxyPort, 8080);
    EXPECT_EQ(options.ProxyUser, QStringLiteral("me"));
    EXPECT_EQ(options.ProxyPassword, QStringLiteral("secret"));
    EXPECT_TRUE(options.SpeedLimitOn);
    // The word fast is no number, so the default of 50 stays.
    EXPECT_EQ(options.SpeedLimit, 50);
    EXPECT_EQ(options.DownloadFormat, QStringLiteral("MP4"));
    EXPECT_EQ(options.DownloadResolution, QStringLiteral("640x360"));
    EXPECT_FALSE(options.OpenSaveFolder);
    EXPECT_TRUE(options.AddToiTunes);
}

TEST(GlobalOption, ReplacesMissingFoldersButKeepsMissingDownloadFolders)
{
    TestEnvironment environment;
    const QString videos = environment.makeFolder(QStringLiteral("Videos"));
    const QString out = environment.makeFolder(QStringLiteral("Out"));
    const QString missing = environment.home() + QStringLiteral("/Gone");
    struct Case {
        const char* name;
        QByteArray videoFolder;
        QByteArray downloadFolder;
        QString expectedVideo;
        QString expectedDownload;
    };
    // An empty value and a lone slash both count as not set. A missing folder is replaced for
    // videos but kept for downloads. The existing folder is given once without and once with its
    // final slash, and both come out with exactly one.
    const Case cases[] = {
        { "empty values", "", "", videos + QStringLiteral("/VeltVideos/"), videos + u'/' },
        { "lone slash", "/", "/", videos + QStringLiteral("/VeltVideos/"), videos + u'/' },
        { "missing folders", missing.toUtf8(), missing.toUtf8(), videos + QStringLiteral("/VeltVideos/"),
            missing + u'/' },
        { "existing folders", out.toUtf8(), out.toUtf8() + "/", out + u'/', out + u'/' },
    };
    for (const Case& c : cases) {
        // The same environment serves every case, so the whole file is rewritten before each load.
        writeConfig(environment,
            "[Global Settings]\nVideo Folder=" + c.videoFolder + "\n[Define]\nYouTubeSaveToPath=" + c.downloadFolder
                + "\n");
        const TGlobalOption options;
        EXPECT_EQ(options.VideoFolder, c.expectedVideo) << c.name;
        EXPECT_EQ(options.YouTubeSaveToPath, c.expectedDownload) << c.name;
    }
}

// A stored output folder that is missing at start (a drive not mounted today) serves through the default
// for this run, and stays stored unless the user picks another folder.
TEST(GlobalOption, AMissingOutputFolderStaysStoredWhileTheDefaultStandsIn)
{
    TestEnvironment environment;
    const QString videos = environment.makeFolder(QStringLiteral("Videos"));
    const QString out = environment.makeFolder(QStringLiteral("Out"));
    const QString gone = environment.home() + QStringLiteral("/Gone/");
    const QString standIn = videos + QStringLiteral("/VeltVideos/");
    struct Case {
        const char* name;
        QString stored;
        QString chosen; // empty: VideoFolder left as loaded
        QString missing;
        QString saved;
    };
    // Stored is the value in the file, missing is what MissingVideoFolder must report, and saved
    // is what the file must hold afterwards. In the first case the default folder is in use during
    // the run, yet Save writes the missing one back. In the last nothing was stored, so the
    // default itself is saved.
    const Case cases[] = {
        { "missing, kept", gone, {}, gone, gone },
        { "missing, another folder chosen", gone, out + u'/', gone, out + u'/' },
        { "existing", out + u'/', {}, {}, out + u'/' },
        { "empty", QString(), {}, {}, standIn },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig(environment, "[Global Settings]\nVideo Folder=" + c.stored.toUtf8() + "\n");
        TGlobalOption options;
        // The stored folder is expected when it is set and exists; in the other cases the default
        // stands in.
        EXPECT_EQ(options.VideoFolder, c.missing.isEmpty() && !c.stored.isEmpty() ? c.stored : standIn);
        EXPECT_EQ(options.MissingVideoFolder, c.missing);
        if (!c.chosen.isEmpty())
            options.VideoFolder = c.chosen;
        ASSERT_TRUE(options.Save());
        // Opens the file afresh, so the check sees what was written and not what the options
        // object remembers.
        EXPECT_EQ(TGlobalOption::OpenConfigFile().readString(
                      QStringLiteral("Global Settings"), QStringLiteral("Video Folder"), QString()),
            c.saved);
    }
}

TEST(GlobalOption, DefaultFolderRulesFollowTheUserFolders)
{
    struct Case {
        const char* name;
        QStringList folders;
        QList<std::pair<QString, QString>> userDirs;
        QStringList blocked;
        QString video, snapshot, download, pictureDownload, myVideos;
    };
    // Videos go to the video folder, then to Documents, then to a folder in the home folder;
    // pictures follow the same order from the picture folder. Just the main video folder gets a
    // VeltVideos subfolder inside a user folder. Without a user folder MyVideosDir is empty, as it
    // has no fallback in the home folder.
    const Case cases[] = {
        { "videos and pictures", { "Videos", "Pictures", "Documents" }, {}, {}, "Videos/VeltVideos/", "Pictures/",
            "Videos/", "Pictures/", "Videos/" },
        { "documents only", { "Documents" }, {}, {}, "Documents/VeltVideos/", "Documents/", "Documents/", "Documents/",
            "Documents/" },
        { "named user folders", { "Filme", "Bilder" }, { { "VIDEOS", "Filme" }, { "PICTURES", "Bilder" } }, {},
            "Filme/VeltVideos/", "Bilder/", "Filme/", "Bilder/", "Filme/" },
        { "no user folder", {}, {}, {}, "VeltVideos/", "VeltScreenshots/", "YouTubeDownload/", "YouTubeDownload/", "" },
        { "fallback refused", {}, {}, { "VeltVideos", "VeltScreenshots", "YouTubeDownload" }, "", "", "", "", "" },
    };
    for (const Case& c : cases) {
        // A new environment for each case, because folders left from the previous one would change
        // which rule applies.
        TestEnvironment environment;
        for (const QString& folder : c.folders)
            environment.makeFolder(folder);
        if (!c.userDirs.isEmpty())
            environment.setUserDirs(c.userDirs);
        // A file with the fallback folder's name prevents that folder from being made, and the
        // rule then answers with an empty string.
        for (const QString& name : c.blocked)
            environment.writeFile(name, "a file in the way");
        // Keeps an empty expectation empty; joined to the home folder it would name the home
        // folder instead.
        const auto expected = [&](const QString& relative) {
            return relative.isEmpty() ? QString() : environment.home() + u'/' + relative;
        };
        EXPECT_EQ(TGlobalOption::DefaultVideoFolder(), expected(c.video)) << c.name;
        EXPECT_EQ(TGlobalOption::DefaultSnapshotFolder(), expected(c.snapshot)) << c.name;
        EXPECT_EQ(TGlobalOption::DefaultDownloadFolder(), expected(c.download)) << c.name;
        EXPECT_EQ(TGlobalOption::DefaultPictureDownloadFolder(), expected(c.pictureDownload)) << c.name;
        EXPECT_EQ(TGlobalOption::MyVideosDir(), expected(c.myVideos)) << c.name;
        // Asking for the default inside an existing Videos folder names the subfolder without
        // creating it.
        EXPECT_FALSE(QFileInfo::exists(environment.home() + QStringLiteral("/Videos/VeltVideos"))) << c.name;
    }
}

TEST(GlobalOption, SaveWritesTheOptionsButNoPassword)
{
    TestEnvironment environment;
    // The foreign section must survive the save unchanged, while the password line must disappear.
    writeConfig(environment, "[Proxy]\npassword=secret\n[SysConfig]\nLanguage=17\n");
    QFile::setPermissions(configPath(environment), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // With both fallbacks blocked the two folder options are empty, which Save writes as a lone
    // slash. YouTubeDownload is not blocked and so appears in the expected text with its full
    // path.
    environment.writeFile(QStringLiteral("VeltVideos"), "refuses the fallback");
    environment.writeFile(QStringLiteral("VeltScreenshots"), "refuses the fallback");
    TGlobalOption options;
    EXPECT_EQ(options.VideoFolder, QString());
    EXPECT_EQ(options.ProxyPassword, QStringLiteral("secret"));
    options.UseProxy = true;
    options.ProxyHost = QStringLiteral("h");
    options.ProxyUser = QStringLiteral("u");
    options.AudioLanguage = QStringLiteral("German");
    options.YouTubeSaveToPath = QStringLiteral("/tmp/dl");
    // Save leaves this option out of the file; it is stored through SaveUserVideoPath instead.
    options.UserVideoPath = QStringLiteral("/not/written/");
    ASSERT_TRUE(options.Save());

    // Compared byte for byte, so the order of keys and sections is fixed too. Sections already in
    // the file keep their place and gain the missing keys, and new sections follow, each after a
    // blank line.
    const QByteArray expected
        = "[Proxy]\nUseProxy=1\nHost=h\nPort=8080\nUser=u\n[SysConfig]\nLanguage=17\n\n"
          "[Global Settings]\nOpen Folder=1\nShut Down=0\nAudio Language=German\nVideo Folder=/\n"
          "Snapshot Folder=/\nCheck For Update Index=0\n\n"
          "[SpeedLimit]\nLimit=0\nSpeed=50\n\n"
          "[Define]\nFormat=\nResolution=\nOpenSaveFolder=1\nAddToiTunes=1\nYouTubeSaveToPath=/tmp/dl/\n"
          "YouTubePictureSaveToPath="
        + (environment.home() + QStringLiteral("/YouTubeDownload/\n")).toUtf8();
    EXPECT_EQ(readAll(configPath(environment)), expected);
    // The final slash is added to the written value alone; the option in memory stays as it was
    // set.
    EXPECT_EQ(options.YouTubeSaveToPath, QStringLiteral("/tmp/dl"));
    EXPECT_EQ(options.ProxyPassword, QStringLiteral("secret"));
}

TEST(GlobalOption, TheProxyPasswordSurvivesARestartThroughTheSecretStoreAndNeverReachesTheFile)
{
    // Created before any options object, since loading and saving the password need the store to
    // be reachable.
    PrivateSecretService store;
    ASSERT_TRUE(store.isReady());
    TestEnvironment environment;
    {
        TGlobalOption options;
        EXPECT_EQ(options.ProxyPassword, QString());
        options.UseProxy = true;
        options.ProxyHost = QStringLiteral("proxy.example");
        options.ProxyPort = 3128;
        options.ProxyUser = QStringLiteral("me");
        options.ProxyPassword = QStringLiteral("s3cret pass");
        ASSERT_TRUE(options.Save());
    }
    // Searches for both the value and the key, so neither a readable password nor an emptied
    // password line may remain.
    EXPECT_FALSE(readAll(configPath(environment)).contains("s3cret"));
    EXPECT_FALSE(readAll(configPath(environment)).contains("password"));
    // Restarts the store itself, so the next load shows that the password was kept durably and not
    // just in the running service.
    ASSERT_TRUE(store.restartKeyring());

    TGlobalOption restarted;
    EXPECT_EQ(restarted.ProxyPassword, QStringLiteral("s3cret pass"));
    // An emptied password leaves the store too.
    restarted.ProxyPassword.clear();
    ASSERT_TRUE(restarted.Save());
    EXPECT_EQ(TGlobalOption().ProxyPassword, QString());
    EXPECT_FALSE(environment.debugLog().contains("s3cret"));
    EXPECT_FALSE(environment.debugLog().contains("No secret store"));
}

TEST(GlobalOption, AnOldPasswordInTheConfigFileMovesIntoTheSecretStore)
{
    PrivateSecretService store;
    ASSERT_TRUE(store.isReady());
    TestEnvironment environment;
    writeConfig(environment, "[Proxy]\nUseProxy=1\nHost=proxy.example\nPort=3128\nUser=me\npassword=old one\n");
    // The temporary object reads the password from the file, and that load alone moves it: no Save
    // is called before the file is compared.
    EXPECT_EQ(TGlobalOption().ProxyPassword, QStringLiteral("old one"));
    EXPECT_EQ(
        readAll(configPath(environment)), QByteArray("[Proxy]\nUseProxy=1\nHost=proxy.example\nPort=3128\nUser=me\n"));
    // The file no longer has a password line, so this second load can take the value from nowhere
    // but the store.
    EXPECT_EQ(TGlobalOption().ProxyPassword, QStringLiteral("old one"));
}

// Without a secret store the password lasts for the run; the log says so once, and never shows it.
TEST(GlobalOption, WithoutASecretStoreThePasswordLastsForTheRunAndTheLogSaysSoOnce)
{
    const struct {
        const char* name;
        std::optional<PrivateSecretService::Store> bus;
    } cases[]
        = { { "no session bus", std::nullopt }, { "a bus without a store", PrivateSecretService::Store::Missing } };
    // An empty optional starts no service at all, while Missing starts a bus on which no store
    // answers. Both must behave alike.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<PrivateSecretService> bus;
        if (c.bus) {
            bus.emplace(*c.bus);
            ASSERT_TRUE(bus->isReady());
        }
        TestEnvironment environment;
        writeConfig(environment, "[Proxy]\nHost=proxy.example\nUser=me\npassword=old one\n");
        TGlobalOption options;
        EXPECT_EQ(options.ProxyPassword, QStringLiteral("old one"));
        // Loading removes the line only once the store has taken the password. With no store it
        // stays, so starting the program does not lose it.
        EXPECT_TRUE(readAll(configPath(environment)).contains("password=old one")) << "nothing is lost at the load";
        options.ProxyPassword = QStringLiteral("new one");
        EXPECT_TRUE(options.Save());
        // Saves a second time to show that the message about the absent store is not repeated.
        EXPECT_TRUE(options.Save());
        EXPECT_EQ(options.ProxyPassword, QStringLiteral("new one"));
        // Save drops the line even though the store did not take the password, so from here on it
        // exists in memory alone.
        EXPECT_FALSE(readAll(configPath(environment)).contains("password"));
        // Counted before the next object is constructed, so the number covers one load and two
        // saves.
        EXPECT_EQ(environment.debugLog().count("No secret store answers"), 1);
        EXPECT_EQ(TGlobalOption().ProxyPassword, QString());
        // The text with its leading space matches both the old and the new password.
        EXPECT_FALSE(environment.debugLog().contains(" one")) << environment.debugLog().constData();
    }
}

TEST(GlobalOption, CreatesTheConfigFileForItsOwnerOnly)
{
    TestEnvironment environment;
    TGlobalOption options;
    // Writes this single key, as the comparison of the whole file shows, and creates the file and
    // its folder when they do not exist.
    ASSERT_TRUE(options.SaveUserVideoPath(QStringLiteral("/media/clips/")));
    EXPECT_EQ(options.UserVideoPath, QStringLiteral("/media/clips/"));
    // Keeps the owner, group and other digits and masks out 0x0700, the bits in which Qt reports
    // the rights of the current user. Read and write for the owner is then 0x6000.
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(configPath(environment)) & ownerGroupOther,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readAll(configPath(environment)), QByteArray("[Global Settings]\nUserVideoPath=/media/clips/\n"));
    EXPECT_EQ(TGlobalOption().UserVideoPath, QStringLiteral("/media/clips/"));
}

TEST(GlobalOption, KeepsTheOptionsInMemoryWhenTheDataFolderCannotBeMade)
{
    TestEnvironment environment;
    // Blocks the data folder with a file on its path, so GetConfigDir gives an empty string and
    // both kinds of saving report failure.
    environment.writeFile(QStringLiteral(".local/share/Morvanek"), "in the way");
    TGlobalOption options;
    EXPECT_EQ(TGlobalOption::GetConfigDir(), QString());
    EXPECT_EQ(options.ProxyPort, 8080);
    EXPECT_FALSE(options.Save());
    EXPECT_FALSE(options.SaveUserVideoPath(QStringLiteral("/x/")));
    // The value is taken over in memory even though writing it failed, so the choice still holds
    // for this run.
    EXPECT_EQ(options.UserVideoPath, QStringLiteral("/x/"));
    // An empty folder joined to config.ini would be a relative name and end up in the current
    // folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("config.ini"))));
    EXPECT_TRUE(environment.debugLog().contains("cannot be created"));
    EXPECT_TRUE(environment.debugLog().contains("Unable to write to"));
    // The files of the data folder keep their place, so nothing lands in the current folder.
    EXPECT_EQ(TGlobalOption::GetLogConfigFile(),
        environment.home() + u'/' + dataFolderName + QStringLiteral("logconfig.ini"));
}

TEST(GlobalOption, NamesTheFilesOfTheDataFolder)
{
    TestEnvironment environment;
    const QString folder = environment.home() + u'/' + dataFolderName;
    EXPECT_EQ(TGlobalOption::GetConfigDir(), folder);
    // GetConfigDir makes the folder as well as naming it, so callers can write into it right away.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(TGlobalOption::GetDvdLogFile(), folder + QStringLiteral("dvdlog.log"));
    EXPECT_EQ(TGlobalOption::GetLogConfigFile(), folder + QStringLiteral("logconfig.ini"));
    EXPECT_EQ(TGlobalOption::GetTitleLogFile(), folder + QStringLiteral("titlelog.log"));
    EXPECT_EQ(TGlobalOption::OpenConfigFile().fileName(), folder + QStringLiteral("config.ini"));
}

TEST(GlobalOption, UserVideoPathFallsBackToTheVideoFolder)
{
    TestEnvironment environment;
    const QString videos = environment.makeFolder(QStringLiteral("Videos")) + u'/';
    TGlobalOption options;
    // The default slash and the empty string set below both lead to the user's video folder
    // itself, not to its VeltVideos subfolder. Another value is returned as it stands.
    EXPECT_EQ(options.GetUserVideoPath(), videos);
    options.UserVideoPath = QString();
    EXPECT_EQ(options.GetUserVideoPath(), videos);
    options.UserVideoPath = QStringLiteral("/media/");
    EXPECT_EQ(options.GetUserVideoPath(), QStringLiteral("/media/"));
}

TEST(GlobalOption, OpenFolderShowsFilesSelectedAndOpensFolders)
{
    TestEnvironment environment;
    const QString file = environment.writeFile(QStringLiteral("a/b.mp4"), "x");
    const QString folder = environment.home() + QStringLiteral("/a");
    QStringList opened;
    // Replaces the real opener for the whole process and records the calls, so no file manager
    // starts during the test.
    FolderOpener::setOpener([&](const QString& path, bool selectFile) {
        opened << (selectFile ? QStringLiteral("select ") : QStringLiteral("open ")) + path;
    });
    TGlobalOption::OpenFolder(file);
    TGlobalOption::OpenFolder(folder);
    // A missing path and an empty one must not reach the opener, which is why the expected list
    // has two entries.
    TGlobalOption::OpenFolder(environment.home() + QStringLiteral("/missing"));
    TGlobalOption::OpenFolder(QString());
    // Must come before the recorded list is destroyed, because the installed function refers to
    // it.
    FolderOpener::setOpener({});
    EXPECT_EQ(opened, QStringList({ QStringLiteral("select ") + file, QStringLiteral("open ") + folder }));
}

TEST(GlobalOption, MaxOfArrayNeverGoesBelowZero)
{
    const int mixed[] = { 3, 17, -4, 9 };
    const int negative[] = { -5, -2 };
    // The count limits the search: with 1 only the leading 3 is seen and the 17 after it is
    // ignored. An array of negative numbers gives 0, and a count of 0 is allowed with a null
    // pointer.
    EXPECT_EQ(MaxOfArray(mixed, 4), 17);
    EXPECT_EQ(MaxOfArray(mixed, 1), 3);
    EXPECT_EQ(MaxOfArray(negative, 2), 0);
    EXPECT_EQ(MaxOfArray(nullptr, 0), 0);
}
