// How the film probe tells what mencoder makes of an NTSC title's stretches, and which stretches it reads.
#include "koCoreHD/FilmProbe.h"

#include "support/FlashBeep.h"
#include "support/TestDisc.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace KoCoreHD;

namespace {

// Fields of pictures as a disc stores them, in stored order.
std::vector<int> pictures(std::initializer_list<std::pair<int, std::vector<int>>> runs)
{
    std::vector<int> fields;
    for (const auto& [times, pattern] : runs) {
        for (int i = 0; i < times; ++i)
            fields.insert(fields.end(), pattern.begin(), pattern.end());
    }
    return fields;
}

const std::vector<int> Video = { 2 };
const std::vector<int> Pulldown = { 3, 2 };
// A film's pictures in stored order: each reference picture before the two between it and the one before.
const std::vector<int> StoredPulldown = { 2, 3, 2, 3, 3, 2, 2, 3 };
const std::vector<int> Fields = { 1 };

} // namespace

// mencoder weighs each picture's fields and reads the title by what it told: a film told within its first
// pictures is read as a film; one told later began on video, and video after a film makes a mix. A few
// pictures of either kind are too few for it to tell.
TEST(FilmProbe, TellsFilmVideoAndTheirMixAsMencoderReadsThePictures)
{
    struct Case {
        const char* rule;
        std::vector<int> fields;
        NtscPictures pictures;
    };
    const Case cases[] = {
        { "video", pictures({ { 300, Video } }), NtscPictures::Video },
        { "video of field pictures", pictures({ { 600, Fields } }), NtscPictures::Video },
        { "a film", pictures({ { 150, Pulldown } }), NtscPictures::Film },
        { "a film stored with its reference pictures first", pictures({ { 40, StoredPulldown } }), NtscPictures::Film },
        { "a film after a few pictures of video", pictures({ { 8, Video }, { 150, Pulldown } }), NtscPictures::Film },
        { "a film after a second of video", pictures({ { 30, Video }, { 150, Pulldown } }), NtscPictures::Mixed },
        { "video after a film", pictures({ { 150, Pulldown }, { 60, Video } }), NtscPictures::Mixed },
        { "a film with a few pictures of video inside", pictures({ { 60, Pulldown }, { 4, Video }, { 60, Pulldown } }),
            NtscPictures::Film },
        { "a film too short to tell", pictures({ { 6, Pulldown } }), NtscPictures::Video },
        { "no pictures", {}, NtscPictures::Video },
    };
    for (const Case& c : cases) {
        PicturesRead read;
        for (const int fields : c.fields)
            read.read(fields);
        EXPECT_EQ(read.pictures(), c.pictures) << c.rule;
    }
}

TEST(FilmProbe, AsksTheDiscReaderForTheStretchInMilliseconds)
{
    const DiscTitle title { "/discs/Film", 3 };
    EXPECT_EQ(pictureReadArguments(title, { 1800, 55 }),
        (std::vector<std::string> { "/discs/Film", "3", "--pictures", "1800000", "1855000" }));
    EXPECT_EQ(pictureReadArguments(title, { 0, 0 }),
        (std::vector<std::string> { "/discs/Film", "3", "--pictures", "0", "0" }));
}

