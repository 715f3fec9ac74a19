/*
 * Builds small DVD-Video folders and images with ffmpeg, mencoder, spumux, dvdauthor and
 * genisoimage, and hands their paths to tests. The argument and XML builders serve twice: with
 * real paths they make a disc, with empty or fixed ones they form the recipe text under which the
 * shared fixture is asked for. Making happens in a temporary folder under a lock file, and a disc
 * that fails comes back as an empty path. damagedDisc copies a finished disc and alters the copy,
 * while two readers measure in a video file where the sub-picture's boxes show.
 */
#include "support/TestDisc.h"

#include "support/MediaCheck.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <span>

namespace TestDisc {

namespace {

struct Clip {
    int seconds;
    bool subtitled;
};
// The length is also the file name (clip1.mpg, clip4.mpg, clip2.mpg), so two clips cannot have the
// same one. The order is the title order: title 2 is the 4 s clip, which makeDisc gives the
// sub-picture and MainTitleCutInHalf cuts.
constexpr Clip Clips[] = { { 1, false }, { 4, true }, { 2, false } };

QStringList clipArguments(int seconds, const QString& output, const QString& aspect = QStringLiteral("16:9"))
{
    // The two tones differ in pitch, so a test can tell the tracks apart; their order is that of
    // the en and de tracks in authorXml. Without the maps ffmpeg would take just one of the two
    // sounds.
    return TestMedia::videoInput(seconds, QStringLiteral("720x576")) + TestMedia::toneInput(seconds, 440, 48000)
        + TestMedia::toneInput(seconds, 660, 48000)
        + QStringList { "-map", "0:v", "-map", "1:a", "-map", "2:a", "-target", "pal-dvd", "-aspect", aspect, "-b:v",
              "800k", "-ac", "2", "-b:a", "128k", output };
}

// Transparent, white, red and blue: the four colours a sub-picture may have. The boxes are laid over the
// transparent ground rather than drawn on it, which would keep the ground's alpha and leave nothing to see.
QStringList subPictureArguments(const QString& output)
{
    return { "-f", "lavfi", "-i",
        "color=c=black@0:s=320x64,format=rgba[ground];"
        "color=white:s=90x40[white];color=red:s=90x40[red];color=blue:s=90x40[blue];"
        "[ground][white]overlay=10:10:format=rgb[a];[a][red]overlay=110:10:format=rgb[b];"
        "[b][blue]overlay=210:10:format=rgb,format=rgba",
        "-frames:v", "1", "-update", "1", output };
}

// The sub-picture stands from 0.5 s to 3 s, so the clip it is laid into has to be longer than
// that; both users take 4 s clips. The image name is relative, so spumux must run in the folder
// that holds sub.png.
const QByteArray SubPictureXml = R"(<subpictures><stream>
<spu start="00:00:00.50" end="00:00:03.00" image="sub.png"/>
</stream></subpictures>
)";

// Gives each clip a program chain of its own, which makes it a title, in the order of Clips. The
// clip names are relative and found because dvdauthor runs in the work folder, while the
// destination is the full path of the disc.
QByteArray authorXml(const QString& destination)
{
    QByteArray pgcs;
    for (const Clip& clip : Clips)
        pgcs += QStringLiteral("   <pgc><vob file=\"clip%1.mpg\"/></pgc>\n").arg(clip.seconds).toUtf8();
    return "<dvdauthor dest=\"" + destination.toUtf8()
        + "\">\n <vmgm/>\n <titleset>\n  <titles>\n"
          "   <video format=\"pal\" aspect=\"16:9\" widescreen=\"nopanscan\"/>\n"
          "   <audio lang=\"en\"/>\n   <audio lang=\"de\"/>\n   <subpicture lang=\"fr\"/>\n"
        + pgcs + "  </titles>\n </titleset>\n</dvdauthor>\n";
}

struct Image {
    const char* name;
    QStringList options;
    // True packs the authored Holiday folder, false the data folder with nothing but readme.txt in
    // it.
    bool ofDisc;
};

const QList<Image>& images()
{
    // -dvd-video and -udf both write a UDF file system beside the ISO 9660 one; iso9660-only.iso
    // has neither option and so holds no UDF. The names are repeated in locate() and have to agree
    // with it.
    static const QList<Image> list {
        { "holiday-trip.iso", { "-dvd-video", "-V", "  HOLIDAY TRIP  " }, true },
        { "unlabelled.iso", { "-dvd-video", "-V", "" }, true },
        { "iso9660-only.iso", { "-V", "HOLIDAY" }, true },
        { "data.iso", { "-udf", "-V", "DATA" }, false },
    };
    return list;
}

// The longest wait for another test program that is making the same disc: three minutes.
constexpr int MakingTimeoutMs = 180000;

// Serves as the readme.txt in data.iso and as the whole of notes.iso, which is plain text under an
// image's name.
const QByteArray Notes = "These are notes, not a disc.\n";

// Everything the disc is made from; a change gives the fixture a new name.
QByteArray recipe()
{
    // A fixed destination and empty output names stand in for the real paths, which differ from
    // run to run; with them in the text the same disc would get a new name each time.
    QByteArray text = SubPictureXml + authorXml(QStringLiteral("Holiday")) + Notes;
    for (const Clip& clip : Clips)
        text += clipArguments(clip.seconds, QString()).join(u' ').toUtf8();
    text += subPictureArguments(QString()).join(u' ').toUtf8();
    for (const Image& image : images())
        text += image.name + image.options.join(u'|').toUtf8();
    return text;
}

// Runs a tool in the folder and counts only a normal exit with code 0 as success. Standard output
// goes to the given file, or to the null device when none is named; errors pass through to the
// test's own output. dvdauthor and spumux take the television standard from VIDEO_FORMAT, so NTSC
// discs have to override the PAL default.
bool run(const QString& program, const QStringList& arguments, const QString& folder,
    const QString& standardInput = QString(), const QString& standardOutput = QString(),
    const QString& videoFormat = QStringLiteral("PAL"))
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIDEO_FORMAT"), videoFormat);
    process.setProcessEnvironment(environment);
    if (!standardInput.isEmpty())
        process.setStandardInputFile(standardInput);
    process.setStandardOutputFile(standardOutput.isEmpty() ? QProcess::nullDevice() : standardOutput);
    process.start(program, arguments);
    // A tool that cannot be started makes waitForFinished false too. One that outlasts the timeout
    // is killed when the QProcess is destroyed on return.
    return process.waitForFinished(TestSupport::hangTimeout()) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Works in stages that need each other's files: the clips, the sub-picture laid into the 4 s clip,
// the authored Holiday folder, and last the images, since three of them pack that folder. The
// first failure ends it with false, and the temporary folder goes either way.
bool makeDisc(const QString& target)
{
    QTemporaryDir work;
    const QString dir = work.path();
    for (const Clip& clip : Clips) {
        if (!TestMedia::runFfmpeg(clipArguments(clip.seconds, dir + QStringLiteral("/clip%1.mpg").arg(clip.seconds))))
            return false;
    }
    // spumux reads the clip on standard input and writes the result to standard output, so the two
    // must be different files. The result then takes the clip's name for dvdauthor; QFile::rename
    // does not overwrite, hence the removal before it.
    const QString subtitled = dir + QStringLiteral("/clip4.mpg");
    if (!TestMedia::runFfmpeg(subPictureArguments(dir + QStringLiteral("/sub.png")))
        || !TestMedia::writeFile(dir + QStringLiteral("/spu.xml"), SubPictureXml)
        || !run(QStringLiteral("spumux"), { "-s", "0", "spu.xml" }, dir, subtitled, dir + QStringLiteral("/spu.mpg"))
        || !QFile::remove(subtitled) || !QFile::rename(dir + QStringLiteral("/spu.mpg"), subtitled))
        return false;

    if (!QDir().mkpath(target)
        || !TestMedia::writeFile(dir + QStringLiteral("/author.xml"), authorXml(target + QStringLiteral("/Holiday")))
        || !run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, dir))
        return false;
    const QString data = dir + QStringLiteral("/data");
    if (!QDir().mkpath(data) || !TestMedia::writeFile(data + QStringLiteral("/readme.txt"), Notes)
        || !TestMedia::writeFile(target + QStringLiteral("/notes.iso"), Notes))
        return false;
    for (const Image& image : images()) {
        // The arguments go as a list and through no shell, so the spaces around HOLIDAY TRIP and
        // the empty label reach genisoimage unchanged.
        const QStringList arguments = QStringList { "-quiet" } + image.options
            + QStringList { "-o", target + u'/' + QLatin1String(image.name),
                  image.ofDisc ? target + QStringLiteral("/Holiday") : data };
        if (!run(QStringLiteral("genisoimage"), arguments, dir))
            return false;
    }
    return true;
}

