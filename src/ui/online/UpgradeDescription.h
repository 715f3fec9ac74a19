#pragma once

#include <QString>

// What the update description says, as the new-version windows and the check read it. Every call reads
// the file afresh; values it does not give are empty.
namespace UpgradeDescription {

QString LatestVersion(const QString& path);
// "Latest Version : <version>    Build Date : <date>".
QString VersionLine(const QString& path);
// The page under the key in the language's dictionary, else in "Upgrade"; a page that is no http or https
// address counts as none, and then the built-in page is used.
QString Page(const QString& path, const QString& languageCode, const char* pageKey, const QString& builtInPage);
// page + "?registered", then "-" and the version and "-" and the link tag for those that are not empty.
QString LearnMoreAddress(const QString& page, const QString& version, const QString& linkTag);
// True when the version's numeric parts (split at ".") make it later than the current one; missing parts
// count as 0.
bool IsNewer(const QString& version, const QString& current);

} // namespace UpgradeDescription
