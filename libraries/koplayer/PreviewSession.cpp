#include "PreviewSession.h"

#include "MediaFacts.h"
#include "PlayerArguments.h"
#include "PlayerOutput.h"
#include "SnapshotMove.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <dlfcn.h>

namespace KoPlayer {

namespace {

// How often the position is asked for; the program reads it once a second.
constexpr std::chrono::milliseconds PositionPollInterval { 250 };
// "quit" ends mplayer in about 50 ms; a child that ignores it is terminated, then killed.
constexpr ChildRun::StopTimings QuitTimings { std::chrono::milliseconds(2000), std::chrono::milliseconds(2000) };

// "seek <0..100> 1", with or without a line end.
bool isSeek(const std::string& text)
{
    std::string body = text;
    if (!body.empty() && body.back() == '\n')
        body.pop_back();
    if (body.rfind("seek ", 0) != 0 || body.size() < 8 || body.compare(body.size() - 2, 2, " 1") != 0)
        return false;
    const std::string number = body.substr(5, body.size() - 7);
    if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::stoi(number) <= 100;
}

// The program's font set-up (font/fonts.conf of the folder this module was loaded from, which names the
// program's Fonts folder), as the conversion hands it to its engine; empty when there is none.
const std::string& programFontConfiguration()
{
    static const std::string path = [] {
        Dl_info info {};
        if (::dladdr(reinterpret_cast<const void*>(&programFontConfiguration), &info) == 0 || !info.dli_fname)
            return std::string();
        const std::filesystem::path file = std::filesystem::path(info.dli_fname).parent_path() / "font" / "fonts.conf";
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
    }();
    return path;
}

} // namespace

PreviewSession::~PreviewSession()
{
    m_session.finish();
}

int32_t PreviewSession::start(
    const std::vector<std::string>& arguments, const std::string& program, uint64_t window, void* owner)
{
    const PlayCommand translated
        = translatePlayArguments(arguments, program, window, audioPositionOfStream, programFontConfiguration());
    const std::string cache = optionValue(arguments, "-cache");
    m_cacheActive = !cache.empty() && cache != "0";
    m_length = 0;
    m_position = 0;
    m_cache = -1;
    m_width = 0;
    m_height = 0;
    m_infoPosted = false;
    m_subtitleFile = !optionValue(arguments, "-sub").empty();
    m_input.take();
    {
        std::lock_guard lock(m_mutex);
        m_paused = false;
        m_running = true;
        m_lastCommand.clear();
    }
    const int titleNumber = dvdTitleNumber(playSource(translated.arguments));
    m_session.launch([this, translated, owner, titleNumber] { run(translated, owner, titleNumber); });
    return KOPLAYER_STARTED;
}

void PreviewSession::run(PlayCommand translated, void* owner, int titleNumber)
{
    // The position poller lives as long as the child.
    std::thread poller([this] { pollPosition(); });
    {
        // Screenshots land in the child's own folder first, so that a picture already in the snapshot
        // folder is never overwritten.
        const PrivateFolder folder;
        ChildRun::ChildCommand command;
        command.arguments = std::move(translated.arguments);
        command.environment = std::move(translated.environment);
        command.workingFolder = folder.path();
        command.carriageReturnEndsLine = true;
        command.askText = "quit\n";
        command.input = &m_input;
        const std::string childFolder = folder.path();
        const auto onOutput = [&](const std::string& line) { onLine(line, owner, titleNumber, childFolder); };
        if (!folder.path().empty())
            ChildRun::runChild(command, onOutput, onOutput, m_session.stopSignal(), QuitTimings);
    }
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
        m_ended.notify_all();
    }
    poller.join();
}

void PreviewSession::pollPosition()
{
    std::unique_lock lock(m_mutex);
    while (m_running) {
        // "pausing_keep_force" keeps a paused picture paused; the plain getter would resume it.
        m_input.push("pausing_keep_force get_time_pos\n");
        m_ended.wait_for(lock, PositionPollInterval, [this] { return !m_running; });
    }
}

void PreviewSession::onLine(const std::string& line, void* owner, int titleNumber, const std::string& childFolder)
{
    const PlayerLine parsed = parsePlayerLine(line, titleNumber);
    switch (parsed.kind) {
    case PlayerLine::Kind::Length:
        m_length = parsed.number;
        break;
    case PlayerLine::Kind::Width:
        m_width = parsed.number;
        break;
    case PlayerLine::Kind::Height:
        m_height = parsed.number;
        break;
    case PlayerLine::Kind::StartTime:
        // mplayer times a subtitle file from the source's first timestamp as it is, while the conversion
        // times it from the source's start: of a clip whose timestamps begin at 10 s, the cues of the file's
        // first 10 s would never show. The delay is set as playing begins.
        if (m_subtitleFile && parsed.number > 0)
            m_input.push("sub_delay " + std::to_string(parsed.number / 1000.0) + " 1\n");
        break;
    case PlayerLine::Kind::Started:
        // The length and size lines come before this one; the owner is told once.
        if (!m_infoPosted.exchange(true)) {
            if (const KoPlayerMessagePoster poster = m_poster)
                poster(owner, KOPLAYER_INFO_MESSAGE);
        }
        break;
    case PlayerLine::Kind::Position:
        m_position = parsed.number;
        break;
    case PlayerLine::Kind::CacheFill:
        m_cache = parsed.number;
        break;
    case PlayerLine::Kind::Screenshot:
        handOverSnapshot(childFolder, parsed.text);
        break;
    case PlayerLine::Kind::Other:
        break;
    }
}

void PreviewSession::handOverSnapshot(const std::string& childFolder, const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return;
    std::string target;
    {
        std::lock_guard lock(m_mutex);
        target = m_snapshotFolder;
    }
    const std::string source = (std::filesystem::path(childFolder) / name).string();
    if (target.empty() || !moveToFreeName(source, target, "shot", ".png"))
        ::unlink(source.c_str());
}

void PreviewSession::setSnapshotFolder(const std::string& folder)
{
    std::lock_guard lock(m_mutex);
    m_snapshotFolder = folder;
}

void PreviewSession::send(const std::string& text, const std::string& accepted)
{
    m_lastCommand = accepted;
    m_input.push(text);
}

bool PreviewSession::command(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    if (!m_running)
        return false;
    // mplayer's "pause" toggles, with or without an argument: the module keeps the state, so that "pause 1"
    // only pauses and "pause" only resumes.
    if (text == "pause 1") {
        if (!m_paused)
            send("pause\n", text);
        m_paused = true;
        return true;
    }
    if (text == "pause") {
        if (m_paused)
            send("pause\n", text);
        m_paused = false;
        return true;
    }
    if (isSeek(text)) {
        std::string line = text;
        if (line.back() != '\n')
            line += '\n';
        send(line, text);
        m_paused = false; // a seek resumes playing
        return true;
    }
    return false;
}

bool PreviewSession::runCommand(const std::string& text)
{
    std::lock_guard lock(m_mutex);
    if (!m_running)
        return false;
    if (text == "quit") {
        m_lastCommand = text;
        m_session.stop();
        return true;
    }
    if (text == "screenshot 0") {
        send("screenshot 0\n", text);
        return true;
    }
    return false;
}

std::string PreviewSession::lastCommand() const
{
    std::lock_guard lock(m_mutex);
    return m_lastCommand;
}

bool PreviewSession::resolution(int32_t& height, int32_t& width) const
{
    if (m_width <= 0 || m_height <= 0)
        return false;
    height = m_height;
    width = m_width;
    return true;
}

} // namespace KoPlayer
