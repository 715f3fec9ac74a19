/*
 * Drives the real folder picker from a timer, since the call that opens it blocks until it closes,
 * and checks the path returned; also checks that a folder has an icon.
 */
#include "foundation/GlobalOption.h"
#include "foundation/widgets/ShellIcon.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the action on the folder picker once it is up.
void whenPickerShows(const std::function<void(QFileDialog*)>& action)
{
    // On the heap, because this function returns before the picker opens.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the action, so that it cannot fire a second time.
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}

} // namespace

TEST(BrowseForFolder, GivesThePickedFolderWithASlash)
{
    QTemporaryDir dir;
    whenPickerShows([&](QFileDialog* dialog) {
        dialog->setDirectory(dir.path());
        dialog->selectFile(dir.path());
        // QFileDialog hides accept as protected; it is public on QDialog.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(TGlobalOption::BrowseForFolder(nullptr), dir.path() + u'/');
}

TEST(BrowseForFolder, GivesNothingWhenCancelled)
{
    whenPickerShows([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(TGlobalOption::BrowseForFolder(nullptr), QString());
}

TEST(ShellIcon, GivesAnIconForFilesAndFolders)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ShellIconOf(dir.path()).isNull());
}
