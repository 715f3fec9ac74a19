/*
 * Sorts out paths whose names on disk are not valid UTF-8 and so cannot be turned back into the
 * bytes needed to open them. Lost decides for one path, and Usable splits a list with it, shows
 * one note for all lost paths and returns the rest in their order.
 */
#include "ui/dialogs/NonUtf8Names.h"

#include "foundation/Language.h"
#include "ui/dialogs/MsgUnit.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace NonUtf8Names {

namespace {

// How many paths the note names one by one, so that it fits the screen.
constexpr qsizetype MostNamed = 20;

bool isUtf8(const QByteArray& bytes)
{
    // Invalid bytes decode to the replacement character, which encodes to other bytes, so the
    // round trip fails for them. A name that truly contains that character survives it and counts
    // as UTF-8.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// Whether `folder` holds a name that is no UTF-8 and that the program reads as `part`.
bool holdsUndecodedName(const QString& folder, const QString& part)
{
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!isUtf8(name) && QFile::decodeName(name) == part) {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

bool exists(const QString& path)
{
    // lstat does not follow a link, so a link whose target is gone still exists.
    struct stat status { };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

bool Lost(const QString& path)
{
    if (!path.contains(QChar::ReplacementCharacter))
        return false;
    const QStringList parts = path.split(u'/');
    // An absolute path splits into an empty first part, so the names start at 1. For "/a/b" the
    // part "b" is sought in "/a", and "a" in the empty prefix, which is replaced by "/".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!parts[i].contains(QChar::ReplacementCharacter))
            continue;
        const QString folder = parts.first(i).join(u'/');
        if (holdsUndecodedName(folder.isEmpty() ? QStringLiteral("/") : folder, parts[i]))
            return true;
    }
    // No undecodable name matched, so the character may really be part of the name; the path is
    // lost only if nothing is found under it.
    return !exists(path);
}

QString Text(const QStringList& lost)
{
    QStringList lines { TLanguage::Instance()->GetMultiLanguage()->GetText(QStringLiteral("MSGUNIT_NAMES_NOT_UTF8"),
        QStringLiteral("These names are not UTF-8 text, so the program cannot open them. Rename them to use them:")) };
    lines += lost.first(std::min(lost.size(), MostNamed));
    if (lost.size() > MostNamed)
        lines.append(QStringLiteral("…"));
    return lines.join(u'\n');
}

QStringList Usable(QWidget* owner, const QStringList& paths)
{
    QStringList usable;
    QStringList lost;
    for (const QString& path : paths)
        (Lost(path) ? lost : usable).append(path);
    if (!lost.isEmpty())
        TMsgForm::ShowNote(owner, Text(lost));
    return usable;
}

bool Usable(QWidget* owner, const QString& path)
{
    return !Usable(owner, QStringList { path }).isEmpty();
}

} // namespace NonUtf8Names
