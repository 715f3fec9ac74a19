#pragma once

#include "items/ImageData.h"
#include "ui/editors/PictureInfoForm.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QComboBox;

// Pictures, folders and music made at test time, and the editor driven as a user drives it.
namespace EditorTest {

// Writes a picture file of one colour (the format from the name's extension); true when written.
bool writePicture(const QString& path, QSize size, const QColor& colour = Qt::darkCyan);
// A folder inside `root` holding `count` pictures "p01.jpg", "p02.jpg", ... of the size; its path.
QString pictureFolder(const QTemporaryDir& root, const QString& name, int count, QSize size = QSize(64, 48));
// A photo-folder item made from the folders as the main window makes one.
std::unique_ptr<TVideoConverter::TImageData> itemOf(const QStringList& folders);
// An MP3 of the given length in the shared fixture folder.
QString mp3(int seconds);

// The editor as it shows: its first drawing done, its rows painted.
void showAndSettle(TPictureInfoForm& form);
// The paths of the item's picture list, by file name.
QStringList listNames(const TVideoConverter::TImageData& item);
// The file names of the strip's entries in order.
QStringList stripNames(const TPictureInfoForm& form);
// The file names shown by the folder rows in order.
QStringList rowNames(const TPictureInfoForm& form);
// A left press on a point of a widget.
void pressAt(QWidget* widget, QPoint point);
// The entry of the list chosen as a user chooses it.
void choose(QComboBox* list, const QString& entry);

// The editor's control of the name the layout gives it, as the window shows it.
template <typename Control = QWidget> Control* control(const TPictureInfoForm& form, const char* name)
{
    auto* found = form.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace EditorTest
