/*
 * Puts scripted modules in the place of the disc modules and builds the disc records they hand
 * out. One class redirects the program folder, holds both modules open and resets their scripts.
 * Another gathers titles and streams in vectors and links them into one record only when asked for
 * it. A test therefore fills the disc first, gives the record to the script last, and keeps the
 * disc alive during the read.
 */
#include "DiscTestSupport.h"

#include "platform/ModuleLoader.h"
#include "platform/ProgramFolders.h"

#include <QFile>

#include <stdexcept>

// The folder override is the first member, so it is already in force when the two module paths are
// worked out.
FakeDiscModules::FakeDiscModules()
    : m_folder(QStringLiteral(VELT_FAKE_DISC_DIR))
    , m_ifoHandle(ModuleLoader::load(ProgramFolders::modulePath(QStringLiteral("iforead"))))
    , m_isoHandle(ModuleLoader::load(ProgramFolders::modulePath(QStringLiteral("IsoReader"))))
{
    const auto ifo = ModuleLoader::symbolAs<FakeIforeadScriptFunction>(m_ifoHandle, "FakeIforeadScriptInstance");
    const auto iso = ModuleLoader::symbolAs<FakeIsoReaderScriptFunction>(m_isoHandle, "FakeIsoReaderScriptInstance");
    if (!ifo || !iso)
        throw std::runtime_error("the scripted disc modules cannot be loaded");
    // The scripts live inside the modules, so these pointers last only as long as the handles. The
    // fresh values wipe whatever an earlier test left.
    m_iforead = ifo();
    m_isoReader = iso();
    *m_iforead = FakeIforeadScript();
    *m_isoReader = FakeIsoReaderScript();
}

FakeDiscModules::~FakeDiscModules()
{
    ModuleLoader::free(m_isoHandle);
    ModuleLoader::free(m_ifoHandle);
}

// The reference points into a vector, so finish with one title before adding the next. 3725
// seconds become 1 hour, 2 minutes and 5 seconds.
IforeadTitle& ScriptedDisc::addTitle(uint32_t seconds, uint32_t candidate, uint32_t mainTitle)
{
    IforeadTitle title {};
    title.number = ++m_lastNumber;
    title.hours = seconds / 3600;
    title.minutes = seconds / 60 % 60;
    title.seconds = seconds % 60;
    title.frameRate = IFOREAD_FRAME_RATE_25;
    title.candidate = candidate;
    title.mainTitle = mainTitle;
    m_titles.push_back(title);
    m_streams.push_back(std::make_unique<Streams>());
    m_streams.back()->video.push_back({ IFOREAD_STANDARD_PAL, IFOREAD_ASPECT_16_9, 0 });
    return m_titles.back();
}

void ScriptedDisc::addUnreadableTitle()
{
    m_unreadable.push_back(++m_lastNumber);
}

// The title's index comes from its address, so it must be the reference addTitle returned, not a
// copy.
void ScriptedDisc::setVideo(IforeadTitle& title, const IforeadVideo& video)
{
    m_streams[size_t(&title - m_titles.data())]->video = { video };
}

void ScriptedDisc::addAudio(IforeadTitle& title, const IforeadAudio& audio)
{
    m_streams[size_t(&title - m_titles.data())]->audio.push_back(audio);
}

void ScriptedDisc::addSubtitle(IforeadTitle& title, const IforeadSubtitle& subtitle)
{
    m_streams[size_t(&title - m_titles.data())]->subtitles.push_back(subtitle);
}

// Pointers are set only here because the vectors may move while they grow.
IforeadDisc* ScriptedDisc::disc()
{
    for (size_t i = 0; i < m_titles.size(); ++i) {
        Streams& streams = *m_streams[i];
        m_titles[i].videoCount = uint32_t(streams.video.size());
        m_titles[i].video = streams.video.data();
        m_titles[i].audioCount = uint32_t(streams.audio.size());
        m_titles[i].audio = streams.audio.empty() ? nullptr : streams.audio.data();
        m_titles[i].subtitleCount = uint32_t(streams.subtitles.size());
        m_titles[i].subtitle = streams.subtitles.empty() ? nullptr : streams.subtitles.data();
    }
    m_disc.titleCount = uint32_t(m_titles.size());
    m_disc.titles = m_titles.data();
    m_disc.unreadableCount = uint32_t(m_unreadable.size());
    m_disc.unreadable = m_unreadable.empty() ? nullptr : m_unreadable.data();
    return &m_disc;
}

// The real folder must be stored before the override replaces it, which the order of the members
// ensures.
PartialProgramFolder::PartialProgramFolder(const QStringList& stems)
    : m_source(TestSupport::programFolder())
    , m_folder(m_dir.path() + u'/')
{
    for (const QString& stem : stems) {
        const QString module = stem + QStringLiteral(".so");
        QFile::link(m_source + module, m_dir.filePath(module));
    }
}
