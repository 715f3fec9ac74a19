// How the chooser's chosen profile reaches a row's item: the one copy shared with the chooser and the
// developer tools, fed with the row's output name.

#include "ui/main/ProfileChoice.h"

#include "items/VideoData.h"
#include "platform/DebugLog.h"
#include "profiles/ChosenProfile.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/profiles/ProfileUnit.h"

#include <QLineEdit>

void ProfileChoice::ApplyChosenProfile(TCustomBarList* row, TVideoConverter::TTarget* target)
{
    const TProfile* profile = ChooserChoice().Profile;
    if (!row || !target || !profile)
        return;
    ::ApplyChosenProfile(*profile, row->NameEdit ? row->NameEdit->text() : row->OutputName, *target);
}

void ProfileChoice::ApplyQualityBounds(TVideoConverter::TTarget* target, int level)
{
    if (const TProfile* profile = ChooserChoice().Profile; profile && target)
        ::ApplyQualityBounds(*profile, *target, level);
}

void ProfileChoice::ApplyQualityEstimate(TVideoConverter::TVideoData* item, TVideoConverter::TTarget* target)
{
    const TProfile* profile = ChooserChoice().Profile;
    if (!profile || !item || !target)
        return;
    // A profile whose bit rates are no whole numbers leaves the fields written so far.
    if (!::ApplyQualityEstimate(*profile, *item, *target))
        DebugLog::sendError(QStringLiteral("The profile's video bit rates are no whole numbers"));
}
