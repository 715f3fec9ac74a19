/*
 * Drives TLoadForm through its three kinds of source, with folders of the test standing in for
 * optical drives. SourceKind is 0 for a drive, 1 for an image file and 2 for a folder, and the
 * checks follow how each kind turns OK on or off. The fake drives reach the form in two steps: the
 * test changes the list, then posts a device change that makes the form read it again. Pickers are
 * modal, so what answers them must be set up before the browse handler is called.
 */
#include "DialogTestSupport.h"
#include "RunClicking.h"
#include "support/NonUtf8Name.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "foundation/widgets/FileDialogs.h"
#include "platform/DeviceWatcher.h"
#include "platform/OpticalDrives.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/DvdIsoFolder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DialogTest;

namespace {

// Drives that are folders of the test: each a volume root, some with a "VIDEO_TS" folder.
class TestDrives {
public:
    TestDrives()
    {
        // The list is read at the time of each query, so later calls to add or ejectAll count
        // without setting the source again. The destructor takes the source out because it refers
        // to this object.
        OpticalDrives::setSource([this] { return m_volumes; });
    }
    ~TestDrives() { OpticalDrives::setSource({}); }

    // Makes the volume's root folder and lists it, returning the root with its trailing slash. An
    // empty videoTs makes the root alone, which gives a drive without a movie. An open form is not
    // told; the test posts the change itself.
    QString add(const QString& device, const QString& label, const char* videoTs)
    {
        const QString root = m_folder.path() + u'/' + device + u'/';
        EXPECT_TRUE(QDir().mkpath(root + QString::fromLatin1(videoTs)));
        m_volumes.append({ device, label, root });
        return root;
    }
    // Takes the drives out as an eject does and tells the watcher's windows.
    void ejectAll()
    {
        // The roots are gathered before the list is cleared, as the change message names the
        // volumes that went. The folders stay on disk; only the list forgets them.
        QStringList roots;
        for (const OpticalVolume& volume : m_volumes)
            roots.append(volume.root);
        m_volumes.clear();
        DeviceWatcher::postChanges(roots, {});
        QCoreApplication::processEvents();
    }

private:
    QTemporaryDir m_folder;
    QList<OpticalVolume> m_volumes;
};

// Picks a folder through the real dialog and returns the text the form's path box then holds.
// After a refused pick that is the earlier path, so callers can check refusals the same way.
QString pickFolder(TLoadForm& form, const QString& folder)
{
    // Armed first, because BrowseButtonClick does not return until the dialog closes; the timer
    // fires inside the dialog's event loop.
    whenModal<QFileDialog>([folder](QFileDialog& dialog) {
        dialog.setDirectory(folder);
        // The picker's list fills in the background; the typed name is there at once.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(folder);
        // QFileDialog makes accept protected, while QDialog has it public. The call is virtual, so
        // the file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    });
    form.BrowseButtonClick(form.BrowseButton);
    return form.PathEdit->MyText();
}

} // namespace

TEST(TLoadForm, PreselectsTheDriveWithVideoTsAndTurnsOkOffForOneWithout)
{
    TestDrives drives;
    drives.add(QStringLiteral("sr0"), QStringLiteral("DATA"), "");
    // The folder is in lower case on purpose: the drive must still count as a movie disc and be
    // chosen over sr0, which comes first in the list.
    const QString movie = drives.add(QStringLiteral("sr1"), QStringLiteral("MOVIE"), "video_ts");
    TLoadForm form(nullptr);
    EXPECT_EQ(form.ComboBoxDvd->count(), 2);
    EXPECT_EQ(form.ComboBoxDvd->currentText(), QStringLiteral("sr1:MOVIE"));
    EXPECT_EQ(form.DriveRoot(), movie);
    EXPECT_TRUE(form.ChangeOk->GetEnabled());
    form.ComboBoxDvd->setCurrentIndex(0);
    // The handler is called directly, so the check does not depend on how the combo box is
    // connected.
    form.ComboBoxDvdChange();
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
    EXPECT_EQ(form.ComboBoxDvd->currentText(), QStringLiteral("sr0:DATA"));
    EXPECT_EQ(runClicking(form, form.ButtonCancel), ModalResult::Cancel);
}

TEST(TLoadForm, ADeviceChangeRefillsTheListAtOnce)
{
    TestDrives drives;
    drives.add(QStringLiteral("sr0"), QStringLiteral("MOVIE"), "VIDEO_TS");
    TLoadForm form(nullptr);
    form.show();
    EXPECT_TRUE(form.ChangeOk->GetEnabled());
    drives.ejectAll();
    EXPECT_EQ(form.ComboBoxDvd->count(), 0);
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
    EXPECT_EQ(form.DriveRoot(), QString());

    drives.add(QStringLiteral("sr0"), QStringLiteral("SECOND"), "VIDEO_TS");
    // This path is not the fake drive's real root. The expected entry sr0:SECOND shows that the
    // form refills from the drive source and not from the path in the message.
    DeviceWatcher::postChanges({}, { QStringLiteral("/media/SECOND/") });
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ComboBoxDvd->currentText(), QStringLiteral("sr0:SECOND"));
    EXPECT_TRUE(form.ChangeOk->GetEnabled());
    EXPECT_EQ(runClicking(form, form.ChangeOk), ModalResult::Ok);
    EXPECT_EQ(form.SourceKind, 0);
}

TEST(TLoadForm, ARefillOnThePathKindsLeavesThePathAndOkAlone)
{
    TestDrives drives;
    QTemporaryDir disk;
    ASSERT_TRUE(QDir(disk.path()).mkpath(QStringLiteral("Movie/VIDEO_TS")));
    TLoadForm form(nullptr);
    form.show();
    // No drive is listed yet, so the form opens with OK off.
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
    click(form.FolderButton);
    pickFolder(form, disk.path() + QStringLiteral("/Movie"));
    drives.add(QStringLiteral("sr0"), QStringLiteral("MOVIE"), "VIDEO_TS");
    DeviceWatcher::postChanges({}, { QStringLiteral("/media/MOVIE/") });
    QCoreApplication::processEvents();
    // The counts of 1 here and 0 after the eject prove that the list really was refilled, so the
    // unchanged path and OK below are not just the result of a message that never came.
    EXPECT_EQ(form.ComboBoxDvd->count(), 1);
    drives.ejectAll();
    EXPECT_EQ(form.ComboBoxDvd->count(), 0);
    EXPECT_EQ(form.PathEdit->MyText(), disk.path() + QStringLiteral("/Movie/VIDEO_TS"));
    EXPECT_TRUE(form.ChangeOk->GetEnabled());
    click(form.IsoButton);
    drives.add(QStringLiteral("sr0"), QStringLiteral("MOVIE"), "VIDEO_TS");
    DeviceWatcher::postChanges({}, { QStringLiteral("/media/MOVIE/") });
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ComboBoxDvd->count(), 1);
    // Changing to the image kind dropped the folder path, and a drive with a movie must not turn
    // OK on while that kind is chosen.
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
    EXPECT_EQ(form.SourceKind, 1);
}

