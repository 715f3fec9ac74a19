// The video edit window's Subtitle page on the real window, offscreen.

#include "DialogTestSupport.h"
#include "DiscItems.h"
#include "JobTestSupport.h"
#include "SubtitleTexts.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyVariablePanel.h"
#include "foundation/widgets/FileDialogs.h"
#include "items/MediaFileInfo.h"
#include "items/TitleData.h"
#include "items/VideoEditInfo.h"
#include "jobs/FFmpeg.h"
#include "jobs/JobRegistryOrder.h"
#include "support/LogCapture.h"
#include "support/NonUtf8Name.h"
#include "support/SubtitleRecipes.h"
#include "support/TestDisc.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/editors/VideoEditForm.h"
#include "ui/editors/VideoEditSubtitlePage.h"

#include <QComboBox>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using TVideoConverter::TVideoEditInfo;

using namespace SubtitleTexts;

namespace {

// One subtitle stream as a test writes it: the id kept for the stream and its language as UTF-8.
// An empty language is allowed and is listed as "Unknown".
struct Stream {
    int32_t id;
    const char* language;
};

// A window editing `record` of an item with the given subtitle streams.
class SubtitlePage {
public:
    // Only wires the form to this object's own record and media; nothing is loaded yet, so a test
    // can change the record, or take MediaInfo away, before it calls load().
    explicit SubtitlePage(const std::vector<Stream>& streams = {})
    {
        // With no streams this is a valid array of no elements, and the count set below says 0.
        // "No streams" is thus a different state from "no media", which a test makes by setting
        // MediaInfo to null.
        media.m_Subtitle = std::shared_ptr<Subtitle[]>(new Subtitle[streams.size()]);
        for (size_t i = 0; i < streams.size(); ++i) {
            media.m_Subtitle[i].m_ID = streams[i].id;
            media.m_Subtitle[i].m_Language = QString::fromUtf8(streams[i].language);
        }
        media.m_SubtitleCount = uint32_t(streams.size());
        // The form keeps plain pointers to members of this object, so the object has to stay where
        // it was built.
        form.EditInfo = &record;
        form.MediaInfo = &media;
        form.Duration = 60;
    }
    // Brings the page to the state a user first sees. Changes to the record made after this call
    // are not on the page until it is loaded again.
    void load()
    {
        form.LoadSettings();
        form.ChangeSubtitleClick();
    }
    // StoreSettings writes into a copy, so the record stays as loading left it and a test can look
    // at both. Since the copy starts from the record, a field the page does not store comes back
    // with the record's value.
    TVideoEditInfo stored()
    {
        TVideoEditInfo copy = record;
        form.StoreSettings(copy, form.Duration);
        return copy;
    }
    QStringList items(const QComboBox* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }

    // The record and media stand before the form because members are destroyed in reverse order:
    // the form, which points at both, goes first.
    TVideoEditInfo record;
    MediaFileInfo media;
    TVideoEditForm form { nullptr };
};

// A move with no button held is sent to the middle of the box before the click, so the box sees
// the pointer arrive first. Plain buttons in these tests are clicked without it.
void clickBox(TMyCheckBox* box)
{
    DialogTest::sendMouse(box, QEvent::MouseMove, box->mapToGlobal(box->rect().center()), Qt::NoButton);
    DialogTest::click(box);
}

// Answers the window's file dialogs for the life of the object, recording the filters asked for.
class FileAnswer {
public:
    // The chooser gives the same list to each dialog that opens, and an empty list stands for a
    // cancelled one. It holds `this` to record the filters, so it must not outlive the object.
    explicit FileAnswer(const QStringList& files)
    {
        FileDialogs::setFilesChooser([this, files](QWidget*, const QString&, const QString& filter) {
            filters << filter;
            return files;
        });
    }
    // An empty function takes the chooser away; left in place, it would write to the filters of a
    // destroyed object.
    ~FileAnswer() { FileDialogs::setFilesChooser({}); }
    // A copy's destructor would remove the chooser while the first object still counted on it.
    FileAnswer(const FileAnswer&) = delete;
    FileAnswer& operator=(const FileAnswer&) = delete;

    // Gains one entry for each dialog opened, so its size also tells whether a click opened a
    // dialog at all.
    QStringList filters;
};

} // namespace

