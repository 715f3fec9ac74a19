/*
 * Builds output paths by joining text only; nothing is looked up on disk.
 */
#include "ui/main/OutputNames.h"

#include "profiles/ChosenProfile.h"

namespace OutputNames {

DvdOutputs ForDvd(const QString& folder, const QString& name, const QList<int>& titleNumbers)
{
    // "Film.mp4" with titles 1 and 3 gives "Film.mp4", "Film_Title1.mp4" and "Film_Title3.mp4",
    // each after the folder. With "My.Film.mp4" only ".mp4" is the ending.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ending = dot < 0 ? QStringLiteral("/") : name.mid(dot);
    DvdOutputs outputs;
    outputs.Disc = folder + base + ending;
    for (int title : titleNumbers)
        outputs.Titles.append(folder + base + QStringLiteral("_Title") + QString::number(title) + ending);
    return outputs;
}

QString ForMergeMember(const QString& folder, const QString& sourcePath, const QString& extension)
{
    return folder + TitleFromOutputName(sourcePath) + u'.' + extension;
}

} // namespace OutputNames
