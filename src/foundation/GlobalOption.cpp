/*
 * Holds the user's options and keeps them in config.ini of the data folder, apart from the proxy
 * password, which goes to a secret store. The constructor reads the values with their defaults and
 * puts default folders where the stored ones cannot serve; Save writes the fields back under the
 * same sections and keys. Callers share the object of Instance and change its fields directly, so
 * nothing reaches the disk until Save or SaveUserVideoPath runs.
 */
#include "foundation/GlobalOption.h"

#include "foundation/FolderOpener.h"
#include "foundation/ProxyPassword.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString globalSettings = QStringLiteral("Global Settings");
const QString proxy = QStringLiteral("Proxy");
const QString speedLimit = QStringLiteral("SpeedLimit");
const QString define = QStringLiteral("Define");
const QString passwordKey = QStringLiteral("password");

// An empty text becomes "/", which is why isEmptyFolder below counts "/" as no folder.
QString withSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool isEmptyFolder(const QString& folder)
{
    return folder.isEmpty() || folder == QStringLiteral("/");
}

bool folderExists(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// A special folder of the user, when the system names one that exists.
QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    return folderExists(folder) ? withSlash(folder) : QString();
}

QString userFolder(QStandardPaths::StandardLocation first, QStandardPaths::StandardLocation second)
{
    // The second location is asked only when the first is unset or does not exist; the result is
    // empty when both fail.
    const QString folder = userFolder(first);
    return folder.isEmpty() ? userFolder(second) : folder;
}

// Without a folder of the user the home folder takes the rule's folder, made one level deep.
QString homeFallback(const QString& name)
{
    const QString home = QDir::homePath();
    if (!folderExists(home))
        return QString();
    const QString candidate = QDir(home).filePath(name);
    if (folderExists(candidate) || QDir().mkdir(candidate))
        return withSlash(candidate);
    return QString();
}

// Tests one folder but returns another: when first exists, taken is returned unchecked and is not
// created here. With "/data/Videos/" as first, the caller may get "/data/Videos/VeltVideos/". An
// empty first, or one as short as "/", leads to the home folder instead.
QString defaultFolder(const QString& first, const QString& taken, const QString& fallbackName)
{
    if (first.size() >= 3 && folderExists(first))
        return taken;
    return homeFallback(fallbackName);
}

// The proxy as the secret store knows it.
QString proxyAddress(const QString& host, int port)
{
    return host + u':' + QString::number(port);
}

QString dataFile(const QString& name)
{
    return ProgramFolders::dataFolder() + name;
}

} // namespace

TGlobalOption* TGlobalOption::Instance()
{
    // Created on first use and never deleted, so it can still be used while other static objects
    // are destroyed at exit.
    static TGlobalOption* const instance = new TGlobalOption;
    return instance;
}