// Walks one page through off, Inner, Extra, Inner, Extra and off again, comparing the whole set of
// enabled flags at each step, so a control that fails to follow a switch in either direction shows
// up.
TEST(VideoEditSubtitle, SubtitlesOffDisableThePageAndInnerOrExtraEnableTheirControls)
{
    SubtitlePage page({ { 3, "eng" } });
    page.load();
    TVideoEditForm& f = page.form;
    // Inner and Extra's check functions, position list, stream list, path edit, Add, font list.
    const auto enabled = [&] {
        // Reads the controls anew at each call. The order here is the order of the expected lists:
        // fourth is the stream list, fifth and sixth are the path edit and Add, and these three
        // are the ones that flip between Inner and Extra.
        return QList<bool> { f.MyButtonInner->CEnabled(), f.MyButtonExtra->CEnabled(),
            f.ComboBoxSubtitilePosition->isEnabled(), f.cbxSubtitleInner->isEnabled(), f.EditSubtitleExtra->isEnabled(),
            f.ChangeButtonSubtitleAdd->isEnabled(), f.ComboBoxSubitle->isEnabled() };
    };
    EXPECT_EQ(enabled(), QList<bool>({ false, false, false, false, false, false, false }));

    // Inner is the choice on a new record, so turning subtitles on enables the stream list and
    // leaves the path edit and Add disabled.
    clickBox(f.CheckBoxSubtitle);
    EXPECT_TRUE(f.MyButtonInner->Checked());
    EXPECT_EQ(enabled(), QList<bool>({ true, true, true, true, false, false, true }));

    // The two check functions exclude each other: ticking Extra unticks Inner without a click on
    // Inner.
    clickBox(f.MyButtonExtra);
    EXPECT_FALSE(f.MyButtonInner->Checked());
    EXPECT_EQ(enabled(), QList<bool>({ true, true, true, false, true, true, true }));

    clickBox(f.MyButtonInner);
    EXPECT_FALSE(f.MyButtonExtra->Checked());
    EXPECT_EQ(enabled(), QList<bool>({ true, true, true, true, false, false, true }));

    // Extra is chosen before subtitles go off, because the label checked below is shown with that
    // choice and has to be visible but disabled.
    clickBox(f.MyButtonExtra);
    clickBox(f.CheckBoxSubtitle);
    EXPECT_EQ(enabled(), QList<bool>({ false, false, false, false, false, false, false }));
    EXPECT_TRUE(f.Label4->isVisibleTo(f.GroupBoxSubtitle)); // "Language:" shows with Extra
    EXPECT_FALSE(f.Label4->isEnabled());
}

// Loading enables the path edit and Add with Extra whether or not subtitles are on.
TEST(VideoEditSubtitle, ALoadedExtraChoiceKeepsThePathAndAddEnabled)
{
    // Enable is left at its default, so the enabled path edit and Add come from the External
    // choice alone.
    SubtitlePage page;
    page.record.SubtitleTrack.External = true;
    page.record.SubtitleTrack.FileName = QStringLiteral("/films/a.srt");
    page.load();
    EXPECT_FALSE(page.form.MyButtonInner->Checked());
    EXPECT_TRUE(page.form.MyButtonExtra->Checked());
    EXPECT_TRUE(page.form.EditSubtitleExtra->isEnabled());
    EXPECT_TRUE(page.form.ChangeButtonSubtitleAdd->isEnabled());
    EXPECT_FALSE(page.form.cbxSubtitleInner->isEnabled());
    EXPECT_EQ(page.form.EditSubtitleExtra->MyText(), QStringLiteral("/films/a.srt"));
}

TEST(VideoEditSubtitle, TheInnerListNamesEachStreamByNumberAndLanguage)
{
    // `media` false gives the form no media at all, `index` is the record's stream choice, and
    // `selected` is the expected row, with -1 for none.
    struct Case {
        std::vector<Stream> streams;
        bool media;
        int index;
        QStringList texts;
        int selected;
    };
    // The last case has index 4 with a single stream: the list is still filled with that stream,
    // but no row is selected. Having no streams and having no media both give the one row "No
    // Subtitle", selected.
    const Case cases[] = {
        { { { 1, "" }, { 2, "eng" } }, true, 1, { "Track1 [Unknown]", "Track2 [eng]" }, 1 },
        { {}, true, 0, { "No Subtitle" }, 0 },
        { {}, false, 0, { "No Subtitle" }, 0 },
        { { { 1, "fre" } }, true, 4, { "Track1 [fre]" }, -1 },
    };
    for (const Case& c : cases) {
        SubtitlePage page(c.streams);
        // The constructor has already set the media, so it is taken away here, before load() reads
        // it.
        if (!c.media)
            page.form.MediaInfo = nullptr;
        page.record.SubtitleTrack.Index = c.index;
        page.load();
        EXPECT_EQ(page.items(page.form.cbxSubtitleInner), c.texts);
        EXPECT_EQ(page.form.cbxSubtitleInner->currentIndex(), c.selected);
    }
}

