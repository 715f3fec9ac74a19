// Renders the main window's dialogs at their own sizes with realistic content into <build>/gallery/, in every
// language.

#include "DialogTestSupport.h"

#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "foundation/GlobalOption.h"
#include "items/MediaFileInfo.h"
#include "platform/OpticalDrives.h"
#include "platform/WinIniFile.h"
#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/DvdIsoFolder.h"
#include "ui/dialogs/DvdItemNote.h"
#include "ui/dialogs/GlobalSettings.h"
#include "ui/dialogs/InfoUnit.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/SendMailUnit.h"
#include "ui/dialogs/SetTagUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

// Runs each test of the suite once per language. A test fills a dialog with sample content and
// hands it to expectSaved, which checks the fit of the texts and saves the picture.
class MainDialogsGallery : public GalleryLanguage::InEveryLanguage {
protected:
    void expectSaved(QWidget& window, QSize specified, const char* name)
    {
        // The window is shown and its pending events handled before anything is measured, so that
        // layout and resizing have taken effect.
        window.show();
        QCoreApplication::processEvents();
        // These are expectations, not assertions: when a text does not fit, the picture is still
        // rendered and saved.
        EXPECT_TRUE(TextFit::showsWhole(window, specified)) << name;
        const QImage picture = renderWindow(&window);
        EXPECT_EQ(picture.size(), window.size()) << name;
        EXPECT_TRUE(saveToGallery(picture, QString::fromLatin1(name))) << name;
    }
};

// The TEST_P bodies below run only through this instantiation; nameOf supplies the part of the
// test name that tells the languages apart.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, MainDialogsGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

} // namespace

TEST_P(MainDialogsGallery, RendersTheTagWindow)
{
    TSetTagForm form(nullptr);
    form.TargetNameEdit->SetEditText(QStringLiteral("Summer Holiday 2015.mp4"));
    form.NameEdit->SetEditText(QStringLiteral("Summer Holiday 2015"));
    form.ArtistEdit->SetEditText(QStringLiteral("Velt Video Converter"));
    form.GenreEdit->SetEditText(QStringLiteral("Home Video"));
    form.CommentsMemo->setPlainText(QStringLiteral("Two weeks on the coast, edited for the family."));
    expectSaved(form, { 517, 386 }, "tag-window.png");
}

TEST_P(MainDialogsGallery, RendersTheMainTitleNote)
{
    TDvdItemNoteForm form(nullptr);
    // The sentence comes from MainTitleSentence instead of a literal, so the picture shows the
    // text the function builds for title number 2.
    form.Label2->setText(MainTitleSentence(2));
    expectSaved(form, { 630, 246 }, "main-title-note.png");
}

TEST_P(MainDialogsGallery, RendersTheMediaInformation)
{
    MediaFileInfo info;
    info.m_Duration = 3725;
    // Nearly a hundred characters with blanks in them: a line far longer than the short values
    // around it.
    info.m_FilePath = QStringLiteral(
        "/home/anna/Videos/Holidays/Portugal and Spain/Summer Holiday 2015 - the drive along the coast.mkv");
    info.m_Format = QStringLiteral("matroska,webm");
    info.m_VideoCount = 1;
    info.m_Video = std::make_shared<Video[]>(1);
    info.m_Video[0].m_Codec = QStringLiteral("h264");
    info.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    info.m_Video[0].m_FrameRate = QStringLiteral("25");
    info.m_AudioCount = 2;
    info.m_Audio = std::make_shared<Audio[]>(2);
    // The values are matched to the fields of Audio by position. A field added or moved in that
    // struct shifts them, so these two lines must be changed with it.
    info.m_Audio[0] = { {}, 0, 48000, QStringLiteral("English"), QStringLiteral("2") };
    info.m_Audio[1] = { {}, 0, 44100, QStringLiteral("French"), QStringLiteral("6") };
    info.m_SubtitleCount = 1;
    info.m_Subtitle = std::make_shared<Subtitle[]>(1);
    info.m_Subtitle[0].m_Language = QStringLiteral("English");
    TInfoForm form(nullptr);
    form.ShowFileInfo(&info);
    expectSaved(form, { 462, 416 }, "media-information.png");
}

