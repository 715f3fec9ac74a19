// Renders each window at its own size with realistic content into <build>/gallery/, so that a person can
// look at the windows as a user sees them; in every language.

#include "DialogTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyProgressBar.h"
#include "jobs/ConverterControl.h"
#include "jobs/JobResult.h"
#include "jobs/RunErrorList.h"
#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/BusyBar.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/dialogs/ProcressErrorForm.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

// Runs each test once per language. A test fills and shows its window, then hands it over with its
// specified size to be checked and saved. The checks are EXPECTs, so a window whose text does not
// fit still gets its picture written for a person to look at.
class DialogsGallery : public GalleryLanguage::InEveryLanguage {
protected:
    void expectPictureSaved(QWidget& window, QSize specified, const char* name)
    {
        // Lets pending layout and paint events finish, so the size check and the picture see the
        // settled window.
        QCoreApplication::processEvents();
        EXPECT_TRUE(TextFit::showsWhole(window, specified)) << name;
        const QImage picture = renderWindow(&window);
        EXPECT_EQ(picture.size(), window.size()) << name;
        EXPECT_TRUE(saveToGallery(picture, QString::fromLatin1(name))) << name;
    }
};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, DialogsGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

} // namespace

TEST_P(DialogsGallery, RendersTheProgressWindowMidRun)
{
    TProcessForm form(nullptr);
    form.show();
    // Posted messages wait in the queue, so the start of the job and of its step take effect
    // together at processEvents below, in the order posted.
    postWindowMessage(form.Runner, JobMessage::StartJob, QVariant::fromValue(TJobRecord { 1, 754 }));
    TConverterStepInfo step;
    step.SourceName = QStringLiteral("/home/ana/Videos/Holiday in Lisbon 2024.mp4");
    step.OutputName = QStringLiteral("/home/ana/Videos/Converted/Holiday in Lisbon 2024.mkv");
    // Start is left at its default while end and length are both 754 seconds, or 12 minutes 34,
    // the same length the job record carries.
    step.EndAt = step.LengthSeconds = 754;
    postWindowMessage(form.Runner, JobMessage::StartStep, QVariant::fromValue(step));
    QCoreApplication::processEvents();
    // No conversion runs, so the mid-run figures are put in by hand. This comes after the messages
    // are delivered, so their handling cannot overwrite it. 312 seconds is 5 minutes 12, and 402
    // is 6 minutes 42.
    form.LabelCurTime->setText(TProcessForm::FormatTime(312));
    form.LabelRemainTime->setText(TProcessForm::FormatTime(402));
    form.LabelFPS->setText(QStringLiteral("87"));
    form.ConvertProgressBar->SetPosition(42);
    form.ButtonStop->SetEnable(true);
    expectPictureSaved(form, { 554, 320 }, "progress-window.png");
}

TEST_P(DialogsGallery, RendersTheErrorListWithTwoFailures)
{
    RunErrorList errors;
    errors.Record(QStringLiteral("/home/ana/Videos/broken recording.avi"), -1);
    errors.Record(QStringLiteral("/home/ana/Videos/Converted/Family evening.mp4"), 2048);
    TProcressErrorForm form(nullptr);
    // The list is filled before the window shows. Using show rather than a modal run keeps control
    // in the test, so no answerer is needed.
    form.ShowErrors(errors);
    form.show();
    expectPictureSaved(form, { 554, 320 }, "error-list.png");
}

TEST_P(DialogsGallery, RendersTheErrorListWithAPhotoLeftOutOfASlideshow)
{
    RunErrorList errors;
    // The photo carries a named result code and the video the plain -1, so the picture shows how
    // the two lines read side by side.
    errors.Record(QStringLiteral("/home/ana/Pictures/Lisbon/IMG_2041.JPG"), JobResult::PictureUnreadable);
    errors.Record(QStringLiteral("/home/ana/Videos/Converted/Lisbon.mp4"), -1);
    TProcressErrorForm form(nullptr);
    form.ShowErrors(errors);
    form.show();
    expectPictureSaved(form, { 554, 320 }, "error-list-photo.png");
}

TEST_P(DialogsGallery, RendersTheStopBox)
{
    TMsgForm box(nullptr);
    box.Label1->setText(QStringLiteral("Do you want to stop the process?"));
    box.Label2->setText(QString());
    // Showing a child before its window only marks it visible; it appears together with the box.
    box.CancelButton->show();
    box.show();
    expectPictureSaved(box, { 356, 135 }, "stop-box.png");
}

TEST_P(DialogsGallery, RendersTheLoadingWindow)
{
    TLoadingProgressForm loading(nullptr);
    loading.LoadLabel->setText(QStringLiteral("Loading  /home/ana/Videos/Holiday in Lisbon 2024.mp4"));
    // Set before the window shows, so the first paint already has the bar at this position.
    loading.laodingProgressBar->SetPosition(1800);
    loading.show();
    expectPictureSaved(loading, { 438, 132 }, "loading-window.png");
}
