#pragma once

#include "support/PrivateHome.h"
#include "support/PrivateXServer.h"
#include "support/TestSupport.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QProcess;

// A user's session with the real program, for journey tests: the program of the program folder runs as a
// child process on the xcb platform of a private X server, with a home, XDG folders and runtime folder of
// its own, and is driven with real X input events (xdotool, XTest). Windows are found by what the X server
// shows (top-level windows with their titles and places); controls by their places inside a window. Nothing
// here calls into the program's objects.
//
//     JourneyProgram user;
//     ASSERT_TRUE(user.start());
//     const auto before = user.windows();
//     user.click(user.mainWindow(), { 74, 54 });                       // a button at its place in the window
//     const JourneyProgram::Window dialog = user.waitForNewWindow(before);   // the file dialog
//     user.pasteIntoFileDialog(dialog, clipPath);
//     ASSERT_TRUE(user.waitForWindowGone(dialog));
//     const auto chooser = user.waitForWindow(JourneyProgram::sized(783, 472));
//     ...
//     ASSERT_TRUE(user.waitFor([&] { return QFileInfo::exists(output); }));
//
// Every wait has a generous deadline for a loaded machine and returns false (or an empty window) when it
// runs out. The moment the test first fails, a picture of the screen is saved as
// <build>/journey-failures/<suite>.<test>.png; when the test has failed, the destructor saves the program's
// thread stacks beside it and reports its error output, then ends the program.
class JourneyProgram {
public:
    // A deadline for anything a user waits for (a window, a file, a conversion of a few seconds): it only
    // guards against a hang, as TestSupport's waits do.
    static constexpr int DefaultTimeoutMs = TestSupport::HangTimeoutMs;

    struct Window {
        unsigned long id = 0;
        QString title;
        QRect place; // on the screen: the window's client area, the frameless windows' whole size

        bool isValid() const { return id != 0; }
        // A point of the window given in its own pixels, on the screen.
        QPoint at(QPoint inside) const { return place.topLeft() + inside; }
    };
    using WindowTest = std::function<bool(const Window&)>;

    // Starts the private X server and makes the private folders; the program is started by start().
    JourneyProgram();
    ~JourneyProgram();
    JourneyProgram(const JourneyProgram&) = delete;
    JourneyProgram& operator=(const JourneyProgram&) = delete;

    // Starts the program (again after quit(), on the same home and data folder) and waits for its main
    // window; false when the window did not show.
    bool start(const QStringList& arguments = {});
    // Starts the program without waiting for any window; false when it could not be started.
    bool launch(const QStringList& arguments = {});
    // From now on the program of another program folder is started (a damaged copy); empty: the build's.
    void setProgramFolder(const QString& folder);
    // How the program may use its runtime folder.
    enum class RuntimeFolder {
        Writable,
        // Read-only, as on a system where that folder is mounted so: the program runs in a mount namespace of
        // its own (with a user namespace, so that no privilege is needed) in which the folder is bound
        // read-only.
        ReadOnlyMount,
        // Its write permission taken away (mode 0500). Run as root, the program is started without the
        // privilege to override permissions, so that it is refused the writes as a user's program is.
        WithoutWriteAccess,
        // Not named: the program starts without $XDG_RUNTIME_DIR, as from a session that sets none.
        Unset,
    };
    // From now on the program meets its runtime folder so.
    void setRuntimeFolder(RuntimeFolder kind);
    // Starts another instance of the program in the same session, as a user starting it again would, and
    // waits for its end: its exit status, nullopt when it ended by a signal or still ran at the deadline
    // (then it is ended).
    std::optional<int> runAnother(const QStringList& arguments = {}) const;
    // The exit status once the program has ended by itself; nullopt when it ended by a signal or still ran
    // at the deadline.
    std::optional<int> waitForExit(int timeoutMs = DefaultTimeoutMs);
    // The main window as last found by start().
    const Window& mainWindow() const { return m_main; }
    // Closes the main window with its close button, as a user quits, and waits for the process to end;
    // true when it ended by itself with status 0, else a failure of the test saying how it ended.
    bool quit();
    // Sends the signal to the program, as a desktop session that ends sends SIGTERM to its programs, and
    // waits for the process to end; true when it ended by itself with status 0.
    bool endBySignal(int signalNumber);
    // Ends the program at once (SIGKILL), as a crash or the system would, and waits for its end.
    void kill();
    // Whether the program is still running.
    bool running() const;

