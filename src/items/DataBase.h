#pragma once

#include "items/Global.h"
#include "items/Target.h"

#include <QString>

#include <cstdint>

namespace TVideoConverter {

// Names one item for the whole run of the program: ids are handed out in creation order from 1 and never
// given again, so a message that names an item that is gone cannot reach another. 0 names no item.
using ItemId = uint64_t;

// Base of every conversion item. Code that handles items chooses its branch by the kind name:
// "DVD", "DVDTitle", "Video", "Youtube", "Merge" or "Image" (exact, case-sensitive).
// Each concrete kind has a copy constructor that makes a job's private copy; a copy is an item of its own
// and gets an id of its own.
class TDataBase {
public:
    virtual ~TDataBase() = default;
    virtual QString GetType() const = 0;

    ItemId Id() const { return m_Id; }

    TTarget Target;
    TGlobal Global;

protected:
    TDataBase();
    TDataBase(const TDataBase& other);
    TDataBase& operator=(const TDataBase&) = delete;

private:
    ItemId m_Id;
};

} // namespace TVideoConverter
