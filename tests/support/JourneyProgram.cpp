#include "support/JourneyProgram.h"

#include "support/ShownPixels.h"
#include "support/ShownWindows.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace {

// How often a wait looks again; the waits themselves end on their condition or their deadline.
constexpr int PollIntervalMs = 50;
// A question to the X server asked again and again in a wait gets a share of the wait: one that never comes
// back then costs that share, and the wait asks again.
constexpr int QueryTimeoutMs = TestSupport::HangTimeoutMs / 12;

// The program's main window: its caption and design size.
const QString MainCaption = QStringLiteral("Velt Video Converter");
constexpr int MainWidth = 980;
constexpr int MainHeight = 666;
// The skinned frame's close button, anchored to the top right corner: its middle, from the right edge.
constexpr QPoint CloseFromTopRight { 32, 12 };

// Where a failed journey leaves what it saw: <build>/journey-failures/<suite>.<test><suffix>; empty outside a test.
// The folder is made as the first thing is saved there.
QString failureFile(const QString& suffix)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (!test)
        return {};
    QDir build(TestSupport::programFolder());
    build.cdUp();
    const QString folder = build.filePath(QStringLiteral("journey-failures"));
    const QString name = QString::fromUtf8(test->test_suite_name()) + u'.' + QString::fromUtf8(test->name());
    return QDir(folder).filePath(name + suffix);
}

} // namespace

// Saves the screen the moment the test first fails, while it shows what the failed check met: a journey that
// goes on after a failed check may quit the program before it ends, and a picture taken then shows nothing.
// The picture's name is settled beforehand: the test framework is not to be asked while it reports a failure.
class JourneyProgram::FailureWatch : public testing::EmptyTestEventListener {
public:
    explicit FailureWatch(const JourneyProgram& user)
        : m_user(user)
        , m_picture(failureFile(QStringLiteral(".png")))
    {
    }

    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed() || m_saved)
            return;
        m_saved = true;
        if (!m_picture.isEmpty() && QDir().mkpath(QFileInfo(m_picture).path()) && m_user.saveScreenshot(m_picture))
            std::fprintf(stderr, "screen at the first failure saved as %s\n", qPrintable(m_picture));
    }

private:
    const JourneyProgram& m_user;
    const QString m_picture;
    bool m_saved = false;
};

JourneyProgram::JourneyProgram()
    : m_failureWatch(std::make_unique<FailureWatch>(*this))
{
    EXPECT_FALSE(m_xServer.display().isEmpty()) << "no private X server";
    EXPECT_TRUE(m_home.isValid());
    testing::UnitTest::GetInstance()->listeners().Append(m_failureWatch.get());
}

JourneyProgram::~JourneyProgram()
{
    testing::UnitTest::GetInstance()->listeners().Release(m_failureWatch.get());
    if (testing::Test::HasFailure()) {
        std::fprintf(stderr, "program's error output:\n%s\n", qPrintable(errorOutput()));
        const QString stacks = threadStacks();
        if (!stacks.isEmpty()) {
            QFile file(failureFile(QStringLiteral(".stacks.txt")));
            QDir().mkpath(QFileInfo(file.fileName()).path());
            if (file.open(QIODevice::WriteOnly))
                file.write(stacks.toUtf8());
            std::fprintf(stderr, "program's threads saved as %s\n", qPrintable(file.fileName()));
        }
    }
    stop();
}

bool JourneyProgram::start(const QStringList& arguments)
{
    if (!launch(arguments))
        return false;
    m_main = Window();
    waitFor([&] {
        const QList<Window> shown = windows();
        const auto hit = std::find_if(shown.begin(), shown.end(), isMainWindow);
        if (hit != shown.end())
            m_main = *hit;
        return m_main.isValid() || !running();
    });
    if (!running()) {
        // A start that finds another instance's lock ends so, with status 0 and nothing on its error output.
        ADD_FAILURE() << "the program ended as it started, before any main window showed: " << qPrintable(endReport());
        return false;
    }
    if (!m_main.isValid()) {
        QStringList shown;
        for (const Window& window : windows())
            shown << QStringLiteral("\"%1\" %2x%3")
                         .arg(window.title)
                         .arg(window.place.width())
                         .arg(window.place.height());
        ADD_FAILURE() << "no main window; shown: " << qPrintable(shown.join(QStringLiteral(", ")));
    }
    return m_main.isValid();
}