// Only puts paths together and does not look whether they exist; the file names must be those that
// makeDisc and images() use. An empty root, from a disc that could not be made, gives a
// HolidayDisc with no path filled in.
HolidayDisc locate(const QString& root)
{
    if (root.isEmpty())
        return {};
    HolidayDisc disc;
    disc.folder = root + QStringLiteral("/Holiday");
    disc.videoTs = disc.folder + QStringLiteral("/VIDEO_TS");
    disc.labelledImage = root + QStringLiteral("/holiday-trip.iso");
    disc.unlabelledImage = root + QStringLiteral("/unlabelled.iso");
    disc.iso9660Image = root + QStringLiteral("/iso9660-only.iso");
    disc.dataImage = root + QStringLiteral("/data.iso");
    disc.textImage = root + QStringLiteral("/notes.iso");
    return disc;
}

// Sets the big-endian 16-bit count at the start of the table whose sector the 32-bit field at `pointer`
// names.
bool setTableCount(const QString& path, qint64 pointer, quint16 count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The four bytes of the field must lie within the file before they are read.
    if (bytes.size() < pointer + 4)
        return false;
    // The step through quint8 matters where char is signed: a byte of 0x80 or more would otherwise
    // spread ones over the higher bytes of the sum.
    const auto byte = [&](qint64 at) { return quint32(quint8(bytes[at])); };
    // Sectors are 2048 bytes, so a field of 00 00 00 02 puts the table at byte 4096.
    const qint64 table
        = qint64(byte(pointer) << 24 | byte(pointer + 1) << 16 | byte(pointer + 2) << 8 | byte(pointer + 3)) * 2048;
    if (bytes.size() < table + 2)
        return false;
    // High byte first: 999 is 0x03E7, written as 03 and then E7.
    bytes[table] = char(count >> 8);
    bytes[table + 1] = char(count & 0xff);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// Overwrites one sector in place: sector 5 is bytes 10240 to 12287. ReadWrite leaves the rest as
// it was, where WriteOnly alone would empty the file. In a file that ends sooner, the write would
// make it longer.
bool zeroSector(const QString& path, qint64 sector)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(sector * 2048) && file.write(QByteArray(2048, '\0')) == 2048;
}

