#pragma once

// A skinned control's published property: a getter named after the property and a setter Set<Name> that
// hands the new value to the control's own `storeProperty(member, value)`, which keeps it and repaints the
// way that control needs (lays its parts out again, ignores an empty picture, ...).
#define VELT_SKIN_PROPERTY(Type, Name, member)                                                                         \
    Type Name() const                                                                                                  \
    {                                                                                                                  \
        return member;                                                                                                 \
    }                                                                                                                  \
    void Set##Name(const Type& value)                                                                                  \
    {                                                                                                                  \
        storeProperty(member, value);                                                                                  \
    }
