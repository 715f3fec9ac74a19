// The program from its start-up function: four copies of a clip under the first common profile set to keep
// the source's size, three of them edited in the video edit window (trim, letterbox crop, louder sound, an external
// Cyrillic subtitle in Windows-1251, in UTF-8, or none), then Run.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowDialogs.h"
#include "MainWindowTestSupport.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyMusicProgressBar.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/SystemFunctions.h"
#include "foundation/widgets/FileDialogs.h"
#include "items/DataBase.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/editors/TimePicker.h"
#include "ui/editors/VideoEditCropPage.h"
#include "ui/editors/VideoEditForm.h"
#include "ui/editors/VideoEditGeneralPage.h"
#include "ui/editors/VideoEditSubtitlePage.h"
#include "ui/editors/VideoEditTrimPage.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/Startup.h"
#include "ui/profiles/ProfileUnit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

#include <gtest/gtest.h>

using namespace MainWindowTest;

namespace {

// The ё lies outside the range А to я, so this text takes every branch of windows1251.
const QString SubtitleText = QStringLiteral("Привет, мир! Съешь ещё этих булок");

// The text in Windows-1251: the Cyrillic letters А to я are one byte each from 0xC0, ё is 0xB8.
QByteArray windows1251(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        // П is U+041F, 0x0F past А, and becomes 0xCF; я is U+044F and becomes 0xFF. What is left
        // goes through toLatin1, which suits the comma, the spaces and the exclamation mark here
        // but no other Cyrillic letter.
        if (c.unicode() >= 0x0410 && c.unicode() <= 0x044F)
            bytes.append(char(0xC0 + (c.unicode() - 0x0410)));
        else if (c == QChar(0x0451))
            bytes.append(char(0xB8));
        else
            bytes.append(char(c.toLatin1()));
    }
    return bytes;
}

// One cue from 0 to 8 s covers the whole clip, so the text is still on screen after the trim. It
// takes bytes, not a QString, because the encoding is the caller's choice.
QByteArray srt(const QByteArray& text)
{
    return QByteArrayLiteral("1\r\n00:00:00,000 --> 00:00:08,000\r\n") + text + QByteArrayLiteral("\r\n\r\n");
}

// The zeros stay when probing fails, and the size and duration checks then fail with them.
struct Output {
    double duration = 0;
    int width = 0;
    int height = 0;
};

Output probeOutput(const QString& path)
{
    QByteArray text;
    Output output;
    if (!TestSupport::runProgram(QStringLiteral("ffprobe"),
            { "-v", "error", "-of", "json", "-select_streams", "v:0", "-show_entries",
                "format=duration:stream=width,height", path },
            TestSupport::HangTimeoutMs, &text))
        return output;
    // ffprobe writes the duration as a JSON string but width and height as numbers, hence the
    // different conversions. A missing key reads as 0.
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    output.duration = root.value("format").toObject().value("duration").toString().toDouble();
    const QJsonObject stream = root.value("streams").toArray().at(0).toObject();
    output.width = stream.value("width").toInt();
    output.height = stream.value("height").toInt();
    return output;
}

// The mean volume in dB that ffmpeg's volume detection reports; NaN when it reports none.
double meanVolume(const QString& path)
{
    // volumedetect reports on the error stream, so that stream is read here. The null output means
    // no file is written.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { "-hide_banner", "-nostats", "-i", path, "-af", "volumedetect", "-vn", "-f", "null", "-" });
    ffmpeg.waitForFinished(TestSupport::hangTimeout());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+) dB"))
                                              .match(QString::fromUtf8(ffmpeg.readAllStandardError()));
    // A NaN makes the caller's EXPECT_NEAR fail, because no comparison with NaN holds.
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

// The frame shown at one second.
QImage frameAt1s(const QString& path, const QString& picture)
{
    // Each edited output starts at second 2 of the source, so its second 1 shows source second 3,
    // well inside the cue.
    TestSupport::runProgram(
        QStringLiteral("ffmpeg"), { "-v", "error", "-y", "-ss", "1", "-i", path, "-frames:v", "1", picture });
    return QImage(picture).convertToFormat(QImage::Format_RGB32);
}