// Reads up to four bytes, the highest first: 01 02 read as two bytes gives 0x0102, or 258. It
// checks no bounds, so callers compare the file's size with the offset beforehand.
quint32 bigEndian(const QByteArray& bytes, qint64 at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// A title set's program chains (one a title, in order, as dvdauthor writes them) and their cells, as offsets
// into its structure file; empty when the file is too short to hold them.
struct ProgramChain {
    // Offset of the chain from the start of the file, not from the table.
    qint64 at;
    // Offsets of the 24-byte cell entries, also from the start of the file, in playing order.
    QList<qint64> cells;
};

QList<ProgramChain> programChains(const QByteArray& ifo)
{
    // 0xCC: the sector of the program chain table.
    if (ifo.size() < 0xD0)
        return {};
    const qint64 table = qint64(bigEndian(ifo, 0xCC, 4)) * 2048;
    if (ifo.size() < table + 8)
        return {};
    QList<ProgramChain> chains;
    // The table opens with 8 bytes, the count in the first two, and goes on with entries of 8
    // bytes. The third chain's entry thus lies at table + 24. A count larger than the file can
    // hold ends at the size check below with an empty list.
    for (quint32 i = 0; i < bigEndian(ifo, table, 2); ++i) {
        const qint64 entry = table + 8 + i * 8;
        if (ifo.size() < entry + 8)
            return {};
        // The entry's last four bytes give the chain's place counted from the table, so the
        // table's own offset is added.
        ProgramChain chain { table + bigEndian(ifo, entry + 4, 4), {} };
        // The cell table's offset lies at 0xE8 of the chain, its count at 3; a cell takes 24 bytes.
        if (ifo.size() < chain.at + 0xEA)
            return {};
        // This offset is counted from the chain. With a chain at 5000 and 0x0100 at 0xE8, the
        // cells begin at 5256 and the second lies at 5280.
        const qint64 cells = chain.at + bigEndian(ifo, chain.at + 0xE8, 2);
        for (quint32 cell = 0; cell < bigEndian(ifo, chain.at + 3, 1); ++cell)
            chain.cells.append(cells + cell * 24);
        // Cells are appended in rising order, so when the last one fits in the file the others do
        // too. That lets callers read inside a cell without a check of their own.
        if (!chain.cells.isEmpty() && ifo.size() < chain.cells.last() + 24)
            return {};
        chains.append(chain);
    }
    return chains;
}

// The title's sectors in the title set's video files run from its first cell's first sector (at 8 of a
// cell) to its last cell's last (at 20).
bool cutTitleInHalf(const QString& videoTs, int title)
{
    QFile structure(videoTs + QStringLiteral("/VTS_01_0.IFO"));
    if (!structure.open(QIODevice::ReadOnly))
        return false;
    const QByteArray ifo = structure.readAll();
    const QList<ProgramChain> chains = programChains(ifo);
    // Titles count from 1, the list from 0. A chain without cells has no sectors to halve.
    if (chains.size() < title || chains[title - 1].cells.isEmpty())
        return false;
    const ProgramChain& chain = chains[title - 1];
    const qint64 first = bigEndian(ifo, chain.cells.first() + 8, 4);
    const qint64 last = bigEndian(ifo, chain.cells.last() + 20, 4);
    // With sectors 100 to 300 the file is cut to 200 sectors, or 409600 bytes, and whatever lies
    // behind that point goes as well. The sectors count from the start of the title set's video,
    // so this holds for a title that lies in the first video file.
    return last > first
        && QFile::resize(videoTs + QStringLiteral("/VTS_01_1.VOB"), (first + (last - first) / 2) * 2048);
}

// The video attributes' format bits (0x30 of the byte at 0x200) to NTSC's 0, and the rate bits (0xC0 of the
// last byte) of every playing time (at 4 of a chain and of a cell) to 29.97's.
bool callNtsc(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray ifo = file.readAll();
    const QList<ProgramChain> chains = programChains(ifo);
    if (chains.isEmpty())
        return false;
    // Clears the two format bits and keeps the others: 0x5C becomes 0x4C.
    ifo[0x200] = char(quint8(ifo[0x200]) & ~0x30);
    for (const ProgramChain& chain : chains) {
        // The chain has a playing time of its own for the whole title, and each cell has one; both
        // lie 4 bytes in, so one loop changes them alike.
        for (const qint64 owner : QList<qint64> { chain.at } + chain.cells) {
            // The last of the time's four bytes holds the rate in its top two bits and the frames
            // below them. PAL's 01 becomes 11, so 0x52 turns into 0xD2 with its frame digits kept.
            // The video itself is not touched.
            const qint64 rate = owner + 4 + 3;
            ifo[rate] = char(quint8(ifo[rate]) | 0xC0);
        }
    }
    return file.seek(0) && file.write(ifo) == ifo.size();
}

// Changes the files in place, so it must be given a copy and not the shared disc. The cases that
// alter a title set's structure file do the same to its .BUP, or a reader could fall back on a
// sound backup; the manager's cases leave VIDEO_TS.BUP as it was.
bool damage(Damage kind, const QString& videoTs)
{
    const QString manager = videoTs + QStringLiteral("/VIDEO_TS.IFO");
    switch (kind) {
    case Damage::ManagerCutTo2048:
        // Exactly one sector is left.
        return QFile::resize(manager, 2048);
    case Damage::ManagerCutTo2049:
        // One byte beyond a sector, so the length is no multiple of 2048.
        return QFile::resize(manager, 2049);
    case Damage::ChainCount999:
        // 0xCC: the sector of the title set's program chain table.
        return setTableCount(videoTs + QStringLiteral("/VTS_01_0.IFO"), 0xCC, 999)
            && setTableCount(videoTs + QStringLiteral("/VTS_01_0.BUP"), 0xCC, 999);
    case Damage::TitleSetSector5Zeroed:
        return zeroSector(videoTs + QStringLiteral("/VTS_01_0.IFO"), 5)
            && zeroSector(videoTs + QStringLiteral("/VTS_01_0.BUP"), 5);
    case Damage::ManagerIsFifo:
        // mkfifo fails on a path that exists, so the file has to go first. Opening such a FIFO to
        // read blocks until something opens it to write.
        return QFile::remove(manager) && ::mkfifo(QFile::encodeName(manager).constData(), 0600) == 0;
    case Damage::MainTitleCutInHalf:
        // Title 2 is the 4 s clip, the longest of the holiday disc.
        return cutTitleInHalf(videoTs, 2);
    case Damage::PalCalledNtsc:
        return callNtsc(videoTs + QStringLiteral("/VTS_01_0.IFO"))
            && callNtsc(videoTs + QStringLiteral("/VTS_01_0.BUP"));
    case Damage::SecondTitleSetCut:
        // Needs a disc with a second title set, which the holiday disc lacks; damagedDisc takes
        // the NTSC disc for this case.
        return QFile::resize(videoTs + QStringLiteral("/VTS_02_0.IFO"), 2048)
            && QFile::resize(videoTs + QStringLiteral("/VTS_02_0.BUP"), 2048);
    }
    return false;
}

// The narrow disc: one 2 s title of the holiday disc's kind at 4:3.
constexpr int NarrowSeconds = 2;

// Names the same two sound tracks as the holiday disc, because the clip comes from clipArguments
// as well, but no sub-picture.
QByteArray narrowAuthorXml(const QString& destination)
{
    return "<dvdauthor dest=\"" + destination.toUtf8()
        + "\">\n <vmgm/>\n <titleset>\n  <titles>\n   <video format=\"pal\" aspect=\"4:3\"/>\n"
          "   <audio lang=\"en\"/>\n   <audio lang=\"de\"/>\n   <pgc><vob file=\"clip.mpg\"/></pgc>\n"
          "  </titles>\n </titleset>\n</dvdauthor>\n";
}

QStringList narrowClipArguments(const QString& output)
{
    return clipArguments(NarrowSeconds, output, QStringLiteral("4:3"));
}

// Each step needs what the one before it left in the work folder, and the chain stops at the first
// that fails.
bool makeNarrowDisc(const QString& target)
{
    QTemporaryDir work;
    const QString dir = work.path();
    return QDir().mkpath(target) && TestMedia::runFfmpeg(narrowClipArguments(dir + QStringLiteral("/clip.mpg")))
        && TestMedia::writeFile(
            dir + QStringLiteral("/author.xml"), narrowAuthorXml(target + QStringLiteral("/Narrow")))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, dir);
}