TEST(TLoadForm, AFolderIsTakenWithOrForItsVideoTsFolder)
{
    QTemporaryDir disk;
    const QString base = disk.path();
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("Movie/VIDEO_TS")));
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("Lower/video_ts")));
    ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("Empty")));
    TestDrives drives;
    TLoadForm form(nullptr);
    form.show();
    click(form.FolderButton);
    EXPECT_EQ(form.SourceKind, 2);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Browse & select the DVD folder path:"));
    // Picking the VIDEO_TS folder itself keeps the picker's trailing slash, while picking its
    // parent gives the joined path without one.
    EXPECT_EQ(pickFolder(form, base + QStringLiteral("/Movie/VIDEO_TS")), base + QStringLiteral("/Movie/VIDEO_TS/"));
    EXPECT_EQ(pickFolder(form, base + QStringLiteral("/Movie")), base + QStringLiteral("/Movie/VIDEO_TS"));
    EXPECT_TRUE(form.ChangeOk->GetEnabled());
    // Any letter case counts and the real name comes back.
    EXPECT_EQ(pickFolder(form, base + QStringLiteral("/Lower")), base + QStringLiteral("/Lower/video_ts"));

    ModalAnswerer answerer;
    // Both picks below are refused and leave the earlier path and OK as they were. Empty holds no
    // VIDEO_TS, and a picked folder itself named video_ts in lower case is not accepted, although
    // picking its parent was.
    EXPECT_EQ(pickFolder(form, base + QStringLiteral("/Empty")), base + QStringLiteral("/Lower/video_ts"));
    EXPECT_EQ(pickFolder(form, base + QStringLiteral("/Lower/video_ts")), base + QStringLiteral("/Lower/video_ts"));
    EXPECT_EQ(answerer.seen(),
        QStringList(
            { QStringLiteral("Please choose anothor folder."), QStringLiteral("Please choose anothor folder.") }));
    EXPECT_TRUE(form.ChangeOk->GetEnabled());

    click(form.IsoButton);
    EXPECT_EQ(form.PathEdit->MyText(), QString());
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
}

