/*
 * Makes the pictures and items the editor tests work on, and reads the editor's state back as
 * plain lists of file names. A typical test builds folders with pictureFolder, turns them into an
 * item with itemOf, opens the form on it and calls showAndSettle before looking at rows or the
 * strip. Input goes in as mouse events or combo box signals, so the form's own handlers run.
 */
#include "EditorTestSupport.h"

#include "support/TestMedia.h"

#include "ui/editors/FileListBar.h"
#include "ui/editors/PictureFolderList.h"
#include "ui/editors/PictureInfoForm.h"

#include "DialogTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace EditorTest {

bool writePicture(const QString& path, QSize size, const QColor& colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

QString pictureFolder(const QTemporaryDir& root, const QString& name, int count, QSize size)
{
    const QString folder = root.filePath(name);
    // Creates missing parents as well, so a nested name such as "album/trip" works.
    QDir().mkpath(folder);
    for (int i = 1; i <= count; ++i)
        writePicture(folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), size);
    return folder;
}

std::unique_ptr<TVideoConverter::TImageData> itemOf(const QStringList& folders)
{
    auto item = std::make_unique<TVideoConverter::TImageData>();
    for (const QString& folder : folders)
        item->AddFolder(folder);
    return item;
}

QString mp3(int seconds)
{
    return TestMedia::mp3Tone(seconds);
}

void showAndSettle(TPictureInfoForm& form)
{
    form.show();
    // Calls the timer's handler directly, so the test need not wait for the timer. The pending
    // events are handled after it, once there is something to paint.
    form.Timer1Timer();
    QApplication::processEvents();
}

QStringList listNames(const TVideoConverter::TImageData& item)
{
    QStringList names;
    for (const auto* file : item.ImageList)
        names.append(file->Name);
    return names;
}

QStringList stripNames(const TPictureInfoForm& form)
{
    QStringList names;
    for (const auto& entry : form.StripView->Entries())
        names.append(QFileInfo(entry.Path).fileName());
    return names;
}

QStringList rowNames(const TPictureInfoForm& form)
{
    QStringList names;
    for (const TFileListBar* row : form.Folders->Rows())
        names.append(QFileInfo(row->Path).fileName());
    return names;
}

void pressAt(QWidget* widget, QPoint point)
{
    const QPoint global = widget->mapToGlobal(point);
    DialogTest::sendMouse(widget, QEvent::MouseButtonPress, global, Qt::LeftButton);
    DialogTest::sendMouse(widget, QEvent::MouseButtonRelease, global, Qt::LeftButton);
}

void choose(QComboBox* list, const QString& entry)
{
    const int index = list->findText(entry, Qt::MatchExactly);
    // A failed ASSERT leaves just this helper; the calling test goes on with the old choice,
    // though marked as failed.
    ASSERT_GE(index, 0) << entry.toStdString();
    list->setCurrentIndex(index);
    // Qt does not emit activated when the index is set from code, so it is emitted by hand for
    // handlers that listen for a user's choice.
    emit list->activated(index);
}

} // namespace EditorTest
