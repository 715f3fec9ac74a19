// The editor's folder list: opening folders, Back, adding photo folders and deleting folders and pictures.

#include "EditorTestSupport.h"

#include "support/NonUtf8Name.h"
#include "support/TestSupport.h"

#include "controls/MyChangeButton.h"
#include "ui/editors/FileListBar.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureFolderList.h"
#include "ui/editors/PictureInfoForm.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace EditorTest;

namespace {

// Sends a whole click before the double-click event, the order in which a user's double click
// arrives, so the row is pressed before it is opened.
void doubleClick(QWidget* row)
{
    pressAt(row, QPoint(20, 10));
    const QPoint global = row->mapToGlobal(QPoint(20, 10));
    QMouseEvent event(
        QEvent::MouseButtonDblClick, QPointF(20, 10), QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &event);
    QApplication::processEvents();
}

// An album folder with two pictures and a subfolder "trip" holding one.
QString album(const QTemporaryDir& root)
{
    // Three pictures in all, counting the one in the subfolder; the picture counts in the tests
    // below build on this.
    const QString folder = pictureFolder(root, QStringLiteral("album"), 2);
    pictureFolder(root, QStringLiteral("album/trip"), 1);
    return folder;
}

} // namespace

TEST(TPictureInfoFormFolders, DoubleClickOpensAFolderRowSubfoldersFirstAndBackReturns)
{
    QTemporaryDir root;
    // Declared before the form, which is given a bare pointer to it, so the item is destroyed
    // after the form.
    auto item = itemOf({ album(root) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    EXPECT_EQ(rowNames(form), QStringList { "album" });

    // Rows() is asked again at each step, because opening a folder replaces the rows shown.
    doubleClick(form.Folders->Rows()[0]);
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg", "p02.jpg" }));
    EXPECT_TRUE(control<TChangeButton>(form, "BackButton")->GetEnabled());
    // Opening a folder leaves nothing selected in the new rows, so there is nothing to delete yet.
    EXPECT_FALSE(control<TChangeButton>(form, "DeleteButton")->GetEnabled());

    // A picture row: a double click selects it and opens nothing.
    doubleClick(form.Folders->Rows()[1]);
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg", "p02.jpg" }));
    EXPECT_TRUE(control<TChangeButton>(form, "DeleteButton")->GetEnabled());
    EXPECT_TRUE(form.Folders->Rows()[1]->Selected);

    DialogTest::click(control(form, "BackButton"));
    EXPECT_EQ(rowNames(form), QStringList { "album" });
    // Back at the top level there is no folder above, and the earlier selection is gone too.
    EXPECT_FALSE(control<TChangeButton>(form, "BackButton")->GetEnabled());
    EXPECT_FALSE(control<TChangeButton>(form, "DeleteButton")->GetEnabled());
}

TEST(TPictureInfoFormFolders, AddingAFolderTheTreeHoldsShowsTheMessageAndChangesNothing)
{
    QTemporaryDir root;
    const QString folder = album(root);
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    QString answer;
    // Replaces the folder chooser, so no real dialog opens. The answer is captured by reference,
    // so a later click gets whatever the test has put there by then.
    form.BrowseForFolder = [&answer](QWidget*) { return answer; };
    TestSupport::MessageBoxRecorder boxes;

    // One answer is a subfolder of the added folder and the other the added folder itself. The
    // trailing slashes must not make them look like new folders.
    for (const QString& inside : { folder + QStringLiteral("/trip/"), folder + QStringLiteral("//") }) {
        answer = inside;
        DialogTest::click(control(form, "AddButton"));
    }
    EXPECT_EQ(boxes.boxes().size(), 2);
    EXPECT_TRUE(
        boxes.boxes().value(0).endsWith(QStringLiteral("|The folder has been exited, please choose another one.")));
    // Still the three pictures of the album, so neither refused answer added any.
    EXPECT_EQ(item->ImageList.size(), 3u);

    // A blank answer counts as no choice: no folder is added, and the box count below stays at 2.
    answer = QStringLiteral("  ");
    DialogTest::click(control(form, "AddButton"));
    EXPECT_EQ(item->RootFolder.Folders.size(), 1u);

    // The parent of an added folder is accepted: the pictures below both then stand twice.
    answer = root.path() + QStringLiteral("/");
    DialogTest::click(control(form, "AddButton"));
    EXPECT_EQ(boxes.boxes().size(), 2);
    // The parent brings in the album's three pictures a second time, 3 + 3 = 6.
    EXPECT_EQ(item->ImageList.size(), 6u);
    EXPECT_EQ(rowNames(form), (QStringList { "album", QFileInfo(root.path()).fileName() }));
    EXPECT_EQ(control<QLabel>(form, "VideoDurationLabel")->text(), QStringLiteral("00:00:29"));
}

// Names that are no UTF-8 reach the editor with replacement marks: a folder chosen under such a name is named
// and not added, and a picture of such a name in a folder added is named and left out.
TEST(TPictureInfoFormFolders, NamesThatAreNoUtf8AreNamedAndLeftOut)
{
    QTemporaryDir root;
    const QString folder = album(root);
    // The byte E9 followed by a full stop is no valid UTF-8, so this file name does not survive
    // decoding into a QString.
    const QString lostPicture = NonUtf8Name::copy(folder + QStringLiteral("/p01.jpg"), folder, "caf\xe9.jpg");
    ASSERT_FALSE(lostPicture.isEmpty());
    // The path is put together and created as bytes, because a QString could not carry the lone E9
    // byte to mkdir.
    const QByteArray lostFolderBytes = QFile::encodeName(root.path()) + "/Vid\xe9os";
    ASSERT_EQ(::mkdir(lostFolderBytes.constData(), 0700), 0);
    // A picture goes into the folder, so it cannot have been left out merely for being empty.
    ASSERT_FALSE(NonUtf8Name::copy(folder + QStringLiteral("/p01.jpg"), root.path(), "Vid\xe9os/a.jpg").isEmpty());
    auto item = itemOf({ pictureFolder(root, QStringLiteral("first"), 1) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    QString answer;
    form.BrowseForFolder = [&answer](QWidget*) { return answer; };
    const QString heading
        = QStringLiteral("These names are not UTF-8 text, so the program cannot open them. Rename them to use them:");

    // Has to exist before the clicks, since each note is modal and would otherwise hold the click
    // that raised it.
    DialogTest::ModalAnswerer notes;
    // Decoding puts a replacement mark in place of the bad byte, so this text no longer names the
    // folder on disk.
    answer = QFile::decodeName(lostFolderBytes);
    DialogTest::click(control(form, "AddButton"));
    EXPECT_EQ(notes.seen(), QStringList { heading + u'\n' + answer });
    EXPECT_EQ(item->RootFolder.Folders.size(), 1u);

    answer = folder;
    DialogTest::click(control(form, "AddButton"));
    ASSERT_EQ(notes.seen().size(), 2);
    EXPECT_EQ(notes.seen().back(), heading + u'\n' + lostPicture);
    // The folder itself is accepted: one picture from "first" plus p01, p02 and trip/p01 from the
    // album. The unreadable name is the one left out.
    EXPECT_EQ(item->ImageList.size(), 1u + 3u);
}

TEST(TPictureInfoFormFolders, DeletingAFolderOrAPictureRemovesItsPicturesFromTheItem)
{
    QTemporaryDir root;
    auto item = itemOf({ album(root), pictureFolder(root, QStringLiteral("other"), 1) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    // Three pictures from the album and one from "other".
    ASSERT_EQ(item->ImageList.size(), 4u);

    pressAt(form.Folders->Rows()[0], QPoint(20, 10));
    doubleClick(form.Folders->Rows()[0]);
    pressAt(form.Folders->Rows()[2], QPoint(20, 10)); // p02.jpg
    DialogTest::click(control(form, "DeleteButton"));
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg" }));
    // The names are compared without folders: the three left are those of album, album/trip and
    // other. Deleting p02.jpg must not touch the equal names elsewhere.
    EXPECT_EQ(listNames(*item), (QStringList { "p01.jpg", "p01.jpg", "p01.jpg" }));
    // The selection goes with the deleted row, so another row has to be pressed before the next
    // delete.
    EXPECT_FALSE(control<TChangeButton>(form, "DeleteButton")->GetEnabled());

    pressAt(form.Folders->Rows()[0], QPoint(20, 10)); // trip
    DialogTest::click(control(form, "DeleteButton"));
    EXPECT_EQ(rowNames(form), QStringList { "p01.jpg" });
    // Deleting the subfolder row takes its picture along, which leaves p01.jpg in album and in
    // other.
    EXPECT_EQ(item->ImageList.size(), 2u);

    DialogTest::click(control(form, "BackButton"));
    // Row 0 both times, because the second folder moves up once the first is deleted.
    for (int i = 0; i < 2; ++i) {
        pressAt(form.Folders->Rows()[0], QPoint(20, 10));
        DialogTest::click(control(form, "DeleteButton"));
    }
    EXPECT_TRUE(form.Folders->Rows().empty());
    EXPECT_TRUE(item->ImageList.empty());
    // An item without pictures must also clear what was drawn before: the strip, the large
    // picture, both arrows and the duration.
    EXPECT_TRUE(form.StripView->Entries().empty());
    EXPECT_TRUE(control<TPictureBox>(form, "ImageShot")->Picture().isNull());
    EXPECT_TRUE(form.StripView->PrevArrow().IsEmpty() && form.StripView->NextArrow().IsEmpty());
    EXPECT_EQ(control<QLabel>(form, "VideoDurationLabel")->text(), QStringLiteral("00:00:00"));
}

TEST(TPictureInfoFormFolders, AFolderRemovedFromDiskStillShowsOpensAndDeletes)
{
    QTemporaryDir root;
    const QString folder = album(root);
    auto item = itemOf({ folder });
    // Removed after the item has read the folder and before the editor opens, so the item holds
    // paths to files that are gone.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    // The strip is filled from the item's list, so the three entries remain although their
    // pictures cannot be loaded.
    EXPECT_EQ(form.StripView->Entries().size(), 3u);
    EXPECT_TRUE(control<TPictureBox>(form, "ImageShot")->Picture().isNull());

    pressAt(form.Folders->Rows()[0], QPoint(20, 10));
    doubleClick(form.Folders->Rows()[0]);
    // The same rows as with the folder on disk, so they come from what the item remembers and not
    // from a new directory read.
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg", "p02.jpg" }));
    DialogTest::click(control(form, "BackButton"));
    pressAt(form.Folders->Rows()[0], QPoint(20, 10));
    DialogTest::click(control(form, "DeleteButton"));
    // Deleting works on the item alone and needs no files on disk.
    EXPECT_TRUE(item->ImageList.empty());
}
