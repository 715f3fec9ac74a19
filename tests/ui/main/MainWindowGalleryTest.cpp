// Pictures of the main window into <build>/gallery/: empty, and with a list of videos, in every language.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowTestSupport.h"
#include "controls/MyCheckBox.h"
#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/profiles/ProfileUnit.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Runs each of its tests once for every language that the instantiation below supplies, and holds
// the picture step which the two main-window tests share.
class MainWindowGallery : public GalleryLanguage::InEveryLanguage {
protected:
    void savePicture(TFreeMain& window, const char* name)
    {
        window.show();
        // Showing a window posts layout and paint events; they have to run before the texts are
        // measured and the window is drawn.
        QCoreApplication::processEvents();
        EXPECT_TRUE(TextFit::showsWhole(window, { 980, 666 })) << name;
        const QImage picture = DialogTest::renderWindow(&window);
        EXPECT_EQ(picture.size(), QSize(980, 666)) << name;
        EXPECT_TRUE(saveToGallery(picture, QString::fromLatin1(name)));
    }
};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MainWindowGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

} // namespace

TEST_P(MainWindowGallery, RendersTheEmptyWindow)
{
    TFreeMain window(nullptr);
    savePicture(window, "main-window-empty.png");
}

TEST_P(MainWindowGallery, RendersTheWindowWithRows)
{
    // Three videos added to the empty list, the first-profile prompt answered with the first common profile.
    TFreeMain window(nullptr);
    // Declared after the window, the chooser is destroyed first and so leaves its parent before
    // the parent deletes its remaining children.
    TProfileForm chooser(&window);
    window.ProfileForm = &chooser;
    // In place before the prompt can open: the answers come from a timer, which keeps firing
    // inside the modal loop while the calls below are waiting.
    MainWindowTest::ChooserAnswerer answer(chooser, "C_VIDEO");
    window.Sources->UpdateListEmptyFlag();
    for (const char* name : { "holiday.mp4", "concert.mkv", "lecture.avi" })
        MainWindowTest::addVideo(window, QString::fromLatin1(name));
    // Comes after all three videos, as the end of one loading.
    window.Sources->OnLoadingFinished();
    MainWindowTest::settle();
    for (TCustomBarList* row : window.JobList->Rows)
        row->Relayout();
    savePicture(window, "main-window-rows.png");
}

TEST_P(MainWindowGallery, RendersTheSafeModeNote)
{
    TFreeMain window(nullptr);
    window.show();
    bool shown = false;
    // Set up before the note opens, because a modal note holds up the call that shows it until the
    // handler has pressed OK.
    DialogTest::whenModal<TMsgForm>([this, &shown](TMsgForm& note) {
        shown = true;
        EXPECT_TRUE(TextFit::showsWhole(note, { 400, 250 }));
        EXPECT_TRUE(saveToGallery(DialogTest::renderWindow(&note), QStringLiteral("safe-mode-note.png")));
        note.OkButtonClick(nullptr);
    });
    window.UseSafeMode->SetChecked(true);
    window.Run->UseSafeModeChecked(true);
    // Without this check the test would pass even if no note came, since the handler's
    // expectations would never run.
    EXPECT_TRUE(shown);
}

TEST_P(MainWindowGallery, RendersTheLeftOutFilesNote)
{
    TFreeMain window(nullptr);
    window.show();
    bool shown = false;
    DialogTest::whenModal<TMsgForm>([this, &shown](TMsgForm& note) {
        shown = true;
        EXPECT_TRUE(TextFit::showsWhole(note, note.size()));
        // The line above accepts whatever size the note has, so a lower bound on the height is
        // checked separately.
        EXPECT_GT(note.height(), 135);
        EXPECT_TRUE(saveToGallery(DialogTest::renderWindow(&note), QStringLiteral("left-out-files-note.png")));
        note.OkButtonClick(nullptr);
    });
    // One path in the first list and three in the second, with spaces and brackets in the names,
    // give the note long lines to fit.
    window.Sources->OnLoadingFinished({ { QStringLiteral("/media/ana/DISC/Holiday in Lisbon 2024.mp4") },
        { QStringLiteral("/home/ana/Videos/noise.mp4"), QStringLiteral("/home/ana/Videos/shopping list.mp4"),
            QStringLiteral("/home/ana/Videos/Holiday in Lisbon 2024 (cut off).mp4") } });
    EXPECT_TRUE(shown);
}
