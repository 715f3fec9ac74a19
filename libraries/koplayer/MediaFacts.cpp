#include "MediaFacts.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

namespace KoPlayer {

namespace {

struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CloseDvd {
    void operator()(dvd_reader_t* dvd) const { DVDClose(dvd); }
};
struct CloseIfo {
    void operator()(ifo_handle_t* ifo) const { ifoClose(ifo); }
};

bool startsWith(const char* text, const char* prefix)
{
    return text && std::string(text).rfind(prefix, 0) == 0;
}

// libdvdread's messages stay out of the terminal.
void quietLogger(void*, dvd_logger_level_t, const char*, va_list) { }

} // namespace

std::optional<int> audioPositionOfStream(const std::string& path, int streamNumber)
{
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) != 0)
        return std::nullopt;
    const std::unique_ptr<AVFormatContext, CloseInput> context(opened);
    const char* name = context->iformat ? context->iformat->name : nullptr;
    if (!startsWith(name, "mpegts") && !startsWith(name, "asf"))
        return std::nullopt;
    if (context->nb_streams == 0)
        avformat_find_stream_info(context.get(), nullptr);
    int position = 0;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        if (context->streams[i]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (int(i) == streamNumber)
            return position;
        ++position;
    }
    return std::nullopt;
}

uint64_t dvdTitleBytes(const std::string& device, int titleNumber)
{
    dvd_logger_cb logger { quietLogger };
    const std::unique_ptr<dvd_reader_t, CloseDvd> dvd(DVDOpen2(nullptr, &logger, device.c_str()));
    if (!dvd || titleNumber < 1)
        return 0;
    const std::unique_ptr<ifo_handle_t, CloseIfo> manager(ifoOpen(dvd.get(), 0));
    if (!manager || !manager->tt_srpt || titleNumber > manager->tt_srpt->nr_of_srpts)
        return 0;
    const title_info_t& title = manager->tt_srpt->title[titleNumber - 1];
    const std::unique_ptr<ifo_handle_t, CloseIfo> set(ifoOpen(dvd.get(), title.title_set_nr));
    if (!set || !set->vts_ptt_srpt || !set->vts_pgcit || title.vts_ttn < 1
        || title.vts_ttn > set->vts_ptt_srpt->nr_of_srpts)
        return 0;
    const ttu_t& parts = set->vts_ptt_srpt->title[title.vts_ttn - 1];
    if (parts.nr_of_ptts < 1)
        return 0;
    const int chain = parts.ptt[0].pgcn;
    if (chain < 1 || chain > set->vts_pgcit->nr_of_pgci_srp)
        return 0;
    const pgc_t* pgc = set->vts_pgcit->pgci_srp[chain - 1].pgc;
    if (!pgc || !pgc->cell_playback)
        return 0;
    uint64_t sectors = 0;
    for (int i = 0; i < pgc->nr_of_cells; ++i) {
        const cell_playback_t& cell = pgc->cell_playback[i];
        if (cell.last_sector >= cell.first_sector)
            sectors += uint64_t(cell.last_sector) - cell.first_sector + 1;
    }
    return sectors * DVD_VIDEO_LB_LEN;
}

} // namespace KoPlayer
