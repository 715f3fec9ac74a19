// Photo folders made slideshows: the editor's music, a camera's and a phone's photos as the editor and the
// video show them, and photos that cannot be read, named when their folder is loaded or, damaged later, at the
// end of the run.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"
#include "support/MediaCheck.h"
#include "support/TestMedia.h"
#include "support/TestPhotos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace JourneySteps;

namespace {

// A 640 x 480 photo of ffmpeg's test pattern, of many colours.
bool patternPhoto(const QString& path)
{
    return TestMedia::runFfmpeg(TestMedia::videoInput(1, QStringLiteral("640x480"))
        + QStringList { QStringLiteral("-frames:v"), QStringLiteral("1"), path });
}

// The grey level of a point of the editor's preview as the screen shows it.
int previewGrey(const QByteArray& preview, QPoint point)
{
    return uchar(preview.at(point.y() * SlideshowPreview.width() + point.x()));
}

// The grey level of the large photo's red as the screen's pixels are read.
constexpr int RedGrey = 76;

// The preview shows the large photo, all red, over its middle. Plain alone is not enough: a window the server has
// mapped and the program has not yet drawn shows the main window's pale list through it. The pointer, left where
// the user clicked, may lie over a few of the points.
bool showsThePlainPhoto(const QByteArray& preview)
{
    if (preview.size() != SlideshowPreview.width() * SlideshowPreview.height())
        return false;
    std::vector<int> greys;
    for (int y = 60; y < 220; y += 8) {
        for (int x = 150; x < 330; x += 8)
            greys.push_back(previewGrey(preview, { x, y }));
    }
    std::nth_element(greys.begin(), greys.begin() + qsizetype(greys.size() / 2), greys.end());
    const int median = greys[greys.size() / 2];
    const auto plain = std::count_if(greys.begin(), greys.end(), [&](int grey) { return std::abs(grey - median) < 8; });
    return std::abs(median - RedGrey) < 20 && plain * 10 >= qsizetype(greys.size()) * 9;
}

// The preview shows the phone's photo upright: in its own size (40 x 80) in the middle, red (lighter) above
// blue, black beside it. Lying on its side (80 x 40) it would be black above and below, red beside.
bool showsThePhonePhotoUpright(const QByteArray& preview)
{
    if (preview.size() != SlideshowPreview.width() * SlideshowPreview.height())
        return false;
    const QPoint middle(SlideshowPreview.width() / 2, SlideshowPreview.height() / 2);
    const int upper = previewGrey(preview, middle - QPoint(0, 30));
    const int lower = previewGrey(preview, middle + QPoint(0, 30));
    const int beside = previewGrey(preview, middle - QPoint(30, 0));
    return upper > lower + 20 && lower > beside + 10;
}

} // namespace

TEST(Journey, APhotoFolderWithMusicBecomesASlideshowVideo)
{
    QTemporaryDir photos;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(TestMedia::runFfmpeg(TestMedia::videoInput(1, QStringLiteral("640x480"))
            + QStringList { QStringLiteral("-frames:v"), QStringLiteral("1"),
                QDir(photos.path()).filePath(QStringLiteral("photo%1.jpg").arg(i)) }));
    }
    const QString music = TestMedia::mp3Tone(4);
    ASSERT_FALSE(music.isEmpty());
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openFirstRowsSlideshowEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no slideshow editor";
    addMusicAndClose(user, editor, music);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const MediaCheck::Probed probed = MediaCheck::probe(outputs.front());
    EXPECT_EQ(probed.codecs, (QStringList { QStringLiteral("h264"), QStringLiteral("aac") }));
    // Three photos at the editor's 4-second interval with their transitions, as the editor shows it.
    EXPECT_NEAR(probed.duration, 14.0, 0.5);
    EXPECT_NEAR(MediaCheck::toneFrequency(outputs.front()), 440.0, 20.0);
    EXPECT_TRUE(user.quit());
}

TEST(Journey, ACamerasLargestPhotoAndAPhonesUprightPhotoShowAsTakenInTheEditorAndTheVideo)
{
    QTemporaryDir photos;
    const QString large = TestPhotos::largePhoto(QStringLiteral("red"));
    const QString phone = TestPhotos::turnedPhoto();
    ASSERT_FALSE(large.isEmpty() || phone.isEmpty());
    ASSERT_TRUE(QFile::copy(large, QDir(photos.path()).filePath(QStringLiteral("a-camera.jpg"))));
    ASSERT_TRUE(QFile::copy(phone, QDir(photos.path()).filePath(QStringLiteral("b-phone.jpg"))));
    ASSERT_TRUE(patternPhoto(QDir(photos.path()).filePath(QStringLiteral("c-pattern.jpg"))));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window editor = openFirstRowsSlideshowEditor(user);
    ASSERT_TRUE(editor.isValid()) << "no slideshow editor";
    // The editor opens on the first picture, the camera's; its second miniature is the phone's photo.
    EXPECT_TRUE(JourneyProgram::waitFor([&] { return showsThePlainPhoto(user.greyPixels(editor, SlideshowPreview)); }))
        << "the camera's photo is not in the preview";
    user.click(editor, slideshowMiniature(1));
    EXPECT_TRUE(JourneyProgram::waitFor([&] {
        return showsThePhonePhotoUpright(user.greyPixels(editor, SlideshowPreview));
    })) << "the phone's photo is not shown upright";
    closeSlideshowEditor(user, editor);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    // Three photos at the editor's 4-second interval with their transitions, as the editor shows it.
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 14.0, 0.5);
    const MediaCheck::Rgb camera = MediaCheck::frameColour(outputs.front(), 2.0);
    EXPECT_GT(camera.red, 200);
    EXPECT_LT(camera.green, 60);
    EXPECT_LT(camera.blue, 60);
    EXPECT_TRUE(user.quit());
}

