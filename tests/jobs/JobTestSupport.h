#pragma once

#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "items/VideoData.h"
#include "jobs/ConverterControl.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace JobTest {

// A window that records the job messages it receives.
class RecordingWindow : public MessageReceiver {
public:
    struct Message {
        unsigned number;
        QVariant wParam;
    };

    QList<Message> messages;

    // The message numbers (JobMessage), in order.
    QList<unsigned> numbers() const;
    QList<Message> all(unsigned number) const;
    // The codes of the end-of-step messages.
    QList<int> codes() const;
    bool ended() const { return numbers().contains(JobMessage::EndJob); }

protected:
    void onWindowMessage(const WindowMessage& message) override;
};

// Processes messages until the job's running engine has reported its first frame; a failure says the
// progress the job reached.
testing::AssertionResult waitForFrames(TConverterControl& job);

// Starts the job and processes messages until its end message arrived and its thread returned; a failure
// says the messages that came.
testing::AssertionResult runJob(TConverterControl& job, RecordingWindow& window);

// A command of the ffmpeg family whose conversion vector is set by the test.
class ScriptedCmd : public ConverterCmd::TFFMPEGConverterCmd {
public:
    QString GetName() const override { return QStringLiteral("Scripted"); }
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase&) override { return true; }
    bool AddAudioCodec(TVideoConverter::TDataBase&) override { return true; }

    QList<QByteArray> vector;
    bool buildResult = true;
    int builds = 0;
};

// Generated media, made once per test run.
QString clip(const QString& name = QStringLiteral("job-clip.mp4"), int seconds = 2);
// 2 s video only / audio only, as split downloads come.
QString videoOnlyClip();
QString audioOnlyClip();
// 2 s with a text subtitle stream, in Matroska.
QString subtitledClip();

// A video item of the file as the media probe describes it, with a target every command of the family
// accepts and a thumbnail, so that it converts.
std::unique_ptr<TVideoConverter::TVideoData> videoItem(const QString& source, const QString& outputFile);
// A small H.264 and AAC target of the given picture size, so that test conversions stay quick.
void smallH264Target(TVideoConverter::TTarget& target, const QString& outputFile, const QString& resolution);

// Chooses the external subtitle file for the item.
void useSubtitleFile(TVideoConverter::TVideoData& item, const QString& file);

// The size at which the record of the outputs a job keeps in its work folder last saw the path; -1 while it
// names no such path, so that a kill would leave the next start nothing of it to remove.
qint64 recordedSize(const QString& workFolder, const QString& path);

// What a kill of the program would leave of a job's output at each moment the job frees its engine, the
// first thing it does once an engine run has returned: the job's record of its outputs, copied into
// `deadJob` (a work folder of a killed job, "job-XXXXXX" in a data folder of the test's) for the next
// start's sweep, and at each moment whether the output existed and the record named it.
struct KillWitness {
    struct Look {
        bool exists = false;
        bool named = false;
    };

    // Leaves the record of the job's work folder in `deadJob`, none when the job writes nothing down.
    void look(const QString& workFolder);

    QString output;
    QString deadJob;
    QList<Look> looks;
};

// A job of the engine class that shows a witness what a kill at each free of its engine would leave.
template <typename Engine> class KilledAtEngineFree : public Engine {
public:
    KilledAtEngineFree(QObject* window, KillWitness& witness)
        : Engine(window)
        , m_witness(witness)
    {
    }

protected:
    void FreeEngine() override
    {
        m_witness.look(this->Work.Path());
        Engine::FreeEngine();
    }

private:
    KillWitness& m_witness;
};

// Stands a program folder in for the real one while it lives: the real one's files linked, the engine module
// koCoreHD.so copied (it finds the disc reader beside its own file), and a disc reader that notes the arguments
// of each start and runs the real one.
class NotedDiscReader {
public:
    NotedDiscReader();
    bool isValid() const { return m_program.has_value(); }
    // The arguments of each film probe's read of a title's pictures, one line a start.
    QStringList filmProbes() const;

private:
    QTemporaryDir m_folder;
    std::optional<TestSupport::ProgramFolderOverride> m_program;
};

// Seconds of media in a file by the probe; -1 when it is not media.
int mediaSeconds(const QString& path);

QByteArray readFile(const QString& path);
using TestMedia::writeFile;

// The data folder of the jobs (private to the running test).
QString dataFolder();
// What the data folder holds besides the files that stay there by design (the options, the failure log
// "logconfig.ini" and "dvdlog.log", the downloader's "titlelog.log", the subtitle font cache "fontconfig"):
// anything a job left behind.
QStringList dataFolderLeftovers();
bool startRecord();
// The FIFOs in the jobs' work folders ("job-XXXXXX") of the data folder.
QStringList workFolderFifos(const QString& folder = dataFolder());

} // namespace JobTest
