#pragma once

#include <QString>
#include <QThread>

#include <memory>

class CompactDiscInfo;

// Reads one disc (drive, DVD folder or image) into its description away from the user-interface thread,
// names the disc after its folder or image when it has no label, and adds its movie information. The owner
// fills it before start() and takes the result once the thread has finished.
class TGetDvdInfoThread : public QThread {
public:
    // The thread fills `disc` (for an image it may already hold the image's volume label).
    explicit TGetDvdInfoThread(std::unique_ptr<CompactDiscInfo> disc, QObject* parent = nullptr);
    ~TGetDvdInfoThread() override;

    bool FetchMovieInfo = false;
    QString ReaderLogPath; // the structure module's log of this read
    QString DataFolder; // where the movie information keeps its files
    QString DiscPath;
    QString AudioLanguage; // the preferred audio language

    // After the thread has finished.
    bool ReadSucceeded() const { return m_ReadSucceeded; }
    // The description, handed over once; null afterwards.
    std::unique_ptr<CompactDiscInfo> TakeDiscInfo();

protected:
    void run() override;

private:
    void Execute();

    bool m_ReadSucceeded = false;
    std::unique_ptr<CompactDiscInfo> m_DiscInfo;
};
