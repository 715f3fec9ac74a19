/*
 * Tests how the main window starts a run: output names, engine switches, option notes and
 * selection counts. Tests fill the list of a TFreeMain with the row helpers, call a method of Run
 * directly, and read the result from the rows' items or the window's fields. A message box holds
 * the code that opens it, so boxesOf runs the call while a ModalAnswerer is in place and returns
 * what each box showed. The output folder is a global option shared between tests, so OutputFolder
 * sets it and puts it back.
 */
#include "DialogTestSupport.h"
#include "MainWindowRows.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/GlobalOption.h"
#include "support/widgets/TextFit.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/MsgUnit.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DialogTest;
using namespace MainWindowRows;

namespace {

// The options' output folder for the life of the object.
class OutputFolder {
public:
    // The initialiser list runs before the body, so m_previous gets the old folder before the new
    // one is written.
    explicit OutputFolder(const QString& folder)
        : m_previous(TGlobalOption::Instance()->VideoFolder)
    {
        TGlobalOption::Instance()->VideoFolder = folder;
    }
    // Runs also when an ASSERT_ macro returns early from the test, so a failure does not pass the
    // folder on to later tests.
    ~OutputFolder() { TGlobalOption::Instance()->VideoFolder = m_previous; }
    // A copy would restore the folder a second time, perhaps after another object has set it.
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

private:
    QString m_previous;
};

// What a box showed: its size and its visible lines.
struct Box {
    QSize size;
    // Empty when the label is hidden as well as when it has no text, so an isEmpty() check covers
    // both.
    QString line1, line2;
    bool cancel = false;
    // Read from the labels even when they are hidden, so a position means something only beside a
    // line that is not empty.
    int line1Left = 0, line2Left = 0;
    std::string misfits;
};

// Returns one Box for each window the answerer reports, in the order they came up; an empty vector
// means that the action opened none. The values are copied while the box is still open.
std::vector<Box> boxesOf(const std::function<void()>& action)
{
    std::vector<Box> boxes;
    // Must exist before the action runs. It is declared after boxes, so it is destroyed first and
    // its callback cannot outlive the vector it writes to.
    ModalAnswerer answerer;
    answerer.onWindow = [&](TVariableForm& window) {
        // The cast is not checked at run time, so an action passed to boxesOf may open TMsgForm
        // windows only.
        auto& box = static_cast<TMsgForm&>(window);
        // The values must follow the order of Box's fields. isVisibleTo(&box) tells whether the
        // label itself is hidden, whatever the state of the box on the screen.
        boxes.push_back({ box.size(), box.Label1->isVisibleTo(&box) ? box.Label1->text() : QString(),
            box.Label2->isVisibleTo(&box) ? box.Label2->text() : QString(), box.CancelButton->isVisibleTo(&box),
            box.Label1->x(), box.Label2->x(), TextFit::describe(TextFit::findMisfits(box)) });
    };
    action();
    return boxes;
}

} // namespace

TEST(FreeMainRun, AnEmptyListRunsNothingAndShowsNothingEvenWithAnInvalidFolder)
{
    OutputFolder folder(QStringLiteral("/proc/self/no-such-folder/"));
    TFreeMain window(nullptr);
    // The folder is just as unusable as in the next test, but the list has no row: the empty list
    // must end the run before the folder is complained about.
    EXPECT_TRUE(boxesOf([&] { window.Run->ButtonRunClick(); }).empty());
}

