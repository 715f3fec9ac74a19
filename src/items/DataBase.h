#pragma once

#include "items/Global.h"
#include "items/Target.h"

#include <QMetaType>
#include <QString>

namespace TVideoConverter {

// Base of every conversion item. Code that handles items chooses its branch by the kind name:
// "DVD", "DVDTitle", "Video", "Youtube", "Merge" or "Image" (exact, case-sensitive).
// Each concrete kind has a copy constructor that makes a job's private copy.
class TDataBase {
public:
    virtual ~TDataBase() = default;
    virtual QString GetType() const = 0;

    TTarget Target;
    TGlobal Global;

protected:
    TDataBase() = default;
    TDataBase(const TDataBase& other) = default;
    TDataBase& operator=(const TDataBase&) = delete;
};

} // namespace TVideoConverter

// Items travel in window messages (the item-added message) as this pointer.
Q_DECLARE_METATYPE(TVideoConverter::TDataBase*)
