// The miniature strip and the large preview.

#include "EditorTestSupport.h"

#include "support/TestPhotos.h"

#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureFolderList.h"
#include "ui/editors/PictureInfoForm.h"
#include "ui/editors/StripGeometry.h"

#include <QFile>

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace EditorTest;

namespace {

// An empty or unreadable cell shows exactly this colour. The tests compare for equality, so no
// picture used with it may be this grey at its centre.
const QColor CellGrey(0x80, 0x80, 0x80);

// The pixel comes from the picture the strip has drawn and not from the screen, so coordinates
// count from the strip's own corner.
QColor stripPixel(const TPictureInfoForm& form, int x, int y)
{
    return control<TPictureBox>(form, "MiniatureImage")->Picture().pixelColor(x, y);
}

// The middle of the grey cell k, inside the grey frame and outside any miniature of a square picture.
QPoint cellEdge(int k)
{
    // The cell is computed from the strip's size of 485 x 91 and not from its entries, so this
    // also works for a cell without a picture. The point is one pixel in from the upper left
    // corner, and callers add their own offset.
    const TEdgeRect cell = StripGeometry::GreyCell(k, 485, 91);
    return { cell.Left + 1, cell.Top + 1 };
}

QPoint cellCentre(const TPictureInfoForm& form, int k)
{
    // Only cells that hold a picture have an entry, so k must be below the number of entries. It
    // counts visible cells and not the item's pictures, which differ once the strip has moved.
    const TEdgeRect& cell = form.StripView->Entries()[size_t(k)].Cell;
    return { (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2 };
}

// JPEG compression and scaling shift colours a little, so each channel may be off by less than 60.
// Red and blue differ by 255 in two channels and cannot be confused.
bool near(const QColor& seen, const QColor& colour)
{
    return std::abs(seen.red() - colour.red()) < 60 && std::abs(seen.green() - colour.green()) < 60
        && std::abs(seen.blue() - colour.blue()) < 60;
}

// The colours of a picture at a quarter and at three quarters of its height, in its middle column.
std::pair<QColor, QColor> upperAndLower(const QImage& picture, const QRect& area)
{
    // Sampling at the quarters keeps clear of the border where the two colours meet: in an area 80
    // high these are rows 20 and 60.
    const int x = area.left() + area.width() / 2;
    return { picture.pixelColor(x, area.top() + area.height() / 4),
        picture.pixelColor(x, area.top() + area.height() * 3 / 4) };
}

void pressStrip(TPictureInfoForm& form, const TEdgeRect& rect)
{
    // Three pixels inwards is well inside an arrow, which is 11 wide and 23 high. The rectangle
    // must not be empty, or the press would land elsewhere in the strip.
    pressAt(control<TPictureBox>(form, "MiniatureImage"), QPoint(rect.Left + 3, rect.Top + 3));
}

} // namespace

TEST(TPictureInfoFormStrip, ThreePicturesFillThreeCellsWithoutArrows)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("three"), 3) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    EXPECT_EQ(stripNames(form), (QStringList { "p01.jpg", "p02.jpg", "p03.jpg" }));
    EXPECT_TRUE(form.StripView->PrevArrow().IsEmpty());
    EXPECT_TRUE(form.StripView->NextArrow().IsEmpty());
    for (int k = 0; k < 3; ++k)
        EXPECT_NE(stripPixel(form, cellCentre(form, k).x(), cellCentre(form, k).y()), CellGrey) << k;
    // The last two of the five cells have no entry, so their place comes from the geometry. The
    // offset of 40 and 30 leads from the corner well into the cell.
    for (int k = 3; k < 5; ++k)
        EXPECT_EQ(stripPixel(form, cellEdge(k).x() + 40, cellEdge(k).y() + 30), CellGrey) << k;
    // Nothing was pressed, so the first picture is shown in the preview by opening alone.
    EXPECT_EQ(form.StripView->ShownPath(), item->ImageList[0]->Path);
    EXPECT_FALSE(control<TPictureBox>(form, "ImageShot")->Picture().isNull());
}

