#pragma once

#include "platform/WinIniFile.h"

#include <QString>
#include <QStringList>

class QWidget;

// The user's options for the whole process, kept in "config.ini" of the data folder. Loaded once, with
// default folders filled in where the stored ones are missing or gone (a missing output folder is still
// the one stored); written only when a window asks.
// Folders end with "/" unless a default rule found nothing (then they are empty).
class TGlobalOption {
public:
    // The program's options, built and loaded on the first call; never destroyed, never saved at exit.
    static TGlobalOption* Instance();
    // Loads a fresh set from "config.ini"; the program shares the one of Instance.
    TGlobalOption();

    // Writes every stored option but "UserVideoPath"; a missing output folder stays stored while VideoFolder
    // holds its stand-in (MissingVideoFolder). False when the options cannot be written (the
    // reason goes to the diagnostic log); keys written before the failure stay written. The proxy
    // password goes to the desktop's secret store, never into the file (an old one there is removed).
    bool Save();
    // Sets UserVideoPath as given and writes it at once; false (logged) when it cannot be written.
    bool SaveUserVideoPath(const QString& path);
    // UserVideoPath, or the user's video folder when it is empty or a lone "/".
    QString GetUserVideoPath() const;

    // The data folder, created when missing; empty when it cannot be had.
    static QString GetConfigDir();
    // "config.ini" of the data folder, created readable by its owner only. Its path stays in the data
    // folder even when that folder is unavailable, so writes then fail instead of landing elsewhere.
    static WinIniFile OpenConfigFile();
    static QString GetDvdLogFile();
    static QString GetLogConfigFile();
    static QString GetTitleLogFile();

    // The user's video folder, else the documents folder, else empty.
    static QString MyVideosDir();
    // The default-folder rules: a folder of the user when it exists, else a folder of the rule's name in
    // the home folder (created one level), else empty.
    static QString DefaultVideoFolder();
    static QString DefaultSnapshotFolder();
    static QString DefaultDownloadFolder();
    static QString DefaultPictureDownloadFolder();

    // Shows an existing file selected in its folder, or opens an existing folder; else does nothing.
    static void OpenFolder(const QString& path);
    // The modal folder picker; the chosen folder with "/" or empty when cancelled. Defined in the
    // library velt_foundation_widgets, so that this one needs no widgets.
    static QString BrowseForFolder(QWidget* owner);

    QStringList Formats;
    QStringList Resolutions;
    QString UserVideoPath;
    QString AudioLanguage;
    QString VideoFolder;
    // The stored output folder when it was missing at load, else empty: VideoFolder then holds the default
    // for this run only.
    QString MissingVideoFolder;
    QString SnapshotFolder;
    bool OpenFolderWhenDone = true;
    bool ShutDownWhenDone = false;
    int CheckForUpdateIndex = 0;
    bool UseProxy = false;
    QString ProxyHost;
    int ProxyPort = 8080;
    QString ProxyUser;
    // Kept in the desktop's secret store under the proxy's host, port and user, and only there: a
    // password found in an older "config.ini" moves into the store. Without a proxy host nothing is
    // looked up or kept; without a secret store it lasts for this run only (logged once).
    QString ProxyPassword;
    bool SpeedLimitOn = false;
    int SpeedLimit = 50;
    QString DownloadFormat;
    QString DownloadResolution;
    bool OpenSaveFolder = true;
    bool AddToiTunes = true;
    QString YouTubeSaveToPath;
    QString YouTubePictureSaveToPath;

private:
    // The output folder to store: the missing one while VideoFolder still holds its stand-in.
    QString StoredVideoFolder() const;
    void LoadProxyPassword(WinIniFile& ini);
    // Hands ProxyPassword to the secret store; false when the store is not reached.
    bool KeepProxyPassword();
    void NoteSecretStoreMissing(const QString& error);

    bool m_secretStoreMissingNoted = false;
    QString m_videoFolderStandIn;
};

// The largest of count values, never below 0; 0 for a count of 0.
int MaxOfArray(const int* values, int count);
