/*
 * Builds the argument vector with which the player dumps a DVD title's raw stream to a file,
 * without encoding. BuildCommand clears the vector and names the input, then AddOutput picks a
 * free path and AddDecoderOptions appends the cache setting. A step that returns false ends the
 * build and leaves a partial vector.
 */
#include "commands/kocore/DvdBackupCommands.h"

#include "commands/base/CmdFunctions.h"
#include "commands/base/OutputNaming.h"
#include "items/DvdData.h"

#include <QFileInfo>

namespace ConverterCmd {

namespace {

bool isDvdTitle(TVideoConverter::TDataBase& item)
{
    return dynamic_cast<TVideoConverter::TTitleData*>(&item) != nullptr;
}

// A copy needs no decoder choice, only the cache setting.
std::initializer_list<const char*> cacheOptions(const TVideoConverter::TDataBase& item)
{
    // Both lists are static because copying an initializer_list does not copy its elements; a
    // returned local list would refer to an array that is gone.
    static const std::initializer_list<const char*> safe = { "-nocache" };
    static const std::initializer_list<const char*> cached = { "-cache", "8192" };
    return item.Global.UseSafeMode ? safe : cached;
}

} // namespace

bool TFullDVDBackup::BuildCommand(TVideoConverter::TDataBase& item)
{
    ClearArgs();
    if (!isDvdTitle(item))
        return true;
    AddArg("Mplayer");
    if (!AddInput(item))
        return false;
    AddArg("-dumpstream");
    return AddOutput(item.Target) && AddDecoderOptions(item);
}

QString TFullDVDBackup::GetName() const
{
    return QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder");
}

bool TFullDVDBackup::BuildMergeCommand(TVideoConverter::TDataBase&)
{
    return false;
}

bool TFullDVDBackup::BuildFirstPass(TVideoConverter::TDataBase&)
{
    return false;
}

bool TFullDVDBackup::BuildSecondPass(TVideoConverter::TDataBase&)
{
    return false;
}

bool TFullDVDBackup::AddOutput(TVideoConverter::TTarget& target)
{
    // A link whose target is missing fails isFile, so it is tested separately; otherwise the dump
    // could be written through it to wherever it points.
    const auto taken = [](const QString& path) {
        const QFileInfo info(path);
        return info.isFile() || (info.isSymLink() && !info.exists());
    };
    if (!ChooseFreeOutputName(target.OutputFile, taken))
        return false;
    // Encoded after the name choice, which may change OutputFile, so that both fields name the
    // same path.
    target.EncodedOutputFile = QString::fromLatin1(HexEncodeText(target.OutputFile));
    AddArg("-dumpfile");
    return AddArg(target.OutputFile);
}

bool TFullDVDBackup::AddDecoderOptions(TVideoConverter::TDataBase& item)
{
    for (const char* text : cacheOptions(item))
        AddArg(text);
    return true;
}

} // namespace ConverterCmd