// Peak signal-to-noise ratio of two pictures of one size over their colour channels, in dB.
double psnr(const QImage& a, const QImage& b)
{
    // Pictures that can't be compared count as entirely different, which fails a check for
    // likeness.
    if (a.isNull() || a.size() != b.size())
        return 0;
    double squares = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : { qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q) })
                squares += double(d) * d;
        }
    }
    const double mse = squares / (3.0 * a.width() * a.height());
    // Equal pictures would divide by zero, so 100 stands for them. For scale, a mean squared error
    // of 0.65 gives 65025 / 0.65, about 50 dB, the limit the test uses.
    return mse == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Edits the row in the window as a user does: trim 2 s to 6 s, the letterbox crop, volume 2 and, when given,
// the external subtitle file; Done.
void editRow(TFreeMain& window, int index, const QString& subtitle)
{
    // Stands in for the file dialog that the subtitle page's add button opens. The path is
    // captured by value, and the chooser is taken out again at the end so that it can't answer a
    // later dialog.
    FileDialogs::setFilesChooser(
        [subtitle](QWidget*, const QString&, const QString&) { return QStringList { subtitle }; });
    // The answerer has to exist before OpenVideoEdit is called. For each option the control is set
    // and then the page's handler is called, so that both the shown state and the handler's work
    // are in place before Done.
    MainWindowDialogs::AnswerWindow<TVideoEditForm> answer([&subtitle](TVideoEditForm& form) {
        form.CheckBoxGeneral->SetChecked(true);
        form.General->CheckBoxGeneralChecked(true);
        form.VolumeBar->SetPosition(2);
        form.General->VolumeBarVolumeChange();
        form.ChangeTrimClick();
        form.CheckBoxTrim->SetChecked(true);
        form.Trim->CheckBoxTrimChecked(true);
        // 6 s less 2 s leaves the 4 s that the output is checked for.
        form.DateTimePickerEnd->setTime(QTime(0, 0, 6));
        form.DateTimePickerStart->setTime(QTime(0, 0, 2));
        form.ChangeCopClick();
        form.CheckBoxCrop->SetChecked(true);
        form.Crop->CheckBoxCropChecked(true);
        form.ComboBoxCropOriginal->setCurrentIndex(1);
        form.Crop->ComboBoxCropOriginalChange();
        // Without a subtitle the page is left alone, which makes that row the picture to compare
        // the others with.
        if (!subtitle.isEmpty()) {
            form.ChangeSubtitleClick();
            form.CheckBoxSubtitle->SetChecked(true);
            form.Subtitle->CheckBoxSubtitleChecked(true);
            form.MyButtonExtra->SetChecked(true);
            form.Subtitle->MyButtonExtraChecked(true);
            form.Subtitle->ChangeButtonSubtitleAddClick();
        }
        form.ChangeButtonDoneClick();
    });
    window.Rows->OpenVideoEdit(index, RowWindows::vepGeneral);
    EXPECT_TRUE(answer.shown);
    FileDialogs::setFilesChooser({});
}

} // namespace

