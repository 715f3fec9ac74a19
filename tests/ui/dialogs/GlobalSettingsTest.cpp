/*
 * Checks that the settings window shows the values of the shared TGlobalOption object, corrects
 * ones its lists do not hold, and writes them to config.ini on Done. A test sets the options
 * before it constructs the form, then reads the controls, the shared object or the file. Those are
 * three separate places: a picked folder reaches the shared object at once but the file only
 * through Done. The object and the file outlast a single test, so each test sets the values it
 * depends on.
 */
#include "DialogTestSupport.h"
#include "DialogTexts.h"
#include "RunClicking.h"
#include "support/NonUtf8Name.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/GlobalOption.h"
#include "foundation/widgets/FileDialogs.h"
#include "platform/WinIniFile.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/GlobalSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace DialogTest;

namespace {

// Opens the file anew, so the answer is what was really saved and not what the options hold in
// memory. The fallback text tells a missing key from one stored empty.
QString storedSetting(const char* key)
{
    return TGlobalOption::OpenConfigFile().readString(
        QStringLiteral("Global Settings"), QString::fromLatin1(key), QStringLiteral("<absent>"));
}

QString configFile()
{
    return TGlobalOption::GetConfigDir() + QStringLiteral("config.ini");
}

} // namespace

TEST(TGlobalSettingUnit, AnAudioLanguageOfAnotherCaseShowsAndSavesEnglish)
{
    // The list holds the name as "English", so this spelling is no exact match. The form must show
    // the proper entry, and Done must save that in place of the old spelling.
    TGlobalOption::Instance()->AudioLanguage = QStringLiteral("english");
    TGlobalSettingUnit form(nullptr);
    EXPECT_EQ(runClicking(form, form.DoneButton), ModalResult::Ok);
    EXPECT_EQ(form.AudioComboBox->currentText(), QStringLiteral("English"));
    EXPECT_EQ(storedSetting("Audio Language"), QStringLiteral("English"));

    TGlobalOption::Instance()->AudioLanguage = QStringLiteral("Thai");
    TGlobalSettingUnit thai(nullptr);
    thai.show();
    EXPECT_EQ(thai.AudioComboBox->currentText(), QStringLiteral("Thai"));
}

TEST(TGlobalSettingUnit, AnUpdateValueBeyondTheListShowsAndSavesEveryDay)
{
    // The last entry, Never, is index 4, so 5 is the first value past the end, 7 lies further out
    // and -1 is below the start. All three fall back to Every Day, which is saved as 1.
    for (const int stored : { 7, -1, 5 }) {
        TGlobalOption::Instance()->CheckForUpdateIndex = stored;
        TGlobalSettingUnit form(nullptr);
        form.show();
        EXPECT_EQ(form.UpdateComboBox->currentText(), QStringLiteral("Every Day")) << stored;
        EXPECT_EQ(runClicking(form, form.DoneButton), ModalResult::Ok);
        EXPECT_EQ(storedSetting("Check For Update Index"), QStringLiteral("1")) << stored;
    }
    TGlobalOption::Instance()->CheckForUpdateIndex = 4;
    TGlobalSettingUnit never(nullptr);
    never.show();
    EXPECT_EQ(never.UpdateComboBox->currentText(), QStringLiteral("Never"));
}

TEST(TGlobalSettingUnit, DoneWithBothBoxesClearedSavesZeros)
{
    TGlobalOption::Instance()->OpenFolderWhenDone = true;
    TGlobalOption::Instance()->ShutDownWhenDone = true;
    TGlobalSettingUnit form(nullptr);
    form.show();
    EXPECT_TRUE(form.OpenfolderCheckBox->Checked());
    EXPECT_TRUE(form.ShutdownCheckBox->Checked());
    for (TMyCheckBox* box : { form.OpenfolderCheckBox, form.ShutdownCheckBox }) {
        // A real pointer is over a box before it presses, so a move with no button held comes
        // before the click.
        sendMouse(box, QEvent::MouseMove, box->mapToGlobal(box->rect().center()), Qt::NoButton);
        click(box);
    }
    EXPECT_EQ(runClicking(form, form.DoneButton), ModalResult::Ok);
    // Cleared boxes are stored as an explicit 0; a key that was left out would read as <absent>
    // here.
    EXPECT_EQ(storedSetting("Open Folder"), QStringLiteral("0"));
    EXPECT_EQ(storedSetting("Shut Down"), QStringLiteral("0"));
}

