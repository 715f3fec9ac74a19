#include "ui/main/MainLinks.h"

namespace MainLinks {

QString HomePage()
{
    return QStringLiteral("https://www.morvanek.example/");
}

QString HelpTarget(const QString& helpText, const QString& programFolder)
{
    const qsizetype dot = helpText.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : helpText.mid(dot).toLower();
    if (extension == u".chm")
        return (programFolder.endsWith(u'/') ? programFolder : programFolder + u'/') + helpText;
    return HomePage() + helpText;
}

QString NewVersionAddress(const QString& page, const QString& productVersion)
{
    return page + QStringLiteral("?vc") + productVersion;
}

} // namespace MainLinks
