#include "items/DataBase.h"

#include <atomic>

namespace TVideoConverter {

namespace {

// Items are made on reader threads too.
ItemId nextItemId()
{
    static std::atomic<ItemId> last { 0 };
    return ++last;
}

} // namespace

TDataBase::TDataBase()
    : m_Id(nextItemId())
{
}

TDataBase::TDataBase(const TDataBase& other)
    : Target(other.Target)
    , Global(other.Global)
    , m_Id(nextItemId())
{
}

} // namespace TVideoConverter
