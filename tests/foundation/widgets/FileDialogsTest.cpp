#include "foundation/widgets/FileDialogs.h"
#include "foundation/GlobalOption.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(FileDialogs, FilterTakesTheDialogsForm)
{
    struct Case {
        const char* kept;
        const char* dialog;
    };
    const Case cases[] = {
        { "video files|*.asf;*.avi;*.xvid", "video files (*.asf *.avi *.xvid)" },
        { "video files|*.asf", "video files (*.asf)" },
        { "a|*.x|b|*.y;*.z", "a (*.x);;b (*.y *.z)" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDialogs::DialogFilter(QString::fromUtf8(c.kept)), QString::fromUtf8(c.dialog)) << c.kept;
}

TEST(FileDialogs, AnInstalledChooserAnswersInsteadOfTheDialog)
{
    QString seenFolder, seenFilter;
    FileDialogs::setFilesChooser([&](QWidget*, const QString& folder, const QString& filter) {
        seenFolder = folder;
        seenFilter = filter;
        return QStringList { QStringLiteral("/in/a.avi"), QStringLiteral("/in/b.mp4") };
    });
    FileDialogs::setFolderChooser([](QWidget*) { return QStringLiteral("/out/picked"); });
    EXPECT_EQ(FileDialogs::ChooseFiles(nullptr, QStringLiteral("/in/"), QStringLiteral("v|*.avi")),
        (QStringList { QStringLiteral("/in/a.avi"), QStringLiteral("/in/b.mp4") }));
    EXPECT_EQ(seenFolder, u"/in/");
    EXPECT_EQ(seenFilter, u"v|*.avi");
    // The options' picker goes through the same seam and keeps its trailing "/".
    EXPECT_EQ(TGlobalOption::BrowseForFolder(nullptr), u"/out/picked/");
    FileDialogs::setFilesChooser({});
    FileDialogs::setFolderChooser({});
}

TEST(FileDialogs, TheDesktopDialogOpensInTheFolderWithTheFilterAndTakesSeveralFiles)
{
    QTemporaryDir dir;
    QFileDialog* shown = nullptr;
    QString folder, filter;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer.stop();
            shown = dialog;
            folder = dialog->directory().absolutePath();
            filter = dialog->nameFilters().join(QStringLiteral(";;"));
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
            dialog->reject();
        }
    });
    timer.start(10);
    EXPECT_TRUE(FileDialogs::ChooseFiles(nullptr, dir.path(), QStringLiteral("video files|*.avi;*.mp4")).isEmpty());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(filter, u"video files (*.avi *.mp4)");
}

// Names typed at once may be of kinds the filter hides: the dialog's own choice keeps only those its list
// shows, and the others are chosen after them, so that the program can say it does not take them.
TEST(FileDialogs, TypedNamesTheFilterHidesAreChosenAfterTheShownOnes)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    for (const char* name : { "a.avi", "b.ogv", "c.mp4", "d.OGV" }) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool typed = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        auto* box = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        // The names pick out files only once the list shows the folder's files of the filter's kinds. They are
        // typed into the box, which holds the keyboard: the dialog writes the names it picked out over a box
        // without it.
        if (!list || !box || list->model()->rowCount(list->rootIndex()) != 2)
            return;
        if (!box->hasFocus()) {
            dialog->activateWindow();
            box->setFocus();
            return;
        }
        timer.stop();
        box->setText(QStringLiteral(R"("a.avi" "b.ogv" "c.mp4" "d.OGV")"));
        typed = true;
        // As Enter in the box does: the dialog's own accept, public on the dialog base.
        static_cast<QDialog*>(dialog)->accept();
    });
    timer.start(10);
    const QStringList chosen = FileDialogs::ChooseFiles(nullptr, dir.path(), QStringLiteral("video files|*.avi;*.mp4"));
    ASSERT_TRUE(typed);
    const QStringList expected { folder.filePath(QStringLiteral("a.avi")), folder.filePath(QStringLiteral("c.mp4")),
        folder.filePath(QStringLiteral("b.ogv")), folder.filePath(QStringLiteral("d.OGV")) };
    EXPECT_EQ(chosen, expected) << chosen.join(u' ').toStdString();
}
