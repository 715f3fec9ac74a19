/*
 * Keeps the engine's log lines in a file, and an ini file that tells whether a run was left
 * unfinished and what it was converting. StartRecordLog replaces the log file and sets the flag;
 * lines then arrive through WriteLine or WriteLines, which filter them and hand the rest to Write.
 * StopRecordLog closes the file but leaves the flag set, while DeleteLog also clears it. One mutex
 * guards the file pointer and its writes; the ini writes run outside it. WriteConvertRecord needs
 * no log object and fills another section of the same ini file.
 */
#include "jobs/FailureLog.h"

#include "foundation/GlobalOption.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "platform/DebugLog.h"
#include "platform/WinIniFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

const QString StatusSection = QStringLiteral("status");
const QString StartRecordKey = QStringLiteral("StartRecord");
const QString ConvertSection = QStringLiteral("convert");
const QString ErrKey = QStringLiteral("err");

void writeStartRecord(bool value)
{
    WinIniFile(TGlobalOption::GetLogConfigFile()).writeBool(StatusSection, StartRecordKey, value);
}

// The writes of section "convert", remembering whether every one reached the file.
class ConvertRecord {
public:
    void writeString(const QString& key, const QString& value) { note(m_ini.writeString(ConvertSection, key, value)); }
    void writeInteger(const QString& key, int value) { note(m_ini.writeInteger(ConvertSection, key, value)); }
    void writeBool(const QString& key, bool value) { note(m_ini.writeBool(ConvertSection, key, value)); }
    void remove(const QString& key) { note(m_ini.deleteKey(ConvertSection, key)); }
    bool complete() const { return m_complete; }

private:
    // The write is the argument, so it has already run by the time the results are combined: one
    // failure makes the record incomplete for good but does not hold back later writes.
    void note(bool written) { m_complete = m_complete && written; }

    WinIniFile m_ini { TGlobalOption::GetLogConfigFile() };
    bool m_complete = true;
};

} // namespace

TEngineLog::TEngineLog(QByteArray progressPrefix)
    : m_progressPrefix(std::move(progressPrefix))
{
}

TEngineLog::~TEngineLog() = default;

void TEngineLog::StartRecordLog()
{
    // Must come before the lock below: StopRecordLog takes the same mutex, which is not recursive,
    // so calling it with the lock held would deadlock.
    StopRecordLog();
    {
        QMutexLocker lock(&m_mutex);
        // Opened even when it fails, so that every line write reports the failure as the log expects.
        TGlobalOption::GetConfigDir();
        m_file = std::make_unique<QFile>(TGlobalOption::GetDvdLogFile());
        errno = 0;
        if (!m_file->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
            // Kept for Write, which runs later, when errno no longer tells why the open failed.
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
    // Destroying the QFile closes it, and the null pointer makes lines that arrive afterwards
    // return early.
    m_file.reset();
    DebugLog::send(QStringLiteral("StopRecordLog"));
}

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
    const QByteArrayView text(line);
    // The match is on the line's first bytes only, so the prefix further along a line does not
    // drop it. An empty prefix would match everything and leave the log empty.
    if (!text.startsWith(m_progressPrefix))
        Write(text);
}

void TEngineLog::WriteLines(const char* lines)
{
    if (!lines)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_file)
        return;
    QByteArray kept;
    const QByteArrayView text(lines);
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = text.indexOf('\n', start);
        // The line keeps its "\n"; a last line without one runs to the end of the text. With
        // prefix "frame=", "a\nframe=1\nb" splits at 0, 2 and 10, and "a\nb" is kept. Each piece
        // has at least one byte, so the loop always advances.
        const QByteArrayView line = text.sliced(start, (end < 0 ? text.size() : end + 1) - start);
        if (!line.startsWith(m_progressPrefix))
            kept.append(line);
        start += line.size();
    }
    if (!kept.isEmpty())
        Write(kept);
}

