/*
 * Puts command builders of different classes and signatures behind one callable type, listed in a
 * table by name. Each entry carries the number of paths it takes and a callable that casts the
 * command to the builder's class before calling it. A command of another class gives nullopt,
 * while true or false is the builder's own result. Some names stand twice, once for each of two
 * classes, so a name alone does not settle the entry: nullopt tells them apart.
 */
#include "tools/vector-tool/Builds.h"

#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "commands/kocore/KoCoreHDConverterCmd.h"

#include <utility>

namespace ArgvInspect {

namespace {

template <typename Base> Build itemBuild(const char* name, bool (Base::*build)(TVideoConverter::TDataBase&))
{
    return { name, 0,
        [build](ConverterCmd::TConverterCmd& cmd, TVideoConverter::TDataBase* item,
            const QStringList&) -> std::optional<bool> {
            auto* base = dynamic_cast<Base*>(&cmd);
            if (!base)
                return std::nullopt;
            // The item must not be null here, whereas the path builds ignore it.
            return (base->*build)(*item);
        } };
}

template <typename Base, typename... Paths> Build pathBuild(const char* name, bool (Base::*build)(Paths...))
{
    // The count follows from the builder's signature: one with two path parameters gives 2.
    return { name, int(sizeof...(Paths)),
        [build](ConverterCmd::TConverterCmd& cmd, TVideoConverter::TDataBase*,
            const QStringList& paths) -> std::optional<bool> {
            auto* base = dynamic_cast<Base*>(&cmd);
            if (!base)
                return std::nullopt;
            // Spreads the list over the parameters in order, so two paths become paths[0],
            // paths[1]. The list must hold at least the entry's count of paths.
            return [&]<size_t... I>(std::index_sequence<I...>)
            {
                return (base->*build)(paths[qsizetype(I)]...);
            }
            (std::index_sequence_for<Paths...>());
        } };
}

} // namespace

const std::vector<Build>& Builds()
{
    using ConverterCmd::TConverterCmd;
    using Ffmpeg = ConverterCmd::TFFMPEGConverterCmd;
    using KoCore = ConverterCmd::TKoCoreHDConverterCmd;
    // Made on the first call and kept, so the returned reference stays valid.
    static const std::vector<Build> builds = {
        itemBuild<TConverterCmd>("BuildCommand", &TConverterCmd::BuildCommand),
        itemBuild<Ffmpeg>("BuildMergeCommand", &Ffmpeg::BuildMergeCommand),
        itemBuild<Ffmpeg>("BuildSlideshowCommand", &Ffmpeg::BuildSlideshowCommand),
        itemBuild<Ffmpeg>("BuildFirstPass", &Ffmpeg::BuildFirstPass),
        itemBuild<Ffmpeg>("BuildSecondPass", &Ffmpeg::BuildSecondPass),
        pathBuild<Ffmpeg>("BuildAudioExtractCommand", &Ffmpeg::BuildAudioExtractCommand),
        pathBuild<Ffmpeg>("BuildConcatCopyCommand", &Ffmpeg::BuildConcatCopyCommand),
        pathBuild<Ffmpeg>("BuildJoinPartsCommand", &Ffmpeg::BuildJoinPartsCommand),
        pathBuild<Ffmpeg>("BuildMuxCommand", &Ffmpeg::BuildMuxCommand),
        itemBuild<KoCore>("BuildMergeCommand", &KoCore::BuildMergeCommand),
        itemBuild<KoCore>("BuildFirstPass", &KoCore::BuildFirstPass),
        // A second pass needs the log file of a first pass in the same process, as in a job.
        { "BuildSecondPass", 0,
            [](TConverterCmd& cmd, TVideoConverter::TDataBase* item, const QStringList&) -> std::optional<bool> {
                auto* koCore = dynamic_cast<KoCore*>(&cmd);
                if (!koCore)
                    return std::nullopt;
                // If the first pass fails, the second is not tried and the result is false.
                return koCore->BuildFirstPass(*item) && koCore->BuildSecondPass(*item);
            } },
    };
    return builds;
}

} // namespace ArgvInspect