void JourneyProgram::setProgramFolder(const QString& folder)
{
    m_programFolder = folder;
}

std::optional<int> JourneyProgram::waitForExit(int timeoutMs)
{
    if (!m_process || !waitFor([&] { return !running(); }, timeoutMs))
        return std::nullopt;
    if (m_process->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process->exitCode();
}

void JourneyProgram::setRuntimeFolder(RuntimeFolder kind)
{
    m_runtimeFolder = kind;
    const auto owner = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(
        runtimeFolder(), kind == RuntimeFolder::WithoutWriteAccess ? owner : owner | QFileDevice::WriteOwner);
}

void JourneyProgram::prepare(QProcess& process, const QStringList& arguments) const
{
    QProcessEnvironment environment = m_home.environment(m_xServer.display());
    if (m_runtimeFolder == RuntimeFolder::Unset)
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_home.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    const QString folder = m_programFolder.isEmpty() ? TestSupport::programFolder() : m_programFolder;
    const QString program = QDir(folder).filePath(QStringLiteral("velt-video-converter"));
    if (m_runtimeFolder == RuntimeFolder::ReadOnlyMount) {
        // The shell makes the folder read-only, then becomes the program: its process is the program's.
        const QString readOnly
            = QStringLiteral(R"(mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@")");
        process.setProgram(QStringLiteral("unshare"));
        process.setArguments(
            QStringList { QStringLiteral("--map-root-user"), QStringLiteral("--mount"), QStringLiteral("--"),
                QStringLiteral("sh"), QStringLiteral("-c"), readOnly, QStringLiteral("sh"), runtimeFolder(), program }
            + arguments);
        return;
    }
    if (m_runtimeFolder == RuntimeFolder::WithoutWriteAccess && ::geteuid() == 0) {
        // Root overrides permissions by its capabilities: the program becomes a process without any.
        process.setProgram(QStringLiteral("setpriv"));
        process.setArguments(QStringList { QStringLiteral("--bounding-set"), QStringLiteral("-all"),
                                 QStringLiteral("--inh-caps"), QStringLiteral("-all"), QStringLiteral("--"), program }
            + arguments);
        return;
    }
    process.setProgram(program);
    process.setArguments(arguments);
}

bool JourneyProgram::launch(const QStringList& arguments)
{
    stop();
    m_process = std::make_unique<QProcess>();
    prepare(*m_process, arguments);
    m_process->start();
    return m_process->waitForStarted(TestSupport::hangTimeout());
}

std::optional<int> JourneyProgram::runAnother(const QStringList& arguments) const
{
    QProcess other;
    prepare(other, arguments);
    other.start();
    if (!other.waitForFinished(TestSupport::hangTimeout())) {
        other.kill();
        other.waitForFinished(TestSupport::hangTimeout());
        return std::nullopt;
    }
    if (other.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return other.exitCode();
}

bool JourneyProgram::quit()
{
    if (!running()) {
        ADD_FAILURE() << "the program had ended before it was quit: " << qPrintable(endReport());
        return false;
    }
    click(m_main, { m_main.place.width() - CloseFromTopRight.x(), CloseFromTopRight.y() });
    const bool ended = m_process->waitForFinished(TestSupport::hangTimeout());
    if (ended && m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0)
        return true;
    ADD_FAILURE() << "quitting, the program " << (ended ? "ended: " : "still ran at the deadline: ")
                  << qPrintable(endReport());
    return false;
}

QString JourneyProgram::endReport() const
{
    if (!m_process)
        return QStringLiteral("it was never started");
    if (running())
        return QStringLiteral("it runs; its error output: ") + errorOutput();
    const QString how = m_process->exitStatus() == QProcess::CrashExit
        ? QStringLiteral("by a signal")
        : QStringLiteral("with status %1").arg(m_process->exitCode());
    return QStringLiteral("it ended %1; its error output: %2").arg(how, errorOutput());
}

bool JourneyProgram::endBySignal(int signalNumber)
{
    if (!running() || ::kill(pid_t(m_process->processId()), signalNumber) != 0)
        return false;
    if (!m_process->waitForFinished(TestSupport::hangTimeout()))
        return false;
    return m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

bool JourneyProgram::running() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void JourneyProgram::kill()
{
    if (!running())
        return;
    m_process->kill();
    m_process->waitForFinished(TestSupport::hangTimeout());
}

void JourneyProgram::stop()
{
    if (!running())
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(TestSupport::hangTimeout())) {
        m_process->kill();
        m_process->waitForFinished(TestSupport::hangTimeout());
    }
}

QList<JourneyProgram::Window> JourneyProgram::windows() const
{
    return ShownWindows::topLevel(m_xServer.display());
}

JourneyProgram::Window JourneyProgram::waitForWindow(const WindowTest& which, int timeoutMs) const
{
    Window found;
    waitFor(
        [&] {
            const QList<Window> shown = windows();
            const auto hit = std::find_if(shown.begin(), shown.end(), which);
            if (hit == shown.end())
                return false;
            found = *hit;
            return true;
        },
        timeoutMs);
    return found;
}

JourneyProgram::Window JourneyProgram::waitForNewWindow(const QList<Window>& before, int timeoutMs) const
{
    return waitForWindow(
        [&before](const Window& window) {
            return std::none_of(
                before.begin(), before.end(), [&window](const Window& old) { return old.id == window.id; });
        },
        timeoutMs);
}

bool JourneyProgram::isShown(const Window& window) const
{
    const QList<Window> shown = windows();
    return std::any_of(shown.begin(), shown.end(), [&window](const Window& each) { return each.id == window.id; });
}

bool JourneyProgram::waitForWindowGone(const Window& window, int timeoutMs) const
{
    return waitFor([&] { return !isShown(window); }, timeoutMs);
}

bool JourneyProgram::isMainWindow(const Window& window)
{
    return window.title == MainCaption && window.place.size() == QSize(MainWidth, MainHeight);
}

JourneyProgram::WindowTest JourneyProgram::sized(int width, int height)
{
    return [width, height](const Window& window) { return window.place.size() == QSize(width, height); };
}

JourneyProgram::WindowTest JourneyProgram::titled(const QString& title)
{
    return [title](const Window& window) { return window.title == title; };
}

void JourneyProgram::click(const Window& window, QPoint inside, int clicks) const
{
    const QPoint point = window.at(inside);
    // The pointer first rests on the spot, so the control sees the hover it paints before the press.
    EXPECT_TRUE(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x() - 1),
        QString::number(point.y()) }));
    EXPECT_TRUE(xdotool(
        { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(clicks), QStringLiteral("1") }));
}