TEST(VideoEditSubtitle, StoresTheChoiceOfEachSource)
{
    // A new record: no position chosen comes back as -1, the inner choice from the first stream's id.
    {
        // Index 1 picks the second stream, "ger" with id 9, yet the stored ID is 7, that of the
        // first stream. The place in the list is carried by Index, so the two fields have to be
        // read together.
        SubtitlePage page({ { 7, "eng" }, { 9, "ger" } });
        page.record.SubtitleTrack.Index = 1;
        page.load();
        const TVideoEditInfo stored = page.stored();
        EXPECT_EQ(stored.SubtitleTrack.Position, -1);
        EXPECT_FALSE(stored.SubtitleTrack.External);
        EXPECT_EQ(stored.SubtitleTrack.ID, 7);
        EXPECT_EQ(stored.SubtitleTrack.Index, 1);
    }
    // Inner without streams leaves the stream choice as it was.
    {
        // The list shows "No Subtitle" in row 0 here, but that row is not stored as a choice: ID 3
        // and Index 2 come back, not 0 and 0.
        SubtitlePage page;
        page.record.SubtitleTrack.Position = 2;
        page.record.SubtitleTrack.ID = 3;
        page.record.SubtitleTrack.Index = 2;
        page.load();
        const TVideoEditInfo stored = page.stored();
        EXPECT_EQ(stored.SubtitleTrack.Position, 2);
        EXPECT_EQ(stored.SubtitleTrack.ID, 3);
        EXPECT_EQ(stored.SubtitleTrack.Index, 2);
    }
    // Extra: the path as typed, the loaded code page and the selected font.
    {
        // A stream with id 7 is present, and the stored ID is still 0, which shows that Extra does
        // not pick up the inner choice.
        SubtitlePage page({ { 7, "eng" } });
        auto& subtitle = page.record.SubtitleTrack;
        subtitle.Enable = subtitle.External = true;
        subtitle.CodePage = QStringLiteral("GBK");
        subtitle.Position = 1;
        page.load();
        // The path is set after loading, so the stored name can only have come from the edit, not
        // from the record.
        page.form.EditSubtitleExtra->SetEditText(QStringLiteral("/films/typed.srt"));
        const TVideoEditInfo stored = page.stored();
        EXPECT_TRUE(stored.SubtitleTrack.Enable);
        EXPECT_TRUE(stored.SubtitleTrack.External);
        EXPECT_EQ(stored.SubtitleTrack.Position, 1);
        EXPECT_EQ(stored.SubtitleTrack.FileName, QStringLiteral("/films/typed.srt"));
        EXPECT_EQ(stored.SubtitleTrack.CodePage, QStringLiteral("GBK"));
        EXPECT_EQ(stored.SubtitleTrack.FontName, QStringLiteral("english"));
        EXPECT_EQ(stored.SubtitleTrack.FontFile, TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf"));
        EXPECT_EQ(stored.SubtitleTrack.ID, 0);
    }
}

TEST(VideoEditSubtitle, TheFontListComesFromTheProgramsFontList)
{
    // One font list with the files that exist beside it, the font the record asks for, and what
    // the page should then list, select and store.
    struct Case {
        const char* what;
        QByteArray list; // empty: no list file
        QStringList existing;
        QString recordFont;
        QStringList names;
        int selected;
        QString storedName;
        QString storedFile; // in the Fonts folder, or as the record had it
    };
    // A listed font whose file is missing is dropped, as "chinese" is in the first case. Names
    // differing only in case are separate rows, and of "English" and "english" the second is
    // selected. "Chinese" does not match "chinese", so the choice falls back to "english" with
    // a.ttf. With no list nothing is selected, and the record's own name and file are stored
    // unchanged.
    const Case cases[] = {
        { "only existing files", "[Font]\nenglish=arial.ttf\nchinese=simhei.ttf\n", { "arial.ttf" }, QString(),
            { "english" }, 0, "english", "arial.ttf" },
        { "the later English", "English=a.ttf\nenglish=b.ttf\n", { "a.ttf", "b.ttf" }, QString(),
            { "English", "english" }, 1, "english", "b.ttf" },
        { "the record's font", "english=a.ttf\nchinese=c.ttf\n", { "a.ttf", "c.ttf" }, "chinese",
            { "english", "chinese" }, 1, "chinese", "c.ttf" },
        { "names compare exactly", "english=a.ttf\nchinese=c.ttf\n", { "a.ttf", "c.ttf" }, "Chinese",
            { "english", "chinese" }, 0, "english", "a.ttf" },
        { "no list", QByteArray(), {}, "old", {}, -1, "old", "/old/font.ttf" },
    };
    for (const Case& c : cases) {
        // Each case gets a program folder of its own, so no font or list from an earlier case can
        // be found.
        QTemporaryDir program;
        const QString fonts = program.filePath(QStringLiteral("Fonts/"));
        ASSERT_TRUE(QDir().mkpath(fonts));
        if (!c.list.isEmpty()) {
            ASSERT_TRUE(TestMedia::writeFile(fonts + QStringLiteral("font.ini"), c.list));
        }
        // The content is not a real font: a font is listed because its file exists, not because it
        // can be read.
        for (const QString& file : c.existing)
            ASSERT_TRUE(TestMedia::writeFile(fonts + file, "font"));
        // The override has to be in place before the page is built and loaded. The slash at the
        // end is needed because names inside the program folder are joined straight onto it.
        TestSupport::ProgramFolderOverride folder(program.path() + u'/');
        SubtitlePage page;
        auto& subtitle = page.record.SubtitleTrack;
        subtitle.Enable = subtitle.External = true;
        subtitle.FontName = c.recordFont;
        subtitle.FontFile = QStringLiteral("/old/font.ttf");
        page.load();

        EXPECT_EQ(page.items(page.form.ComboBoxSubitle), c.names) << c.what;
        EXPECT_EQ(page.form.ComboBoxSubitle->currentIndex(), c.selected) << c.what;
        // A name with a leading slash is the record's own file and is compared as it stands; other
        // names lie in this case's Fonts folder.
        const QString expectedFile = c.storedFile.startsWith(u'/') ? c.storedFile : fonts + c.storedFile;
        // Loading a found name rewrites the record's font file at once.
        if (c.selected >= 0 && c.names.value(c.selected) == c.recordFont) {
            // Only the case with the record font "chinese" gets here: "/old/font.ttf" has become
            // the path of c.ttf in the record itself, before anything was stored.
            EXPECT_EQ(subtitle.FontFile, expectedFile) << c.what;
        }
        const TVideoEditInfo stored = page.stored();
        EXPECT_EQ(stored.SubtitleTrack.FontName, c.storedName) << c.what;
        EXPECT_EQ(stored.SubtitleTrack.FontFile, expectedFile) << c.what;
    }
}

TEST(VideoEditSubtitle, AddTakesTheFirstChosenFileAndItsCharacterSet)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(TestSupport::programFolder());
    struct Case {
        const char* name;
        const QString& text;
        const char* encoding;
    };
    const Case cases[] = {
        { "cyrillic.srt", Cyrillic, "windows-1251" },
        { "french.srt", French, "ISO-8859-1" },
        { "utf8.srt", Cyrillic, "UTF-8" },
    };
    for (const Case& c : cases) {
        const QString path = writeEncoded(dir, QString::fromLatin1(c.name), c.text, c.encoding);
        SubtitlePage page;
        page.record.SubtitleTrack.Enable = page.record.SubtitleTrack.External = true;
        // Starts from a code page that none of the files use, so a right answer below must come
        // from detection.
        page.record.SubtitleTrack.CodePage = QStringLiteral("GBK");
        page.load();
        TestSupport::LogCapture log;
        // The second name is never written to disk; the page has to take the first and leave the
        // other alone.
        FileAnswer answer({ path, dir.filePath(QStringLiteral("second.srt")) });

        DialogTest::click(page.form.ChangeButtonSubtitleAdd);

        EXPECT_EQ(answer.filters, QStringList { QStringLiteral("*.srt|*.srt") });
        EXPECT_EQ(page.form.EditSubtitleExtra->MyText(), path);
        const TVideoEditInfo stored = page.stored();
        EXPECT_EQ(stored.SubtitleTrack.FileName, path);
        const QString codePage = stored.SubtitleTrack.CodePage;
        if (QByteArray(c.encoding) == "UTF-8") {
            EXPECT_EQ(codePage, QStringLiteral("UTF-8"));
        } else {
            // Detection may name a different set that reads these bytes alike, so the name itself
            // is not compared. The file is decoded with the stored code page and must give back
            // the text it was written from.
            EXPECT_EQ(readWithIconv(path, codePage), c.text) << c.name << " as " << codePage.toStdString();
        }
        EXPECT_TRUE(log.text().contains(QStringLiteral("srt codepage : ") + codePage)) << log.text().toStdString();
    }
}

