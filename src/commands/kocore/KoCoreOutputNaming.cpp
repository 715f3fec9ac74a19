// Output naming of the koCore command base: the folder, a free name and the hex-encoded path.
#include "commands/kocore/KoCoreHDConverterCmd.h"

#include "commands/base/CmdFunctions.h"
#include "commands/base/OutputNaming.h"
#include "items/Target.h"

#include <QFileInfo>

namespace ConverterCmd {

namespace {

// A file, following links, is taken; a folder of the name is not. A dangling link counts as taken too:
// writing through it would land somewhere else.
bool nameTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() || (info.isSymLink() && !info.exists());
}

} // namespace

bool TKoCoreHDConverterCmd::AddOutput(TVideoConverter::TTarget& target)
{
    return AddOutputNamed(target, "-o");
}

bool TKoCoreHDConverterCmd::AddOutputNamed(TVideoConverter::TTarget& target, const char* option)
{
    if (!ChooseFreeOutputName(target.OutputFile, nameTaken))
        return false;
    target.EncodedOutputFile = QString::fromLatin1(HexEncodeText(target.OutputFile));
    AddArg(option);
    return AddArg(target.EncodedOutputFile);
}

} // namespace ConverterCmd