void JourneyProgram::drag(const Window& window, QPoint from, QPoint to) const
{
    const auto moveTo = [this](QPoint point) {
        EXPECT_TRUE(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
            QString::number(point.y()) }));
    };
    const QPoint start = window.at(from);
    const QPoint end = window.at(to);
    moveTo(start);
    EXPECT_TRUE(xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") }));
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step)
        moveTo(start + (end - start) * step / Steps);
    EXPECT_TRUE(xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") }));
}

void JourneyProgram::pointAt(const Window& window, QPoint inside) const
{
    const QPoint point = window.at(inside);
    EXPECT_TRUE(xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
        QString::number(point.y()) }));
}

void JourneyProgram::scroll(const Window& window, QPoint inside, int notches) const
{
    const QPoint point = window.at(inside);
    EXPECT_TRUE(xdotool(
        { QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(std::abs(notches)),
            QStringLiteral("--delay"), QStringLiteral("5"), notches < 0 ? QStringLiteral("4") : QStringLiteral("5") }));
}

bool JourneyProgram::hasKeyboard(const Window& window) const
{
    // The program gives the keyboard to its top-level windows themselves.
    return focusedWindow() == window.id;
}

unsigned long JourneyProgram::focusedWindow() const
{
    QByteArray focus;
    if (!xdotool({ QStringLiteral("getwindowfocus"), QStringLiteral("-f") }, &focus, QueryTimeoutMs))
        return 0;
    return focus.trimmed().toULong();
}

QString JourneyProgram::keyboardReport(const Window& window) const
{
    const unsigned long holder = focusedWindow();
    QString holderTitle;
    QString shown;
    for (const Window& each : windows()) {
        shown += QStringLiteral(" %1 \"%2\"").arg(each.id).arg(each.title);
        if (each.id == holder)
            holderTitle = QStringLiteral(" \"%1\"").arg(each.title);
    }
    return QStringLiteral("the window \"%1\" (%2) never took the keyboard, which window %3%4 holds; shown:%5")
        .arg(window.title)
        .arg(window.id)
        .arg(holder)
        .arg(holderTitle)
        .arg(shown);
}