// Expects the mutex held and m_file set, as both callers ensure.
void TEngineLog::Write(QByteArrayView text)
{
    errno = 0;
    // QFile buffers, so without the flush the last lines would be lost if the process died. A file
    // that never opened fails at the first test, and its error is then the one saved at opening,
    // because errno was just zeroed.
    if (!m_file->isOpen() || m_file->write(text.data(), text.size()) != text.size() || !m_file->flush()) {
        const int error = m_file->isOpen() ? errno : m_openError;
        DebugLog::sendNote(QString::fromUtf8(text));
        DebugLog::sendError(QString::asprintf("%lu", static_cast<unsigned long>(error)));
    }
}

bool WriteConvertRecord(const TVideoConverter::TDataBase* title)
{
    ConvertRecord record;
    if (!title) {
        record.writeString(ErrKey, QStringLiteral("data not found!!"));
        return record.complete();
    }
    // Cleared first, so that a problem of an earlier item is not read as one of this item.
    record.remove(ErrKey);
    record.writeInteger(QStringLiteral("ThreadNum"), title->Global.ThreadNum);
    record.writeBool(QStringLiteral("UseDeinterlace"), title->Global.UseDeinterlace);
    record.writeBool(QStringLiteral("UseSafeMode"), title->Global.UseSafeMode);

    const auto* dvdTitle = dynamic_cast<const TVideoConverter::TTitleData*>(title);
    if (!dvdTitle)
        return record.complete();
    // All problems share one key, so the last one found stays: a missing title followed by a bad
    // output path leaves only the path message.
    auto fail = [&](const char* text) { record.writeString(ErrKey, QString::fromLatin1(text)); };

    if (dvdTitle->Title)
        record.writeInteger(QStringLiteral("TitleID"), dvdTitle->Title->m_TitleNo);
    else
        fail("title data not found!!");

    if (!dvdTitle->DvdData) {
        fail("dvd data not found!!");
    } else if (!dvdTitle->DvdData->DiscInfo) {
        fail("disc data not found!!");
    } else {
        record.writeString(QStringLiteral("Device"), dvdTitle->DvdData->DiscInfo->m_DiscPath);
        record.writeString(QStringLiteral("DiscVolume"), dvdTitle->DvdData->DiscInfo->m_VolumeName);
    }

    // From here each branch removes the keys it does not write; otherwise a trim, audio file or
    // subtitle of the previous title would seem to belong to this one.
    const auto& edit = dvdTitle->VideoEditInfo;
    if (edit.Trim.Enable) {
        record.writeInteger(QStringLiteral("StartTime"), edit.Trim.Start);
        record.writeInteger(QStringLiteral("EndTime"), edit.Trim.End);
    } else {
        record.remove(QStringLiteral("StartTime"));
        record.remove(QStringLiteral("EndTime"));
    }
    if (edit.AudioTrack.External) {
        record.writeString(QStringLiteral("AudioFile"), edit.AudioTrack.FileName);
        record.remove(QStringLiteral("AudioID"));
    } else {
        record.writeInteger(QStringLiteral("AudioID"), edit.AudioTrack.ID);
        record.remove(QStringLiteral("AudioFile"));
    }
    if (edit.SubtitleTrack.Enable && edit.SubtitleTrack.External) {
        record.writeString(QStringLiteral("SubtitleFile"), edit.SubtitleTrack.FileName);
        record.writeString(QStringLiteral("CodePage"), edit.SubtitleTrack.CodePage);
    } else {
        record.remove(QStringLiteral("SubtitleFile"));
        record.remove(QStringLiteral("CodePage"));
    }

    const QString output = dvdTitle->Target.OutputFile;
    record.writeString(QStringLiteral("OutputFile"), output);
    const QFileInfo outputInfo(output);
    const bool inAFolder = output.contains(u'/');
    // "/out/film.mpg" passes; "film.mpg" has no folder, "/out/film" no extension and "/out/.mpg"
    // no base name. The folder is created only for a path that passes.
    if (!inAFolder || outputInfo.completeBaseName().isEmpty() || outputInfo.suffix().isEmpty())
        fail("The path of the output file error");
    else if (!outputInfo.dir().exists() && !QDir().mkpath(outputInfo.path()))
        fail("Unable to create output directory");
    return record.complete();
}
