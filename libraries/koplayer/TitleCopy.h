#pragma once

#include "ChildSession.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace KoPlayer {

// The whole-title copy: "mplayer -dumpstream" writing one DVD title into the "-dumpfile" path, its
// progress from the dump file's size against the title's size on the disc, and its outcome.
class TitleCopy {
public:
    ~TitleCopy();

    // Starts the child for the vector (argv[0] replaced); the caller has checked that nothing runs.
    void start(const std::vector<std::string>& arguments, const std::string& program);
    bool active() { return m_session.active(); }
    void stop() { m_session.stop(); }

    int32_t result() const { return m_result; }
    int32_t length() const { return m_length; }
    int32_t copiedMegabytes() const;
    int32_t position() const;

private:
    void run(std::vector<std::string> arguments, std::string dumpFile, std::string device, int title);
    uint64_t dumpedBytes() const;

    ChildSession m_session;
    std::atomic<int32_t> m_result { 0 };
    std::atomic<int32_t> m_length { 0 };
    std::atomic<uint64_t> m_titleBytes { 0 };
    std::atomic<bool> m_done { false };
    std::string m_dumpFile; // set before the thread starts, read-only while it runs
};

} // namespace KoPlayer
