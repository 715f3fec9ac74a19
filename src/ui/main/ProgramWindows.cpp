#include "ui/main/ProgramWindows.h"

TFreeMain* FreeMain = nullptr;
TLoadingProgressForm* LoadingProgressForm = nullptr;
TProcessForm* ProcessForm = nullptr;
TProfileForm* ProfileForm = nullptr;
TProgress* Progress = nullptr;
TUpgrade* Upgrade = nullptr;
TUnregForm* UnregForm = nullptr;
