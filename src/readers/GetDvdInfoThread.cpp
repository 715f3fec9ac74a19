#include "readers/GetDvdInfoThread.h"

#include "items/CompactDiscInfo.h"
#include "readers/GetDVDInfo.h"
#include "readers/GetMovieInfo.h"

#include <QMutex>

namespace {

// The reader log, the structure module's log function and the movie information's answer file are one
// each for the whole process, so reads take turns.
QMutex& readerTurn()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

TGetDvdInfoThread::TGetDvdInfoThread(std::unique_ptr<CompactDiscInfo> disc, QObject* parent)
    : QThread(parent)
    , m_DiscInfo(std::move(disc))
{
}

TGetDvdInfoThread::~TGetDvdInfoThread()
{
    wait();
}

std::unique_ptr<CompactDiscInfo> TGetDvdInfoThread::TakeDiscInfo()
{
    return std::move(m_DiscInfo);
}

void TGetDvdInfoThread::run()
{
    QMutexLocker turn(&readerTurn());
    Execute();
}

void TGetDvdInfoThread::Execute()
{
    TGetDVDInfo reader;
    reader.PreferredAudioLanguage = AudioLanguage;
    m_ReadSucceeded = m_DiscInfo && reader.Read(DiscPath, *m_DiscInfo, ReaderLogPath);
    if (!m_ReadSucceeded)
        return;
    if (FetchMovieInfo)
        TGetMovieInfo::Fetch(DiscPath, DataFolder, *m_DiscInfo);
    if (!IsOpticalDrive(DiscPath) && m_DiscInfo->m_VolumeName.isEmpty())
        m_DiscInfo->m_VolumeName = DiscNameFromPath(DiscPath).trimmed();
}