TEST(TGlobalSettingUnit, RowsStartAfterTheWidestCaptionAndEndBeforeTheBrowseButtons)
{
    // One caption is made long and another short, so the widest is known and the rows must follow
    // it and not the others.
    DialogTexts texts({ { QStringLiteral("GLOBAL_SETTTING_UPDATE"), QStringLiteral("Nach Aktualisierungen suchen:") },
        { QStringLiteral("GLOBAL_SETTTING_OUTPUTFOLDER"), QStringLiteral("Ziel:") } });
    TGlobalSettingUnit form(nullptr);
    form.show();
    const int widest = std::max({ form.Label3->width(), form.Label4->width(), form.Label5->width() });
    EXPECT_EQ(widest, form.Label3->width());
    EXPECT_GT(form.Label3->width(), form.Label5->width());
    for (QWidget* row :
        std::initializer_list<QWidget*> { form.UpdateComboBox, form.VideoFolderEdit, form.SnapshotFolderEdit }) {
        // The three rows share both edges. If the widest caption were 180 pixels, they would start
        // at 40 + 180 + 3 = 223 and, ending at 451, be 228 wide.
        EXPECT_EQ(row->x(), 40 + widest + 3);
        EXPECT_EQ(row->x() + row->width(), 461 - 10);
    }
    // The audio list is not part of this column and keeps its own height and width.
    EXPECT_EQ(form.AudioComboBox->y(), 36);
    EXPECT_EQ(form.AudioComboBox->width(), 193);
}

TEST(TGlobalSettingUnit, TheAudioListKeepsItsPlaceUnlessItsCaptionReachesIt)
{
    struct Case {
        const char* caption; // null: the English default
        bool moves;
    };
    for (const Case c :
        { Case { "Audio:", false }, Case { nullptr, true }, Case { "Bevorzugte Audiosprache der DVDs:", true } }) {
        SCOPED_TRACE(c.caption ? c.caption : "English");
        // Left empty for the English case, so no table is loaded at all. It is declared before the
        // form and so outlives it within each pass, then restores the defaults for the next one.
        std::optional<DialogTexts> texts;
        if (c.caption)
            texts.emplace(QList<QPair<QString, QString>> {
                { QStringLiteral("GLOBAL_SETTTING_DEFAULT_AUDIO_LANGUAGE"), QString::fromUtf8(c.caption) } });
        TGlobalSettingUnit form(nullptr);
        form.show();
        const int captionEnd = form.Label1->x() + form.Label1->width();
        // The list stays at 176 unless the caption comes closer than 8 pixels. A caption ending at
        // 150 leaves it there, while one ending at 190 moves it to 198.
        EXPECT_EQ(form.AudioComboBox->x(), c.moves ? captionEnd + 8 : 176);
        EXPECT_GE(form.AudioComboBox->x(), captionEnd + 8);
        EXPECT_EQ(form.AudioComboBox->y(), 36);
    }
}

TEST(TGlobalSettingUnit, APickedFolderHoldsForTheRunButReachesTheFileOnlyThroughDone)
{
    QTemporaryDir picked;
    // Saving first makes sure that the file exists and matches the options, so the byte comparison
    // after closing has a real starting point.
    TGlobalOption::Instance()->Save();
    const QByteArray before = fileContents({ configFile() }).constFirst();
    TGlobalSettingUnit form(nullptr);
    form.show();
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(picked.path());
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(picked.path());
        static_cast<QDialog&>(dialog).accept();
    });
    form.ChangeButton3Click(form.ChangeButton3);
    // The picked path comes back with a slash added at its end, in the box as well as in the
    // shared option.
    EXPECT_EQ(form.VideoFolderEdit->MyText(), picked.path() + u'/');
    EXPECT_EQ(TGlobalOption::Instance()->VideoFolder, picked.path() + u'/');
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    form.ChangeButton4Click(form.ChangeButton4);
    // A cancelled picker leaves the snapshot folder as it was.
    EXPECT_EQ(form.SnapshotFolderEdit->MyText(), TGlobalOption::Instance()->SnapshotFolder);
    EXPECT_EQ(runClicking(form, form.ButtonClose), ModalResult::Cancel);
    EXPECT_EQ(fileContents({ configFile() }).constFirst(), before);

    // A second form starts from the folder still held in memory, and its Done is what finally puts
    // that folder into the file.
    TGlobalSettingUnit again(nullptr);
    EXPECT_EQ(runClicking(again, again.DoneButton), ModalResult::Ok);
    EXPECT_EQ(storedSetting("Video Folder"), picked.path() + u'/');
}

