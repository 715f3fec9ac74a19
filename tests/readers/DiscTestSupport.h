#pragma once

#include "FakeIforead.h"
#include "FakeIsoReader.h"
#include "support/TestSupport.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// The scripted disc modules as the program folder's iforead.so and IsoReader.so, with fresh scripts, for
// one test.
class FakeDiscModules {
public:
    FakeDiscModules();
    ~FakeDiscModules();
    FakeDiscModules(const FakeDiscModules&) = delete;
    FakeDiscModules& operator=(const FakeDiscModules&) = delete;

    FakeIforeadScript& iforead() { return *m_iforead; }
    FakeIsoReaderScript& isoReader() { return *m_isoReader; }

private:
    TestSupport::ProgramFolderOverride m_folder;
    void* m_ifoHandle = nullptr;
    void* m_isoHandle = nullptr;
    FakeIforeadScript* m_iforead = nullptr;
    FakeIsoReaderScript* m_isoReader = nullptr;
};

// A disc record for the scripted module, with storage for its stream arrays.
class ScriptedDisc {
public:
    // Adds the disc's next title, with one video stream and no audio or subtitles; returns it for further
    // settings.
    IforeadTitle& addTitle(uint32_t seconds, uint32_t candidate = 1, uint32_t mainTitle = 0);
    // Names the disc's next title as one that could not be read.
    void addUnreadableTitle();
    void setVideo(IforeadTitle& title, const IforeadVideo& video);
    void addAudio(IforeadTitle& title, const IforeadAudio& audio);
    void addSubtitle(IforeadTitle& title, const IforeadSubtitle& subtitle);

    // The record; valid until the next change.
    IforeadDisc* disc();

private:
    struct Streams {
        std::vector<IforeadVideo> video;
        std::vector<IforeadAudio> audio;
        std::vector<IforeadSubtitle> subtitles;
    };
    std::vector<IforeadTitle> m_titles;
    std::vector<std::unique_ptr<Streams>> m_streams;
    std::vector<uint32_t> m_unreadable;
    uint32_t m_lastNumber = 0;
    IforeadDisc m_disc {};
};

// A program folder that holds links to the named modules of the build's program folder only.
class PartialProgramFolder {
public:
    explicit PartialProgramFolder(const QStringList& stems);

private:
    QString m_source;
    QTemporaryDir m_dir;
    TestSupport::ProgramFolderOverride m_folder;
};