TEST(FreeMainVideoEditEndToEnd, TrimCropVolumeAndAWindows1251SubtitleReachTheOutput)
{
    // Eight seconds leave room for the trim on both sides, and the tone gives the volume check
    // something to measure.
    const QString clip = TestMedia::ffmpegFixture(QStringLiteral("video-edit-e2e.mp4"),
        TestMedia::videoInput(8, QStringLiteral("720x480")) + TestMedia::toneInput(8) + TestMedia::h264Options()
            + QStringList { "-c:a", "aac", "-shortest" });
    ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir in;
    QTemporaryDir out;
    ASSERT_TRUE(in.isValid() && out.isValid());
    // a: Windows-1251 subtitle, b: unedited, c: the same subtitle in UTF-8, d: no subtitle.
    QStringList copies;
    // The names double as output names, and the order sets the row numbers used below: a is row 0,
    // d is row 3.
    for (const char* name : { "a.mp4", "b.mp4", "c.mp4", "d.mp4" }) {
        copies << in.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(clip, copies.last()));
    }
    const QString cyrillic = in.filePath(QStringLiteral("cyrillic-1251.srt"));
    const QString utf8 = in.filePath(QStringLiteral("cyrillic-utf8.srt"));
    ASSERT_TRUE(TestMedia::writeFile(cyrillic, srt(windows1251(SubtitleText))));
    ASSERT_TRUE(TestMedia::writeFile(utf8, srt(SubtitleText.toUtf8())));
    // Running the job must neither open a folder on the desktop nor ask the system to stay awake.
    // Both hooks are reset once the program has returned.
    FolderOpener::setOpener([](const QString&, bool) {});
    SystemSuspend::setRequest([](QString&) { return std::unique_ptr<SystemSuspend::Refusal>(); });

    // Stays false when the rows never load, so an exit code of 0 alone can't pass the test.
    bool ran = false;
    // Queued before RunProgram and run by its event loop, when the program's windows exist. The
    // captures by reference hold because RunProgram returns before this test does.
    QTimer::singleShot(0, [&] {
        TFreeMain& window = *programWindow<TFreeMain>();
        TProfileForm* const chooser = programWindow<TProfileForm>();
        const TLoadingProgressForm* const loading = programWindow<TLoadingProgressForm>();
        ChooserAnswerer answer(*chooser, "C_VIDEO");
        DialogTest::ModalAnswerer boxes;
        TGlobalOption::Instance()->VideoFolder = out.path() + u'/';
        window.ListHost->OutputEdit->SetEditText(out.path() + u'/');
        dropFiles(window, copies);
        // Editing has to wait until the profile chooser was answered once and has gone, the
        // loading window is hidden and all four rows are there.
        const bool loaded = TestSupport::waitFor([&] {
            return answer.Shown == 1 && !chooser->isVisible() && !loading->isVisible()
                && window.JobList->Rows.size() == 4;
        });
        if (loaded) {
            // The profile's resolution set to keep the source's size, as its settings window offers it.
            for (TCustomBarList* row : window.JobList->Rows)
                row->Item->Target.Resolution = QStringLiteral("KEEP ORIGIN");
            // Row 1 is left out on purpose: b.mp4 goes through the same conversion unedited and
            // gives the volume to compare with.
            editRow(window, 0, cyrillic);
            editRow(window, 2, utf8);
            editRow(window, 3, QString());
            window.Run->ButtonRunClick();
            ran = true;
        }
        // Closed even when loading failed, so that the program can end and the test can report it.
        window.close();
    });
    EXPECT_EQ(RunProgram({ QCoreApplication::applicationFilePath() }), 0);
    FolderOpener::setOpener({});
    SystemSuspend::setRequest({});
    ASSERT_TRUE(ran);

    const auto output = [&out](const char* name) { return out.filePath(QString::fromLatin1(name)); };
    const Output edited = probeOutput(output("a.mp4"));
    EXPECT_NEAR(edited.duration, 4.0, 0.1);
    EXPECT_EQ(edited.width, 720);
    // The width stays at 720 and the letterbox crop takes 156 of the 480 lines.
    EXPECT_EQ(edited.height, 324);
    // Volume 2 doubles the amplitude, and 20 * log10(2) is about 6.02 dB. Measuring against b.mp4
    // keeps the level of the source and of the encoding out of the result.
    EXPECT_NEAR(meanVolume(output("a.mp4")) - meanVolume(output("b.mp4")), 6.0, 0.5);

    const QImage windows = frameAt1s(output("a.mp4"), out.filePath(QStringLiteral("a.png")));
    const QImage unicode = frameAt1s(output("c.mp4"), out.filePath(QStringLiteral("c.png")));
    const QImage without = frameAt1s(output("d.mp4"), out.filePath(QStringLiteral("d.png")));
    ASSERT_FALSE(windows.isNull());
    EXPECT_GE(psnr(windows, unicode), 50.0);
    // Guards the check before it: if neither a nor c showed a subtitle, they would match each
    // other but also match d.
    EXPECT_LT(psnr(windows, without), 50.0);
}
