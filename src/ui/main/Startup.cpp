#include "ui/main/Startup.h"

#include "VeltProduct.h"
#include "foundation/Language.h"
#include "jobs/StaleJobWork.h"
#include "platform/MessageBoxPresenter.h"
#include "platform/ProgramFolders.h"
#include "ui/chooser/CataloguePreload.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/main/CommandLine.h"
#include "ui/main/FreeMain.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/SingleInstance.h"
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

// Defined here: the about window is the start-up's own.
TAboutForm1* AboutForm1 = nullptr;

namespace {

constexpr int ExitNormal = 0;
constexpr int ExitFailed = 1;

// One long-lived window with the application as owner, named by its process-wide variable exactly while
// it exists (also when a later window of the start-up fails to build).
template <typename Window> class NamedWindow {
public:
    explicit NamedWindow(Window*& variable)
        : m_variable(variable)
        , m_window(std::make_unique<Window>(nullptr))
    {
        m_variable = m_window.get();
    }
    ~NamedWindow()
    {
        m_variable = nullptr;
        m_window.reset();
    }
    NamedWindow(const NamedWindow&) = delete;
    NamedWindow& operator=(const NamedWindow&) = delete;

    Window* get() const { return m_window.get(); }

private:
    Window*& m_variable;
    std::unique_ptr<Window> m_window;
};

// The windows that live for the whole run, created in their order and destroyed in reverse.
struct LongLivedWindows {
    NamedWindow<TFreeMain> Main { FreeMain };
    NamedWindow<TLoadingProgressForm> Loading { LoadingProgressForm };
    NamedWindow<TProcessForm> Process { ProcessForm };
    NamedWindow<TProfileForm> Profile { ProfileForm };
    NamedWindow<TProgress> Check { Progress };
    NamedWindow<TUpgrade> NewVersion { Upgrade };
    NamedWindow<TUnregForm> NewerVersion { UnregForm };
    NamedWindow<TAboutForm1> About { AboutForm1 };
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
    // Holding the lock, no other instance runs: work folders left in the data folder are a killed run's.
    SweepStaleJobWork(ProgramFolders::dataFolder());
    QGuiApplication::setApplicationDisplayName(QStringLiteral(VELT_PRODUCT_NAME));
    const QuitOnMainWindowOnly quitRule;
    MessageBoxPresenter::install(
        [](const QString& text, const QString& caption) { QMessageBox::critical(nullptr, caption, text); });
    try {
        CommandLine::Scan(rawArguments);
        // The profile chooser's catalogues are read while the windows before it are built; the language is
        // the one the main window sets up.
        const CataloguePreload catalogues(ProgramFolders::programFolder() + QStringLiteral("config"),
            LanguageCodeOf(TLanguage::Instance()->GetLanguageId()).toLatin1());
        LongLivedWindows windows;
        QObject::connect(windows.Main.get(), &QDialog::finished, qApp, &QCoreApplication::quit);
        windows.Main.get()->show();
        UpdateCheck::StartupUpdateCheck(*windows.NewerVersion.get(), QString::fromLatin1(UpgradeFile::Address));
        QApplication::exec();
        return ExitNormal;
    } catch (const std::exception& failure) {
        showFailure(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        showFailure(QString());
    }
    return ExitFailed;
}