    // The visible top-level windows, bottom to top.
    QList<Window> windows() const;
    // The first visible top-level window that passes the test, once one does; empty when none did in time.
    Window waitForWindow(const WindowTest& which, int timeoutMs = DefaultTimeoutMs) const;
    // A visible top-level window that was not there when the call began (or not in `before`).
    Window waitForNewWindow(const QList<Window>& before, int timeoutMs = DefaultTimeoutMs) const;
    // Whether the window is shown now.
    bool isShown(const Window& window) const;
    // True once the window is no longer shown.
    bool waitForWindowGone(const Window& window, int timeoutMs = DefaultTimeoutMs) const;
    // Window tests: the program's main window (its caption and size), by client size, by title.
    static bool isMainWindow(const Window& window);
    static WindowTest sized(int width, int height);
    static WindowTest titled(const QString& title);

    // Real input: the pointer moves to the point of the window (its own pixels) and clicks there.
    void click(const Window& window, QPoint inside, int clicks = 1) const;
    // Presses the left button at `from`, moves the pointer to `to` in a few steps with the button held, as a
    // hand drags, and lets go there (points of the window, in its own pixels).
    void drag(const Window& window, QPoint from, QPoint to) const;
    // Real input: the pointer moves to the point of the window and rests there.
    void pointAt(const Window& window, QPoint inside) const;
    // Turns the mouse wheel toward the user (down) by the notches, with the pointer at the point; negative
    // notches turn it away from the user (up).
    void scroll(const Window& window, QPoint inside, int notches) const;
    // Types the text into the window's focused control. The keys are sent once the window holds the keyboard:
    // a window shows before it takes the keyboard, and keys sent in between reach the window that held it (a
    // window a dialog blocks drops them).
    void type(const Window& window, const QString& text) const;
    // Presses a key or a chord in xdotool's names ("Return", "Escape", "ctrl+a") in the window, as type()
    // sends keys. A menu takes the keys of the window it opened from.
    void key(const Window& window, const QString& keys) const;
    // Whether the X server sends the keys to the window now.
    bool hasKeyboard(const Window& window) const;
    // The file-dialog steps below act once the dialog holds the keyboard, as the program gives it to a dialog
    // it opens; they never click to give it, and fail naming the window that holds it when the dialog never
    // takes it.
    // Qt's own file dialog: pastes the text whole into its file-name box, in place of what it held, presses
    // Enter once the box holds it, and waits for the dialog to go (Enter pressed again when the dialog's
    // completion list took it). A folder's path opens that folder; a path or names ("a.mp4" "b.mp4") of
    // files choose them.
    void pasteIntoFileDialog(const Window& dialog, const QString& text) const;
    // Qt's own file dialog, step by step as people steer it: the text typed key by key, or pasted whole, into
    // its file-name box in place of what the box held, once the box holds it; Enter is not pressed.
    void typeIntoFileNameBox(const Window& dialog, const QString& text) const;
    void pasteIntoFileNameBox(const Window& dialog, const QString& text) const;
    // Enter in Qt's file dialog whose file-name box names a folder: true once the dialog has opened it (its box
    // emptied while the dialog stays). Enter is pressed again when the completion list took it.
    bool openFolderFromFileNameBox(const Window& dialog) const;
    // Enter in Qt's file dialog whose file-name box names files: true once the dialog has gone (Enter pressed
    // again when the completion list took it).
    bool chooseFromFileNameBox(const Window& dialog) const;
    // Whether Qt's file dialog's name box is empty now, as it is once the dialog opened the folder it named.
    bool fileNameBoxEmpty(const Window& dialog) const;
    // Whether the completion list of Qt's file dialog's name box shows.
    bool completionListShown(const Window& dialog) const;
    // Selects all the text of the window's focused control and copies it (ctrl+a, ctrl+c): the text the
    // clipboard then holds; empty when none came.
    QString copyFocusedText(const Window& window) const;

