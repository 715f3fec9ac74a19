#pragma once

#include <QString>

// The addresses behind the main window's help and new-version links.
namespace MainLinks {

// The maker's home page; help texts that name no help file are page paths under it.
QString HomePage();

// A help text ending in ".chm" (any letter case) names a file in the program folder; any other text is a
// page path under the home page.
bool IsHelpFile(const QString& helpText);
QString HelpTarget(const QString& helpText, const QString& programFolder);

// The new-version page with "?vc" and the product version appended.
QString NewVersionAddress(const QString& page, const QString& productVersion);

} // namespace MainLinks
