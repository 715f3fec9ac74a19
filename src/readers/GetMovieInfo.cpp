/*
 * Looks a disc up online and copies the result into its description. One module turns the disc's
 * path into a query address, a second downloads the answer to a temporary file, and the first then
 * parses that file into a record. The record's cover address leads to a second download. Each step
 * needs the one before it, and the first failure ends the fetch.
 */
#include "readers/GetMovieInfo.h"

#include "items/CompactDiscInfo.h"
#include "platform/DllInterface.h"
#include "platform/ProgramFolders.h"
#include "platform/RegularFile.h"

#include "MovieInfo/MovieInfoApi.h"
#include "download/DownloadApi.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

const QString AnswerName = QStringLiteral("amg.tmp");
// A cover is a picture of a few hundred kilobytes; the download ends at this.
constexpr int32_t CoverLimit = 8 * 1024 * 1024;
constexpr qsizetype MaxFileNameBytes = 255;

// A record text, read no further than its field.
template <size_t Size> QString textOf(const char (&field)[Size])
{
    // strnlen stops at the field's end, so a text that fills its field without a NUL is still read
    // correctly.
    return QString::fromUtf8(field, qsizetype(strnlen(field, Size)));
}

// The cover is written into the data folder under a name from the answer: only a plain file name may
// land there.
bool isPlainFileName(const QString& name)
{
    // A forward slash needs no test, as the caller passes only what follows the last one. The
    // length is counted in UTF-8 bytes: 130 letters "é" plus ".jpg" are 134 characters but 264
    // bytes, and are refused.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'\\')
        || name.toUtf8().size() > MaxFileNameBytes)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

void note(const char* text)
{
    // Flushed at once, since stdout is buffered when it is not a terminal.
    std::puts(text);
    std::fflush(stdout);
}

} // namespace

bool TGetMovieInfo::Fetch(const QString& dvdPath, const QString& dataFolder, CompactDiscInfo& disc)
{
    TDllInterface movieInfo;
    if (!movieInfo.LoadProgramModule(QStringLiteral("MovieInfo")))
        return false;
    const auto getMovieInfo = ModuleLoader::symbolAs<GetAMGMovieInfoFunction>(movieInfo.Handle(), "GetAMGMovieInfo");
    const auto getUrl = ModuleLoader::symbolAs<GetAMGUrlFunction>(movieInfo.Handle(), "GetAMGUrl");
    if (!getMovieInfo || !getUrl)
        return false;

    char address[MOVIEINFO_URL_SIZE] = {};
    const QByteArray discid = QFile::encodeName(ProgramFolders::modulePath(QStringLiteral("Discid")));
    // Asked before the download module is loaded, so a disc that gets no address causes no network
    // access.
    if (!getUrl(discid.constData(), QFile::encodeName(dvdPath).constData(), address))
        return false;

    TDllInterface download;
    if (!download.LoadProgramModule(QStringLiteral("download")))
        return false;
    const auto httpDownload = ModuleLoader::symbolAs<HttpDownloadFunction>(download.Handle(), "HttpDownload");
    if (!httpDownload)
        return false;

    // Without a data folder the files would land in the current folder.
    if (dataFolder.isEmpty())
        return false;
    const QDir folder(dataFolder);
    const QString answer = folder.filePath(AnswerName);
    if (httpDownload(address, reinterpret_cast<const char16_t*>(answer.utf16()), MOVIEINFO_ANSWER_LIMIT) != DOWNLOAD_OK)
        return false;

    auto record = std::make_unique<MovieInfoRecord>();
    note("Reading the movie information.");
    const bool found
        = getMovieInfo(QFile::encodeName(answer).constData(), QFile::encodeName(dataFolder).constData(), record.get());
    // The record holds what is needed from here on, so the answer goes whether or not a movie was
    // found.
    QFile::remove(answer);
    if (!found) {
        note("No movie information found.");
        return false;
    }
    note("Movie information read.");

    const QString coverAddress = textOf(record->coverUrl);
    const qsizetype slash = coverAddress.lastIndexOf(u'/');
    // An address ending in "/covers/a.jpg" gives "a.jpg". One without a slash, or ending in one,
    // gives an empty name and is refused, as is "a.jpg?s=1", which does not end in ".jpg".
    const QString coverName = slash < 0 ? QString() : coverAddress.mid(slash + 1);
    if (!isPlainFileName(coverName) || !coverName.toLower().endsWith(u".jpg"))
        return false;
    const QString coverPath = folder.filePath(coverName);
    if (httpDownload(
            coverAddress.toUtf8().constData(), reinterpret_cast<const char16_t*>(coverPath.utf16()), CoverLimit)
        != DOWNLOAD_OK)
        return false;
    QImage cover;
    // The file type is tested first, so that only a regular file is opened for decoding.
    if (!RegularFile::isRegular(QFile::encodeName(coverPath).constData()) || !cover.load(coverPath)) {
        QFile::remove(coverPath);
        return false;
    }

    // The disc is first changed here, after the last step that can fail, so it never holds half a
    // result.
    disc.m_Cover = cover;
    disc.m_MovieTitle = textOf(record->movieTitle).trimmed();
    disc.m_Studio = textOf(record->studio).trimmed();
    disc.m_LeadPerformer = textOf(record->leadPerformer).trimmed();
    disc.m_Director = textOf(record->director).trimmed();
    return true;
}