    // The program's folders: its home, its data folder (config.ini, logs) and where it saves videos.
    QString home() const;
    QString dataFolder() const;
    // The runtime folder that $XDG_RUNTIME_DIR names (unless unset).
    QString runtimeFolder() const;
    // The program's temporary folder ($TMPDIR).
    QString temporaryFolder() const;
    // Files under the home whose names end in the suffix (".mp4"), sorted by path; inputs kept outside
    // the home are never among them.
    QStringList filesInHome(const QString& suffix) const;

    // Waits for a condition, looking again every 50 ms while the test's events are handled; false when the
    // deadline (stretched by VELT_TEST_TIME_SCALE) ran out.
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = DefaultTimeoutMs);
    // Waits for a condition as long as the work it waits for moves on: true once it holds, false once the
    // look at that work (`progress`: files written, a figure or a time shown) showed nothing it had not shown
    // before in this wait for `stallMs` (stretched as waitFor's deadline). A long run on a busy machine is
    // waited for to its end; a stuck one fails, and so does one that only goes round, as a preview played
    // over and over without what is waited for: its clock shows the times it showed before.
    static bool waitWhileProgressing(const std::function<bool()>& condition,
        const std::function<QByteArray()>& progress, int stallMs = DefaultTimeoutMs);
    // What has been written under the home: every file's path and size. A run's output and work files grow
    // with the frames it writes.
    QByteArray writtenInHome() const;
    // The grey levels of a part of the window as the screen shows it now, a byte a pixel row by row, as
    // ffmpeg's x11grab converted to "gray" gives them but without the mouse pointer (a pointer drawn in could
    // only make two looks differ); empty when it could not be read.
    QByteArray greyPixels(const Window& window, const QRect& inside) const;
    // Writes a PNG picture of the whole screen; true when it was written.
    bool saveScreenshot(const QString& path) const;
    // Writes a PNG picture of the window as the screen shows it now; true when it was written.
    bool saveScreenshot(const QString& path, const Window& window) const;
    // What the program wrote to its standard error so far (for failure messages).
    QString errorOutput() const;
    // The stacks of every thread of the running program, read with gdb (empty when it is not running or gdb
    // is missing): a program that shows nothing can still be seen where it waits.
    QString threadStacks() const;

private:
    class FailureWatch;

    bool xdotool(
        const QStringList& arguments, QByteArray* output = nullptr, int timeoutMs = TestSupport::HangTimeoutMs) const;
    // How the program stands, for failures: running, or how it ended; with its error output.
    QString endReport() const;
    // The window the X server sends the keys to; 0 when it could not be asked.
    unsigned long focusedWindow() const;
    // What a failure says of a window that never took the keyboard: the window that holds it, and what shows.
    QString keyboardReport(const Window& window) const;
    // Makes the text the X clipboard's (held by xclip); true once the clipboard gives it back.
    bool putOnClipboard(const QString& text) const;
    // The text of the X selection ("clipboard", or "primary": what is selected); empty when it holds none.
    QString selection(const QString& name) const;
    // Waits for the window to hold the keyboard, which nothing gives it but the program: true once it does.
    bool keyboardTaken(const Window& window) const;
    // As keyboardTaken; a failure of the test, naming the window that holds the keyboard, when it never did.
    bool waitForKeyboard(const Window& window) const;
    // Reads the file dialog's name box back; a failure of the test when it does not come to hold the text.
    void expectFileNameBoxHolds(const Window& dialog, const QString& text) const;
    // Presses Enter in Qt's file dialog, again whenever its completion list took the press, until `done`.
    bool pressReturnInFileDialogUntil(const Window& dialog, const std::function<bool()>& done) const;
    void stop();
    // Sets up the process to run the program with the arguments in this session.
    void prepare(QProcess& process, const QStringList& arguments) const;

    std::unique_ptr<FailureWatch> m_failureWatch;
    PrivateXServer m_xServer;
    PrivateHome m_home;
    std::unique_ptr<QProcess> m_process;
    QString m_programFolder;
    RuntimeFolder m_runtimeFolder = RuntimeFolder::Writable;
    Window m_main;
    mutable QString m_errors;
};