TEST(VideoEditSubtitle, ACancelledAddChangesNothing)
{
    SubtitlePage page;
    page.record.SubtitleTrack.External = true;
    page.record.SubtitleTrack.FileName = QStringLiteral("/films/a.srt");
    page.record.SubtitleTrack.CodePage = QStringLiteral("GBK");
    page.load();
    // An empty list of files is what a cancelled dialog returns.
    FileAnswer answer({});
    DialogTest::click(page.form.ChangeButtonSubtitleAdd);
    // Proves that the dialog did open; otherwise a click that did nothing would pass the checks
    // below.
    EXPECT_EQ(answer.filters.size(), 1);
    EXPECT_EQ(page.form.EditSubtitleExtra->MyText(), QStringLiteral("/films/a.srt"));
    EXPECT_EQ(page.form.Subtitle->CodePage, QStringLiteral("GBK"));
}

// A file beyond the limits, or one with no subtitle text to read in the set detected for it, is refused with
// a notice that says why, and leaves the page as it was; Done refuses a path typed by hand the same way.
// Legacy sets, UTF-8 with stray bytes, byte-order marks and each format the engines burn in are taken.
TEST(VideoEditSubtitle, AFileThatCannotServeIsRefusedWhenChosenAndAtDone)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(TestSupport::programFolder());
    const auto recipes = SubtitleRecipes::make(dir.path());
    // Without recipes the loop would run no checks and the test would pass.
    ASSERT_FALSE(recipes.isEmpty());
    using SubtitleRecipes::Refusal;
    // Gives the exact texts of the windows expected for each kind of refusal. The empty list for
    // None means that an accepted file must open no window.
    const QMap<Refusal, QStringList> notices {
        { Refusal::None, {} },
        { Refusal::Limits,
            { QStringLiteral(
                "This subtitle file cannot be used.\nIt must be a file of at most 10 MB with no line over 64 KB.") } },
        { Refusal::MixedSets,
            { QStringLiteral("This subtitle file cannot be used.\nIts text is not in one character set.") } },
        { Refusal::Empty, { QStringLiteral("This subtitle file cannot be used.\nIt is empty.") } },
        { Refusal::NotText, { QStringLiteral("This subtitle file cannot be used.\nIt is not a text file.") } },
        { Refusal::NoCue,
            { QStringLiteral("This subtitle file cannot be used.\nIt holds no subtitles that can be read.") } },
    };
    // Each recipe is tried twice on a new page: first through Add, then typed into the edit and
    // confirmed with Done. Both ways must show the same notice.
    for (const auto& recipe : recipes) {
        SCOPED_TRACE(recipe.name.toStdString());
        SubtitlePage page;
        page.record.SubtitleTrack.Enable = page.record.SubtitleTrack.External = true;
        page.record.SubtitleTrack.FileName = QStringLiteral("/films/a.srt");
        page.record.SubtitleTrack.CodePage = QStringLiteral("GBK");
        page.load();
        {
            // The block ends the file answer and this answerer before the Done step, whose own
            // answerer then starts with nothing seen.
            FileAnswer answer({ recipe.path });
            DialogTest::ModalAnswerer answerer;
            DialogTest::click(page.form.ChangeButtonSubtitleAdd);
            EXPECT_EQ(answerer.seen(), notices[recipe.refusal]);
        }
        EXPECT_EQ(
            page.form.EditSubtitleExtra->MyText(), recipe.refused() ? QStringLiteral("/films/a.srt") : recipe.path);
        // The code page is checked only after a refusal, because an accepted file may replace
        // "GBK" with the set detected for it.
        if (recipe.refused()) {
            EXPECT_EQ(page.form.Subtitle->CodePage, QStringLiteral("GBK"));
        }

        // After a refusal the edit still holds the old path, so the refused one is put in by hand
        // to reach Done.
        page.form.EditSubtitleExtra->SetEditText(recipe.path);
        DialogTest::ModalAnswerer answerer;
        page.form.ChangeButtonDoneClick();
        EXPECT_EQ(answerer.seen(), notices[recipe.refusal]);
        // Done must end with Ok for an accepted file and must not for a refused one; comparing the
        // two booleans checks both directions.
        EXPECT_EQ(page.form.result() == ModalResult::Ok, !recipe.refused());
    }
}