TEST(FreeMainRun, AnUnusableOutputFolderShowsTheInvalidPathAndTouchesNothing)
{
    QTemporaryDir dir;
    // An ordinary file stands where the third path needs a folder, so "file/below/" can be neither
    // found nor created.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // Three ways to fail: a folder that cannot be created under /proc, one that exists but takes
    // no files, and one whose parent is a file.
    for (const QString& unusable :
        { QStringLiteral("/proc/self/no-such-folder/"), QStringLiteral("/proc/self/"), dir.filePath("file/below/") }) {
        OutputFolder folder(unusable);
        TFreeMain window(nullptr);
        TCustomBarList* row = addVideoRow(window, QStringLiteral("/in/clip.avi"));
        // Ticked so that the check on Global.UseSafeMode below can fail: were the switches copied
        // to the items before the folder is tested, it would be true.
        window.UseSafeMode->SetChecked(true);
        const std::vector<Box> boxes = boxesOf([&] { window.Run->ButtonRunClick(); });
        ASSERT_EQ(boxes.size(), 1u) << unusable.toStdString();
        EXPECT_EQ(boxes[0].line1, u"The output path is invalid.");
        EXPECT_EQ(boxes[0].size, QSize(356, 135));
        EXPECT_TRUE(row->Item->Target.OutputFile.isEmpty());
        EXPECT_TRUE(row->Item->Target.TagName.isEmpty());
        EXPECT_FALSE(row->Item->Global.UseSafeMode);
    }
    // The blocking file is still the only entry, so the failed runs left no folder or trial file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { "file" });
}

