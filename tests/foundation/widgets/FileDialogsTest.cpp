#include "foundation/widgets/FileDialogs.h"
#include "foundation/GlobalOption.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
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

namespace {

// Answers the desktop's dialog as a user who types into its file-name box: each text in turn replaces what the
// box holds, as typing or pasting there does, and is entered as Enter does, once the dialog's list shows the
// files of its folder (`shown` of them) and the box holds the keyboard: the dialog writes the names it picked
// out over a box without it.
class BoxTyping {
public:
    struct Entry {
        QString text;
        int shown;
    };

    explicit BoxTyping(QList<Entry> entries)
        : m_entries(std::move(entries))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(10);
    }

    bool allEntered() const { return m_entries.isEmpty(); }

private:
    void step()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        auto* box = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (m_entries.isEmpty() || !list || !box || list->model()->rowCount(list->rootIndex()) != m_entries[0].shown)
            return;
        if (!box->hasFocus()) {
            dialog->activateWindow();
            box->setFocus();
            return;
        }
        box->selectAll();
        box->insert(m_entries.takeFirst().text);
        if (m_entries.isEmpty())
            m_timer.stop();
        // As Enter in the box does: the dialog's own accept, public on the dialog base.
        static_cast<QDialog*>(dialog)->accept();
    }

    QList<Entry> m_entries;
    QTimer m_timer;
};

bool makeFiles(const QDir& folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

} // namespace

// Names typed at once may be of kinds the filter hides: they are chosen all the same, in the order typed, so that
// the program's reader tells what it can read.
TEST(FileDialogs, TypedNamesAreChosenInTheOrderTypedWhateverTheFilterShows)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    ASSERT_TRUE(makeFiles(folder, { "a.avi", "b.ogv", "c.mp4", "d.OGV" }));
    BoxTyping typing({ { QStringLiteral(R"("a.avi" "b.ogv" "c.mp4" "d.OGV")"), 2 } });
    const QStringList chosen = FileDialogs::ChooseFiles(nullptr, dir.path(), QStringLiteral("video files|*.avi;*.mp4"));
    ASSERT_TRUE(typing.allEntered());
    const QStringList expected { folder.filePath(QStringLiteral("a.avi")), folder.filePath(QStringLiteral("b.ogv")),
        folder.filePath(QStringLiteral("c.mp4")), folder.filePath(QStringLiteral("d.OGV")) };
    EXPECT_EQ(chosen, expected) << chosen.join(u' ').toStdString();
}

// The folder's path entered in the box first opens the folder; the names entered next are every one chosen,
// though the dialog's list still held the folder's row from when the box named it.
TEST(FileDialogs, NamesEnteredAfterTheFolderWasEnteredInTheBoxAreEveryOneChosen)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("clips")) && root.mkpath(QStringLiteral("start")));
    const QDir clips(root.filePath(QStringLiteral("clips")));
    ASSERT_TRUE(makeFiles(clips, { "1.mp4", "2.mp4", "3.mp4", "4.mp4" }));
    BoxTyping typing({ { clips.path(), 0 }, { QStringLiteral(R"("4.mp4" "1.mp4" "2.mp4" "3.mp4")"), 4 } });
    const QStringList chosen = FileDialogs::ChooseFiles(
        nullptr, root.filePath(QStringLiteral("start")), QStringLiteral("video files|*.avi;*.mp4"));
    ASSERT_TRUE(typing.allEntered());
    const QStringList expected { clips.filePath(QStringLiteral("4.mp4")), clips.filePath(QStringLiteral("1.mp4")),
        clips.filePath(QStringLiteral("2.mp4")), clips.filePath(QStringLiteral("3.mp4")) };
    EXPECT_EQ(chosen, expected) << chosen.join(u' ').toStdString();
}

