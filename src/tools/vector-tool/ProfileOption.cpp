#include "tools/vector-tool/ProfileOption.h"

#include "profiles/ChosenProfile.h"
#include "profiles/ProfielManager.h"

#include "items/DataBase.h"
#include "platform/ProgramFolders.h"

namespace ArgvInspect {

bool ApplyShippedProfile(const QString& id, TVideoConverter::TDataBase& item, QString& error)
{
    const QString kind = item.GetType();
    const bool disc = kind == u"DVD" || kind == u"DVDTitle";
    const QString folder
        = ProgramFolders::programFolder() + (disc ? QStringLiteral("config/dvd") : QStringLiteral("config/video"));
    TProfielManager catalogue;
    catalogue.Load(folder, "en");
    const TProfile* profile = catalogue.FindProfile(id.toUtf8());
    if (!profile) {
        error = QStringLiteral("no shipped profile \"%1\" in %2").arg(id, folder);
        return false;
    }
    if (!ApplyProfileToNewItem(*profile, item)) {
        error = QStringLiteral("the bit rates of profile \"%1\" are no whole numbers").arg(id);
        return false;
    }
    return true;
}

} // namespace ArgvInspect