// A disc folder whose name is no UTF-8 reaches the chooser with a replacement mark, which names no folder or
// another one: it is named as such and not taken.
TEST(TLoadForm, AFolderWhoseNameIsNoUtf8IsNamedAndNotTaken)
{
    QTemporaryDir disk;
    // The byte E9 followed by a plain letter is not valid UTF-8. The full path is made first; the
    // second call then gives the parent's name as the chooser would show it.
    ASSERT_FALSE(NonUtf8Name::makeFolders(disk.path(), "Vid\xe9o/VIDEO_TS").isEmpty());
    const QString shown = NonUtf8Name::makeFolders(disk.path(), "Vid\xe9o");
    // This replaces the picker, so no file dialog comes up and whenModal is not needed. The
    // function refers to a local string and is taken out again before the test ends.
    FileDialogs::setFolderChooser([&](QWidget*) { return shown; });
    TestDrives drives;
    TLoadForm form(nullptr);
    form.show();
    click(form.FolderButton);
    ModalAnswerer answerer;
    form.BrowseButtonClick(form.BrowseButton);
    FileDialogs::setFolderChooser({});
    EXPECT_EQ(answerer.seen(), QStringList { QLatin1String(NonUtf8Name::NoteHeading) + u'\n' + shown + u'/' });
    EXPECT_EQ(form.PathEdit->MyText(), QString());
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
}

TEST(TLoadForm, AnImageFileIsPickedWithoutAnyDrive)
{
    QTemporaryDir disk;
    const QString image = disk.path() + QStringLiteral("/MOVIE.ISO");
    QFile file(image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file stays empty: the form takes it by its path without looking for disc content at this
    // point.
    file.close();
    TestDrives drives;
    TLoadForm form(nullptr);
    form.show();
    click(form.IsoButton);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Browse & select the DVD ISO image file:"));
    EXPECT_TRUE(form.PathEdit->isVisible());
    EXPECT_FALSE(form.ComboBoxDvd->isVisible());
    // A cancelled picker must leave OK off, as there is still no path.
    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    form.BrowseButtonClick(form.BrowseButton);
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.setDirectory(disk.path());
        // The picker's list fills in the background; the typed name is there at once.
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(image);
        static_cast<QDialog&>(dialog).accept();
    });
    form.BrowseButtonClick(form.BrowseButton);
    EXPECT_EQ(form.PathEdit->MyText(), image);
    EXPECT_EQ(runClicking(form, form.ChangeOk), ModalResult::Ok);
    EXPECT_EQ(form.SourceKind, 1);
    // Going back to the drive kind turns OK off again, since no drive is listed and the image path
    // does not count there.
    click(form.DvdButton);
    EXPECT_FALSE(form.ChangeOk->GetEnabled());
}
