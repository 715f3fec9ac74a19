/*
 * Covers the two ends of a movie information lookup; the download between them is left to the
 * caller. GetAMGUrl joins the configured service address and the disc id, which discIdOf gets from
 * a module loaded just for that call. GetAMGMovieInfo later parses the saved answer line by line
 * and puts the known keys into the record through store. The two functions share no state.
 */
#include "MovieInfo/MovieInfoApi.h"

#include "Discid/DiscidApi.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <dlfcn.h>

namespace {

struct ModuleCloser {
    void operator()(void* module) const { dlclose(module); }
};

bool discIdOf(const char* discidPath, const char* dvdPath, char (&id)[DISCID_TEXT_SIZE])
{
    // The module must stay loaded until getId has returned; the id outlives it because it is
    // written into the caller's buffer.
    std::unique_ptr<void, ModuleCloser> module(dlopen(discidPath, RTLD_NOW | RTLD_LOCAL));
    if (!module)
        return false;
    const auto getId = reinterpret_cast<GetDvdDiscIdFunction>(dlsym(module.get(), "GetDvdDiscId"));
    return getId && getId(dvdPath, id) == DISCID_OK;
}

// Copies the text into the field, cut at a UTF-8 character boundary when it does not fit.
template <size_t Size> void store(char (&field)[Size], const QByteArray& text)
{
    qsizetype length = std::min<qsizetype>(text.size(), Size - 1);
    // text[length] is the first byte left out; while it is a continuation byte, the cut would
    // split a character. In a 128-byte field, a two-byte character at bytes 126 and 127 moves the
    // cut from 127 to 126 and is dropped whole.
    while (length < text.size() && length > 0 && (uchar(text[length]) & 0xc0) == 0x80)
        --length;
    std::memcpy(field, text.constData(), size_t(length));
    field[length] = '\0';
}

} // namespace

uint8_t GetAMGUrl(const char* discidPath, const char* dvdPath, char* address)
{
    const char* service = std::getenv(MOVIEINFO_URL_VARIABLE);
    if (!service || !*service || !discidPath || !dvdPath || !address)
        return 0;
    char id[DISCID_TEXT_SIZE] = {};
    if (!discIdOf(discidPath, dvdPath, id))
        return 0;
    QByteArray url(service);
    while (url.endsWith('/'))
        url.chop(1);
    url += '/';
    url += id;
    // The size does not count the NUL, so the longest address accepted is 1023 bytes, and the copy
    // below takes one byte more for the terminator.
    if (url.size() >= MOVIEINFO_URL_SIZE)
        return 0;
    std::memcpy(address, url.constData(), size_t(url.size()) + 1);
    return 1;
}

uint8_t GetAMGMovieInfo(const char* answerPath, const char*, MovieInfoRecord* record)
{
    if (!answerPath || !record)
        return 0;
    QFile answer(QFile::decodeName(answerPath));
    if (!answer.open(QIODevice::ReadOnly) || answer.size() > MOVIEINFO_ANSWER_LIMIT)
        return 0;
    bool titled = false;
    for (const QByteArray& rawLine : answer.readAll().split('\n')) {
        const QByteArray line = rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine;
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype equals = line.indexOf('=');
        // Refuses a line without '=' (-1) or with nothing before it (0). One such line fails the
        // whole answer, though fields stored from earlier lines stay in the record.
        if (equals < 1 || line.contains('\0'))
            return 0;
        const QByteArray key = line.left(equals).trimmed();
        // Only the first '=' separates, so a cover address may contain more of them. Unlike the
        // key, the value keeps its surrounding spaces.
        const QByteArray value = line.mid(equals + 1);
        if (key == "title") {
            store(record->movieTitle, value);
            // The last title line decides: a blank one after a good one makes the answer count as
            // untitled.
            titled = !value.trimmed().isEmpty();
        } else if (key == "studio") {
            store(record->studio, value);
        } else if (key == "performer") {
            store(record->leadPerformer, value);
        } else if (key == "director") {
            store(record->director, value);
        } else if (key == "cover") {
            store(record->coverUrl, value);
        }
    }
    return titled ? 1 : 0;
}