// A subtitle file whose name is no UTF-8 reaches the page as a name with a replacement mark, which names no file
// or another one: it is refused with a notice naming it, chosen or typed, and the page keeps what it had.
TEST(VideoEditSubtitle, AFileWhoseNameIsNoUtf8IsRefusedWhenChosenAndAtDone)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(TestSupport::programFolder());
    // The lone byte E9 before the dot is a letter in ISO-8859-1 but not valid UTF-8, so the name
    // cannot be turned into a QString and back without loss.
    const QString lost = NonUtf8Name::copy(
        writeEncoded(dir, QStringLiteral("french.srt"), French, "ISO-8859-1"), dir.path(), "sous-titres\xe9.srt");
    ASSERT_FALSE(lost.isEmpty());
    const QString heading
        = QStringLiteral("These names are not UTF-8 text, so the program cannot open them. Rename them to use them:");
    // A single entry: one window is expected, with the heading and the name on separate lines.
    const QStringList notice { heading + u'\n' + lost };
    SubtitlePage page;
    page.record.SubtitleTrack.Enable = page.record.SubtitleTrack.External = true;
    page.record.SubtitleTrack.FileName = QStringLiteral("/films/a.srt");
    page.record.SubtitleTrack.CodePage = QStringLiteral("GBK");
    page.load();
    {
        FileAnswer answer({ lost });
        DialogTest::ModalAnswerer answerer;
        DialogTest::click(page.form.ChangeButtonSubtitleAdd);
        EXPECT_EQ(answerer.seen(), notice);
    }
    EXPECT_EQ(page.form.EditSubtitleExtra->MyText(), QStringLiteral("/films/a.srt"));
    EXPECT_EQ(page.form.Subtitle->CodePage, QStringLiteral("GBK"));

    // The typed path goes past the dialog, so this time the refusal has to come from Done.
    page.form.EditSubtitleExtra->SetEditText(lost);
    DialogTest::ModalAnswerer answerer;
    page.form.ChangeButtonDoneClick();
    EXPECT_EQ(answerer.seen(), notice);
    EXPECT_NE(page.form.result(), ModalResult::Ok);
}

