#pragma once

#include <QList>
#include <QString>

#include <functional>

class TJobWorkFolder;

// The outputs a job is writing, written down in its work folder before its engine starts, so that an
// output the job created and did not finish never stays under its final name: the job removes it when
// the step fails or is stopped, and the next start of the program removes it when the program was
// killed (SweepStaleJobWork reads what a dead job left written down).
//
// Only what the job itself created is ever removed: a file is claimed by creating it exclusively, and it
// is removed only while it is still that file (same device and inode). A file that existed before is
// not claimed and stays whatever becomes of the step.
//
// Only the job's thread uses one.
class TOutputClaims {
public:
    explicit TOutputClaims(TJobWorkFolder& work);
    ~TOutputClaims() = default;
    TOutputClaims(const TOutputClaims&) = delete;
    TOutputClaims& operator=(const TOutputClaims&) = delete;

    // Creates the empty file at `path` exclusively and writes the claim down; for engines that write
    // over the file they are given. False when a file of that name exists (not the job's) or the claim
    // cannot be written down (nothing then stays created).
    bool ClaimFile(const QString& path);
    // Writes down a file the engine module is about to create exclusively itself; it does not exist yet.
    // A kill may leave it behind; a failed step's module removes it on its own, so Settle leaves it.
    bool ExpectFile(const QString& path);
    // Writes down a folder the job has just made for its output; removed with what it holds.
    bool ClaimFolder(const QString& path);
    // Told each output claimed outside the work folder (the file or folder the user gets), with the name
    // it is written under, once the claim is written down.
    std::function<void(const QString& path)> OnUserOutput;

    // Ends every open claim: finished outputs stay, unfinished ones are removed, and so is a claimed file
    // that a finished step left empty.
    void Settle(bool finished);

    // Removes what the record file of a dead job's work folder names, as far as it is still what the job
    // made. The file's name inside a work folder is RecordName.
    static void RemoveRecorded(const QString& recordPath);
    static const QString RecordName;

    enum class Kind { File, Folder, Expected };
    struct Claim {
        Kind kind = Kind::File;
        QString path;
        quint64 device = 0;
        quint64 inode = 0;
    };

private:
    bool Add(const Claim& claim);
    bool WriteRecord();
    static void RemoveClaimed(const Claim& claim, bool onlyEmpty = false);

    TJobWorkFolder& m_work;
    QList<Claim> m_claims;
};
