/*
 * Checks how output paths are put together for a DVD with its titles and for the members of a
 * merge group. Both are handled as text, so no file or folder has to exist.
 */
#include "ui/main/OutputNames.h"

#include <gtest/gtest.h>

TEST(OutputNames, DvdRowNamesGiveTheDiscAndEveryTitleTheirOutputs)
{
    struct Case {
        const char* name;
        const char* disc;
        QStringList titles;
    };
    // The title's suffix goes before the last dot: "my.movie.avi" becomes "my.movie_Title1.avi". A
    // name without an extension stands for a folder, so its paths end in a slash.
    const Case cases[] = {
        { "Movie.mp4", "/out/Movie.mp4",
            { QStringLiteral("/out/Movie_Title1.mp4"), QStringLiteral("/out/Movie_Title3.mp4") } },
        { "Movie", "/out/Movie/", { QStringLiteral("/out/Movie_Title1/"), QStringLiteral("/out/Movie_Title3/") } },
        { "my.movie.avi", "/out/my.movie.avi",
            { QStringLiteral("/out/my.movie_Title1.avi"), QStringLiteral("/out/my.movie_Title3.avi") } },
    };
    for (const Case& c : cases) {
        // The names carry the titles' own numbers, not their places in the list: the second is
        // _Title3.
        const OutputNames::DvdOutputs outputs
            = OutputNames::ForDvd(QStringLiteral("/out/"), QString::fromUtf8(c.name), { 1, 3 });
        EXPECT_EQ(outputs.Disc, QString::fromUtf8(c.disc)) << c.name;
        EXPECT_EQ(outputs.Titles, c.titles) << c.name;
    }
}

TEST(OutputNames, AMergeMemberTakesItsSourceNameCutAtTheFirstExtension)
{
    struct Case {
        const char* source;
        const char* output;
    };
    // The cut is where the source's own extension first occurs, not at the first dot:
    // "a.mov.b.mov" is cut at its first ".mov", while "my.clip.avi" keeps "my.clip".
    const Case cases[] = {
        { "/in/holiday.mov", "/out/holiday.mp4" },
        { "/in/a.mov.b.mov", "/out/a.mp4" },
        { "/in/my.clip.avi", "/out/my.clip.mp4" },
        // Kept whole: cutting before an empty extension would leave nothing but ".mp4".
        { "/in/noextension", "/out/noextension.mp4" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            OutputNames::ForMergeMember(QStringLiteral("/out/"), QString::fromUtf8(c.source), QStringLiteral("mp4")),
            QString::fromUtf8(c.output))
            << c.source;
}
