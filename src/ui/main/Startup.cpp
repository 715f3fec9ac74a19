#include "ui/main/Startup.h"

#include "VeltProduct.h"
#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "commands/kocore/KoCoreCmdManager.h"
#include "foundation/Language.h"
#include "jobs/StaleJobWork.h"
#include "platform/MessageBoxPresenter.h"
#include "platform/ProgramFolders.h"
#include "platform/SingleInstance.h"
#include "ui/chooser/CataloguePreload.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/main/CommandLine.h"
#include "ui/main/FreeMain.h"
#include "ui/main/InstallationCheck.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/SessionBusOpening.h"
#include "ui/main/SignalQuit.h"
#include "ui/online/Progress.h"
#include "ui/online/UnregForm.h"
#include "ui/online/UpdateCheck.h"
#include "ui/online/Upgrade.h"
#include "ui/online/UpgradeThread.h"
#include "ui/profiles/ProfileUnit.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

namespace {

constexpr int ExitNormal = 0;
constexpr int ExitFailed = 1;

// The command registries are made on first use; they end with the program's run, after the last window
// that finds commands in them.
class CommandRegistries {
public:
    CommandRegistries() = default;
    ~CommandRegistries()
    {
        ConverterCmd::DeleteKoCoreCmdManager();
        ConverterCmd::DeleteFfmpegCmdManager();
    }
    CommandRegistries(const CommandRegistries&) = delete;
    CommandRegistries& operator=(const CommandRegistries&) = delete;
};

// The windows that live for the whole run, with the application as owner, created in their order and
// destroyed in reverse. The main window comes first; the others (CreatePeers) once it has shown, and it is
// handed them then.
struct LongLivedWindows {
    void CreatePeers()
    {
        Loading = std::make_unique<TLoadingProgressForm>(nullptr);
        Process = std::make_unique<TProcessForm>(nullptr);
        Profile = std::make_unique<TProfileForm>(nullptr);
        Check = std::make_unique<TProgress>(nullptr);
        NewVersion = std::make_unique<TUpgrade>(nullptr);
        NewerVersion = std::make_unique<TUnregForm>(nullptr);
        About = std::make_unique<TAboutForm1>(nullptr);
        ConnectProgramWindows(*Main, { *Loading, *Process, *Profile, *Check, *NewVersion, *NewerVersion, *About });
    }

    std::unique_ptr<TFreeMain> Main = std::make_unique<TFreeMain>(nullptr);
    std::unique_ptr<TLoadingProgressForm> Loading;
    std::unique_ptr<TProcessForm> Process;
    std::unique_ptr<TProfileForm> Profile;
    std::unique_ptr<TProgress> Check;
    std::unique_ptr<TUpgrade> NewVersion;
    std::unique_ptr<TUnregForm> NewerVersion;
    std::unique_ptr<TAboutForm1> About;
};

// The program ends when its main window finishes, and only then. The toolkit's own quit on the last closed
// window would post a second quit request as the main window closes; left queued after the loop has ended,
// it would end the next event loop at once (a modal window's, if the caller runs one), leaving that window
// shown and modal.
class QuitOnMainWindowOnly {
public:
    QuitOnMainWindowOnly()
        : m_earlier(QGuiApplication::quitOnLastWindowClosed())
    {
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    ~QuitOnMainWindowOnly() { QGuiApplication::setQuitOnLastWindowClosed(m_earlier); }
    QuitOnMainWindowOnly(const QuitOnMainWindowOnly&) = delete;
    QuitOnMainWindowOnly& operator=(const QuitOnMainWindowOnly&) = delete;

private:
    bool m_earlier;
};

void showFailure(const QString& text)
{
    QMessageBox::critical(nullptr, QStringLiteral(VELT_PRODUCT_NAME), text);
}

} // namespace

int RunProgram(const QStringList& rawArguments)
{
    SingleInstance instance;
    if (!instance.Acquire())
        return ExitNormal;
    const SessionBusOpening sessionBus;
    if (!CheckInstallation())
        return ExitFailed;
    // Holding the lock, no other instance runs: work folders left in the data folder are a killed run's.
    SweepStaleJobWork(ProgramFolders::dataFolder());
    QGuiApplication::setApplicationDisplayName(QStringLiteral(VELT_PRODUCT_NAME));
    const QuitOnMainWindowOnly quitRule;
    MessageBoxPresenter::install(
        [](const QString& text, const QString& caption) { QMessageBox::critical(nullptr, caption, text); });
    try {
        CommandLine::Scan(rawArguments);
        instance.ReportToDebugLog();
        // The profile chooser's catalogues are read, in the language the main window sets up, while the main
        // window is built. The chooser is built on the loop's first turn, before any input is handled, and waits
        // for them there: read only from then on, they kept a click on the shown window waiting.
        const CataloguePreload catalogues(ProgramFolders::programFolder() + QStringLiteral("config"),
            LanguageCodeOf(TLanguage::Instance()->GetLanguageId()).toLatin1());
        const CommandRegistries registries;
        LongLivedWindows windows;
        QObject::connect(windows.Main.get(), &QDialog::finished, qApp, &QCoreApplication::quit);
        const SignalQuit signalQuit([&windows] { return windows.Process.get(); });
        windows.Main->show();
        // The windows the main window does not show are built on the loop's first turn: after its first
        // paint was asked for, before any input reaches it. A failure there ends the run as one here would.
        std::exception_ptr peersFailure;
        QMetaObject::invokeMethod(
            windows.Main.get(),
            [&windows, &peersFailure] {
                try {
                    windows.CreatePeers();
                    UpdateCheck::StartupUpdateCheck(*windows.NewerVersion, QString::fromLatin1(UpgradeFile::Address));
                } catch (...) {
                    peersFailure = std::current_exception();
                    QCoreApplication::quit();
                }
            },
            Qt::QueuedConnection);
        QApplication::exec();
        if (peersFailure)
            std::rethrow_exception(peersFailure);
        return ExitNormal;
    } catch (const std::exception& failure) {
        showFailure(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        showFailure(QString());
    }
    return ExitFailed;
}