TGlobalOption::TGlobalOption()
    : Formats { QStringLiteral("FLV"), QStringLiteral("MP4"), QStringLiteral("WEBM"), QStringLiteral("3GP") }
    , Resolutions { QStringLiteral("176x144"), QStringLiteral("640x240"), QStringLiteral("640x360"),
        QStringLiteral("854x480"), QStringLiteral("1280x720"), QStringLiteral("1920x1080"),
        QStringLiteral("4096x3072") }
{
    WinIniFile ini = OpenConfigFile();
    OpenFolderWhenDone = ini.readBool(globalSettings, QStringLiteral("Open Folder"), true);
    ShutDownWhenDone = ini.readBool(globalSettings, QStringLiteral("Shut Down"), false);
    AudioLanguage = ini.readString(globalSettings, QStringLiteral("Audio Language"), QStringLiteral("English"));
    // A missing key reads as an empty text and so arrives here as "/"; the checks further down
    // replace it.
    VideoFolder = withSlash(ini.readString(globalSettings, QStringLiteral("Video Folder"), QString()));
    SnapshotFolder = withSlash(ini.readString(globalSettings, QStringLiteral("Snapshot Folder"), QString()));
    CheckForUpdateIndex = ini.readInteger(globalSettings, QStringLiteral("Check For Update Index"), 0);
    UserVideoPath = withSlash(ini.readString(globalSettings, QStringLiteral("UserVideoPath"), QString()));
    UseProxy = ini.readBool(proxy, QStringLiteral("UseProxy"), false);
    ProxyHost = ini.readString(proxy, QStringLiteral("Host"), QString());
    ProxyPort = ini.readInteger(proxy, QStringLiteral("Port"), 8080);
    ProxyUser = ini.readString(proxy, QStringLiteral("User"), QString());
    // Needs the host, port and user read above, since they identify the password in the secret
    // store.
    LoadProxyPassword(ini);
    SpeedLimitOn = ini.readBool(speedLimit, QStringLiteral("Limit"), false);
    SpeedLimit = ini.readInteger(speedLimit, QStringLiteral("Speed"), 50);
    DownloadFormat = ini.readString(define, QStringLiteral("Format"), QString());
    DownloadResolution = ini.readString(define, QStringLiteral("Resolution"), QString());
    OpenSaveFolder = ini.readBool(define, QStringLiteral("OpenSaveFolder"), true);
    AddToiTunes = ini.readBool(define, QStringLiteral("AddToiTunes"), true);
    YouTubeSaveToPath = withSlash(ini.readString(define, QStringLiteral("YouTubeSaveToPath"), QString()));
    YouTubePictureSaveToPath = withSlash(ini.readString(define, QStringLiteral("YouTubePictureSaveToPath"), QString()));

    // The download folders are replaced only when empty, never for being missing.
    if (isEmptyFolder(YouTubeSaveToPath))
        YouTubeSaveToPath = DefaultDownloadFolder();
    if (isEmptyFolder(YouTubePictureSaveToPath))
        YouTubePictureSaveToPath = DefaultPictureDownloadFolder();
    if (isEmptyFolder(VideoFolder) || !folderExists(VideoFolder)) {
        // A folder on a drive that is not there today stays the user's choice.
        if (!isEmptyFolder(VideoFolder))
            MissingVideoFolder = VideoFolder;
        VideoFolder = DefaultVideoFolder();
        // Remembered so that StoredVideoFolder can tell an untouched default from a folder chosen
        // later.
        m_videoFolderStandIn = VideoFolder;
    }
    // Unlike the video folder, a missing folder is not remembered here, so the next Save writes
    // the default.
    if (isEmptyFolder(SnapshotFolder) || !folderExists(SnapshotFolder))
        SnapshotFolder = DefaultSnapshotFolder();
}

