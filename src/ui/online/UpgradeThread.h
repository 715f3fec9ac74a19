#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

class THttpDownload;

// Held while an update description is being downloaded: a second check (the one at start can overlap one
// the user starts) waits for the first and then downloads afresh, so no check ever reads a file it did not
// fetch itself. Returning at once as successful would let its window read a copy the first check is still
// writing, or an older one, and report it as found.
extern QMutex UpgradeInProgress;

namespace UpgradeFile {
// Where the update description is published.
inline constexpr char Address[] = "https://updates.morvanek.example/grand-media-transcoder/upgradeini/upgrade.plist";
// The local copy: "upgrade.plist" in the data folder, or bare when the data folder is unavailable.
QString LocalPath();
} // namespace UpgradeFile

// Downloads the update description once into its local copy, on a thread of its own. The percentage
// reaches OnProgress on the user-interface thread (queued: the download never waits for the windows).
class UpgradeThread : public QThread {
    Q_OBJECT

public:
    explicit UpgradeThread(QString address = QString::fromLatin1(UpgradeFile::Address));

    // The download of the running check; null before and after it.
    std::atomic<THttpDownload*> Download = nullptr;
    // True from construction; the download's answer once it ran.
    std::atomic<bool> Succeeded = true;
    std::function<void(int percent)> OnProgress;

protected:
    void run() override;

private:
    QString m_address;
};