// The NTSC subtitled disc: the holiday disc's subtitled title at 29.97 pictures a second.
QByteArray subtitledNtscAuthorXml(const QString& destination)
{
    return "<dvdauthor dest=\"" + destination.toUtf8()
        + "\">\n <vmgm/>\n <titleset>\n  <titles>\n   <video format=\"ntsc\" aspect=\"16:9\" "
          "widescreen=\"nopanscan\"/>\n"
          "   <audio lang=\"en\"/>\n   <subpicture lang=\"fr\"/>\n   <pgc><vob file=\"clip.mpg\"/></pgc>\n"
          "  </titles>\n </titleset>\n</dvdauthor>\n";
}

QStringList subtitledNtscClipArguments(const QString& output)
{
    // Long enough for the sub-picture, which ends at 3 s.
    constexpr int Seconds = 4;
    return TestMedia::videoInput(Seconds, QStringLiteral("720x480"), QStringLiteral("30000/1001"))
        + TestMedia::toneInput(Seconds, 440, 48000)
        + QStringList { "-target", "ntsc-dvd", "-aspect", "16:9", "-b:v", "800k", "-ac", "2", "-b:a", "128k", output };
}

// spumux turns plain.mpg into clip.mpg, the name the author XML asks for, so no file has to be
// renamed as in makeDisc. NTSC goes to spumux and dvdauthor alike, since run() would otherwise
// tell them PAL.
bool makeSubtitledNtscDisc(const QString& target)
{
    QTemporaryDir work;
    const QString dir = work.path();
    const QString ntsc = QStringLiteral("NTSC");
    return QDir().mkpath(target) && TestMedia::runFfmpeg(subtitledNtscClipArguments(dir + QStringLiteral("/plain.mpg")))
        && TestMedia::runFfmpeg(subPictureArguments(dir + QStringLiteral("/sub.png")))
        && TestMedia::writeFile(dir + QStringLiteral("/spu.xml"), SubPictureXml)
        && run(QStringLiteral("spumux"), { "-s", "0", "spu.xml" }, dir, dir + QStringLiteral("/plain.mpg"),
            dir + QStringLiteral("/clip.mpg"), ntsc)
        && TestMedia::writeFile(
            dir + QStringLiteral("/author.xml"), subtitledNtscAuthorXml(target + QStringLiteral("/Subtitled")))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, dir, QString(), QString(), ntsc);
}

