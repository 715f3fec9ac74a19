#include "ui/main/Startup.h"

#include "VeltProduct.h"
#include "platform/MessageBoxPresenter.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/main/CommandLine.h"
#include "ui/main/FreeMain.h"
#include "ui/main/ProgramWindows.h"
#include "ui/main/SingleInstance.h"
#include "ui/profiles/ProfileUnit.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

namespace {

constexpr int ExitNormal = 0;
constexpr int ExitFailed = 1;

// The long-lived windows, created in their order with the application as owner; each process-wide
// variable names its window exactly while it exists.
class LongLivedWindows {
public:
    LongLivedWindows()
    {
        m_freeMain = std::make_unique<TFreeMain>(nullptr);
        FreeMain = m_freeMain.get();
        m_loading = std::make_unique<TLoadingProgressForm>(nullptr);
        LoadingProgressForm = m_loading.get();
        m_process = std::make_unique<TProcessForm>(nullptr);
        ProcessForm = m_process.get();
        m_profile = std::make_unique<TProfileForm>(nullptr);
        ProfileForm = m_profile.get();
    }
    ~LongLivedWindows()
    {
        ProfileForm = nullptr;
        m_profile.reset();
        ProcessForm = nullptr;
        m_process.reset();
        LoadingProgressForm = nullptr;
        m_loading.reset();
        FreeMain = nullptr;
        m_freeMain.reset();
    }
    LongLivedWindows(const LongLivedWindows&) = delete;
    LongLivedWindows& operator=(const LongLivedWindows&) = delete;

    TFreeMain& Main() const { return *m_freeMain; }

private:
    std::unique_ptr<TFreeMain> m_freeMain;
    std::unique_ptr<TLoadingProgressForm> m_loading;
    std::unique_ptr<TProcessForm> m_process;
    std::unique_ptr<TProfileForm> m_profile;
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
    QGuiApplication::setApplicationDisplayName(QStringLiteral(VELT_PRODUCT_NAME));
    MessageBoxPresenter::install(
        [](const QString& text, const QString& caption) { QMessageBox::critical(nullptr, caption, text); });
    try {
        CommandLine::Scan(rawArguments);
        LongLivedWindows windows;
        QObject::connect(&windows.Main(), &QDialog::finished, qApp, &QCoreApplication::quit);
        windows.Main().show();
        QApplication::exec();
        return ExitNormal;
    } catch (const std::exception& failure) {
        showFailure(QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        showFailure(QString());
    }
    return ExitFailed;
}
