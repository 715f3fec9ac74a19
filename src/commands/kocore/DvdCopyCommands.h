#pragma once

#include "commands/base/CmdRegistry.h"

namespace ConverterCmd {

// Backs a whole DVD item up to an ISO image: the vector is the mode "1"; the copy job takes the source
// and the destination from the item itself.
class TDVD2ISOConverterCmd : public TConverterCmd {
public:
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    QString GetName() const override;
    // A disc copy has no joins and no passes: each builds nothing and returns false.
    virtual bool BuildMergeCommand(TVideoConverter::TDataBase& item);
    virtual bool BuildFirstPass(TVideoConverter::TDataBase& item);
    virtual bool BuildSecondPass(TVideoConverter::TDataBase& item);
};

// Backs a whole DVD item up into a "VIDEO_TS" folder: the vector is the mode "2".
class TDVD2FolderConverterCmd : public TDVD2ISOConverterCmd {
public:
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    QString GetName() const override;
};

// The registry of the two disc copy commands, ISO first; asked after the koCore registry.
class TDVD2ISOCmdManager : public TCmdRegistry {
public:
    TDVD2ISOCmdManager();
};

// The registry of the full title backup; asked after the disc copy registry.
class TDVDFullCopyCmdManager : public TCmdRegistry {
public:
    TDVDFullCopyCmdManager();
};

// The process-wide registries, made by the first call and kept until the process ends. Callers are on the
// user-interface thread.
TDVD2ISOCmdManager* GetDVD2ISOCmdManager();
TDVDFullCopyCmdManager* GetDVDFullCopyCmdManager();

} // namespace ConverterCmd