// Without the detection module the chosen path is still taken, with the code page it had.
TEST(VideoEditSubtitle, AddWithoutTheDetectionModuleShowsTheErrorAndKeepsTheCodePage)
{
    QTemporaryDir dir;
    const QString path = writeEncoded(dir, QStringLiteral("cyrillic.srt"), Cyrillic, "windows-1251");
    // The temporary folder serves as the program folder and holds only the subtitle, so the
    // detection module is not found there.
    TestSupport::ProgramFolderOverride program(dir.path() + u'/');
    SubtitlePage page;
    page.record.SubtitleTrack.Enable = page.record.SubtitleTrack.External = true;
    page.record.SubtitleTrack.CodePage = QStringLiteral("GBK");
    page.load();
    TestSupport::MessageBoxRecorder boxes;
    FileAnswer answer({ path });

    DialogTest::click(page.form.ChangeButtonSubtitleAdd);

    // Stops the test here if no box was shown, since the next line reads the first one.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.boxes()[0].startsWith(QStringLiteral("Error(126)|"))) << boxes.boxes()[0].toStdString();
    const TVideoEditInfo stored = page.stored();
    // The path is the new one and the code page the old one: failed detection does not undo the
    // choice of file.
    EXPECT_EQ(stored.SubtitleTrack.FileName, path);
    EXPECT_EQ(stored.SubtitleTrack.CodePage, QStringLiteral("GBK"));
}

// The Subtitle page with an external file chosen and the shipped fonts listed, for a person to look at.
TEST(VideoEditSubtitle, GalleryPictureOfTheExtraChoice)
{
    SubtitlePage page({ { 1, "eng" }, { 2, "" } });
    auto& subtitle = page.record.SubtitleTrack;
    subtitle.Enable = subtitle.External = true;
    subtitle.Position = 2;
    // This path is only for show; loading a record does not need the file to exist.
    subtitle.FileName = QStringLiteral("/home/user/Videos/Holiday 2026/holiday.cyrillic.srt");
    page.load();
    ASSERT_EQ(page.form.ComboBoxSubitle->count(), 2);
    // Lets pending layout and paint events run before the window is drawn into the picture.
    QApplication::processEvents();
    EXPECT_TRUE(
        DialogTest::saveToGallery(DialogTest::renderWindow(&page.form), QStringLiteral("video-edit-subtitle.png")));
}

