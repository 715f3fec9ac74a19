// Pictures of the slideshow editor in <build>/gallery/, for a person to look at; in every language.

#include "EditorTestSupport.h"

#include "DialogTestSupport.h"

#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/editors/FileListBar.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/PictureFolderList.h"
#include "ui/editors/PictureInfoForm.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace EditorTest;

namespace {

// Each test builds a form, brings it into a state worth looking at and hands it to save(), once
// for each language. The files keep the same plain name in every run; the language comes from the
// fixture's base.
class PictureInfoGallery : public GalleryLanguage::InEveryLanguage {
protected:
    void save(TPictureInfoForm& form, const QString& name)
    {
        // Pending layout and paint events run first, so that the check and the picture both see
        // the final state.
        QApplication::processEvents();
        // This is an expectation and not an assertion, so a form with cut text is still saved and
        // can be looked at.
        EXPECT_TRUE(TextFit::showsWhole(form, { 802, 590 })) << name.toStdString();
        EXPECT_TRUE(saveToGallery(DialogTest::renderWindow(&form), name));
    }
};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, PictureInfoGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

// Eight pictures of distinct colours and shapes, an unreadable one first, and a subfolder.
QString colourfulFolder(const QTemporaryDir& root)
{
    const QString folder = root.filePath(QStringLiteral("Holiday 2026"));
    // Creating the subfolder creates its parent as well, so the pictures can be written to both.
    QDir().mkpath(folder + QStringLiteral("/Beach"));
    const QColor colours[]
        = { QColor(0xE5, 0x48, 0x4D), QColor(0x2F, 0x80, 0xED), QColor(0x3C, 0xB3, 0x71), QColor(0xF2, 0xB1, 0x34),
              QColor(0x8E, 0x5C, 0xD9), QColor(0x1E, 0x24, 0x30), QColor(0xEC, 0x65, 0x69), QColor(0x66, 0xCC, 0xCC) };
    const QSize sizes[] = { { 4000, 3000 }, { 300, 400 }, { 800, 200 }, { 60, 40 } };
    // The four sizes repeat, so photo1 and photo5 share 4000 x 3000; only the colour tells them
    // apart.
    for (int i = 0; i < 8; ++i)
        writePicture(folder + QStringLiteral("/photo%1.jpg").arg(i + 1), sizes[i % 4], colours[i]);
    writePicture(folder + QStringLiteral("/Beach/sand.jpg"), QSize(640, 480), QColor(0xE8, 0xD5, 0x9E));
    return folder;
}

} // namespace

TEST_P(PictureInfoGallery, TheEditorWithItsStripListsAndMusic)
{
    QTemporaryDir root;
    auto item = itemOf({ colourfulFolder(root), pictureFolder(root, QStringLiteral("Garden"), 2) });
    // Names are left empty and durations at 0 because the form probes the files at opening. 3725
    // seconds are 01:02:05, which puts an hour into the picture.
    item->MusicList.push_back({ mp3(3725), QString(), QString(), 0 });
    item->MusicList.push_back({ mp3(179), QString(), QString(), 0 });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    save(form, QStringLiteral("slideshow-editor.png"));

    // The press selects the row, and opening acts on the selected row, so the two steps cannot be
    // swapped.
    pressAt(form.Folders->Rows()[0], QPoint(20, 10));
    form.Folders->OpenSelectedFolder();
    // Opening the folder replaces the rows, so they are fetched again and not kept from before.
    pressAt(form.Folders->Rows()[2], QPoint(20, 10));
    // The arrow exists only while more pictures follow. An empty rectangle would put the press
    // somewhere else in the strip, so it is left out then. Height 40 lies inside the arrow, which
    // spans 34 to 57.
    form.StripView->NextArrow().IsEmpty()
        ? void()
        : pressAt(control<TPictureBox>(form, "MiniatureImage"), QPoint(form.StripView->NextArrow().Left + 3, 40));
    save(form, QStringLiteral("slideshow-editor-folder-and-arrows.png"));
}

TEST_P(PictureInfoGallery, AnUnreadablePicturesCell)
{
    QTemporaryDir root;
    const QString folder = pictureFolder(root, QStringLiteral("Broken"), 2, QSize(320, 240));
    // Opening for writing is enough to create an empty file. It must happen before the item is
    // built, and its name sorts ahead of p01.jpg, so the unreadable picture takes the first cell.
    QFile(folder + QStringLiteral("/p00.png")).open(QIODevice::WriteOnly);
    auto item = itemOf({ folder });
    TPictureInfoForm form(nullptr, item.get());
    showAndSettle(form);
    // A cell is 485 / 5 = 97 pixels wide, so x = 150 falls in the second one. The preview then
    // shows a readable picture beside the grey first cell.
    pressAt(control<TPictureBox>(form, "MiniatureImage"), QPoint(150, 45));
    save(form, QStringLiteral("slideshow-editor-unreadable.png"));
}