// Stops at the first write that fails and returns false, leaving the later keys unwritten.
// UserVideoPath is not among them; SaveUserVideoPath writes that one.
bool TGlobalOption::Save()
{
    // This call also creates the folder when it is missing, so it comes before any write.
    if (GetConfigDir().isEmpty()) {
        DebugLog::sendError(QStringLiteral("The options are not saved: the data folder %1 cannot be created")
                                .arg(ProgramFolders::dataFolder()));
        return false;
    }
    WinIniFile ini = OpenConfigFile();
    struct Write {
        const QString& section;
        const char* key;
        QString value;
    };
    // Sections and keys must match those the constructor reads, or an option falls back to its
    // default at the next start.
    const Write writes[] = {
        { globalSettings, "Open Folder", OpenFolderWhenDone ? QStringLiteral("1") : QStringLiteral("0") },
        { globalSettings, "Shut Down", ShutDownWhenDone ? QStringLiteral("1") : QStringLiteral("0") },
        { globalSettings, "Audio Language", AudioLanguage },
        { globalSettings, "Video Folder", withSlash(StoredVideoFolder()) },
        { globalSettings, "Snapshot Folder", withSlash(SnapshotFolder) },
        { globalSettings, "Check For Update Index", QString::number(CheckForUpdateIndex) },
        { proxy, "UseProxy", UseProxy ? QStringLiteral("1") : QStringLiteral("0") },
        { proxy, "Host", ProxyHost },
        { proxy, "Port", QString::number(ProxyPort) },
        { proxy, "User", ProxyUser },
        { speedLimit, "Limit", SpeedLimitOn ? QStringLiteral("1") : QStringLiteral("0") },
        { speedLimit, "Speed", QString::number(SpeedLimit) },
        { define, "Format", DownloadFormat },
        { define, "Resolution", DownloadResolution },
        { define, "OpenSaveFolder", OpenSaveFolder ? QStringLiteral("1") : QStringLiteral("0") },
        { define, "AddToiTunes", AddToiTunes ? QStringLiteral("1") : QStringLiteral("0") },
        { define, "YouTubeSaveToPath", withSlash(YouTubeSaveToPath) },
        { define, "YouTubePictureSaveToPath", withSlash(YouTubePictureSaveToPath) },
    };
    for (const Write& write : writes) {
        if (!ini.writeString(write.section, QString::fromLatin1(write.key), write.value)) {
            DebugLog::sendError(QStringLiteral("Unable to write to %1").arg(ini.fileName()));
            return false;
        }
    }
    // A password has no place in a clear-text file.
    if (!ini.deleteKey(proxy, passwordKey)) {
        DebugLog::sendError(QStringLiteral("Unable to write to %1").arg(ini.fileName()));
        return false;
    }
    // The result is not looked at: the options count as saved even when no secret store answers.
    KeepProxyPassword();
    return true;
}

QString TGlobalOption::StoredVideoFolder() const
{
    // Suppose the file names "/media/disk/Clips/" and that drive is absent. VideoFolder then holds
    // the default, and as long as it does, Save writes "/media/disk/Clips/" back. Once the user
    // picks another folder the two differ and the new choice is stored.
    return !MissingVideoFolder.isEmpty() && VideoFolder == m_videoFolderStandIn ? MissingVideoFolder : VideoFolder;
}

// A password in the file takes precedence, and the store is then not asked for one. Otherwise the
// store is looked up by proxy address and user.
void TGlobalOption::LoadProxyPassword(WinIniFile& ini)
{
    if (ini.valueExists(proxy, passwordKey)) {
        // An older version kept it in the file; it leaves the file once the secret store holds it.
        ProxyPassword = ini.readString(proxy, passwordKey, QString());
        // The key is deleted only after the store was reached. Without a host or a store it stays
        // in the file, so loading alone does not lose the password.
        if (KeepProxyPassword() && !ini.deleteKey(proxy, passwordKey))
            DebugLog::sendError(QStringLiteral("Unable to write to %1").arg(ini.fileName()));
        return;
    }
    if (ProxyHost.isEmpty())
        return;
    // In front of "::" the name means the secret store's interface, because C++ skips variables
    // there; ProxyPassword on its own is the member.
    const ProxyPassword::Answer answer = ProxyPassword::lookup(proxyAddress(ProxyHost, ProxyPort), ProxyUser);
    // A store that was reached decides the value, whatever it answered; only an unreachable one is
    // noted.
    if (answer.reached)
        ProxyPassword = answer.password;
    else
        NoteSecretStoreMissing(answer.error);
}

// Returns true only when the store was reached. Without a host there is no address to file the
// password under, so nothing is tried.
bool TGlobalOption::KeepProxyPassword()
{
    if (ProxyHost.isEmpty())
        return false;
    const ProxyPassword::Answer answer
        = ProxyPassword::keep(proxyAddress(ProxyHost, ProxyPort), ProxyUser, ProxyPassword);
    if (!answer.reached)
        NoteSecretStoreMissing(answer.error);
    return answer.reached;
}

void TGlobalOption::NoteSecretStoreMissing(const QString& error)
{
    // Loading and every later Save can end up here; the flag limits the log to one note per
    // object.
    if (m_secretStoreMissingNoted)
        return;
    m_secretStoreMissingNoted = true;
    DebugLog::sendNote(
        QStringLiteral("No secret store answers (%1): the proxy password is kept for this run only").arg(error));
}