// The notice that refuses a file whose text is not in one character set, for a person to look at.
TEST(VideoEditSubtitle, GalleryPictureOfARefusal)
{
    QTemporaryDir dir;
    TestSupport::ProgramFolderOverride program(TestSupport::programFolder());
    const auto recipes = SubtitleRecipes::make(dir.path());
    // Takes the first recipe refused for mixed character sets; the check below is needed before
    // the iterator is used.
    const auto mixed = std::find_if(recipes.begin(), recipes.end(),
        [](const SubtitleRecipes::Recipe& recipe) { return recipe.refusal == SubtitleRecipes::Refusal::MixedSets; });
    ASSERT_NE(mixed, recipes.end());
    SubtitlePage page;
    page.record.SubtitleTrack.Enable = page.record.SubtitleTrack.External = true;
    page.load();
    FileAnswer answer({ mixed->path });
    DialogTest::ModalAnswerer answerer;
    bool saved = false;
    // The picture has to be taken while the notice is open, which is during the click below.
    // `saved` carries the result out and stays false if no window appears.
    answerer.onWindow = [&](TVariableForm& window) {
        saved = DialogTest::saveToGallery(
            DialogTest::renderWindow(&window), QStringLiteral("video-edit-subtitle-refused.png"));
    };
    DialogTest::click(page.form.ChangeButtonSubtitleAdd);
    EXPECT_EQ(answerer.seen().size(), 1);
    EXPECT_TRUE(saved);
}

namespace {

// What a user does on the page: subtitles on, Extra, Add answered with `file` (none: subtitles stay off),
// then Done stores the record.
void chooseSubtitleFile(TVideoConverter::TVideoEditInfo& record, MediaFileInfo* media, const QString& file)
{
    TVideoEditForm form(nullptr);
    form.EditInfo = &record;
    form.MediaInfo = media;
    form.LoadSettings();
    form.ChangeSubtitleClick();
    if (!file.isEmpty()) {
        // A click toggles the box, so a record that already has subtitles on must not be clicked
        // again, or they would go off. The same holds for Extra below.
        if (!form.CheckBoxSubtitle->Checked())
            clickBox(form.CheckBoxSubtitle);
        if (!form.MyButtonExtra->Checked())
            clickBox(form.MyButtonExtra);
        FileAnswer answer({ file });
        DialogTest::click(form.ChangeButtonSubtitleAdd);
    }
    form.StoreSettings(record, std::numeric_limits<int>::max());
}

// Two seconds of one colour with sound: the encoder gives equal pictures equal frames, so a frame differs
// only where the subtitles differ.
QString plainClip()
{
    // Two seconds at 25 pictures a second make 50 frames, so the frame read at 1 s lies well
    // inside the clip.
    return TestMedia::ffmpegFixture(QStringLiteral("subtitle-page-plain.mp4"),
        QStringList { "-f", "lavfi", "-i", "color=c=0x406080:size=320x240:rate=25:d=2" } + TestMedia::toneInput(2)
            + TestMedia::h264Options() + QStringList { "-c:a", "aac", "-shortest", "-f", "mp4" });
}

// One grey frame of the converted clip at 1 s, or "" when it could not be read.
QByteArray frameOf(const QString& video)
{
    QByteArray frame;
    // The "gray" format has one byte per pixel and no header, so a 320x240 picture arrives on
    // standard output as 76800 bytes.
    const bool read = TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-ss"), QStringLiteral("1"),
            QStringLiteral("-i"), video, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("gray"), QStringLiteral("-") },
        60000, &frame);
    // Output from a failed run is dropped, so a partial frame is not taken for a whole one.
    return read ? frame : QByteArray();
}

// Peak signal-to-noise ratio in decibels: higher means more alike. Both frames must have the same
// size, as the loop runs over the length of `a` and reads `b` at the same places. If each pixel of
// a 76800-byte frame differs by 1, the squares sum to 76800 and the result is 10 * log10(65025),
// about 48.1.
double psnr(const QByteArray& a, const QByteArray& b)
{
    double squares = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // The bytes go through uchar because char may be signed, and a bright pixel such as 255
        // would then count as -1.
        const double difference = double(uchar(a[i])) - double(uchar(b[i]));
        squares += difference * difference;
    }
    // Equal frames would divide by zero, so they give infinity, which passes any lower limit. Two
    // empty frames would too, which is why callers check the sizes first.
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    return 10 * std::log10(255.0 * 255.0 * double(a.size()) / squares);
}

} // namespace

