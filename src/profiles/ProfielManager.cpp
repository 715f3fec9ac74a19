/*
 * Builds the catalogue of a profile folder and changes its language in place. Load empties the old
 * content, reads the groups and then the categories, and LoadProfile fetches each listed profile
 * once and shares it between the lists. Groups must come first, because a category entry is
 * matched against the group IDs before it is tried as a profile. The menus hold bare pointers into
 * the maps, so a language change rewrites titles and leaves the objects where they are. Each pass
 * opens a document in the profile reader, copies its texts and unloads it.
 */
#include "profiles/ProfielManager.h"

#include "profiles/ProfileFileReader.h"

#include "platform/DebugLog.h"

#include "PROFILE/ProfileApi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

QString filePath(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

QByteArray encodedPath(const QString& folder, const char* name)
{
    return QFile::encodeName(filePath(folder, QString::fromLatin1(name)));
}

bool fileExists(const QString& folder, const char* name)
{
    return QFileInfo(filePath(folder, QString::fromLatin1(name))).isFile();
}

QByteArray textOf(const char* text)
{
    // The copy outlives the reader's document, which is unloaded at the end of a pass.
    return text ? QByteArray(text) : QByteArray();
}

// A title in the language, else in English, else empty.
template <typename Getter> QByteArray titleOf(Getter get, int index, const QByteArray& languageCode)
{
    // Only a null leads to the English title; an empty title in the language is kept.
    if (const char* title = get(index, languageCode.constData()))
        return title;
    return textOf(get(index, "en"));
}

} // namespace

TProfielManager::~TProfielManager()
{
    Clear();
}

void TProfielManager::Clear()
{
    // The lists go before the groups and profiles they point to. Pointers handed out earlier are
    // dead after this.
    MajorMenus.clear();
    SecondaryMenus.clear();
    Profiles.clear();
}

void TProfielManager::Load(const QString& folder, const QByteArray& languageCode)
{
    Clear();
    // Kept even when the folder has no group file, so a later ReloadCategories looks in the same
    // place.
    Folder = folder;
    if (!fileExists(Folder, ProfileFiles::GroupFile))
        return;
    LoadGroups(languageCode);
    if (!fileExists(Folder, ProfileFiles::CategoryFile))
        return;
    LoadCategories(languageCode);
}

void TProfielManager::LoadGroups(const QByteArray& languageCode)
{
    // A failed load is logged but does not end the pass; the loop goes by the count the reader
    // gives.
    if (!loadSecondaryProfile(encodedPath(Folder, ProfileFiles::GroupFile).constData()))
        DebugLog::sendError(
            QStringLiteral("%1 of %2 %3").arg(QLatin1String(ProfileFiles::GroupFile), Folder, LoadFailureText()));
    const int count = getSecondaryCount();
    for (int i = 0; i < count; ++i) {
        const char* id = getSecondaryID(i);
        if (!id) {
            DebugLog::sendError(QStringLiteral("group %1 of %2 has no ID; left out").arg(i).arg(Folder));
            continue;
        }
        // The first group of an ID wins. A duplicate is dropped before its entries are looked at,
        // so it loads no profiles.
        if (SecondaryMenus.count(id))
            continue;
        TProfileSecondaryMenu group;
        group.ID = id;
        group.IconID = textOf(getSecondaryIconID(i));
        group.Title = titleOf(getSecondaryTitle, i, languageCode);
        const int entries = getSecondaryContentProfileCount(i);
        for (int j = 0; j < entries; ++j) {
            // An entry without a usable profile is left out and the rest of the group stays. The
            // loop goes on reading the group document afterwards, so loading a profile must not
            // replace or unload it.
            if (TProfile* profile = LoadProfile(Folder, textOf(getSecondaryContent(i, j))))
                group.Profiles.append(profile);
        }
        // The map's pair builds its key first, so the ID is copied before the group is moved from.
        SecondaryMenus.emplace(group.ID, std::move(group));
    }
    unloadSecondaryProfile();
}