TEST_P(MainDialogsGallery, RendersTheDvdSourceChooser)
{
    QTemporaryDir drive;
    // The VIDEO_TS folder gives the temporary folder the layout of a video DVD, so it can stand in
    // for a drive.
    ASSERT_TRUE(QDir(drive.path()).mkpath(QStringLiteral("VIDEO_TS")));
    // The function refers to the local drive folder and stays installed beyond this scope unless
    // removed, so it must be taken out before the test returns. It is set before the form is made,
    // so that the form finds this drive.
    OpticalDrives::setSource([&drive] {
        return QList<OpticalVolume> { { QStringLiteral("sr0"), QStringLiteral("SUMMER_HOLIDAY"),
            drive.path() + u'/' } };
    });
    TLoadForm form(nullptr);
    expectSaved(form, { 520, 207 }, "dvd-source.png");
    // Calls the button's handler directly to switch the window to choosing a folder; the second
    // picture is held to the same size as the first.
    form.FolderButtonClick(form.FolderButton);
    form.PathEdit->SetEditText(QStringLiteral("/home/anna/Videos/Summer Holiday/VIDEO_TS"));
    expectSaved(form, { 520, 207 }, "dvd-source-folder.png");
    // Drops the function that refers to the folder, which is destroyed when the test ends.
    OpticalDrives::setSource({});
}

TEST_P(MainDialogsGallery, RendersTheOptions)
{
    // The window takes its folders from the shared options, so they are set before it is made.
    TGlobalOption::Instance()->VideoFolder = QStringLiteral("/home/anna/Videos/Velt Video Converter/");
    TGlobalOption::Instance()->SnapshotFolder = QStringLiteral("/home/anna/Pictures/Snapshots/");
    TGlobalSettingUnit form(nullptr);
    expectSaved(form, { 608, 302 }, "options.png");
}

TEST_P(MainDialogsGallery, RendersTheLogViewer)
{
    // With the kind "dvd" the log window also shows the title settings and the title log, so the
    // picture contains all of its parts.
    ASSERT_TRUE(TGlobalOption::OpenConfigFile().writeString(
        QStringLiteral("SysConfig"), QStringLiteral("lastjob"), QStringLiteral("dvd")));
    WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
    const char* const profile[][2] = { { "Format", "MP4" }, { "VideoCodec", "h264" }, { "Resolution", "1280x720" },
        { "VideoBitrate", "2000k" }, { "AudioCodec", "aac" }, { "AudioBitrate", "128k" } };
    for (const auto& [key, value] : profile)
        logConfig.writeString(QStringLiteral("Profile"), QString::fromLatin1(key), QString::fromLatin1(value));
    logConfig.writeString(QStringLiteral("convert"), QStringLiteral("Title"), QStringLiteral("1"));
    logConfig.writeString(QStringLiteral("convert"), QStringLiteral("AudioLanguage"), QStringLiteral("English"));
    QFile titles(TGlobalOption::GetTitleLogFile());
    ASSERT_TRUE(titles.open(QIODevice::WriteOnly));
    titles.write("Title 1: 01:32:05, 28 chapters, 2 audio tracks\nTitle 2: 00:02:11, 1 chapter, 1 audio track\n");
    // Closing writes out the buffered text; the form opens the file on its own and would otherwise
    // miss it. The engine log below is closed for the same reason.
    titles.close();
    QFile engine(TGlobalOption::GetDvdLogFile());
    ASSERT_TRUE(engine.open(QIODevice::WriteOnly));
    engine.write(
        "Input #0, mpeg, from 'VTS_01_1.VOB':\n  Duration: 01:32:05.12, bitrate: 5832 kb/s\n"
        "Output #0, mp4, to 'Summer Holiday.mp4':\nframe= 2500 fps=210 q=28.0 size=   10240kB time=00:01:40.00\n");
    engine.close();
    TLogForm form(nullptr);
    expectSaved(form, { 744, 524 }, "log-viewer.png");
}

TEST_P(MainDialogsGallery, RendersTheAboutAndSupportWindows)
{
    // Both windows stay open until the test ends, but each picture is rendered from its own
    // window.
    TAboutForm1 about(nullptr);
    expectSaved(about, { 487, 195 }, "about.png");
    TSendMailForm support(nullptr);
    expectSaved(support, { 503, 276 }, "support.png");
}