// A Windows-1251 subtitle chosen on the page is burnt in as its UTF-8 copy would be, in the chosen font.
TEST(VideoEditSubtitle, ARecordedCyrillicFileIsBurntInAsItsUtf8Copy)
{
    QTemporaryDir dir;
    // The empty name is the run without subtitles. The order fixes the frame numbers used at the
    // end: 0 is plain, 1 is Windows-1251 and 2 is UTF-8.
    const QString files[] = { QString(), writeEncoded(dir, QStringLiteral("cyrillic.srt"), Cyrillic, "windows-1251"),
        writeEncoded(dir, QStringLiteral("utf8.srt"), Cyrillic, "UTF-8") };
    QList<QByteArray> frames;
    for (const QString& file : files) {
        // The count of frames so far numbers the output, giving out0, out1 and out2, so no run
        // overwrites another.
        auto item = JobTest::videoItem(plainClip(), dir.filePath(QStringLiteral("out%1.mp4").arg(frames.size())));
        ASSERT_TRUE(item);
        // The page writes straight into the item's record, and the job below reads its settings
        // from that same item.
        chooseSubtitleFile(item->VideoEditInfo, item->VideoFile.get(), file);
        const auto& subtitle = item->VideoEditInfo.SubtitleTrack;
        EXPECT_EQ(subtitle.Enable, !file.isEmpty());
        if (file == files[1]) {
            EXPECT_EQ(subtitle.CodePage.toUpper(), QStringLiteral("WINDOWS-1251"));
        }
        if (!file.isEmpty()) {
            EXPECT_EQ(subtitle.FontFile, TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf"));
        }

        JobTest::RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
        job.SetArgument(item.get());
        ASSERT_TRUE(JobTest::runJob(job, window));
        ASSERT_EQ(window.codes(), QList<int> { JobResult::Success });
        frames << frameOf(item->Target.OutputFile);
        // An unreadable frame is empty and stops the test here, before psnr could read past its
        // end.
        ASSERT_EQ(frames.last().size(), 320 * 240);
    }
    // The limit of 50 allows a mean squared difference of about 0.65 per pixel. The second check
    // is needed as well: if no subtitles were drawn at all, the first would still pass, but frame
    // 1 would then match the plain one.
    EXPECT_GE(psnr(frames[1], frames[2]), 50);
    EXPECT_LT(psnr(frames[1], frames[0]), 50);
}

// The page's record of a DVD title reaches the mencoder-style vector with its code page and font file.
TEST(VideoEditSubtitle, ADvdTitlesVectorCarriesTheRecordedCodePageAndFont)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    auto disc = JobTest::readDisc(TestDisc::holidayDisc().labelledImage);
    ASSERT_TRUE(disc);
    // A reference into the disc's own list, so the disc has to stay alive until the end of the
    // test.
    TVideoConverter::TTitleData& title = *disc->TitleList.at(1);
    QTemporaryDir dir;
    const QString file = writeEncoded(dir, QStringLiteral("cyrillic.srt"), Cyrillic, "windows-1251");
    chooseSubtitleFile(title.VideoEditInfo, title.Title, file);
    const QString key = QStringLiteral("DVD_To_Video_Other_AVI_DIVX_With_MEncoder");
    JobTest::smallH264Target(title.Target, dir.filePath(QStringLiteral("title.avi")), QStringLiteral("320x176"));
    // The same key is set in the target and used for the lookup, so the title and the command
    // found for it agree.
    title.Target.ArgvAssembler = key;
    const auto found = JobRegistryOrder::FindCommand(title.GetType(), key, true);
    ASSERT_TRUE(found.cmd);
    TestSupport::LogCapture log;
    // Only the argument list is built; the command is not run. The log is captured beforehand so
    // that a failure can print it.
    ASSERT_TRUE(found.cmd->BuildCommand(title)) << log.text().toStdString();

    const QList<QByteArray>& args = found.cmd->GetArgs();
    const qsizetype sub = args.indexOf("-sub");
    // Has to hold before the arguments are cut out, as indexOf gives -1 when "-sub" is not there.
    ASSERT_GE(sub, 0) << args.join(' ').toStdString();
    // The three options must follow one another directly, each with its value. The code page is
    // taken from the record, so this checks that it is passed on unchanged, and the line after
    // checks that it was detected rightly.
    EXPECT_EQ(args.mid(sub, 6),
        (QList<QByteArray> { "-sub", file.toUtf8(), "-subcp", title.VideoEditInfo.SubtitleTrack.CodePage.toUtf8(),
            "-font", (TestSupport::programFolder() + QStringLiteral("Fonts/DejaVuSans.ttf")).toUtf8() }));
    EXPECT_EQ(title.VideoEditInfo.SubtitleTrack.CodePage.toUpper(), QStringLiteral("WINDOWS-1251"));
}