// A folder whose name is no UTF-8 reaches the dialog with a replacement mark: saving there would make another
// folder, so it is named as such and the setting stays.
TEST(TGlobalSettingUnit, AFolderWhoseNameIsNoUtf8IsNamedAndNotTaken)
{
    QTemporaryDir disk;
    const QString shown = NonUtf8Name::makeFolders(disk.path(), "Vid\xe9os") + u'/';
    // The slash is added above even to an empty name, so a lone slash means that the folder could
    // not be made.
    ASSERT_NE(shown, QStringLiteral("/"));
    // The function refers to a local string, so it is taken out right after the click.
    FileDialogs::setFolderChooser([&](QWidget*) { return shown; });
    const QString before = TGlobalOption::Instance()->VideoFolder;
    TGlobalSettingUnit form(nullptr);
    form.show();
    ModalAnswerer answerer;
    form.ChangeButton3Click(form.ChangeButton3);
    FileDialogs::setFolderChooser({});
    EXPECT_EQ(answerer.seen(), QStringList { QLatin1String(NonUtf8Name::NoteHeading) + u'\n' + shown });
    // The option and the box are both checked, since a pick normally changes the two together.
    EXPECT_EQ(TGlobalOption::Instance()->VideoFolder, before);
    EXPECT_EQ(form.VideoFolderEdit->MyText(), before);
}

// Done on settings that cannot be written says so, and the choices still hold for the run.
TEST(TGlobalSettingUnit, DoneTellsWhenTheSettingsCannotBeWritten)
{
    for (const bool writable : { true, false }) {
        SCOPED_TRACE(writable ? "writable" : "a folder in the way of config.ini");
        QFile::remove(configFile());
        if (!writable) {
            // A folder at the file's own path stops it from being written even where the user's
            // rights would allow it, so the failure does not depend on permissions.
            ASSERT_TRUE(QDir().mkpath(configFile()));
        }
        TGlobalOption::Instance()->ShutDownWhenDone = false;
        TGlobalSettingUnit form(nullptr);
        form.show();
        form.ShutdownCheckBox->SetChecked(true);
        ModalAnswerer answerer;
        // Called directly on a shown form instead of a modal run. The message box is the only
        // modal window then, and the answerer clicks it away so that the call can return.
        form.DoneButtonClick(nullptr);
        EXPECT_EQ(answerer.seen(),
            writable
                ? QStringList()
                : QStringList { QStringLiteral("The settings cannot be saved to %1.\nThey hold until the program ends.")
                                    .arg(configFile()) });
        // The window closes with OK in both passes: a failed save is reported but does not hold
        // the user back.
        EXPECT_EQ(form.result(), ModalResult::Ok);
        EXPECT_TRUE(TGlobalOption::Instance()->ShutDownWhenDone);
        // Removes the blocking folder so that later tests can save again. After the writable pass
        // the path is a file, which this call leaves alone and the remove at the top of the next
        // pass deletes.
        QDir(configFile()).removeRecursively();
    }
}

TEST(TGlobalSettingUnit, OpenShowsAnExistingFolderOnly)
{
    QTemporaryDir snapshots;
    // This folder is never made, so its Open button must do nothing, while the snapshot folder
    // exists and is opened once.
    TGlobalOption::Instance()->VideoFolder = snapshots.path() + QStringLiteral("/gone/");
    TGlobalOption::Instance()->SnapshotFolder = snapshots.path() + u'/';
    // Catches the request, so no file manager starts during the test.
    OpenedRecorder opened;
    TGlobalSettingUnit form(nullptr);
    form.show();
    click(form.ChangeButton2);
    EXPECT_TRUE(opened.folders.isEmpty());
    click(form.MyButtonDestOpen);
    EXPECT_EQ(opened.folders, QStringList({ snapshots.path() + u'/' }));
}
