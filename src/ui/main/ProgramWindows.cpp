/*
 * Wires the main window's signals to the long-lived windows beside it, so that the main window can
 * ask for them without including their headers here and there. The chooser is handed over as a
 * plain pointer; the rest is reached through signals, each with the receiving window as the
 * connection's context.
 */
#include "ui/main/ProgramWindows.h"

#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/main/FreeMain.h"
#include "ui/online/Progress.h"
#include "ui/online/UnregForm.h"
#include "ui/online/UpdateCheck.h"
#include "ui/online/Upgrade.h"
#include "ui/profiles/ProfileUnit.h"

void ConnectProgramWindows(TFreeMain& main, const ProgramWindows& windows)
{
    main.ProfileForm = &windows.Profile;
    QObject::connect(&main, &TFreeMain::LoadingShown, &windows.Loading, &TLoadingProgressForm::ShowLoading);
    QObject::connect(&main, &TFreeMain::LoadingClosed, &windows.Loading, &TLoadingProgressForm::CloseLoading);
    // The capture binds the window itself, not the struct, so the struct may be gone once this
    // function returns.
    QObject::connect(&main, &TFreeMain::RunRequested, &windows.Process,
        [&process = windows.Process](const TVideoConverter::TDataList* items) { process.Run(items); });
    QObject::connect(&main, &TFreeMain::AboutRequested, &windows.About, [&about = windows.About] { about.exec(); });
    QObject::connect(&main, &TFreeMain::UpdateCheckRequested, &windows.Check,
        [&check = windows.Check, &newVersion = windows.NewVersion, &newerVersion = windows.NewerVersion] {
            UpdateCheck::CheckForUpdates(check, newVersion, newerVersion);
        });
    // The windows take a new language in this order.
    TVariableForm* const languageOrder[] = { &windows.Profile, &windows.About, &windows.Loading, &windows.Process,
        &windows.Check, &windows.NewVersion, &windows.NewerVersion };
    // Each connection captures its own copy of the pointer, as the array ends with this function.
    for (TVariableForm* window : languageOrder)
        QObject::connect(&main, &TFreeMain::LanguageApplied, window, [window] { window->ApplyLanguage(); });
}
