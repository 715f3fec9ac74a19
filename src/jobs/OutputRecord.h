#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The record a job keeps in its work folder of the outputs it is writing, and the clean-up that the next
// start does with the record of a job that was killed.
//
// Each mark says what the job last saw at one path: its identity (device and inode), size, modification
// time, a sum of the bytes just before that size, and when it looked. The clean-up removes a path only
// while it is still what the job left there: the same file, unchanged, or grown only by the engine's
// last writes (modified at most GraceSeconds after the job's last look, its earlier bytes untouched). A
// file rewritten in place, by another program or the user, stays. Growth counts only from a mark past the
// file's opening: a container's opening is the same in every file its muxer writes, so a film copied over
// an output the job saw only that far would read as grown. The job therefore looks every tenth of a
// second while an output is that small: only a kill within that moment of the engine's first writes
// leaves a half-written output behind, where before a file copied over it could be removed.
//
// A record is outside input to the clean-up, so it is not trusted whole: a path is refused unless it lies
// in a folder the job was given that is, now as then, reached without links and without "." or "..";
// a mark without an identity (an output not created yet) removes nothing; and a claimed folder loses
// only the entries the job saw in it, and goes itself only when that leaves it empty.
namespace OutputRecord {

enum class Kind : char {
    File = 'F', // created by the job
    Expected = 'E', // created by the engine module; identified once it exists
    Folder = 'D', // made by the job for an engine that fills it
    Entry = 'I', // a file the engine wrote into a claimed folder
    EntryFolder = 'J', // a folder the engine made in a claimed folder
};

// The engine's writes after the job's last look: the engine ends with the program, and the job looks
// every second, but on a loaded machine a look can come late.
constexpr qint64 GraceSeconds = 30;

// The bytes summed before a mark's size. A file is past its opening once the job has seen this many:
// enough that another file written in place differs there.
constexpr qint64 TailBytes = 4096;

struct Mark {
    Kind kind = Kind::File;
    // For File, Expected and Folder marks the folder the job was given, resolved when claimed; for
    // entries the claimed folder's path.
    QString folder;
    // One name in `folder`; for entries a relative path in it.
    QString name;
    quint64 device = 0; // 0 while nothing is there
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    QByteArray tail; // sum of the bytes before `size`
    qint64 seen = 0; // nanoseconds since the epoch

    QString path() const;
    bool identified() const { return device != 0 || inode != 0; }
};

// A mark for the path the job was given: its folder resolved (links and "..", as the system resolves
// them), false when that folder does not exist.
bool markFor(Kind kind, const QString& path, Mark& mark);
// Looks at the mark's path now and keeps what it finds; false when nothing of the mark's kind is there
// (a link is never followed). An identified mark only takes a look at the same file or folder.
bool look(Mark& mark);
// Whether the job has seen the mark's file past its opening (TailBytes or more); a folder always is.
bool pastTheOpening(const Mark& mark);
// Adds to `marks` the entries of every claimed folder not marked yet, and looks at all; true when the
// look found a new entry, or a file it had seen no further than its opening changed.
bool lookAll(QList<Mark>& marks);

QByteArray text(const QList<Mark>& marks);
// The marks of a record; lines that do not read as one are left out.
QList<Mark> parse(const QByteArray& text);

// The clean-up after a killed job: removes what the marks name, as far as it is still what the job left.
void removeLeft(const QList<Mark>& marks);

} // namespace OutputRecord