TEST(TPictureInfoFormStrip, TheArrowsMoveTheStripOnePictureAtATime)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("eight"), 8) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    EXPECT_EQ(stripNames(form), (QStringList { "p01.jpg", "p02.jpg", "p03.jpg", "p04.jpg", "p05.jpg" }));
    EXPECT_TRUE(form.StripView->PrevArrow().IsEmpty());
    // The arrow touches the right edge, 485 - 11 = 474, and is centred in the height, (91 - 23) /
    // 2 = 34.
    EXPECT_EQ(form.StripView->NextArrow(), (TEdgeRect { 474, 34, 485, 57 }));

    pressStrip(form, form.StripView->NextArrow());
    EXPECT_EQ(stripNames(form), (QStringList { "p02.jpg", "p03.jpg", "p04.jpg", "p05.jpg", "p06.jpg" }));
    // With pictures 2 to 6 of 8 in view there is something on either side, so both arrows are
    // present.
    EXPECT_EQ(form.StripView->PrevArrow(), (TEdgeRect { 0, 34, 11, 57 }));
    EXPECT_FALSE(form.StripView->NextArrow().IsEmpty());

    pressStrip(form, form.StripView->PrevArrow());
    EXPECT_EQ(stripNames(form), (QStringList { "p01.jpg", "p02.jpg", "p03.jpg", "p04.jpg", "p05.jpg" }));
    EXPECT_TRUE(form.StripView->PrevArrow().IsEmpty());

    // A press on a miniature shows it; a press between cells does nothing.
    pressAt(control<TPictureBox>(form, "MiniatureImage"), cellCentre(form, 2));
    EXPECT_EQ(form.StripView->ShownPath(), item->ImageList[2]->Path);
    // A cell's share of the strip is 97 pixels wide, so x = 95 falls into the gap before the
    // second cell. The picture shown before must stay.
    pressAt(control<TPictureBox>(form, "MiniatureImage"), QPoint(95, 45));
    EXPECT_EQ(form.StripView->ShownPath(), item->ImageList[2]->Path);
}

TEST(TPictureInfoFormStrip, DeletingTheShownPictureShowsTheNextOrThePreviousWhenLast)
{
    QTemporaryDir root;
    auto item = itemOf({ pictureFolder(root, QStringLiteral("few"), 3) });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    // The paths are copied first, because the item's list shrinks with each deletion and its
    // indices then mean other pictures.
    const QStringList paths { item->ImageList[0]->Path, item->ImageList[1]->Path, item->ImageList[2]->Path };

    pressAt(control<TPictureBox>(form, "MiniatureImage"), cellCentre(form, 1));
    form.Folders->DeletePicture(item->ImageList[1]);
    EXPECT_EQ(form.StripView->ShownPath(), paths[2]);

    // Index 1 is now the third picture, which is both shown and last, so the preview has to fall
    // back to the one before it.
    form.Folders->DeletePicture(item->ImageList[1]);
    EXPECT_EQ(form.StripView->ShownPath(), paths[0]);

    form.Folders->DeletePicture(item->ImageList[0]);
    // After the last deletion no neighbour is left, so the preview and the strip are both emptied.
    EXPECT_TRUE(control<TPictureBox>(form, "ImageShot")->Picture().isNull());
    EXPECT_TRUE(form.StripView->Entries().empty());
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
    // The lookup goes by path and gives null for a picture that has not been loaded, hence the
    // assertion before it is used.
    const TPictureInfoForm::TMiniature* loaded = form.StripView->Loaded(item->ImageList[0]->Path);
    ASSERT_NE(loaded, nullptr);
    const auto& entry = *loaded;
    // The size of the file is kept apart from the picture held in memory, which is reduced to fit
    // the preview's 485 x 278. Placement needs the original size, which the reduced copy no longer
    // has.
    EXPECT_EQ(entry.FileSize, QSize(4000, 3000));
    EXPECT_LE(entry.Picture.width(), 485);
    EXPECT_LE(entry.Picture.height(), 278);
    EXPECT_EQ(form.StripView->Entries()[0].Scaled.size(), QSize(76, 55));
}

