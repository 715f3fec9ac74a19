/*
 * Keeps two records for looking into failed conversions: the engine's output lines in a log file,
 * and the settings of a title in an INI file. StartRecordLog opens the log, WriteLine adds to it
 * until StopRecordLog closes it, and DeleteLog also clears the StartRecord flag. The log's file
 * object is shared under m_mutex, so lines may arrive from another thread than the one that starts
 * or stops the recording. WriteConvertRecord does not depend on the log; it leaves the problem it
 * found under the "err" key.
 */
#include "common/jobs/FailureLog.h"

#include "common/DataManager/DvdData.h"
#include "common/DataManager/TitleData.h"
#include "foundation/GlobalOption.h"
#include "platform/DebugLog.h"
#include "platform/WinIniFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

const QString StatusSection = QStringLiteral("status");
const QString StartRecordKey = QStringLiteral("StartRecord");
const QString ConvertSection = QStringLiteral("convert");
const QString ErrKey = QStringLiteral("err");

// The flag is kept in the file, so it outlasts the process. StopRecordLog leaves it alone; only
// DeleteLog sets it back to false.
void writeStartRecord(bool value)
{
    WinIniFile(TGlobalOption::GetLogConfigFile()).writeBool(StatusSection, StartRecordKey, value);
}

} // namespace

TEngineLog::TEngineLog(QByteArray progressPrefix)
    : m_progressPrefix(std::move(progressPrefix))
{
}

TEngineLog::~TEngineLog() = default;

void TEngineLog::StartRecordLog()
{
    // Closes an earlier recording first. StopRecordLog locks m_mutex itself, so it is called
    // before the block below takes the lock; with a non-recursive mutex a call inside would
    // deadlock.
    StopRecordLog();
    {
        QMutexLocker lock(&m_mutex);
        // Opened even when it fails, so that every line write reports the failure as the log expects.
        TGlobalOption::GetConfigDir();
        m_file = std::make_unique<QFile>(TGlobalOption::GetDvdLogFile());
        errno = 0;
        if (!m_file->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            // Saved because WriteLine reports it later for each line, when errno may have changed.
            m_openError = errno;
            DebugLog::sendError(QStringLiteral("Cannot create %1: %2").arg(m_file->fileName(), m_file->errorString()));
        }
    }
    writeStartRecord(true);
    DebugLog::send(QStringLiteral("StartRecordLog"));
}

void TEngineLog::StopRecordLog()
{
    QMutexLocker lock(&m_mutex);
    if (!m_file)
        return;
    // Destroying the QFile closes it, and the null pointer makes WriteLine drop further lines.
    m_file.reset();
    DebugLog::send(QStringLiteral("StopRecordLog"));
}

// Ends the recording and clears the flag; the log file itself stays on disk.
void TEngineLog::DeleteLog()
{
    StopRecordLog();
    writeStartRecord(false);
    DebugLog::send(QStringLiteral("DeleteLog"));
}

void TEngineLog::WriteLine(const char* line)
{
    if (!line)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_file)
        return;
    const qint64 length = qint64(std::strlen(line));
    // fromRawData wraps the text without copying it, which is enough for this check. With the
    // prefix "frame=", a line "frame= 10" is dropped; an empty prefix would match and drop every
    // line.
    if (QByteArray::fromRawData(line, length).startsWith(m_progressPrefix))
        return;
    errno = 0;
    // The flush after each line keeps the log complete up to the last line if the process ends
    // abruptly. A file that failed to open skips the write and goes straight to the report.
    if (!m_file->isOpen() || m_file->write(line, length) != length || !m_file->flush()) {
        const int error = m_file->isOpen() ? errno : m_openError;
        DebugLog::sendNote(QString::fromUtf8(line, length));
        DebugLog::sendError(QString::asprintf("%lu", static_cast<unsigned long>(error)));
    }
}

