#pragma once

class TAboutForm1;
class TFreeMain;
class TLoadingProgressForm;
class TProcessForm;
class TProfileForm;
class TProgress;
class TUnregForm;
class TUpgrade;

// The windows that live for the whole run, one process-wide variable each. The start-up function creates
// them in this order after the main window and clears each when it destroys it; until then, and in tests
// that build windows alone, they are none and their users skip them.
extern TFreeMain* FreeMain;
extern TLoadingProgressForm* LoadingProgressForm;
extern TProcessForm* ProcessForm;
extern TProfileForm* ProfileForm;
extern TProgress* Progress;
extern TUpgrade* Upgrade;
extern TUnregForm* UnregForm;
extern TAboutForm1* AboutForm1;
