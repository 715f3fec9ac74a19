// The miniature strip and the large preview.

#include "EditorTestSupport.h"

#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/StripGeometry.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace EditorTest;

namespace {

const QColor CellGrey(0x80, 0x80, 0x80);

QColor stripPixel(const TPictureInfoForm& form, int x, int y)
{
    return form.MiniatureImage->Picture().pixelColor(x, y);
}

// The middle of the grey cell k, inside the grey frame and outside any miniature of a square picture.
QPoint cellEdge(int k)
{
    const TEdgeRect cell = StripGeometry::GreyCell(k, 485, 91);
    return { cell.Left + 1, cell.Top + 1 };
}

QPoint cellCentre(const TPictureInfoForm& form, int k)
{
    const TEdgeRect& cell = form.Strip[size_t(k)].Cell;
    return { (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2 };
}

void pressStrip(TPictureInfoForm& form, const TEdgeRect& rect)
{
    pressAt(form.MiniatureImage, QPoint(rect.Left + 3, rect.Top + 3));
}

} // namespace

TEST(TPictureInfoFormStrip, ThreePicturesFillThreeCellsWithoutArrows)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("three"), 3) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    EXPECT_EQ(stripNames(form), (QStringList { "p01.jpg", "p02.jpg", "p03.jpg" }));
    EXPECT_TRUE(form.PrevArrowRect.IsEmpty());
    EXPECT_TRUE(form.NextArrowRect.IsEmpty());
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(stripPixel(form, cellCentre(form, k).x(), cellCentre(form, k).y()), CellGrey) << k;
    for (int k = 3; k < 5; ++k)
        EXPECT_EQ(stripPixel(form, cellEdge(k).x() + 40, cellEdge(k).y() + 30), CellGrey) << k;
    EXPECT_EQ(form.ShownPicture, item->ImageList[0]->Path);
    EXPECT_FALSE(form.ImageShot->Picture().isNull());
}

TEST(TPictureInfoFormStrip, TheArrowsMoveTheStripOnePictureAtATime)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("eight"), 8) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    EXPECT_EQ(stripNames(form), (QStringList { "p01.jpg", "p02.jpg", "p03.jpg", "p04.jpg", "p05.jpg" }));
    EXPECT_TRUE(form.PrevArrowRect.IsEmpty());
    EXPECT_EQ(form.NextArrowRect, (TEdgeRect { 474, 34, 485, 57 }));

    pressStrip(form, form.NextArrowRect);
    EXPECT_EQ(stripNames(form), (QStringList { "p02.jpg", "p03.jpg", "p04.jpg", "p05.jpg", "p06.jpg" }));
    EXPECT_EQ(form.PrevArrowRect, (TEdgeRect { 0, 34, 11, 57 }));
    EXPECT_FALSE(form.NextArrowRect.IsEmpty());

    pressStrip(form, form.PrevArrowRect);
    EXPECT_EQ(stripNames(form), (QStringList { "p01.jpg", "p02.jpg", "p03.jpg", "p04.jpg", "p05.jpg" }));
    EXPECT_TRUE(form.PrevArrowRect.IsEmpty());

    // A press on a miniature shows it; a press between cells does nothing.
    pressAt(form.MiniatureImage, cellCentre(form, 2));
    EXPECT_EQ(form.ShownPicture, item->ImageList[2]->Path);
    pressAt(form.MiniatureImage, QPoint(95, 45));
    EXPECT_EQ(form.ShownPicture, item->ImageList[2]->Path);
}

TEST(TPictureInfoFormStrip, DeletingTheShownPictureShowsTheNextOrThePreviousWhenLast)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("few"), 3) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    const QStringList paths { item->ImageList[0]->Path, item->ImageList[1]->Path, item->ImageList[2]->Path };

    pressAt(form.MiniatureImage, cellCentre(form, 1));
    form.DeletePicture(item->ImageList[1]);
    EXPECT_EQ(form.ShownPicture, paths[2]);

    form.DeletePicture(item->ImageList[1]);
    EXPECT_EQ(form.ShownPicture, paths[0]);

    form.DeletePicture(item->ImageList[0]);
    EXPECT_TRUE(form.ImageShot->Picture().isNull());
    EXPECT_TRUE(form.Strip.empty());
}

TEST(TPictureInfoFormStrip, LargePicturesAreKeptNoLargerThanThePreviewAndPlacedByTheirFileSize)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("camera"));
    QDir().mkpath(folder);
    ASSERT_TRUE(writePicture(folder + QStringLiteral("/big.jpg"), QSize(4000, 3000)));
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    const auto& entry = form.Miniatures.at(item->ImageList[0]->Path);
    EXPECT_EQ(entry.FileSize, QSize(4000, 3000));
    EXPECT_LE(entry.Picture.width(), 485);
    EXPECT_LE(entry.Picture.height(), 278);
    EXPECT_EQ(form.Strip[0].Scaled.size(), QSize(76, 55));
}

TEST(TPictureInfoFormStrip, AnUnreadablePictureLeavesItsCellGreyAndClearsThePreviewWhenPressed)
{
    QTemporaryDir root;
    const QString folder = pictureFolder(root, QStringLiteral("broken"), 1);
    QFile(folder + QStringLiteral("/p00.png")).open(QIODevice::WriteOnly);
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    ASSERT_EQ(stripNames(form), (QStringList { "p00.png", "p01.jpg" }));
    EXPECT_EQ(stripPixel(form, cellCentre(form, 0).x(), cellCentre(form, 0).y()), CellGrey);
    // The first miniature is what the preview starts with: an unreadable one leaves it black.
    EXPECT_TRUE(form.ImageShot->Picture().isNull());

    pressAt(form.MiniatureImage, cellCentre(form, 1));
    EXPECT_FALSE(form.ImageShot->Picture().isNull());
    pressAt(form.MiniatureImage, cellCentre(form, 0));
    EXPECT_TRUE(form.ImageShot->Picture().isNull());
    EXPECT_EQ(item->ImageList.size(), 2u);
}