void WriteConvertRecord(const TVideoConverter::TDataBase* title)
{
    WinIniFile ini(TGlobalOption::GetLogConfigFile());
    if (!title) {
        ini.writeString(ConvertSection, ErrKey, QStringLiteral("data not found!!"));
        return;
    }
    // Cleared first, so that an "err" found afterwards comes from this call.
    ini.deleteKey(ConvertSection, ErrKey);
    ini.writeInteger(ConvertSection, QStringLiteral("ThreadNum"), title->Global.ThreadNum);
    ini.writeBool(ConvertSection, QStringLiteral("UseDeinterlace"), title->Global.UseDeinterlace);
    ini.writeBool(ConvertSection, QStringLiteral("UseSafeMode"), title->Global.UseSafeMode);

    // Items that are not DVD titles end here, with just the three settings above.
    const auto* dvdTitle = dynamic_cast<const TVideoConverter::TTitleData*>(title);
    if (!dvdTitle)
        return;
    // Each call overwrites the last, so the latest problem wins: a missing title followed by
    // missing DVD data leaves "dvd data not found!!".
    auto fail = [&](const char* text) { ini.writeString(ConvertSection, ErrKey, QString::fromLatin1(text)); };

    if (dvdTitle->Title)
        ini.writeInteger(ConvertSection, QStringLiteral("TitleID"), dvdTitle->Title->m_TitleNo);
    else
        fail("title data not found!!");

    if (!dvdTitle->DvdData) {
        fail("dvd data not found!!");
    } else if (!dvdTitle->DvdData->DiscInfo) {
        fail("disc data not found!!");
    } else {
        ini.writeString(ConvertSection, QStringLiteral("Device"), dvdTitle->DvdData->DiscInfo->m_DiscPath);
        ini.writeString(ConvertSection, QStringLiteral("DiscVolume"), dvdTitle->DvdData->DiscInfo->m_VolumeName);
    }

    const auto& edit = dvdTitle->VideoEditInfo;
    // In this and the next two choices the keys that do not apply are deleted; otherwise values
    // from an earlier title would look like part of this one.
    if (edit.Trim.Enable) {
        ini.writeInteger(ConvertSection, QStringLiteral("StartTime"), edit.Trim.Start);
        ini.writeInteger(ConvertSection, QStringLiteral("EndTime"), edit.Trim.End);
    } else {
        ini.deleteKey(ConvertSection, QStringLiteral("StartTime"));
        ini.deleteKey(ConvertSection, QStringLiteral("EndTime"));
    }
    if (edit.AudioTrack.External) {
        ini.writeString(ConvertSection, QStringLiteral("AudioFile"), edit.AudioTrack.FileName);
        ini.deleteKey(ConvertSection, QStringLiteral("AudioID"));
    } else {
        ini.writeInteger(ConvertSection, QStringLiteral("AudioID"), edit.AudioTrack.ID);
        ini.deleteKey(ConvertSection, QStringLiteral("AudioFile"));
    }
    if (edit.SubtitleTrack.Enable && edit.SubtitleTrack.External) {
        ini.writeString(ConvertSection, QStringLiteral("SubtitleFile"), edit.SubtitleTrack.FileName);
        ini.writeString(ConvertSection, QStringLiteral("CodePage"), edit.SubtitleTrack.CodePage);
    } else {
        ini.deleteKey(ConvertSection, QStringLiteral("SubtitleFile"));
        ini.deleteKey(ConvertSection, QStringLiteral("CodePage"));
    }

    const QString output = dvdTitle->Target.OutputFile;
    ini.writeString(ConvertSection, QStringLiteral("OutputFile"), output);
    const QFileInfo outputInfo(output);
    const QString folder = output.left(output.lastIndexOf(u'/') + 1);
    // /out/a.mp4 splits into /out/, a and mp4 and passes. a.mp4 (no folder), /out/.mp4 (no base
    // name) and /out/a (no suffix) are refused.
    if (folder.isEmpty() || outputInfo.completeBaseName().isEmpty() || outputInfo.suffix().isEmpty())
        fail("The path of the output file error");
    else if (!QDir(folder).exists() && !QDir().mkpath(folder))
        fail("Unable to create output directory");
}