// The inset sound disc: one title set of two titles, one picture and one sound each.
constexpr int InsetSeconds = 4;

struct InsetSound {
    double start;
    double seconds;
};
// The first title's sound starts late and lasts to the end of the picture; the second's starts
// with the picture and stops EarlySoundEndSeconds before its end. Both constants must stay below
// InsetSeconds, or a length would drop to zero or less.
const InsetSound InsetSounds[]
    = { { LateSoundSeconds, InsetSeconds - LateSoundSeconds }, { 0, InsetSeconds - EarlySoundEndSeconds } };

QStringList insetClipArguments(const InsetSound& sound, const QString& output)
{
    // -itsoffset shifts the input that follows it, so it has to stand after the picture's input
    // and before the sine; placed first it would move the picture.
    return TestMedia::videoInput(InsetSeconds, QStringLiteral("720x576"))
        + QStringList { "-itsoffset", QString::number(sound.start), "-f", "lavfi", "-i",
              QStringLiteral("sine=frequency=440:duration=%1:sample_rate=48000").arg(sound.seconds), "-map", "0:v",
              "-map", "1:a", "-target", "pal-dvd", "-aspect", "16:9", "-b:v", "800k", "-ac", "2", "-b:a", "128k",
              output };
}

QByteArray insetAuthorXml(const QString& destination)
{
    return "<dvdauthor dest=\"" + destination.toUtf8()
        + "\">\n <vmgm/>\n <titleset>\n  <titles>\n   <video format=\"pal\" aspect=\"16:9\" "
          "widescreen=\"nopanscan\"/>\n"
          "   <audio lang=\"en\"/>\n   <pgc><vob file=\"clip1.mpg\"/></pgc>\n   <pgc><vob file=\"clip2.mpg\"/></pgc>\n"
          "  </titles>\n </titleset>\n</dvdauthor>\n";
}

QByteArray insetRecipe()
{
    // Holds the XML and the arguments of both clips, so a change to a sound's start or length
    // changes the recipe too.
    QByteArray text = insetAuthorXml(QStringLiteral("Inset"));
    for (const InsetSound& sound : InsetSounds)
        text += insetClipArguments(sound, QString()).join(u' ').toUtf8();
    return text;
}

bool makeInsetDisc(const QString& target)
{
    QTemporaryDir work;
    const QString dir = work.path();
    // The order of InsetSounds is the title order; the names count from 1 because insetAuthorXml
    // asks for clip1.mpg and clip2.mpg.
    for (int title = 1; const InsetSound& sound : InsetSounds) {
        if (!TestMedia::runFfmpeg(insetClipArguments(sound, dir + QStringLiteral("/clip%1.mpg").arg(title++))))
            return false;
    }
    return QDir().mkpath(target)
        && TestMedia::writeFile(dir + QStringLiteral("/author.xml"), insetAuthorXml(target + QStringLiteral("/Inset")))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, dir);
}

// The NTSC discs: one title set a title, since a title set has one shape. A title plays its parts in turn.
struct NtscPart {
    int seconds; // 0: none
    // True for pictures at the film rate with flags that repeat fields, false for plain video at
    // NtscRate.
    bool film;
};
struct NtscTitle {
    const char* aspect;
    // Parts left out of an initializer are zero seconds long and so count as none.
    NtscPart parts[3];
};
struct NtscDisc {
    const char* name; // of the disc's folder and of the fixture
    const char* size; // of every picture
    // Only a view: the array has to outlive the disc, as the constants below do.
    std::span<const NtscTitle> titles;
};
// Four title sets: 4 s of wide video, 2 s of 4:3 video, 4 s of wide film, and a wide title with 2
// s of video before 4 s of film. SecondTitleSetCut therefore hits the 4:3 one.
constexpr NtscTitle NtscTitles[] = { { "16:9", { { 4, false } } }, { "4:3", { { 2, false } } },
    { "16:9", { { 4, true } } }, { "16:9", { { 2, false }, { 4, true } } } };
constexpr NtscDisc Ntsc { "Ntsc", "720x480", NtscTitles };
// Video after film, and video between films further from the title's edges than a few short stretches reach.
constexpr NtscTitle MixedNtscTitles[]
    = { { "4:3", { { 15, true }, { 10, false } } }, { "4:3", { { 46, true }, { 10, false }, { 64, true } } } };
// The first title lasts 25 s, with video from 15 s on; the second lasts 120 s, with video from 46
// s to 56 s.
constexpr NtscDisc MixedNtsc { "MixedNtsc", "352x240", MixedNtscTitles };

// Both numbers count from 1: the film part of the fourth title of Ntsc is clip4-2.mpg. The clips
// are written and the XML is made with this same name.
QString ntscClipName(int title, int part)
{
    return QStringLiteral("clip%1-%2.mpg").arg(title).arg(part);
}

QStringList ntscClipArguments(const NtscPart& part, const char* aspect, const char* size, const QString& output)
{
    // The size comes after -target, which sets 720x480 by itself, so that MixedNtsc's 352x240
    // holds.
    return TestMedia::videoInput(part.seconds, QString::fromLatin1(size), NtscRate)
        + TestMedia::toneInput(part.seconds, 440, 48000)
        + QStringList { "-map", "0:v", "-map", "1:a", "-target", "ntsc-dvd", "-s", QString::fromLatin1(size), "-aspect",
              QString::fromLatin1(aspect), "-b:v", "800k", "-ac", "2", "-b:a", "128k", output };
}

