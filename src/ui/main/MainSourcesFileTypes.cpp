// The video files the main window accepts: the open-file filter, chosen files and file drops.

#include "ui/main/MainSources.h"

#include <QFileInfo>
#include <QUrl>

// IsVideoFile and VideoFileFilter both rely on the form of these entries: lower case, with the
// leading dot. An entry such as "mp4" or ".MP4" would match no file.
const QStringList& MainSources::VideoExtensions()
{
    // Built on the first call and kept, so the reference handed out stays valid between calls.
    static const QStringList extensions = {
        QStringLiteral(".asf"),
        QStringLiteral(".avi"),
        QStringLiteral(".wmv"),
        QStringLiteral(".wmp"),
        QStringLiteral(".wm"),
        QStringLiteral(".rm"),
        QStringLiteral(".rmvb"),
        QStringLiteral(".ram"),
        QStringLiteral(".ra"),
        QStringLiteral(".rpm"),
        QStringLiteral(".rt"),
        QStringLiteral(".dat"),
        QStringLiteral(".dv"),
        QStringLiteral(".m1v"),
        QStringLiteral(".m2v"),
        QStringLiteral(".m2t"),
        QStringLiteral(".m2ts"),
        QStringLiteral(".m2p"),
        QStringLiteral(".mod"),
        QStringLiteral(".tpr"),
        QStringLiteral(".tp"),
        QStringLiteral(".pss"),
        QStringLiteral(".pva"),
        QStringLiteral(".mpg"),
        QStringLiteral(".mpeg"),
        QStringLiteral(".mpe"),
        QStringLiteral(".ts"),
        QStringLiteral(".tivo"),
        QStringLiteral(".m4b"),
        QStringLiteral(".m4p"),
        QStringLiteral(".m4v"),
        QStringLiteral(".mp4"),
        QStringLiteral(".mpeg4"),
        QStringLiteral(".3gp"),
        QStringLiteral(".3gpp"),
        QStringLiteral(".3gp2"),
        QStringLiteral(".3g2"),
        QStringLiteral(".mov"),
        QStringLiteral(".qt"),
        QStringLiteral(".flv"),
        QStringLiteral(".f4v"),
        QStringLiteral(".hlv"),
        QStringLiteral(".vob"),
        QStringLiteral(".amv"),
        QStringLiteral(".evo"),
        QStringLiteral(".bik"),
        QStringLiteral(".divx"),
        QStringLiteral(".div"),
        QStringLiteral(".mkv"),
        QStringLiteral(".mts"),
        QStringLiteral(".ogm"),
        QStringLiteral(".pmp"),
        QStringLiteral(".webm"),
        QStringLiteral(".wtv"),
        QStringLiteral(".vp6"),
        QStringLiteral(".swf"),
        QStringLiteral(".avc"),
        QStringLiteral(".h264"),
        QStringLiteral(".m4k"),
        QStringLiteral(".mpeg2"),
        QStringLiteral(".mpg4"),
        QStringLiteral(".vp8"),
        QStringLiteral(".vpx"),
        QStringLiteral(".xvid"),
    };
    return extensions;
}

bool MainSources::IsVideoExtension(const QString& extension)
{
    // An exact match: ".mp4" is found, ".MP4" is not, so a caller lowers the case first, as
    // IsVideoFile does.
    return VideoExtensions().contains(extension, Qt::CaseSensitive);
}

QString MainSources::VideoFileFilter()
{
    QStringList patterns;
    // The list's order is the filter's order: the text starts "video files|*.asf;*.avi;*.wmv",
    // with no ";" after the last pattern.
    for (const QString& extension : VideoExtensions())
        patterns << QLatin1Char('*') + extension;
    return QStringLiteral("video files|") + patterns.join(QLatin1Char(';'));
}

// Judged by the name alone: the file is neither opened nor looked for on disk.
bool MainSources::IsVideoFile(const QString& path)
{
    // Cutting the folders off first keeps their dots out of the search: "/clips.mp4/readme" leaves
    // "readme", which has no dot and is refused.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The last dot counts and stays in the text, as in the list: "Trip.Day1.MP4" gives ".mp4" and
    // is accepted.
    return dot >= 0 && IsVideoExtension(name.mid(dot).toLower());
}

QStringList MainSources::AcceptedDropPaths(const QList<QUrl>& urls)
{
    QStringList accepted;
    // Paths keep the order of the drop, and repeated ones stay. Anything unsuitable is passed over
    // silently, so the result may be empty.
    for (const QUrl& url : urls) {
        if (url.isLocalFile() && IsVideoFile(url.toLocalFile()))
            accepted << url.toLocalFile();
    }
    return accepted;
}
