#pragma once

#include "profiles/ProfielManager.h"

#include <QString>
#include <QStringList>

namespace TVideoConverter {
class TDataBase;
}

namespace ArgvInspect {

// The shipped catalogue of the program folder that items of a kind take their profiles from: the DVD
// catalogue for disc items, the video catalogue otherwise.
class ShippedProfiles {
public:
    explicit ShippedProfiles(const QString& itemKind);

    // The IDs of every profile the catalogue lists, in byte order.
    QStringList Ids() const;
    // Fills the item's target from profile `id` as a newly added item gets its first profile. False with a
    // message in `error` when the catalogue has no such profile or its bit rates cannot be read.
    bool Apply(const QString& id, TVideoConverter::TDataBase& item, QString& error) const;

private:
    TProfielManager m_Catalogue;
};

} // namespace ArgvInspect
