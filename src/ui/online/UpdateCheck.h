#pragma once

#include <QPointer>
#include <QString>

class TProgress;
class TUnregForm;
class TUpgrade;
class UpgradeThread;

// What starts the update check. The start-up creates the three windows once for the whole run; the main
// window calls CheckForUpdates from its help menu entry "Check for Updates...", and the start-up calls
// StartupUpdateCheck once the main window has shown itself.
namespace UpdateCheck {

// Shows the check window modally; when it finds a description, shows TUnregForm when the description's
// version is newer than the program's (numeric parts), else TUpgrade. Returns the check window's result.
int CheckForUpdates(TProgress& progress, TUpgrade& upgrade, TUnregForm& unreg);

// The check at start, without a window of its own and never without the user's consent: it runs only when
// "config.ini" holds "Check For Update Index" (the options dialog saved it) and the check is due: 0 at
// every start; 1, 2, 3 when "upgrade.plist" is missing or older than a day, a week, a month; 4 never. A
// newer version shows TUnregForm; anything else is only logged. The running check, or null when none is
// due.
QPointer<UpgradeThread> StartupUpdateCheck(TUnregForm& unreg, const QString& address);

} // namespace UpdateCheck
