#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The private folder of one job for everything it makes on the way to its output: subtitle copies,
// concat lists, music, converted merge members, downloaded parts. It is made on first use, owner-only
// and under a name of its own, inside the data folder (the system's temporary folder when there is
// none), and removed with all it holds by Remove() or the destructor. Only the job's thread uses it.
class TJobWorkFolder {
public:
    TJobWorkFolder() = default;
    ~TJobWorkFolder();
    TJobWorkFolder(const TJobWorkFolder&) = delete;
    TJobWorkFolder& operator=(const TJobWorkFolder&) = delete;

    // The folder with a trailing "/", made on the first call; empty when it cannot be made.
    QString Path();
    // A path in the folder for a file called `fileName` ("name.ext"), or "name-2.ext" and so on when an
    // earlier call handed out that name or a file of that name exists; empty without a folder.
    QString NewName(const QString& fileName);
    // Writes the bytes into a file of its own (named as NewName does), created by this call; the path, or
    // empty when it could not be written (logged).
    QString WriteNew(const QString& fileName, const QByteArray& bytes);
    // Removes the folder and everything in it; the next Path() makes a new one.
    void Remove();
    // Whether the path lies inside the folder as it is made now; false while no folder is made.
    bool Holds(const QString& path) const;

private:
    QString m_path;
    QSet<QString> m_handedOut;
};