// A film as NTSC discs store it, made in three steps: the test picture at 23.976 frames a second, kept
// whole; encoded by mencoder, whose DVD muxer flags its pictures to repeat fields up to 29.97 frames a
// second; the stream copied as it is beside the sound.
QStringList filmPictureArguments(const NtscPart& part, const char* size, const QString& output)
{
    return TestMedia::videoInput(part.seconds, QString::fromLatin1(size), NtscFilmRate)
        + QStringList { "-c:v", "ffv1", output };
}

QStringList filmFlagArguments(const char* aspect, const QString& input, const QString& output)
{
    // A colon separates the options of -lavcopts, so the aspect 16:9 has to be written 16/9. The
    // output rate stays at the film rate, as telecine in the muxer options adds the repeat flags.
    // The sound is left out here and comes in the next step.
    return { input, "-really-quiet", "-nosound", "-ovc", "lavc", "-lavcopts",
        QStringLiteral("vcodec=mpeg2video:vbitrate=800:vrc_maxrate=9800:vrc_buf_size=1835:keyint=12:aspect=%1")
            .arg(QString::fromLatin1(aspect).replace(u':', u'/')),
        "-ofps", NtscFilmRate, "-of", "mpeg", "-mpegopts", "format=dvd:tsaf:telecine", "-o", output };
}

QStringList filmSoundArguments(const NtscPart& part, const QString& input, const QString& output)
{
    // The picture must be copied: encoding it again would lose the repeat flags that mencoder set.
    return QStringList { "-i", input } + TestMedia::toneInput(part.seconds, 440, 48000)
        + QStringList { "-map", "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", "ac3", "-ac", "2", "-b:a", "128k", "-f",
              "dvd", output };
}

// The commands of makeNtscClip without their paths, for the recipe: one for video, three for film.
// A step changed there has to change here as well, or the recipe would stay the same for a
// different disc.
QList<QStringList> ntscClipSteps(const NtscPart& part, const char* aspect, const char* size)
{
    if (!part.film)
        return { ntscClipArguments(part, aspect, size, {}) };
    return { filmPictureArguments(part, size, {}), filmFlagArguments(aspect, {}, {}),
        filmSoundArguments(part, {}, {}) };
}

bool makeNtscClip(const NtscPart& part, const char* aspect, const char* size, const QString& dir, const QString& output)
{
    if (!part.film)
        return TestMedia::runFfmpeg(ntscClipArguments(part, aspect, size, output));
    // The two working files have the same names for each film part of a disc, so parts have to be
    // made one after another.
    const QString pictures = dir + QStringLiteral("/film.mkv");
    const QString flagged = dir + QStringLiteral("/film.mpg");
    return TestMedia::runFfmpeg(filmPictureArguments(part, size, pictures))
        && run(QStringLiteral("mencoder"), filmFlagArguments(aspect, pictures, flagged), dir)
        && TestMedia::runFfmpeg(filmSoundArguments(part, flagged, output));
}

// Writes one title set for each title, with the title's aspect, and puts its parts into a single
// program chain, where they play in turn as one title. Title 4 of Ntsc gets clip4-1.mpg followed
// by clip4-2.mpg.
QByteArray ntscAuthorXml(const NtscDisc& disc, const QString& destination)
{
    QByteArray titleSets;
    for (int title = 1; const NtscTitle& found : disc.titles) {
        QString vobs;
        for (int part = 1; const NtscPart& clip : found.parts) {
            if (clip.seconds > 0)
                vobs += QStringLiteral("<vob file=\"%1\"/>").arg(ntscClipName(title, part));
            // Counts empty parts too, so the number is the part's place in the array, as
            // makeNtscDisc counts it.
            ++part;
        }
        titleSets += QStringLiteral(" <titleset>\n  <titles>\n   <video format=\"ntsc\" aspect=\"%1\"/>\n"
                                    "   <audio lang=\"en\"/>\n   <pgc>%2</pgc>\n  </titles>\n </titleset>\n")
                         .arg(QLatin1String(found.aspect), vobs)
                         .toUtf8();
        ++title;
    }
    return "<dvdauthor dest=\"" + destination.toUtf8() + "\">\n <vmgm/>\n" + titleSets + "</dvdauthor>\n";
}

QByteArray ntscRecipe(const NtscDisc& disc)
{
    QByteArray text = ntscAuthorXml(disc, QString::fromLatin1(disc.name));
    for (const NtscTitle& title : disc.titles) {
        for (const NtscPart& part : title.parts) {
            // Empty parts add their arguments too; this is only text to tell recipes apart, and
            // makeNtscDisc skips them.
            for (const QStringList& step : ntscClipSteps(part, title.aspect, disc.size))
                text += step.join(u' ').toUtf8();
        }
    }
    return text;
}

// Makes the parts that have a length, then authors them. Title and part are counted just as in
// ntscAuthorXml, or dvdauthor would look for clips that are not there.
bool makeNtscDisc(const NtscDisc& disc, const QString& target)
{
    QTemporaryDir work;
    const QString dir = work.path();
    for (int title = 1; const NtscTitle& found : disc.titles) {
        for (int part = 1; const NtscPart& clip : found.parts) {
            if (clip.seconds > 0
                && !makeNtscClip(clip, found.aspect, disc.size, dir, dir + u'/' + ntscClipName(title, part)))
                return false;
            ++part;
        }
        ++title;
    }
    return QDir().mkpath(target)
        && TestMedia::writeFile(
            dir + QStringLiteral("/author.xml"), ntscAuthorXml(disc, target + u'/' + QString::fromLatin1(disc.name)))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, dir, QString(), QString(), QStringLiteral("NTSC"));
}

