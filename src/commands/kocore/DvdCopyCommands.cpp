/*
 * Builds the one-entry vectors of the disc copies and puts them and the full title backup into two
 * registries. A registry's constructor hands its registration array to TCmdRegistry, and the Get
 * functions return the shared instance. The folder command replaces the ISO command's mode and key
 * and inherits its refusing merge and pass methods.
 */
#include "commands/kocore/DvdCopyCommands.h"

#include "commands/kocore/DvdBackupCommands.h"

namespace ConverterCmd {

namespace {

const TCmdRegistry::Make DiscCopyRegistration[] = { &MakeCmd<TDVD2ISOConverterCmd>, &MakeCmd<TDVD2FolderConverterCmd> };
const TCmdRegistry::Make FullCopyRegistration[] = { &MakeCmd<TFullDVDBackup> };

} // namespace

bool TDVD2ISOConverterCmd::BuildCommand(TVideoConverter::TDataBase&)
{
    // Clearing first keeps the vector at one entry when the same object builds again.
    ClearArgs();
    AppendArg("1");
    return true;
}

QString TDVD2ISOConverterCmd::GetName() const
{
    return QStringLiteral("DVD_Backup_To_ISO");
}

bool TDVD2ISOConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase&)
{
    return false;
}

bool TDVD2ISOConverterCmd::BuildFirstPass(TVideoConverter::TDataBase&)
{
    return false;
}

bool TDVD2ISOConverterCmd::BuildSecondPass(TVideoConverter::TDataBase&)
{
    return false;
}

bool TDVD2FolderConverterCmd::BuildCommand(TVideoConverter::TDataBase&)
{
    ClearArgs();
    AppendArg("2");
    return true;
}

QString TDVD2FolderConverterCmd::GetName() const
{
    return QStringLiteral("DVD_Backup_To_Folder");
}

TDVD2ISOCmdManager::TDVD2ISOCmdManager()
    : TCmdRegistry(DiscCopyRegistration)
{
}

TDVDFullCopyCmdManager::TDVDFullCopyCmdManager()
    : TCmdRegistry(FullCopyRegistration)
{
}

TDVD2ISOCmdManager* GetDVD2ISOCmdManager()
{
    return GetRegistry<TDVD2ISOCmdManager>();
}

TDVDFullCopyCmdManager* GetDVDFullCopyCmdManager()
{
    return GetRegistry<TDVDFullCopyCmdManager>();
}

} // namespace ConverterCmd
