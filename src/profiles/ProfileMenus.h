#pragma once

#include <QByteArray>
#include <QList>

class TProfile;

// A group of profiles (a secondary menu of the chooser). The profiles belong to the catalogue.
struct TProfileSecondaryMenu {
    QByteArray ID;
    QByteArray IconID;
    QByteArray Title; // UTF-8, in the catalogue's language
    QList<TProfile*> Profiles;
};

// A category (a major menu): its groups and its own profiles, each list in file order. Both lists point
// into the catalogue.
struct TProfileMajorMenu {
    QByteArray ID;
    QByteArray IconID;
    QByteArray Title;
    QList<TProfileSecondaryMenu*> Secondaries;
    QList<TProfile*> Profiles;
};