// The completion list holds the pointer while it shows. The dialog closes it before it goes: a list still open
// once the dialog has gone would take the user's next press, meant for the window below.
TEST(FileDialogs, TheCompletionListIsClosedBeforeTheDialogGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(makeFiles(QDir(dir.path()), { "alpha-1.avi", "alpha-2.avi" }));
    bool listShown = false;
    bool hidden = false;
    QWidget* popupAtHide = nullptr;
    struct HideWatch : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide)
                seen();
            return false;
        }
    } watch;
    watch.seen = [&] {
        hidden = true;
        popupAtHide = QApplication::activePopupWidget();
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* box = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        if (!box || !list || list->model()->rowCount(list->rootIndex()) != 2)
            return;
        if (!box->completer())
            return dialog->reject();
        if (box->completer()->popup()->isVisible()) {
            timer.stop();
            listShown = true;
            dialog->installEventFilter(&watch);
            // As Escape or Enter at that moment would: the dialog goes with its list open.
            dialog->reject();
            return;
        }
        if (box->text().isEmpty()) {
            dialog->activateWindow();
            box->setFocus();
            // As typing does: the list offers the names that start so.
            box->insert(QStringLiteral("alp"));
        }
    });
    timer.start(10);
    FileDialogs::ChooseFiles(nullptr, dir.path(), QStringLiteral("video files|*.avi"));
    ASSERT_TRUE(listShown) << "the completion list never showed";
    ASSERT_TRUE(hidden);
    EXPECT_EQ(popupAtHide, nullptr) << "the completion list was still open as the dialog went";
}

namespace {

// How a user picks the first entry of the completion list.
enum class Pick { DownAndReturn, Click };

// A key pressed and let go on the widget, through the application as the user's key comes.
void pressKey(QWidget* widget, Qt::Key key)
{
    for (const QEvent::Type type : { QEvent::KeyPress, QEvent::KeyRelease }) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A click of the left button at the point of the widget.
void clickAt(QWidget* widget, QPoint point)
{
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// Opens the desktop's dialog in `start`, types `typed` into its name box as a user does, picks the first entry
// the completion list offers, and reports the folder the dialog shows then and what its box holds; then
// cancels. Keys and clicks reach the list as the user's would, through the application.
struct AfterPick {
    bool listShown = false;
    QString folder;
    QString box;
    bool listStays = false;
};

AfterPick pickFromCompletionList(const QString& start, const QString& typed, Pick pick)
{
    AfterPick after;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* box = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        if (!box || !list || list->model()->rowCount(list->rootIndex()) == 0)
            return;
        if (!box->completer())
            return dialog->reject();
        QAbstractItemView* popup = box->completer()->popup();
        // The dialog answers a pick as the event loop turns: what it shows is read on the turn after.
        if (after.listShown) {
            timer.stop();
            after.folder = dialog->directory().absolutePath();
            after.box = box->text();
            after.listStays = popup->isVisible();
            return dialog->reject();
        }
        if (!box->hasFocus()) {
            dialog->activateWindow();
            box->setFocus();
            return;
        }
        if (box->text().isEmpty()) {
            // As typing does: the list offers the names that start so.
            box->insert(typed);
            return;
        }
        if (!popup->isVisible() || popup->model()->rowCount() == 0)
            return;
        after.listShown = true;
        if (pick == Pick::DownAndReturn) {
            pressKey(popup, Qt::Key_Down);
            pressKey(popup, Qt::Key_Return);
        } else {
            const QRect first = popup->visualRect(popup->model()->index(0, 0));
            clickAt(popup->viewport(), first.center());
        }
    });
    timer.start(10);
    FileDialogs::ChooseFiles(nullptr, start, QStringLiteral("video files|*.mp4"));
    return after;
}

} // namespace

// A folder picked from the completion list, by Down and Return or by a click, is opened, as typing its name
// with a final "/" and Enter opens it: the dialog shows the folder and the name box is empty for a file's name.
// The list closes, so that it neither offers names of the folder left nor holds the next press.
TEST(FileDialogs, AFolderPickedFromTheCompletionListIsOpened)
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("clips")));
    ASSERT_TRUE(makeFiles(QDir(root.filePath(QStringLiteral("clips"))), { "1.mp4" }));
    ASSERT_TRUE(makeFiles(root, { "other.mp4" }));
    for (const Pick pick : { Pick::DownAndReturn, Pick::Click }) {
        SCOPED_TRACE(pick == Pick::Click ? "clicked" : "Down and Return");
        const AfterPick after = pickFromCompletionList(root.path(), QStringLiteral("cl"), pick);
        ASSERT_TRUE(after.listShown) << "the completion list never showed";
        EXPECT_EQ(after.folder, root.filePath(QStringLiteral("clips")));
        EXPECT_EQ(after.box, QString());
        EXPECT_FALSE(after.listStays);
    }
}
