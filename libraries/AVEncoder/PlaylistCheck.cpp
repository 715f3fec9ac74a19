/*
 * Splits a playlist into the addresses it names and checks that they lead to local regular files.
 * playlistIsWhole() starts wholeAt() at level 0, which reads the text, takes its entries from
 * playlistEntries(), resolves them against the playlist's own folder and calls itself for nested
 * playlists. The first entry that fails settles the answer for the whole tree.
 */
#include "PlaylistCheck.h"

#include "platform/RegularFile.h"

#include <cctype>
#include <fstream>
#include <iterator>

namespace AVEncoder {

namespace {

// The outermost playlist is level 0, so one named by a level 2 playlist is refused. The limit also
// ends the recursion when a playlist names itself.
constexpr int MaxNesting = 2;
constexpr std::string_view FileScheme = "file:";
// Far above any real playlist; a larger file is not read as one.
constexpr std::streamsize MaxPlaylistBytes = 16 * 1024 * 1024;

// Also removes the '\r' that lines ending in "\r\n" keep after the split. The casts are needed
// because std::isspace is undefined for negative char values.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Every URI="..." value of a tag line.
void addTagUris(std::string_view line, std::vector<std::string>& entries)
{
    constexpr std::string_view key = "URI=\"";
    for (size_t at = line.find(key); at != std::string_view::npos; at = line.find(key, at)) {
        const size_t start = at + key.size();
        const size_t end = line.find('"', start);
        // An unclosed quote ends the search; values found before it stay in the list.
        if (end == std::string_view::npos)
            return;
        entries.emplace_back(line.substr(start, end - start));
        at = end;
    }
}

// True for "scheme:..." as URLs begin; a plain path never does.
bool hasScheme(std::string_view entry)
{
    if (entry.empty() || !std::isalpha(static_cast<unsigned char>(entry.front())))
        return false;
    for (const char c : entry) {
        if (c == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

// Ignores case in `text` only, so `suffix` must be given in lower case.
bool endsWith(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i])
            return false;
    }
    return true;
}

bool readText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return std::streamsize(text.size()) <= MaxPlaylistBytes;
}

bool wholeAt(const std::string& path, int nesting)
{
    std::string text;
    if (!readText(path, text))
        return false;
    // The slash stays on the folder: with "/rec/list.m3u8", the entry "a.ts" becomes "/rec/a.ts".
    // Without a slash the folder is empty and entries stay relative to the working directory.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (std::string entry : playlistEntries(text)) {
        // Tested before hasScheme(), which would otherwise refuse "file:" like any other scheme.
        if (entry.compare(0, FileScheme.size(), FileScheme) == 0)
            entry.erase(0, FileScheme.size());
        else if (hasScheme(entry))
            return false;
        // Reached by a bare "file:" or an empty URI value; front() below needs at least one
        // character.
        if (entry.empty())
            return false;
        const std::string local = entry.front() == '/' ? entry : folder + entry;
        if (!RegularFile::isRegular(local.c_str()))
            return false;
        if (endsWith(local, ".m3u8") || endsWith(local, ".m3u")) {
            if (nesting >= MaxNesting || !wholeAt(local, nesting + 1))
                return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> playlistEntries(std::string_view text)
{
    std::vector<std::string> entries;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty())
            continue;
        if (line.front() == '#')
            addTagUris(line, entries);
        else
            entries.emplace_back(line);
    }
    return entries;
}

bool playlistIsWhole(const std::string& path)
{
    return wholeAt(path, 0);
}

} // namespace AVEncoder
