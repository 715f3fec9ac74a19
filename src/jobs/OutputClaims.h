#pragma once

#include "jobs/OutputRecord.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TJobWorkFolder;

// An output an engine run is to write, and the way it is claimed (TOutputClaims): a file the job creates for
// the engine to write over, a file the engine module creates itself, or a folder the job has just made for
// the engine to fill. An empty path claims nothing.
struct TOutputClaim {
    enum class Way { File, Expected, Folder };
    Way way = Way::File;
    QString path;
};

// The outputs a job is writing, written down in its work folder before its engine starts, so that an
// output the job created and did not finish never stays under its final name: the job removes it when
// the step fails or is stopped, and the next start of the program removes it when the program was
// killed (SweepStaleJobWork reads what a dead job left written down).
//
// Only what the job itself created is ever removed: a file is claimed by creating it exclusively, and it
// is removed only while it is still that file. A file that existed before is not claimed and stays
// whatever becomes of the step. While claims are open the record is brought up to date every second with
// what the engine wrote (OutputRecord), and at once after each change while an output is no more than its
// opening, so that after a kill the next start can tell the job's writes from a file written in place
// afterwards.
//
// The claims are made and settled by the job's thread; the record is kept up to date by a thread of
// its own.
class TOutputClaims {
public:
    explicit TOutputClaims(TJobWorkFolder& work);
    ~TOutputClaims();
    TOutputClaims(const TOutputClaims&) = delete;
    TOutputClaims& operator=(const TOutputClaims&) = delete;

    // Creates the empty file at `path` exclusively and writes the claim down; for engines that write
    // over the file they are given. False when a file of that name exists (not the job's) or the claim
    // cannot be written down (nothing then stays created).
    bool ClaimFile(const QString& path);
    // Writes down a file the engine module is about to create exclusively itself; false when something
    // is there already. It is identified once it exists; a kill may leave it behind, and a failed step's
    // module removes it on its own, so Settle leaves it.
    bool ExpectFile(const QString& path);
    // Writes down a folder the job has just made for its output; removed with what it holds. After a
    // kill only what the job saw the engine put in it goes, and the folder when that empties it.
    bool ClaimFolder(const QString& path);
    // The claim its way asks for; true for an empty path, which claims nothing.
    bool Claim(const TOutputClaim& claim);
    // Told each output claimed outside the work folder (the file or folder the user gets), with the name
    // it is written under, once the claim is written down.
    std::function<void(const QString& path)> OnUserOutput;

    // Ends every open claim: finished outputs stay, unfinished ones are removed, and so is a claimed file
    // that a finished step left empty. Claims are made just before the engine run that writes them, so the
    // claims open when a run ends are that run's outputs: a run that ended with success settles them as
    // finished at once, before the job does anything else, so that a kill from then on finds nothing of
    // them written down. What is still open at the step's end is settled then.
    void Settle(bool finished);

    // Removes what the record file of a dead job's work folder names, as far as it is still what the job
    // left. The file's name inside a work folder is RecordName.
    static void RemoveRecorded(const QString& recordPath);
    static const QString RecordName;

private:
    bool Add(const OutputRecord::Mark& mark);
    // With m_lock held.
    bool WriteRecord();
    void Watch(const std::stop_token& stop);
    static void RemoveClaimed(const OutputRecord::Mark& mark, bool onlyEmpty = false);

    TJobWorkFolder& m_work;
    QString m_recordPath;
    std::mutex m_lock;
    std::condition_variable_any m_wake;
    QList<OutputRecord::Mark> m_marks;
    // Last, so that it ends before what it uses goes.
    std::jthread m_watcher;
};
