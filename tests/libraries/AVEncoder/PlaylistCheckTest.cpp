/*
 * Checks which addresses are picked out of a playlist text: bare lines and the quoted URI
 * attributes of tags, in the order they stand.
 */
#include "AVEncoder/PlaylistCheck.h"

#include <gtest/gtest.h>

TEST(PlaylistCheck, EntriesAreTheLinesAndTheTagAddresses)
{
    // Mixes line endings, padding, a blank line, two URIs in one tag and a last line without
    // newline; none may add or lose an entry.
    const char* text = "#EXTM3U\r\n"
                       "#EXT-X-KEY:METHOD=AES-128,URI=\"key.bin\",IV=0x1\r\n"
                       "#EXTINF:1.0,\r\n"
                       "  part0.ts  \r\n"
                       "\r\n"
                       "#EXT-X-MAP:URI=\"init.mp4\"\n"
                       "#EXT-X-MEDIA:TYPE=AUDIO,URI=\"audio.m3u8\",URI=\"second\"\n"
                       "http://host/part1.ts";
    const std::vector<std::string> expected
        = { "key.bin", "part0.ts", "init.mp4", "audio.m3u8", "second", "http://host/part1.ts" };
    EXPECT_EQ(AVEncoder::playlistEntries(text), expected);
    EXPECT_TRUE(AVEncoder::playlistEntries("#EXTM3U\n#EXT-X-ENDLIST\n").empty());
    EXPECT_EQ(AVEncoder::playlistEntries("#EXT-X-KEY:URI=\"unclosed\n"), std::vector<std::string>());
}
