#pragma once

class TAboutForm1;
class TFreeMain;
class TLoadingProgressForm;
class TProcessForm;
class TProfileForm;
class TProgress;
class TUnregForm;
class TUpgrade;

// The windows that live for the whole run beside the main window, in the order the start-up makes them
// after the main window.
struct ProgramWindows {
    TLoadingProgressForm& Loading;
    TProcessForm& Process;
    TProfileForm& Profile;
    TProgress& Check;
    TUpgrade& NewVersion;
    TUnregForm& NewerVersion;
    TAboutForm1& About;
};

// Hands the windows to the main window: it chooses profiles with the chooser, and what it asks of the
// others (the loading window, a run, the about box, the update check, a change of language) reaches them
// through its signals. The windows must outlive the main window's use of them; each connection ends with
// either side.
void ConnectProgramWindows(TFreeMain& main, const ProgramWindows& windows);