bool JourneyProgram::keyboardTaken(const Window& window) const
{
    return waitFor([&] { return hasKeyboard(window); });
}

bool JourneyProgram::waitForKeyboard(const Window& window) const
{
    if (keyboardTaken(window))
        return true;
    ADD_FAILURE() << keyboardReport(window).toStdString();
    return false;
}

void JourneyProgram::type(const Window& window, const QString& text) const
{
    if (waitForKeyboard(window)) {
        EXPECT_TRUE(xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"), text }));
    }
}

void JourneyProgram::key(const Window& window, const QString& keys) const
{
    if (waitForKeyboard(window)) {
        EXPECT_TRUE(xdotool({ QStringLiteral("key"), keys }));
    }
}

bool JourneyProgram::putOnClipboard(const QString& text) const
{
    QTemporaryFile file;
    if (!file.open() || file.write(text.toUtf8()) != text.toUtf8().size() || !file.flush())
        return false;
    // xclip holds the clipboard from a child of its own; the text is read back, so that nothing pastes
    // before that child has taken the clipboard over.
    return TestSupport::runProgram(QStringLiteral("xclip"),
               { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-in"), file.fileName() })
        && waitFor([&] { return selection(QStringLiteral("clipboard")) == text; });
}

QString JourneyProgram::selection(const QString& name) const
{
    QByteArray held;
    if (!TestSupport::runProgram(QStringLiteral("xclip"),
            { QStringLiteral("-selection"), name, QStringLiteral("-out") }, TestSupport::HangTimeoutMs, &held))
        return {};
    return QString::fromUtf8(held);
}

void JourneyProgram::pasteIntoFileDialog(const Window& dialog, const QString& text) const
{
    // Typed key by key, a path races the dialog's completer, which takes keys while it reads folders and can
    // leave another path in the box; pasted, the path arrives whole.
    ASSERT_TRUE(putOnClipboard(text)) << "the clipboard could not be given the path " << text.toStdString();
    const QList<Window> shownBefore = windows();
    // Qt's dialog takes the keyboard as it opens and keeps it in its file-name box. Nothing clicks it to take
    // the keyboard: a dialog that opened without it, which a user would meet, fails here.
    ASSERT_TRUE(keyboardTaken(dialog)) << keyboardReport(dialog).toStdString();
    key(dialog, QStringLiteral("ctrl+a"));
    key(dialog, QStringLiteral("ctrl+v"));
    // Enter must come once the box holds the path, which on a busy machine the program reads from the clipboard
    // well after the keys were sent.
    expectFileNameBoxHolds(dialog, text);
    if (testing::Test::HasFatalFailure())
        return;
    // Once the dialog has read the folder, which on a busy machine comes late, its completer lists what the box
    // names under it; while that list shows, Enter only closes the list. So Enter is pressed again when the
    // list was seen and went while the dialog stayed and still holds the keyboard: that Enter went to the list.
    // A dialog closing on the Enter that closed its list has let the keyboard go, and an Enter sent then would
    // reach the window under it. (The list is told by its being new: the program's own dialog behind this one
    // is narrower than it, too.)
    const auto listShown = [&](const QList<Window>& shown) {
        return std::any_of(shown.begin(), shown.end(), [&](const Window& window) {
            return window.id != dialog.id
                && std::none_of(
                    shownBefore.begin(), shownBefore.end(), [&](const Window& old) { return old.id == window.id; });
        });
    };
    bool listSeen = listShown(windows());
    key(dialog, QStringLiteral("Return"));
    waitFor([&] {
        const QList<Window> shown = windows();
        if (std::none_of(shown.begin(), shown.end(), [&](const Window& each) { return each.id == dialog.id; }))
            return true;
        const bool list = listShown(shown);
        if (listSeen && !list) {
            if (!hasKeyboard(dialog))
                return false;
            key(dialog, QStringLiteral("Return"));
        }
        listSeen = list;
        return false;
    });
}

QString JourneyProgram::copyFocusedText(const Window& window) const
{
    if (!putOnClipboard(QString()))
        return {};
    key(window, QStringLiteral("ctrl+a"));
    key(window, QStringLiteral("ctrl+c"));
    QString held;
    waitFor([&] {
        held = selection(QStringLiteral("clipboard"));
        return !held.isEmpty();
    });
    return held;
}

QString JourneyProgram::home() const
{
    return m_home.path();
}

QString JourneyProgram::dataFolder() const
{
    return QDir(m_home.path()).filePath(QStringLiteral(".local/share/Morvanek/Velt Video Converter"));
}

QString JourneyProgram::runtimeFolder() const
{
    return m_home.runtimeFolder();
}

QString JourneyProgram::temporaryFolder() const
{
    return m_home.temporaryFolder();
}

QStringList JourneyProgram::filesInHome(const QString& suffix) const
{
    QStringList found;
    QDirIterator files(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            found.append(path);
    }
    found.sort();
    return found;
}

bool JourneyProgram::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    // Between looks the test's own events are handled: the program's end and its error output reach its
    // QProcess only through them, so a program that ended at its start is seen as ended.
    const QDeadlineTimer deadline(TestSupport::scaledTimeout(timeoutMs));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop pause;
        QTimer::singleShot(PollIntervalMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return true;
}

bool JourneyProgram::waitWhileProgressing(
    const std::function<bool()>& condition, const std::function<QByteArray()>& progress, int stallMs)
{
    // The work moves on only to a look not seen before in this wait: a clock that keeps going round (a preview
    // played again and again without what is waited for) shows looks it showed before, and its wait ends.
    QSet<size_t> seen { qHash(progress()) };
    bool held = false;
    // Each round ends when the condition holds or the work has moved on; a round that sees neither fails.
    while (waitFor(
        [&] {
            held = condition();
            if (held)
                return true;
            const qsizetype before = seen.size();
            seen.insert(qHash(progress()));
            return seen.size() != before;
        },
        stallMs)) {
        if (held)
            return true;
    }
    return false;
}

QByteArray JourneyProgram::writtenInHome() const
{
    QStringList written;
    QDirIterator files(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        written.append(files.filePath() + u' ' + QString::number(files.fileInfo().size()));
    }
    written.sort();
    return written.join(u'\n').toUtf8();
}

bool JourneyProgram::saveScreenshot(const QString& path) const
{
    if (m_xServer.display().isEmpty())
        return false;
    return TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
            QStringLiteral("x11grab"), QStringLiteral("-i"), m_xServer.display(), QStringLiteral("-frames:v"),
            QStringLiteral("1"), path });
}

bool JourneyProgram::saveScreenshot(const QString& path, const Window& window) const
{
    if (m_xServer.display().isEmpty() || !window.isValid())
        return false;
    const QRect place = window.place;
    return TestSupport::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
            QStringLiteral("x11grab"), QStringLiteral("-video_size"),
            QStringLiteral("%1x%2").arg(place.width()).arg(place.height()), QStringLiteral("-i"),
            QStringLiteral("%1+%2,%3").arg(m_xServer.display()).arg(place.x()).arg(place.y()),
            QStringLiteral("-frames:v"), QStringLiteral("1"), path });
}

QByteArray JourneyProgram::greyPixels(const Window& window, const QRect& inside) const
{
    if (m_xServer.display().isEmpty())
        return {};
    return ShownPixels::grey(m_xServer.display(), QRect(window.at(inside.topLeft()), inside.size()));
}

QString JourneyProgram::threadStacks() const
{
    if (!running())
        return {};
    QByteArray stacks;
    TestSupport::runProgram(QStringLiteral("gdb"),
        { QStringLiteral("-p"), QString::number(m_process->processId()), QStringLiteral("-batch"),
            QStringLiteral("-ex"), QStringLiteral("thread apply all bt 30") },
        TestSupport::HangTimeoutMs, &stacks);
    return QString::fromLocal8Bit(stacks);
}

QString JourneyProgram::errorOutput() const
{
    if (m_process)
        m_errors += QString::fromLocal8Bit(m_process->readAllStandardError());
    return m_errors;
}

bool JourneyProgram::xdotool(const QStringList& arguments, QByteArray* output, int timeoutMs) const
{
    // DISPLAY of this test process already names the private server; the tool inherits it.
    return TestSupport::runProgram(QStringLiteral("xdotool"), arguments, timeoutMs, output);
}