// The field is set first, so the path holds for this run even when the write fails. It is stored
// as given, and the next start adds the closing slash: "/data/Clips" is read back as
// "/data/Clips/".
bool TGlobalOption::SaveUserVideoPath(const QString& path)
{
    UserVideoPath = path;
    WinIniFile ini = OpenConfigFile();
    // The folder is checked, and created if need be, before the write is attempted.
    if (GetConfigDir().isEmpty() || !ini.writeString(globalSettings, QStringLiteral("UserVideoPath"), path)) {
        DebugLog::sendError(QStringLiteral("Unable to write to %1").arg(ini.fileName()));
        return false;
    }
    return true;
}

QString TGlobalOption::GetUserVideoPath() const
{
    // A stored path is returned without checking that it exists. The fallback can be empty when
    // the user has neither a videos nor a documents folder.
    return isEmptyFolder(UserVideoPath) ? MyVideosDir() : UserVideoPath;
}

// An empty result means the data folder neither exists nor can be created; both saving methods
// take it as their signal to give up.
QString TGlobalOption::GetConfigDir()
{
    const QString folder = ProgramFolders::dataFolder();
    if (folderExists(folder) || QDir().mkpath(folder))
        return folder;
    return QString();
}

WinIniFile TGlobalOption::OpenConfigFile()
{
    WinIniFile ini(dataFile(QStringLiteral("config.ini")));
    // Reading and saving both open the file through here, so the owner-only permissions are set on
    // each object before it is used.
    ini.setCreatePermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ini;
}

QString TGlobalOption::GetDvdLogFile()
{
    return dataFile(QStringLiteral("dvdlog.log"));
}

QString TGlobalOption::GetLogConfigFile()
{
    return dataFile(QStringLiteral("logconfig.ini"));
}

QString TGlobalOption::GetTitleLogFile()
{
    return dataFile(QStringLiteral("titlelog.log"));
}

QString TGlobalOption::MyVideosDir()
{
    return userFolder(QStandardPaths::MoviesLocation, QStandardPaths::DocumentsLocation);
}

QString TGlobalOption::DefaultVideoFolder()
{
    const QString videos = MyVideosDir();
    // The subfolder is only named, not created, when the user's folder exists; the fallback in the
    // home folder is created at once.
    return defaultFolder(videos, videos + QStringLiteral("VeltVideos/"), QStringLiteral("VeltVideos"));
}

QString TGlobalOption::DefaultSnapshotFolder()
{
    const QString pictures = userFolder(QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation);
    // Pictures go straight into the user's folder; the name given here serves only the home
    // fallback.
    return defaultFolder(pictures, pictures, QStringLiteral("VeltScreenshots"));
}

QString TGlobalOption::DefaultDownloadFolder()
{
    const QString videos = userFolder(QStandardPaths::MoviesLocation, QStandardPaths::DocumentsLocation);
    return defaultFolder(videos, videos, QStringLiteral("YouTubeDownload"));
}

QString TGlobalOption::DefaultPictureDownloadFolder()
{
    const QString pictures = userFolder(QStandardPaths::PicturesLocation, QStandardPaths::DocumentsLocation);
    // The same fallback name as for videos, so without folders of the user both kinds of download
    // share one folder in the home folder.
    return defaultFolder(pictures, pictures, QStringLiteral("YouTubeDownload"));
}

// A file is shown selected in its folder and a folder is opened itself; a path that is neither is
// ignored.
void TGlobalOption::OpenFolder(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        FolderOpener::open(path, true);
    else if (info.isDir())
        FolderOpener::open(path, false);
}

int MaxOfArray(const int* values, int count)
{
    // Starting from 0 means the result is never negative: {-5, -2} gives 0, and so does a count of
    // 0, without reading the array.
    int largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, values[i]);
    return largest;
}
