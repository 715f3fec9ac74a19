#pragma once

#include <QString>

// The device catalogue's rows. Most device commands build exactly as their parent and differ only in the name
// key that profiles put into ArgvAssembler; each such class is one row: class, parent, key. The classes
// that replace a step are written out beside the rows of their maker.

// A command that answers `Key` and builds as `Base`.
#define VELT_KOCORE_DEVICE(Class, Base, Key)                                                                           \
    class Class : public Base {                                                                                        \
    public:                                                                                                            \
        QString GetName() const override { return QStringLiteral(Key); }                                               \
    };

// A class that only groups the models of one maker under a common parent: it answers its parent's key and no
// registry makes it.
#define VELT_KOCORE_GROUP(Class, Base)                                                                                 \
    class Class : public Base { };