// A photo in a slideshow for a widescreen DVD, whose 720 x 576 pictures are shown 16:9: the player shows the
// camera's 4:3 photo at 4:3 between black bars, not stretched over the whole picture.
TEST(Journey, ACamerasPhotoKeepsItsShapeOnAWidescreenDvd)
{
    QTemporaryDir photos;
    ASSERT_TRUE(TestMedia::runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("color=red:s=640x480"), QStringLiteral("-frames:v"), QStringLiteral("1"),
        QDir(photos.path()).filePath(QStringLiteral("camera.jpg")) }));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, PalDvdTile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user));

    const QStringList outputs = user.filesInHome(QStringLiteral(".vob"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    const MediaCheck::Shown shown = MediaCheck::shown(outputs.front());
    EXPECT_NEAR(shown.shape(), 16.0 / 9, 0.02);
    const QRect photo = MediaCheck::pictureArea(outputs.front());
    ASSERT_FALSE(photo.isEmpty());
    EXPECT_NEAR(photo.width() * shown.sampleAspect / photo.height(), 4.0 / 3, 0.05)
        << photo.width() << "x" << photo.height() << " stored";
    EXPECT_TRUE(user.quit());
}

// Three of five photos cannot be read: they are named when the folder is loaded, before the profile is asked
// for, and the video is made of the two others at the length the editor gives for two, with no error at its end.
TEST(Journey, PhotosThatCannotBeReadAreNamedWhenTheFolderIsLoadedAndLeftOut)
{
    QTemporaryDir photos;
    const QDir folder(photos.path());
    ASSERT_TRUE(patternPhoto(folder.filePath(QStringLiteral("a-pattern.jpg"))));
    ASSERT_TRUE(TestMedia::writeFile(folder.filePath(QStringLiteral("b-empty.jpg")), ""));
    ASSERT_TRUE(
        TestMedia::writeFile(folder.filePath(QStringLiteral("c-cut.jpg")), "\xFF\xD8\xFF\xE0 the card was pulled out"));
    ASSERT_TRUE(TestMedia::writeFile(folder.filePath(QStringLiteral("d-notes.png")), "photos to take\n"));
    ASSERT_TRUE(patternPhoto(folder.filePath(QStringLiteral("e-pattern.jpg"))));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const JourneyProgram::Window message = waitForLongMessage(user);
    ASSERT_TRUE(message.isValid()) << "the unreadable photos were not named";
    EXPECT_FALSE(chooserShown(user)) << "the profile was asked for before the photos were named";
    ASSERT_TRUE(confirm(user, message)) << "the message stayed";
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(runAndConfirm(user)) << "the run did not end with its completion";

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    // Two photos at the editor's 4-second interval with their transition.
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 9.0, 0.5);
    EXPECT_TRUE(user.quit());
}

// A photo that was readable when its folder was loaded and is damaged before the run is named at its end.
TEST(Journey, APhotoDamagedAfterLoadingIsNamedAtTheEndOfTheRun)
{
    QTemporaryDir photos;
    const QString damaged = QDir(photos.path()).filePath(QStringLiteral("b-pattern.jpg"));
    ASSERT_TRUE(patternPhoto(QDir(photos.path()).filePath(QStringLiteral("a-pattern.jpg"))));
    ASSERT_TRUE(patternPhoto(damaged));
    JourneyProgram user;
    ASSERT_TRUE(user.start());
    addPhotoFolder(user, photos.path());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(TestMedia::writeFile(damaged, "\xFF\xD8\xFF\xE0 the card was pulled out"));
    // The run ends on the error list, which names the photo, where a run without failures says it is complete.
    const JourneyProgram::Window errors = runToErrorList(user);
    ASSERT_TRUE(errors.isValid()) << "no error list";
    user.click(errors, ErrorListCloseButton);
    ASSERT_TRUE(user.waitForWindowGone(errors)) << "the error list stayed";

    const QStringList outputs = user.filesInHome(QStringLiteral(".mp4"));
    ASSERT_EQ(outputs.size(), 1) << outputs.join(u' ').toStdString();
    // The video was made of the readable photo alone.
    EXPECT_NEAR(MediaCheck::probe(outputs.front()).duration, 4.0, 0.5);
    EXPECT_TRUE(user.quit());
}
