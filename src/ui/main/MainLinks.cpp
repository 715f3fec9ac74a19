/*
 * Turns a help text into a local file path or a web address by its ending, and adds the product
 * version to a page address.
 */
#include "ui/main/MainLinks.h"

#include <QDir>

namespace MainLinks {

QString HomePage()
{
    return QStringLiteral("https://www.morvanek.example/");
}

bool IsHelpFile(const QString& helpText)
{
    const qsizetype dot = helpText.lastIndexOf(u'.');
    // Only the part from the last dot counts: "guide.v2.CHM" matches, "guide" has no dot and does
    // not.
    return dot >= 0 && helpText.mid(dot).toLower() == u".chm";
}

QString HelpTarget(const QString& helpText, const QString& programFolder)
{
    if (IsHelpFile(helpText))
        return QDir(programFolder).filePath(helpText);
    return HomePage() + helpText;
}

QString NewVersionAddress(const QString& page, const QString& productVersion)
{
    return page + QStringLiteral("?vc") + productVersion;
}

} // namespace MainLinks
