// The editor's folder list: opening folders, Back, adding photo folders and deleting folders and pictures.

#include "EditorTestSupport.h"

#include "support/TestSupport.h"

#include "controls/MyChangeButton.h"
#include "ui/editors/FileListBar.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureInfoForm.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace EditorTest;

namespace {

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
    const QString folder = pictureFolder(root, QStringLiteral("album"), 2);
    pictureFolder(root, QStringLiteral("album/trip"), 1);
    return folder;
}

} // namespace

TEST(TPictureInfoFormFolders, DoubleClickOpensAFolderRowSubfoldersFirstAndBackReturns)
{
    QTemporaryDir root;
    auto item = itemOf({ album(root) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    EXPECT_EQ(rowNames(form), QStringList { "album" });

    doubleClick(form.FolderBars[0]);
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg", "p02.jpg" }));
    EXPECT_TRUE(form.BackButton->GetEnabled());
    EXPECT_FALSE(form.DeleteButton->GetEnabled());

    // A picture row: a double click selects it and opens nothing.
    doubleClick(form.FolderBars[1]);
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg", "p02.jpg" }));
    EXPECT_TRUE(form.DeleteButton->GetEnabled());
    EXPECT_TRUE(form.FolderBars[1]->Selected);

    form.BackButtonClick();
    EXPECT_EQ(rowNames(form), QStringList { "album" });
    EXPECT_FALSE(form.BackButton->GetEnabled());
    EXPECT_FALSE(form.DeleteButton->GetEnabled());
}

TEST(TPictureInfoFormFolders, AddingAFolderTheTreeHoldsShowsTheMessageAndChangesNothing)
{
    QTemporaryDir root;
    const QString folder = album(root);
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    QString answer;
    form.BrowseForFolder = [&answer](QWidget*) { return answer; };
    TestSupport::MessageBoxRecorder boxes;

    for (const QString& inside : { folder + QStringLiteral("/trip/"), folder + QStringLiteral("//") }) {
        answer = inside;
        form.AddButtonClick();
    }
    EXPECT_EQ(boxes.boxes().size(), 2);
    EXPECT_TRUE(
        boxes.boxes().value(0).endsWith(QStringLiteral("|The folder has been exited, please choose another one.")));
    EXPECT_EQ(item->ImageList.size(), 3u);

    answer = QStringLiteral("  ");
    form.AddButtonClick();
    EXPECT_EQ(item->RootFolder.Folders.size(), 1u);

    // The parent of an added folder is accepted: the pictures below both then stand twice.
    answer = root.path() + QStringLiteral("/");
    form.AddButtonClick();
    EXPECT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(item->ImageList.size(), 6u);
    EXPECT_EQ(rowNames(form), (QStringList { "album", QFileInfo(root.path()).fileName() }));
    EXPECT_EQ(form.VideoDurationLabel->text(), QStringLiteral("00:00:29"));
}

TEST(TPictureInfoFormFolders, DeletingAFolderOrAPictureRemovesItsPicturesFromTheItem)
{
    QTemporaryDir root;
    auto item = itemOf({ album(root), pictureFolder(root, QStringLiteral("other"), 1) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    ASSERT_EQ(item->ImageList.size(), 4u);

    pressAt(form.FolderBars[0], QPoint(20, 10));
    doubleClick(form.FolderBars[0]);
    pressAt(form.FolderBars[2], QPoint(20, 10)); // p02.jpg
    form.DeleteButtonClick();
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg" }));
    EXPECT_EQ(listNames(*item), (QStringList { "p01.jpg", "p01.jpg", "p01.jpg" }));
    EXPECT_FALSE(form.DeleteButton->GetEnabled());

    pressAt(form.FolderBars[0], QPoint(20, 10)); // trip
    form.DeleteButtonClick();
    EXPECT_EQ(rowNames(form), QStringList { "p01.jpg" });
    EXPECT_EQ(item->ImageList.size(), 2u);

    form.BackButtonClick();
    for (int i = 0; i < 2; ++i) {
        pressAt(form.FolderBars[0], QPoint(20, 10));
        form.DeleteButtonClick();
    }
    EXPECT_TRUE(form.FolderBars.empty());
    EXPECT_TRUE(item->ImageList.empty());
    EXPECT_TRUE(form.Strip.empty());
    EXPECT_TRUE(form.ImageShot->Picture().isNull());
    EXPECT_TRUE(form.PrevArrowRect.IsEmpty() && form.NextArrowRect.IsEmpty());
    EXPECT_EQ(form.VideoDurationLabel->text(), QStringLiteral("00:00:00"));
}

TEST(TPictureInfoFormFolders, AFolderRemovedFromDiskStillShowsOpensAndDeletes)
{
    QTemporaryDir root;
    const QString folder = album(root);
    auto item = itemOf({ folder });
    ASSERT_TRUE(QDir(folder).removeRecursively());
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    EXPECT_EQ(form.Strip.size(), 3u);
    EXPECT_TRUE(form.ImageShot->Picture().isNull());

    pressAt(form.FolderBars[0], QPoint(20, 10));
    doubleClick(form.FolderBars[0]);
    EXPECT_EQ(rowNames(form), (QStringList { "trip", "p01.jpg", "p02.jpg" }));
    form.BackButtonClick();
    pressAt(form.FolderBars[0], QPoint(20, 10));
    form.DeleteButtonClick();
    EXPECT_TRUE(item->ImageList.empty());
}