// The round disc: one title set of one title.
constexpr int RoundSeconds = 10;

// The size stands for a ratio, not for pixels: 16 by 9 gives "16:9".
QString aspectText(QSize aspect)
{
    return QStringLiteral("%1:%2").arg(aspect.width()).arg(aspect.height());
}

// In capitals for VIDEO_FORMAT; the author XML and the fixture's name take it in lower case.
QString videoFormat(RoundPicture::Standard standard)
{
    return standard == RoundPicture::Standard::Ntsc ? QStringLiteral("NTSC") : QStringLiteral("PAL");
}

QStringList roundClipArguments(RoundPicture::Standard standard, QSize aspect, const QString& output)
{
    const QString target
        = standard == RoundPicture::Standard::Ntsc ? QStringLiteral("ntsc-dvd") : QStringLiteral("pal-dvd");
    // The standard and the aspect go to the drawn picture, to ffmpeg's target and to the aspect
    // flag together, so that the picture and what the disc says of it agree.
    return RoundPicture::input(RoundSeconds, standard, aspect) + TestMedia::toneInput(RoundSeconds, 440, 48000)
        + QStringList { "-map", "0:v", "-map", "1:a", "-target", target, "-aspect", aspectText(aspect), "-b:v", "800k",
              "-ac", "2", "-b:a", "128k", output };
}

QByteArray roundAuthorXml(RoundPicture::Standard standard, QSize aspect, const QString& destination)
{
    return "<dvdauthor dest=\"" + destination.toUtf8() + "\">\n <vmgm/>\n <titleset>\n  <titles>\n   <video format=\""
        + videoFormat(standard).toLower().toUtf8() + "\" aspect=\"" + aspectText(aspect).toUtf8()
        + "\"/>\n   <audio lang=\"en\"/>\n   <pgc><vob file=\"clip.mpg\"/></pgc>\n  </titles>\n </titleset>\n"
          "</dvdauthor>\n";
}

// The standard also reaches dvdauthor through VIDEO_FORMAT, as run() would say PAL for an NTSC
// disc.
bool makeRoundDisc(RoundPicture::Standard standard, QSize aspect, const QString& target)
{
    QTemporaryDir work;
    const QString dir = work.path();
    return QDir().mkpath(target)
        && TestMedia::runFfmpeg(roundClipArguments(standard, aspect, dir + QStringLiteral("/clip.mpg")))
        && TestMedia::writeFile(
            dir + QStringLiteral("/author.xml"), roundAuthorXml(standard, aspect, target + QStringLiteral("/Round")))
        && run(QStringLiteral("dvdauthor"), { "-x", "author.xml" }, dir, QString(), QString(), videoFormat(standard));
}

// Made once per run by one test program while the others wait.
QString sharedDisc(const QString& name, const QByteArray& recipe, const std::function<bool(const QString& path)>& make)
{
    // One lock for each fixture name, so different discs can be made side by side. It is held
    // until the function returns, after the fixture has been found or made.
    QLockFile making(TestSupport::fixtureFolder() + name + QStringLiteral(".lock"));
    making.tryLock(MakingTimeoutMs);
    return TestSupport::sharedFixture(name, { QString::fromUtf8(recipe) }, [make](const QString& path) {
        if (make(path))
            return true;
        // Removes what a failed attempt left, so that no half-made disc stays at the fixture's
        // path.
        QDir(path).removeRecursively();
        return false;
    });
}

// An NTSC disc made once per run, by its recipe; empty when it could not be made.
QString sharedNtscDisc(const NtscDisc& disc)
{
    // The name serves twice: in lower case for the fixture, as in mixedntsc-dvd, and as it is for
    // the folder that makeNtscDisc authors inside it.
    const QString name = QString::fromLatin1(disc.name);
    const QString root = sharedDisc(name.toLower() + QStringLiteral("-dvd"), ntscRecipe(disc),
        [&disc](const QString& path) { return makeNtscDisc(disc, path); });
    // The root is tested first, because an empty one with the name added would look like a real
    // path, /Ntsc, and callers test for an empty string.
    return root.isEmpty() ? QString() : root + u'/' + name;
}

} // namespace

// Copies a shared disc's VIDEO_TS into folder/Damaged, damages the copy and returns its folder, or
// an image of it when asked; the shared disc stays as it was for other tests. Any failure gives an
// empty string. QFile::copy does not overwrite, so each call needs a folder without an earlier
// damaged disc.
QString damagedDisc(Damage kind, bool image, const QString& folder)
{
    // Damage to one title set of several needs a disc of several.
    const QString source = kind == Damage::SecondTitleSetCut
        ? (ntscDisc().isEmpty() ? QString() : ntscDisc() + QStringLiteral("/VIDEO_TS"))
        : holidayDisc().videoTs;
    const QString root = folder + QStringLiteral("/Damaged");
    const QString videoTs = root + QStringLiteral("/VIDEO_TS");
    if (source.isEmpty() || !QDir().mkpath(videoTs))
        return {};
    for (const QString& name : QDir(source).entryList(QDir::Files)) {
        if (!QFile::copy(source + u'/' + name, videoTs + u'/' + name))
            return {};
    }
    if (!damage(kind, videoTs))
        return {};
    if (!image)
        return root;
    // A plain UDF image: the DVD-Video layout of genisoimage reads the structure files and refuses damaged ones.
    const QString output = folder + QStringLiteral("/damaged.iso");
    // The folder above VIDEO_TS is packed, so VIDEO_TS stands at the top of the image.
    return run(QStringLiteral("genisoimage"), { "-quiet", "-udf", "-o", output, root }, folder) ? output : QString();
}

