#pragma once

#include <QString>

// Where the program lives and what it is called, for the whole process. Built on the first call of
// Instance and never changed afterwards. Folders end with "/".
class TDataCenter {
public:
    static const TDataCenter* Instance();
    // Reads them anew; the program uses the set of Instance.
    TDataCenter();

    // The folder of the running program, where its modules and shipped data stand.
    QString ExeDir;
    // The per-user data folder (options, logs, temporary files of jobs), created here when missing.
    // It stays this folder even when it cannot be created: data never goes beside the program.
    QString DataDir;
    // "FileDescription" and "ProductVersion" of the program's own version record; empty when it has none.
    QString FileDescription;
    QString ProductVersion;
    // Key "friend" of section "config" in "config.ini" of the program folder, appended to web links.
    QString FriendTag;

private:
    void MakeAppDataDir();
};