void TProfielManager::LoadCategories(const QByteArray& languageCode)
{
    if (!loadMajorProfile(encodedPath(Folder, ProfileFiles::CategoryFile).constData()))
        DebugLog::sendError(
            QStringLiteral("%1 of %2 %3").arg(QLatin1String(ProfileFiles::CategoryFile), Folder, LoadFailureText()));
    const int count = getMajorCount();
    for (int i = 0; i < count; ++i) {
        const char* membership = getMajorMembership(i);
        if (!membership) {
            DebugLog::sendError(QStringLiteral("category %1 of %2 has no class; left out").arg(i).arg(Folder));
            continue;
        }
        TProfileMajorMenu category;
        category.ID = textOf(getMajorID(i));
        category.IconID = textOf(getMajorIconID(i));
        category.Title = titleOf(getMajorTitle, i, languageCode);
        const int entries = getMajorContentProfileCount(i);
        for (int j = 0; j < entries; ++j) {
            const QByteArray content = textOf(getMajorContent(i, j));
            // Groups take precedence over profiles of the same name. The address stays good until
            // Clear, since a map does not move its elements when others are added.
            if (const auto group = SecondaryMenus.find(content); group != SecondaryMenus.end())
                category.Secondaries.append(&group->second);
            else if (TProfile* profile = LoadProfile(Folder, content))
                category.Profiles.append(profile);
        }
        // The first category of a class creates its list; later ones are added behind it, which
        // keeps the file order.
        MajorMenus[membership].push_back(std::move(category));
    }
    unloadMajorProfile();
}

TProfile* TProfielManager::LoadProfile(const QString& folder, const QByteArray& id)
{
    // The folder is not part of the key: a known ID gives the profile first read under it,
    // whatever folder is passed.
    if (const auto known = Profiles.find(id); known != Profiles.end())
        return known->second.get();
    // Tested before a path is built from the ID, since the ID comes from a file's content and
    // becomes a file name.
    if (!IsPlainProfileId(id)) {
        DebugLog::sendError(
            QStringLiteral("profile ID \"%1\" is no plain file name; left out").arg(QString::fromUtf8(id.left(200))));
        return nullptr;
    }
    const QString path = filePath(folder, QString::fromUtf8(id + ProfileFiles::ProfileSuffix));
    if (!QFileInfo(path).isFile())
        return nullptr;
    // Failures are not remembered, so another request for the same ID tries the file again.
    std::unique_ptr<TProfile> profile = ReadProfileFile(path);
    if (!profile)
        return nullptr;
    // Taken before ownership moves into the map; the profile itself stays at this address.
    TProfile* loaded = profile.get();
    Profiles.emplace(id, std::move(profile));
    return loaded;
}

TProfile* TProfielManager::FindProfile(const QByteArray& id) const
{
    // A scan is needed because the map is keyed by the requested ID, which may differ from the ID
    // entry inside the file.
    for (const auto& [key, profile] : Profiles) {
        if (profile->ID == id)
            return profile.get();
    }
    return nullptr;
}

TProfielManager::MajorList* TProfielManager::FindMajorMenu(const QByteArray& className)
{
    // Looks up without the index operator, which would add an empty list for an unknown class.
    const auto found = MajorMenus.find(className);
    return found == MajorMenus.end() ? nullptr : &found->second;
}

void TProfielManager::ReloadCategories(const QByteArray& languageCode)
{
    if (Folder.isEmpty())
        return;
    if (fileExists(Folder, ProfileFiles::GroupFile))
        ReloadGroupTitles(languageCode);
    if (fileExists(Folder, ProfileFiles::CategoryFile))
        ReloadCategoryTitles(languageCode);
    // Profiles have no English fallback here: one without an entry for the language keeps the text
    // it shows now, while groups and categories fall back to English.
    for (auto& [key, profile] : Profiles)
        profile->SetLanguage(languageCode);
}

void TProfielManager::ReloadGroupTitles(const QByteArray& languageCode)
{
    loadSecondaryProfile(encodedPath(Folder, ProfileFiles::GroupFile).constData());
    const int count = getSecondaryCount();
    // As when loading, the first group of an ID is the one kept, so a later duplicate lends it no title.
    QSet<QByteArray> seen;
    for (int i = 0; i < count; ++i) {
        const QByteArray id = textOf(getSecondaryID(i));
        if (seen.contains(id))
            continue;
        // Noted even when the catalogue has no such group, so the first occurrence in the file
        // decides in either case.
        seen.insert(id);
        const auto group = SecondaryMenus.find(id);
        if (group != SecondaryMenus.end())
            group->second.Title = titleOf(getSecondaryTitle, i, languageCode);
    }
    unloadSecondaryProfile();
}

void TProfielManager::ReloadCategoryTitles(const QByteArray& languageCode)
{
    loadMajorProfile(encodedPath(Folder, ProfileFiles::CategoryFile).constData());
    const int count = getMajorCount();
    for (int i = 0; i < count; ++i) {
        // Categories are matched by class and then by ID, so the same ID in another class keeps
        // its own title.
        MajorList* categories = FindMajorMenu(textOf(getMajorMembership(i)));
        if (!categories)
            continue;
        const QByteArray id = textOf(getMajorID(i));
        for (TProfileMajorMenu& category : *categories) {
            if (category.ID == id) {
                category.Title = titleOf(getMajorTitle, i, languageCode);
                break;
            }
        }
    }
    unloadMajorProfile();
}