TEST(FreeMainRun, ADvdWithoutATickedTitleShowsTheTitleNoteUntilOneIsTicked)
{
    QTemporaryDir dir;
    OutputFolder folder(dir.path() + u'/');
    TFreeMain window(nullptr);
    // The expected names below begin with this edit's text; the test of the output names sets only
    // the edit and gets "/out/" in front of each name.
    window.ListHost->OutputEdit->SetEditText(dir.path() + u'/');
    TCustomBarList* dvd = addDvd(window);
    setOutputName(dvd, QStringLiteral("Movie.mp4"));
    const std::vector<Box> boxes = boxesOf([&] { window.Run->ButtonRunClick(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].size, QSize(380, 150));
    // This note uses the second label alone, unlike the path message, which stands in the first.
    EXPECT_TRUE(boxes[0].line1.isEmpty());
    EXPECT_EQ(boxes[0].line2, u"No checked title to convert, please choose one or more title!");
    EXPECT_EQ(boxes[0].line2Left, 30);
    EXPECT_TRUE(dvd->Item->Target.OutputFile.isEmpty());

    // No title was ticked before, so toggling the last one ticks it and the same click now gets
    // past the note.
    dvd->SubRows.back()->ToggleChecked();
    EXPECT_TRUE(boxesOf([&] { window.Run->ButtonRunClick(); }).empty());
    EXPECT_EQ(dvd->Item->Target.OutputFile, dir.path() + QStringLiteral("/Movie.mp4"));
    // The ticked title is the last one, yet the first has a name too: names are given to titles
    // whether they are ticked or not.
    EXPECT_EQ(dvd->SubRows.front()->Item->Target.OutputFile, dir.path() + QStringLiteral("/Movie_Title1.mp4"));
}

TEST(FreeMainRun, OutputNamesFollowTheRowKindAndTheTagsGetTheirDefaults)
{
    TFreeMain window(nullptr);
    window.ListHost->OutputEdit->SetEditText(QStringLiteral("/out/"));
    struct DvdCase {
        const char* name;
        const char* disc;
        const char* title1;
        const char* title3;
    };
    // The title number goes before the last dot: my.movie.avi gives my.movie_Title1.avi. A name
    // without a dot stands for a folder, so Movie gives /out/Movie/ and /out/Movie_Title1/.
    const DvdCase dvdCases[] = {
        { "Movie.mp4", "/out/Movie.mp4", "/out/Movie_Title1.mp4", "/out/Movie_Title3.mp4" },
        { "Movie", "/out/Movie/", "/out/Movie_Title1/", "/out/Movie_Title3/" },
        { "my.movie.avi", "/out/my.movie.avi", "/out/my.movie_Title1.avi", "/out/my.movie_Title3.avi" },
    };
    TCustomBarList* dvd = addDvd(window);
    for (const DvdCase& c : dvdCases) {
        // The tag names are emptied along with each new name, so the default is built afresh; the
        // check after the loop expects the one from the last case.
        setOutputName(dvd, QString::fromUtf8(c.name));
        for (TCustomBarList* row : dvd->SubRows)
            row->Item->Target.TagName.clear();
        window.Run->BuildOutputNames();
        EXPECT_EQ(dvd->Item->Target.OutputFile, QString::fromUtf8(c.disc)) << c.name;
        EXPECT_EQ(dvd->SubRows[0]->Item->Target.OutputFile, QString::fromUtf8(c.title1)) << c.name;
        EXPECT_EQ(dvd->SubRows[1]->Item->Target.OutputFile, QString::fromUtf8(c.title3)) << c.name;
    }
    EXPECT_EQ(dvd->SubRows[0]->Item->Target.TagName, u"my.movie_Title1");
    EXPECT_EQ(dvd->SubRows[0]->Item->Target.TagArtist, u"Velt Video Converter");

    // The remaining checks need rows of other kinds. The dvd pointer is not used past this point.
    window.Sources->EmptyLists();
    TCustomBarList* video = addVideoRow(window, QStringLiteral("/in/clip.avi"));
    setOutputName(video, QStringLiteral("clip.mp4"));
    video->Item->Target.TagName = QStringLiteral("Kept");
    video->Item->Target.TagArtist = QStringLiteral("Someone");
    TCustomBarList* group
        = addMerge(window, { QStringLiteral("/in/holiday.mov"), QStringLiteral("/in/a.mov.b.mov") }, "mp4");
    setOutputName(group, QStringLiteral("joined.mp4"));
    window.Run->BuildOutputNames();
    const auto* merge = static_cast<const TVideoConverter::TMergeData*>(group->Item.get());
    EXPECT_EQ(group->Item->Target.OutputFile, u"/out/joined.mp4");
    EXPECT_EQ(group->Item->Target.TagName, u"joined");
    EXPECT_EQ(merge->MergeList[0]->Target.OutputFile, u"/out/holiday.mp4");
    // A member's name is cut well before its last dot: a.mov.b.mov gives a, not a.mov.b, whereas
    // the DVD name my.movie.avi keeps my.movie.
    EXPECT_EQ(merge->MergeList[1]->Target.OutputFile, u"/out/a.mp4");
    EXPECT_EQ(merge->MergeList[1]->Target.TagName, u"a");
}

TEST(FreeMainRun, EngineSwitchesReachEveryItem)
{
    TFreeMain window(nullptr);
    TCustomBarList* dvd = addDvd(window);
    window.UseDeinterlace->SetChecked(true);
    window.UseHqCheckBox->SetChecked(true);
    // Filled by hand so that the result does not depend on the machine's processors: index 1 of
    // three entries must give ThreadNum 2 and ThreadChoices 3.
    window.ThreadNumCombox->clear();
    window.ThreadNumCombox->addItems({ QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") });
    window.ThreadNumCombox->setCurrentIndex(1);
    window.Run->ApplyEngineOptions();
    // The disc and its titles each have an item with its own Global, so the switches must be
    // written to the sub rows as well.
    for (const TCustomBarList* row : { dvd, dvd->SubRows[0], dvd->SubRows[1] }) {
        const TVideoConverter::TGlobal& global = row->Item->Global;
        EXPECT_TRUE(global.UseDeinterlace);
        EXPECT_FALSE(global.UseSafeMode);
        EXPECT_TRUE(global.UseHq);
        EXPECT_EQ(global.ThreadNum, 2);
        EXPECT_EQ(global.ThreadChoices, 3);
    }
}

TEST(FreeMainRun, NotesShowOnlyWhenABoxBecomesChecked)
{
    TFreeMain window(nullptr);
    struct Case {
        const char* name;
        // Pointers to members let the table name a control before a window exists; window.*c.box
        // finds it later.
        TMyCheckBox* TFreeMain::*box;
        TMyButton* TFreeMain::*source; // null: none
        QSize size;
        const char* begins; // null: no box
    };
    // The deinterlace wording depends on CurrentSource: the DVD text for ButtonDvd, the file text
    // for ButtonVideo and also when no source is set. The last case expects no box, so its size is
    // not read.
    const Case cases[] = {
        { "deinterlace for a DVD", &TFreeMain::UseDeinterlace, &TFreeMain::ButtonDvd, { 380, 150 },
            "If your original DVD is interleaving video" },
        { "deinterlace for files", &TFreeMain::UseDeinterlace, &TFreeMain::ButtonVideo, { 380, 150 },
            "If your original file is interleaving video" },
        { "deinterlace without source", &TFreeMain::UseDeinterlace, nullptr, { 380, 150 },
            "If your original file is interleaving video" },
        { "safe mode", &TFreeMain::UseSafeMode, nullptr, { 400, 250 }, "If you encounter any problems" },
        { "high quality", &TFreeMain::UseHqCheckBox, nullptr, {}, nullptr },
    };
    for (const Case& c : cases) {
        window.Sources->CurrentSource = c.source ? window.*c.source : nullptr;
        TMyCheckBox* box = window.*c.box;
        // Sets the box and then calls its handler by hand; the two steps together must bring up
        // exactly one note.
        const auto toggle = [&](bool checked) {
            box->SetChecked(checked);
            if (box == window.UseDeinterlace)
                window.Run->UseDeinterlaceChecked(checked);
            else if (box == window.UseSafeMode)
                window.Run->UseSafeModeChecked(checked);
            else
                window.Run->UseHqCheckBoxChecked(checked);
        };
        const std::vector<Box> shown = boxesOf([&] { toggle(true); });
        if (!c.begins) {
            EXPECT_TRUE(shown.empty()) << c.name;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.name;
            EXPECT_EQ(shown[0].size, c.size) << c.name;
            EXPECT_TRUE(shown[0].line1.startsWith(QString::fromUtf8(c.begins))) << c.name;
            EXPECT_TRUE(shown[0].line2.isEmpty()) << c.name;
            EXPECT_EQ(shown[0].line1Left, 30) << c.name;
            EXPECT_EQ(shown[0].misfits, "") << c.name;
        }
        // Unticking must stay silent. It also leaves the box clear for the next case, as three of
        // them use the same one.
        EXPECT_TRUE(boxesOf([&] { toggle(false); }).empty()) << c.name;
    }
}

TEST(FreeMainRun, SelectionCountersCountEachKindAndFindTheSingleRow)
{
    TFreeMain window(nullptr);
    addVideoRow(window, QStringLiteral("/in/a.avi"));
    TCustomBarList* second = addVideoRow(window, QStringLiteral("/in/b.avi"));
    second->Selected = true;
    window.Run->UpdateSelectionCounts();
    window.Run->FindSingleSelectedRow();
    EXPECT_EQ(window.Run->SelectedCount, 1);
    EXPECT_EQ(window.Run->SelectedVideos, 1);
    EXPECT_EQ(window.CurrentRow, second);
    EXPECT_EQ(window.Run->LastSelectedIndex, second->Index);

    // The first row is selected after the second, but LastSelectedIndex stays at the second: it
    // follows the order in the list, not the order of selecting.
    window.JobList->Rows.front()->Selected = true;
    window.Run->UpdateSelectionCounts();
    window.Run->FindSingleSelectedRow();
    EXPECT_EQ(window.Run->SelectedCount, 2);
    EXPECT_EQ(window.Run->SelectedVideos, 2);
    EXPECT_EQ(window.Run->LastSelectedIndex, second->Index);
    // With two rows selected there is no single one, so CurrentRow keeps its value from the first
    // round.
    EXPECT_EQ(window.CurrentRow, second);

    // A merge takes the place of the videos.
    TCustomBarList* group = addMerge(window, { QStringLiteral("/in/c.avi"), QStringLiteral("/in/d.avi") }, "mp4");
    // Cleared so that the check for null below shows whether the search sets it; with two rows
    // selected it must not.
    window.CurrentRow = nullptr;
    group->Selected = true;
    group->SubRows.back()->Selected = true;
    window.Run->UpdateSelectionCounts();
    window.Run->FindSingleSelectedRow();
    // The group row and its last member make two. The videos selected before no longer count, now
    // that the merge has taken their place.
    EXPECT_EQ(window.Run->SelectedCount, 2);
    EXPECT_EQ(window.Run->SelectedVideos, 0);
    EXPECT_EQ(window.Run->SelectedMergeGroups, 1);
    EXPECT_EQ(window.Run->SelectedMergeMembers, 1);
    EXPECT_EQ(window.Run->LastSelectedIndex, group->SubRows.back()->Index);
    EXPECT_EQ(window.CurrentRow, nullptr);
    // Play stays off while there is no preview player.
    window.Run->UpdatePlayButton();
    EXPECT_FALSE(window.Preview->ButtonStop->Enable());
}
