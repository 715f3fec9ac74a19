#pragma once

#include "ChildSession.h"
#include "KoPlayerApi.h"
#include "PlayerArguments.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace KoPlayer {

// The preview: mplayer in slave mode playing one vector, the commands the program may send it, and the
// figures it answers. Getters return the last values the player reported.
class PreviewSession {
public:
    ~PreviewSession();

    // Starts the child for the translated vector; the caller has checked that nothing runs.
    int32_t start(const std::vector<std::string>& arguments, const std::string& program, uint64_t window, void* owner);
    bool active() { return m_session.active(); }

    // The entries' texts; false when the text is not one the preview accepts.
    bool command(const std::string& text);
    bool runCommand(const std::string& text);
    std::string lastCommand() const;

    int32_t length() const { return m_length; }
    int32_t position() const { return m_position; }
    int32_t cache() const { return m_cacheActive ? m_cache.load() : -1; }
    bool resolution(int32_t& height, int32_t& width) const;

    void setPoster(KoPlayerMessagePoster poster) { m_poster = poster; }
    void setSnapshotFolder(const std::string& folder);

private:
    void run(PlayCommand translated, void* owner, int titleNumber);
    void pollPosition();
    void onLine(const std::string& line, void* owner, int titleNumber, const std::string& childFolder);
    void handOverSnapshot(const std::string& childFolder, const std::string& name);
    void send(const std::string& text, const std::string& accepted);

    ChildSession m_session;
    ChildRun::InputQueue m_input;
    std::atomic<int32_t> m_length { 0 };
    std::atomic<int32_t> m_position { 0 };
    std::atomic<int32_t> m_cache { -1 }; // -1 until the first figure
    std::atomic<int32_t> m_width { 0 };
    std::atomic<int32_t> m_height { 0 };
    std::atomic<bool> m_cacheActive { false };
    std::atomic<bool> m_infoPosted { false };
    std::atomic<bool> m_subtitleFile { false }; // the vector shows a subtitle file
    std::atomic<KoPlayerMessagePoster> m_poster { nullptr };

    mutable std::mutex m_mutex; // guards what follows
    bool m_paused = false;
    bool m_running = false;
    std::string m_lastCommand;
    std::string m_snapshotFolder;
    std::condition_variable m_ended;
};

} // namespace KoPlayer