// Gives one entry for each picture, in order, with its time and whether the white box shows over
// the red bar. Empty when the frame rate cannot be read.
QList<FlashBeep::CuePicture> subPicturePictures(const QString& path)
{
    // The red bar's middle, cut into bands shorter than half the white box at any height the picture is made;
    // a band inside the box is as bright as white blended over red, one that the test picture's moving line
    // crosses stays far darker. The top bands hold the picture's own time stamp.
    constexpr int Bands = 32, StampBands = 3, WhiteOverRed = 200;
    const double rate = MediaCheck::frameRate(path);
    if (rate <= 0)
        return {};
    QList<FlashBeep::CuePicture> pictures;
    // At 720 wide the crop runs from 25 to 85, inside the white box's 10 to 100. At 576 high a
    // band has 18 lines, so a box of 40 holds at least one whole band wherever it stands.
    for (const QList<int>& bands : MediaCheck::bandLumas(path, QStringLiteral("crop=iw/12:ih:iw*25/720:0"), Bands)) {
        // One bright band is enough. Leaving out the first three keeps a bright time stamp from
        // passing for the box.
        const bool shown
            = std::any_of(bands.begin() + StampBands, bands.end(), [](int luma) { return luma > WhiteOverRed; });
        // The list's size before the append is the picture's index: at 25 a second the third
        // picture gets 2 / 25 = 0.08 s.
        pictures << FlashBeep::CuePicture { double(pictures.size()) / rate, false, shown };
    }
    return pictures;
}

// Gives one brightness for each picture, in order. Just one band is asked for, so the front of
// each list is the mean of the whole crop.
QList<int> subPictureRedBoxLumas(const QString& path)
{
    // The red box's middle, 140 to 185 across and 530 to 554 down at 720 x 576 (the box drawn at the bottom),
    // whatever size the picture is made.
    QList<int> lumas;
    for (const QList<int>& box :
        MediaCheck::bandLumas(path, QStringLiteral("crop=iw/16:ih/24:iw*140/720:ih*530/576"), 1))
        lumas << box.front();
    return lumas;
}

// The result is kept while the program runs, a failure too: later calls then return the same empty
// paths and do not try again.
const HolidayDisc& holidayDisc()
{
    // Test programs start side by side; one makes the disc while the others wait for it.
    static const HolidayDisc disc = locate(sharedDisc(QStringLiteral("holiday-dvd"), recipe(), makeDisc));
    return disc;
}

const QString& narrowDisc()
{
    static const QString folder = [] {
        const QString root = sharedDisc(QStringLiteral("narrow-dvd"),
            narrowAuthorXml(QStringLiteral("Narrow")) + narrowClipArguments(QString()).join(u' ').toUtf8(),
            makeNarrowDisc);
        // Tested before the folder's name is added, so that a failure stays an empty string.
        return root.isEmpty() ? QString() : root + QStringLiteral("/Narrow");
    }();
    return folder;
}

const QString& subtitledNtscDisc()
{
    static const QString folder = [] {
        // The recipe joins the sub-picture's XML and image with the author XML and the clip, so a
        // change to the shared boxes renews this disc as well as the holiday disc.
        const QString root = sharedDisc(QStringLiteral("subtitled-ntsc-dvd"),
            SubPictureXml + subtitledNtscAuthorXml(QStringLiteral("Subtitled"))
                + subtitledNtscClipArguments(QString()).join(u' ').toUtf8()
                + subPictureArguments(QString()).join(u' ').toUtf8(),
            makeSubtitledNtscDisc);
        return root.isEmpty() ? QString() : root + QStringLiteral("/Subtitled");
    }();
    return folder;
}

// Keeps no static result, since the disc depends on the arguments; each call goes through the lock
// and the shared fixture. Standard and aspect are part of the name, as in round-pal-16x9-dvd, so
// the variants do not mix.
QString roundDisc(RoundPicture::Standard standard, QSize aspect)
{
    const QString name = QStringLiteral("round-%1-%2x%3-dvd")
                             .arg(videoFormat(standard).toLower())
                             .arg(aspect.width())
                             .arg(aspect.height());
    const QByteArray recipe = roundAuthorXml(standard, aspect, QStringLiteral("Round"))
        + roundClipArguments(standard, aspect, QString()).join(u' ').toUtf8();
    const QString root = sharedDisc(
        name, recipe, [standard, aspect](const QString& path) { return makeRoundDisc(standard, aspect, path); });
    return root.isEmpty() ? QString() : root + QStringLiteral("/Round");
}

const QString& insetSoundDisc()
{
    static const QString folder = [] {
        // The folder that makeInsetDisc authors is Inset, inside the fixture.
        const QString root = sharedDisc(QStringLiteral("inset-sound-dvd"), insetRecipe(), makeInsetDisc);
        return root.isEmpty() ? QString() : root + QStringLiteral("/Inset");
    }();
    return folder;
}

const QString& ntscDisc()
{
    // damagedDisc uses this disc too, when it needs a second title set.
    static const QString folder = sharedNtscDisc(Ntsc);
    return folder;
}

const QString& mixedNtscDisc()
{
    static const QString folder = sharedNtscDisc(MixedNtsc);
    return folder;
}

} // namespace TestDisc
