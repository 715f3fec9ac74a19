/*
 * Builds the description of all titles of a disc from its structure files, without reading any
 * video. readDvdStructure walks the video manager's title table, opens each title set the first
 * time a title refers to it, and finds the title's first program chain. The chain supplies playing
 * time, sectors and which streams play, while the title set supplies the streams' attributes;
 * fillStreams joins the two. A title without a usable chain is listed as unreadable and the walk
 * goes on.
 */
#include "DvdStructureRead.h"

#include "DvdAccess.h"

#include <algorithm>
#include <map>

namespace {

using DvdAccess::fromBcd;
using DvdAccess::Ifo;
using DvdAccess::logLine;

// The code holds two ASCII letters, the first in the high byte: 0x656E gives "en". Only type 1
// marks it as a language, and anything but letters gives an empty string, so no stray byte gets
// into the description.
std::string languageOf(uint8_t type, uint16_t code)
{
    const char first = char(code >> 8), second = char(code & 0xff);
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (type == 1 && letter(first) && letter(second))
        return std::string { first, second };
    return {};
}

// Stream ids as the player and the encoder select the streams: AC3 128 + n, DTS 136 + n, LPCM 160 + n,
// MPEG audio n.
uint32_t audioId(uint32_t coding, uint32_t number)
{
    switch (coding) {
    case 0:
        return 128 + number;
    case 6:
        return 136 + number;
    case 4:
        return 160 + number;
    // MPEG audio and codings without a range of their own keep the bare stream number.
    default:
        return number;
    }
}

void fillStreams(DiscStructure::Title& title, const vtsi_mat_t& mat, const pgc_t& pgc)
{
    title.video
        = { mat.vts_video_attr.video_format, mat.vts_video_attr.display_aspect_ratio, mat.vts_video_attr.picture_size };
    for (unsigned i = 0; i < std::min<unsigned>(mat.nr_of_vts_audio_streams, DiscStructure::MaxAudioStreams); ++i) {
        // The top bit tells whether this chain plays the stream; the title set may list streams
        // that only other chains use.
        if (!(pgc.audio_control[i] & 0x8000))
            continue;
        const audio_attr_t& attr = mat.vts_audio_attr[i];
        DiscStructure::Audio& stream = title.audio.emplace_back();
        stream.coding = attr.audio_format;
        // The id comes from the number in bits 8 to 10, not from the place `i`: a control word of
        // 0x8100 means stream 1, so AC3 gets 129 even as the first entry.
        stream.id = audioId(stream.coding, (pgc.audio_control[i] >> 8) & 0x07);
        stream.language = languageOf(attr.lang_type, attr.lang_code);
        stream.frequency = attr.sample_frequency;
        // The disc stores the count less one: 5 stands for six channels.
        stream.channels = attr.channels + 1u;
    }
    for (unsigned i = 0; i < std::min<unsigned>(mat.nr_of_vts_subp_streams, DiscStructure::MaxSubtitleStreams); ++i) {
        if (!(pgc.subp_control[i] & 0x80000000u))
            continue;
        title.subtitles.push_back({ i, languageOf(mat.vts_subp_attr[i].type, mat.vts_subp_attr[i].lang_code) });
    }
}

// Adds up every cell, including all angles of an angle block, unlike DvdAccess::playedSector,
// which counts only cells that play. Cells that end before they start are left out, and the sum is
// capped at 2^32.
uint64_t sectorsOf(const pgc_t& pgc)
{
    uint64_t sectors = 0;
    for (int i = 0; pgc.cell_playback && i < pgc.nr_of_cells; ++i) {
        const cell_playback_t& cell = pgc.cell_playback[i];
        if (cell.last_sector >= cell.first_sector)
            sectors += uint64_t(cell.last_sector) - cell.first_sector + 1;
    }
    return std::min<uint64_t>(sectors, uint64_t(1) << 32);
}

} // namespace

std::optional<DiscStructure::Disc> readDvdStructure(const std::string& path)
{
    const DvdAccess::Dvd dvd = DvdAccess::open(path);
    if (!dvd)
        return std::nullopt;
    Ifo vmg(ifoOpen(dvd.get(), 0));
    if (!vmg || !vmg->tt_srpt || vmg->tt_srpt->nr_of_srpts == 0) {
        logLine("The video manager lists no titles");
        return std::nullopt;
    }
    const tt_srpt_t& titles = *vmg->tt_srpt;
    if (titles.nr_of_srpts > DiscStructure::MaxTitles || !titles.title) {
        logLine("The video manager's title table is damaged");
        return std::nullopt;
    }

    // A title set that cannot be read costs its own titles only; the others are offered. Each is opened once.
    DiscStructure::Disc disc;
    // The program chains used below point into these structures, so the sets stay open for the
    // whole walk. Declared after `dvd`, they are closed before it.
    std::map<unsigned, Ifo> titleSets;
    for (unsigned i = 0; i < titles.nr_of_srpts; ++i) {
        const title_info_t& info = titles.title[i];
        // An entry is made even when opening fails, and stays null, so later titles of a damaged
        // set are listed as unreadable without another attempt.
        const auto [set, first] = titleSets.try_emplace(info.title_set_nr);
        Ifo& vts = set->second;
        // Number 0 would open the video manager instead of a title set, so such a title is left
        // without one and becomes unreadable.
        if (first && info.title_set_nr > 0)
            vts.reset(ifoOpen(dvd.get(), info.title_set_nr));
        const pgc_t* pgc = vts && vts->vtsi_mat ? DvdAccess::firstProgramChain(*vts, info.vts_ttn) : nullptr;
        if (!pgc) {
            logLine("Title %u: title set %u cannot be read", i + 1, unsigned(info.title_set_nr));
            disc.unreadable.push_back(i + 1);
            continue;
        }
        DiscStructure::Title& title = disc.titles.emplace_back();
        // The number is the place in the disc's table, so it keeps its gaps: if title 2 is
        // unreadable, `titles` holds 1 and 3.
        title.number = i + 1;
        title.hours = fromBcd(pgc->playback_time.hour);
        title.minutes = fromBcd(pgc->playback_time.minute);
        title.seconds = fromBcd(pgc->playback_time.second);
        title.frameRate = (pgc->playback_time.frame_u >> 6) & 0x03;
        title.sectors = sectorsOf(*pgc);
        fillStreams(title, *vts->vtsi_mat, *pgc);
        logLine("Title %u: %02u:%02u:%02u, %zu audio, %zu sub-picture streams", i + 1, title.hours, title.minutes,
            title.seconds, title.audio.size(), title.subtitles.size());
    }
    if (disc.titles.empty()) {
        logLine("No title of the disc can be read");
        return std::nullopt;
    }
    return disc;
}
