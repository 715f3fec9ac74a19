/*
 * Loads one profile catalogue at construction, picked by item kind, and then serves it from
 * memory. Ids and Apply convert between the UTF-8 keys and QString in opposite directions, so each
 * listed id can be passed back to Apply.
 */
#include "tools/vector-tool/ProfileOption.h"

#include "profiles/ChosenProfile.h"

#include "items/DataBase.h"
#include "platform/ProgramFolders.h"

namespace ArgvInspect {

ShippedProfiles::ShippedProfiles(const QString& itemKind)
{
    const bool disc = itemKind == u"DVD" || itemKind == u"DVDTitle";
    m_Catalogue.Load(
        ProgramFolders::programFolder() + (disc ? QStringLiteral("config/dvd") : QStringLiteral("config/video")), "en");
}

QStringList ShippedProfiles::Ids() const
{
    QStringList ids;
    for (const auto& [id, profile] : m_Catalogue.Profiles)
        ids.append(QString::fromUtf8(id));
    return ids;
}

bool ShippedProfiles::Apply(const QString& id, TVideoConverter::TDataBase& item, QString& error) const
{
    const TProfile* profile = m_Catalogue.FindProfile(id.toUtf8());
    if (!profile) {
        error = QStringLiteral("no shipped profile \"%1\" in %2").arg(id, m_Catalogue.Folder);
        return false;
    }
    // The profile stays unchanged in the const catalogue, so one instance can be applied to many
    // items in turn.
    if (!ApplyProfileToNewItem(*profile, item)) {
        error = QStringLiteral("the bit rates of profile \"%1\" are no whole numbers").arg(id);
        return false;
    }
    return true;
}

} // namespace ArgvInspect
