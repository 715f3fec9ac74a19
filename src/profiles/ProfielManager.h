#pragma once

#include "profiles/Profile.h"
#include "profiles/ProfileMenus.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// The catalogue of one profile folder: its groups ("Category_Secondary_Profile.plist"), its categories
// ("Category_Major_Profile.plist") and every profile they list (one "<ID>.plist" each), read through the
// profile reader. The catalogue owns the profiles; groups, categories and everyone else point into it
// until the next Clear. User-interface thread only (the reader has one current document per kind).
class TProfielManager {
public:
    using MajorList = std::vector<TProfileMajorMenu>;

    TProfielManager() = default;
    ~TProfielManager();
    TProfielManager(const TProfielManager&) = delete;
    TProfielManager& operator=(const TProfielManager&) = delete;

    // Replaces the content by that of `folder`. Group and category titles are taken in `languageCode` with
    // English as fallback; profiles carry their English texts. Without a group file the catalogue stays
    // empty; without a category file it has groups but no categories.
    void Load(const QString& folder, const QByteArray& languageCode);
    // The profile listed under `id`, read from its file on the first request and remembered under `id`.
    // Null when there is no such file, when `id` could name a file outside the folder, or when the file is
    // no readable profile (the last two are logged).
    TProfile* LoadProfile(const QString& folder, const QByteArray& id);
    // The first loaded profile (in key order) whose own ID entry is `id`; null when none.
    TProfile* FindProfile(const QByteArray& id) const;
    // The categories of a profile class in file order; null when the class has none. Adds nothing.
    MajorList* FindMajorMenu(const QByteArray& className);
    // Applies a language to the loaded titles and descriptions; adds and removes nothing.
    void ReloadCategories(const QByteArray& languageCode);
    // Empties the catalogue and deletes every profile; Folder stays.
    void Clear();

    // Keyed by the requested ID, in byte order.
    std::map<QByteArray, std::unique_ptr<TProfile>> Profiles;
    std::map<QByteArray, TProfileSecondaryMenu> SecondaryMenus;
    std::map<QByteArray, MajorList> MajorMenus;
    QString Folder;

private:
    void LoadGroups(const QByteArray& languageCode);
    void LoadCategories(const QByteArray& languageCode);
    void ReloadGroupTitles(const QByteArray& languageCode);
    void ReloadCategoryTitles(const QByteArray& languageCode);
};

// Names of the files of a profile folder.
namespace ProfileFiles {
inline constexpr char GroupFile[] = "Category_Secondary_Profile.plist";
inline constexpr char CategoryFile[] = "Category_Major_Profile.plist";
inline constexpr char ProfileSuffix[] = ".plist";
} // namespace ProfileFiles
