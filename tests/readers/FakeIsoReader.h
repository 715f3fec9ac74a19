#pragma once

#include "IsoReader/IsoReaderApi.h"

#include <string>
#include <vector>

// A scripted stand-in for the image module, built as IsoReader.so in the folder of the scripted DVD
// structure module.
struct FakeIsoReaderScript {
    int32_t result = ISOREADER_OK;
    int32_t entryCount = -1; // -1: the number of entries
    std::u16string volumeLabel;
    std::vector<std::u16string> entries; // stored up to the record's 100
};

extern "C" FakeIsoReaderScript* FakeIsoReaderScriptInstance();
using FakeIsoReaderScriptFunction = FakeIsoReaderScript* (*)();