TEST(FilmProbe, TheStretchARunConvertsIsItsTrimInWholeSeconds)
{
    struct Case {
        std::vector<std::string> options;
        ProbeStretch stretch;
    };
    const Case cases[] = {
        { {}, { 0, 0 } },
        { { "-ss", "3", "-endpos", "2" }, { 3, 2 } },
        { { "-ss", "2.5", "-endpos", "1.2" }, { 2, 2 } },
        { { "-endpos", "10" }, { 0, 10 } },
        { { "-ss", "40" }, { 40, 0 } },
        { { "-ss", "40", "-endpos", "0" }, { 40, 1 } },
        // The last of an option counts, as for mencoder.
        { { "-ss", "5", "-ss", "7" }, { 7, 0 } },
        // A position that is no plain number of seconds leaves the whole title to read.
        { { "-ss", "00:01:00", "-endpos", "5" }, { 0, 0 } },
        { { "-ss", "5", "-endpos", "10mb" }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        std::vector<std::string> vector { "Mencoder", "dvd://1", "-dvd-device", "/discs/Film" };
        vector.insert(vector.end(), c.options.begin(), c.options.end());
        vector.insert(vector.end(), { "-o", "null" });
        EXPECT_EQ(convertedStretch(vector), c.stretch) << testing::PrintToString(c.options);
    }
}

namespace {

// A stand-in for the disc reader in a folder of its own that leaves a file for each start, named by the title
// and stretch it reads, runs `body` and tells a film's units.
class FakePictureReader {
public:
    explicit FakePictureReader(const QByteArray& body = {},
        const QByteArray& lines = "for i in 1 2 3 4 5 6 7 8 9 10; do echo 'pictures 3232323232'; done\necho end\n")
    {
        QFile script(path());
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\n"
                     "here=$(dirname \"$0\")\n"
                     ": > \"$here/started-$2-$4+$5\"\n"
            + body + lines);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool isValid() const { return m_folder.isValid() && QFileInfo(path()).isExecutable(); }
    QString path() const { return m_folder.filePath(QStringLiteral("velt-disc-reader")); }
    // The stretches read so far, as "title-from+to", in name order.
    QStringList starts() const
    {
        QStringList names = QDir(m_folder.path()).entryList({ QStringLiteral("started-*") }, QDir::Files, QDir::Name);
        for (QString& name : names)
            name.remove(0, int(std::strlen("started-")));
        return names;
    }

private:
    QTemporaryDir m_folder;
};

TranslationContext ntscTitle()
{
    TranslationContext context;
    context.titleRate = NtscTitleRate;
    return context;
}

} // namespace

// A title's passes, and the jobs of a Run that convert the same stretch of it, read it once; another stretch
// or title is read for itself, and a read that a stop cut short, or that the reader could not finish, tells
// nothing to keep.
TEST(FilmProbe, AStretchIsReadOnceAndAnUnfinishedReadIsNotKept)
{
    const FakePictureReader reader;
    ASSERT_TRUE(reader.isValid());
    const std::string program = reader.path().toStdString();
    const DiscTitle film { "/discs/Film", 1 };
    ProbedTitles probed;
    const ChildRun::StopSignal neverStopped;
    for (int pass = 1; pass <= 2; ++pass) {
        TranslationContext context = ntscTitle();
        EXPECT_EQ(addNtscRate(program, film, { 3, 2 }, context, probed, neverStopped, {}), NtscPictures::Film) << pass;
        EXPECT_EQ(context.titleRate, NtscFilmRate) << pass;
    }
    EXPECT_EQ(reader.starts(), QStringList { QStringLiteral("1-3000+5000") });

    TranslationContext otherStretch = ntscTitle();
    addNtscRate(program, film, { 10, 2 }, otherStretch, probed, neverStopped, {});
    TranslationContext otherTitle = ntscTitle();
    addNtscRate(program, DiscTitle { "/discs/Film", 2 }, { 3, 2 }, otherTitle, probed, neverStopped, {});
    EXPECT_EQ(reader.starts().size(), 3) << reader.starts();

    ChildRun::StopSignal stopped;
    stopped.raise();
    TranslationContext cut = ntscTitle();
    addNtscRate(program, film, { 20, 2 }, cut, probed, stopped, {});
    EXPECT_FALSE(probed.find(film, { 20, 2 }));

    // Units of a film, and then the reader ends without its closing line, as one that a damaged disc ended.
    const FakePictureReader failing({}, "for i in 1 2 3 4 5 6 7 8 9 10; do echo 'pictures 3232323232'; done\nexit 1\n");
    ASSERT_TRUE(failing.isValid());
    ProbedTitles afresh;
    TranslationContext unread = ntscTitle();
    EXPECT_EQ(addNtscRate(failing.path().toStdString(), film, { 3, 2 }, unread, afresh, neverStopped, {}),
        NtscPictures::Video);
    EXPECT_EQ(unread.titleRate, NtscTitleRate);
    EXPECT_FALSE(afresh.find(film, { 3, 2 }));
}

// A reader that hangs says nothing: the run's watch hears of every unit read, and its stop ends the reader at
// once, whatever the reader does with the polite stages of a stop.
TEST(FilmProbe, AStopEndsAReaderThatHangs)
{
    const FakePictureReader reader("trap '' INT TERM\necho 'pictures 3232'\nwhile :; do sleep 1; done\n");
    ASSERT_TRUE(reader.isValid());
    TranslationContext context = ntscTitle();
    ProbedTitles probed;
    ChildRun::StopSignal stop;
    std::atomic<int> heard = 0;
    NtscPictures pictures = NtscPictures::Film;
    std::thread probe([&] {
        pictures = addNtscRate(reader.path().toStdString(), DiscTitle { "/discs/Film", 1 }, { 0, 0 }, context, probed,
            stop, [&heard] { ++heard; });
    });
    EXPECT_TRUE(TestSupport::waitFor([&] { return heard > 0; })) << "the reader's first unit was never heard";
    stop.raise();
    probe.join();
    EXPECT_EQ(pictures, NtscPictures::Video);
    EXPECT_FALSE(probed.find(DiscTitle { "/discs/Film", 1 }, { 0, 0 }));
}

// The disc reader reads the flags of the pictures a run converts, from the navigation unit that holds its start
// as the run reads them, and the probe tells what mencoder tells of them: on the discs' video, film and titles
// of both, joined in one stream or authored apart as separate VOBs, whole and trimmed to begin in either kind.
TEST(FilmProbe, TellsWhatMencoderTellsOfEveryStretchOfTheNtscDiscs)
{
    const std::string reader = (TestSupport::programFolder() + QStringLiteral("velt-disc-reader")).toStdString();
    struct Case {
        const char* name;
        QString disc;
        int title;
        ProbeStretch stretch;
        NtscPictures pictures;
    };
    const QString& flash = FlashBeep::filmTitle().disc;
    const QString& longFlash = FlashBeep::longFilmTitle().disc;
    const QString& ntsc = TestDisc::ntscDisc();
    const QString& mixed = TestDisc::mixedNtscDisc();
    ASSERT_FALSE(flash.isEmpty() || longFlash.isEmpty() || ntsc.isEmpty() || mixed.isEmpty());
    const Case cases[] = {
        { "a film", flash, 1, { 0, 0 }, NtscPictures::Film },
        { "a film trimmed", flash, 1, { 2, 4 }, NtscPictures::Film },
        { "a film trimmed from its second second", flash, 1, { 1, 5 }, NtscPictures::Film },
        { "video then film", flash, 2, { 0, 0 }, NtscPictures::Mixed },
        { "video then film trimmed across both", flash, 2, { 2, 4 }, NtscPictures::Mixed },
        // A run trimmed from 3 s reads from the unit that holds it, which opens with the video's last eleven
        // pictures: mencoder still tells the film within the pictures a film takes to tell.
        { "video then film trimmed from the film's first unit", flash, 2, { 3, 6 }, NtscPictures::Film },
        { "film then video", flash, 3, { 0, 0 }, NtscPictures::Mixed },
        { "film then video trimmed across both", flash, 3, { 2, 6 }, NtscPictures::Mixed },
        { "long video", longFlash, 1, { 0, 0 }, NtscPictures::Video },
        { "long video trimmed", longFlash, 1, { 19, 7 }, NtscPictures::Video },
        { "long film", longFlash, 2, { 0, 0 }, NtscPictures::Film },
        { "long film trimmed", longFlash, 2, { 19, 7 }, NtscPictures::Film },
        { "long video then film", longFlash, 3, { 0, 0 }, NtscPictures::Mixed },
        { "long video then film trimmed across both", longFlash, 3, { 83, 11 }, NtscPictures::Mixed },
        { "long video then film trimmed in its video", longFlash, 3, { 60, 20 }, NtscPictures::Video },
        { "long video then film trimmed in its film", longFlash, 3, { 100, 20 }, NtscPictures::Film },
        { "long video then film from its film to its end", longFlash, 3, { 120, 0 }, NtscPictures::Film },
        { "video at 16:9", ntsc, 1, { 0, 0 }, NtscPictures::Video },
        { "video at 4:3", ntsc, 2, { 0, 0 }, NtscPictures::Video },
        { "a film of its own VOB", ntsc, 3, { 0, 0 }, NtscPictures::Film },
        { "video and film authored apart", ntsc, 4, { 0, 0 }, NtscPictures::Mixed },
        { "video and film authored apart trimmed in the film", ntsc, 4, { 3, 2 }, NtscPictures::Film },
        { "video and film authored apart trimmed across both", ntsc, 4, { 1, 2 }, NtscPictures::Mixed },
        { "film then video authored apart", mixed, 1, { 0, 0 }, NtscPictures::Mixed },
        { "film then video authored apart trimmed in the video", mixed, 1, { 16, 5 }, NtscPictures::Video },
        { "video between films", mixed, 2, { 0, 0 }, NtscPictures::Mixed },
        { "video between films trimmed in the first film", mixed, 2, { 10, 20 }, NtscPictures::Film },
        { "video between films trimmed in the video", mixed, 2, { 48, 6 }, NtscPictures::Video },
        { "video between films from the second film to the end", mixed, 2, { 56, 0 }, NtscPictures::Film },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TranslationContext context = ntscTitle();
        ProbedTitles probed;
        const ChildRun::StopSignal neverStopped;
        EXPECT_EQ(addNtscRate(reader, DiscTitle { c.disc.toStdString(), c.title }, c.stretch, context, probed,
                      neverStopped, {}),
            c.pictures);
        EXPECT_TRUE(probed.find(DiscTitle { c.disc.toStdString(), c.title }, c.stretch));
    }
}