TEST(TPictureInfoFormStrip, PhotosShowAsTheVideoShowsThemUprightWhateverTheirSize)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("phone"));
    QDir().mkpath(folder);
    const QString turned = TestPhotos::turnedPhoto();
    const QString large = TestPhotos::largePhoto(QStringLiteral("red"));
    // An empty path means that a test photo could not be made, and the copies below would then
    // fail with a less clear message.
    ASSERT_FALSE(turned.isEmpty() || large.isEmpty());
    // The prefixes a and b fix the order in the strip, so the entries can be addressed by index
    // below.
    ASSERT_TRUE(QFile::copy(turned, QDir(folder).filePath(QStringLiteral("a-upright.jpg"))));
    ASSERT_TRUE(QFile::copy(large, QDir(folder).filePath(QStringLiteral("b-large.jpg"))));
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    ASSERT_EQ(stripNames(form), (QStringList { "a-upright.jpg", "b-large.jpg" }));

    // The phone's photo stands in its cell and in the preview, red above blue, as the video shows it.
    EXPECT_EQ(
        form.StripView->Entries()[0].FileSize, QSize(TestPhotos::TurnedStoredHeight, TestPhotos::TurnedStoredWidth));
    // The cell is sampled in the strip's drawn picture, which shows that the turn reaches the
    // miniature and not only the recorded size.
    const TEdgeRect& cell = form.StripView->Entries()[0].Cell;
    const auto [cellUpper, cellLower] = upperAndLower(control<TPictureBox>(form, "MiniatureImage")->Picture(),
        QRect(cell.Left, cell.Top, cell.Width(), cell.Height()));
    EXPECT_TRUE(near(cellUpper, Qt::red)) << cellUpper.name().toStdString();
    EXPECT_TRUE(near(cellLower, Qt::blue)) << cellLower.name().toStdString();
    // The preview shows it in its own size (40 x 80) in the middle: taller than wide, black beside it.
    const QImage preview = control<TPictureBox>(form, "ImageShot")->Picture();
    const QPoint middle = preview.rect().center();
    // Subtracting half the size, 20 and 40, from the middle gives the corner of the area where the
    // photo must stand.
    const auto [upper, lower] = upperAndLower(preview, QRect(middle - QPoint(20, 40), QSize(40, 80)));
    EXPECT_TRUE(near(upper, Qt::red)) << upper.name().toStdString();
    EXPECT_TRUE(near(lower, Qt::blue)) << lower.name().toStdString();
    // Thirty pixels left of the middle is ten beyond the photo's edge. Nothing is blended there,
    // so the black is compared exactly.
    EXPECT_EQ(preview.pixelColor(middle - QPoint(30, 0)), QColor(Qt::black));

    // The camera's largest picture is in the strip and fills the preview.
    EXPECT_EQ(form.StripView->Entries()[1].FileSize, QSize(TestPhotos::LargeWidth, TestPhotos::LargeHeight));
    EXPECT_NE(stripPixel(form, cellCentre(form, 1).x(), cellCentre(form, 1).y()), CellGrey);
    // The large photo is only in the strip so far; the press brings it into the preview.
    pressAt(control<TPictureBox>(form, "MiniatureImage"), cellCentre(form, 1));
    EXPECT_EQ(form.StripView->ShownPath(), item->ImageList[1]->Path);
    const QImage shown = control<TPictureBox>(form, "ImageShot")->Picture();
    EXPECT_TRUE(near(shown.pixelColor(shown.width() / 2, shown.height() / 2), Qt::red));
}

TEST(TPictureInfoFormStrip, AnUnreadablePictureLeavesItsCellGreyAndClearsThePreviewWhenPressed)
{
    QTemporaryDir root;
    const QString folder = pictureFolder(root, QStringLiteral("broken"), 1);
    // The empty file is added after the folder is filled but before the item is built, and it
    // sorts ahead of p01.jpg.
    QFile(folder + QStringLiteral("/p00.png")).open(QIODevice::WriteOnly);
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    ASSERT_EQ(stripNames(form), (QStringList { "p00.png", "p01.jpg" }));
    EXPECT_EQ(stripPixel(form, cellCentre(form, 0).x(), cellCentre(form, 0).y()), CellGrey);
    // The first miniature is what the preview starts with: an unreadable one leaves it black.
    EXPECT_TRUE(control<TPictureBox>(form, "ImageShot")->Picture().isNull());

    // A readable picture is shown first. Otherwise the preview would already be empty, and the
    // next press could not show that it clears it.
    pressAt(control<TPictureBox>(form, "MiniatureImage"), cellCentre(form, 1));
    EXPECT_FALSE(control<TPictureBox>(form, "ImageShot")->Picture().isNull());
    pressAt(control<TPictureBox>(form, "MiniatureImage"), cellCentre(form, 0));
    EXPECT_TRUE(control<TPictureBox>(form, "ImageShot")->Picture().isNull());
    // Failing to read a picture does not remove it from the item.
    EXPECT_EQ(item->ImageList.size(), 2u);
}
