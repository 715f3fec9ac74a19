/*
 * Pins the two rules of the core list: the entries count from "1" up to the number of processors,
 * stop at eight and are none for zero, and a stored index outside the list chooses the last entry.
 */
#include "ui/main/CoreList.h"

#include <gtest/gtest.h>

TEST(CoreList, OffersOneEntryPerProcessorUpToEight)
{
    struct Case {
        unsigned processors;
        QStringList entries;
    };
    const Case cases[] = {
        { 2, { QStringLiteral("1"), QStringLiteral("2") } },
        { 16,
            { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8") } },
        { 1, { QStringLiteral("1") } },
        { 0, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoreList::Entries(c.processors), c.entries) << c.processors;
}

TEST(CoreList, AStoredIndexOutsideTheListChoosesTheLastEntry)
{
    struct Case {
        int stored;
        int count;
        int chosen;
    };
    // Index 3 of 2 gives 1 and -1 of 4 gives 3; an empty list gives -1, as it has no entry.
    const Case cases[] = { { 0, 8, 0 }, { 7, 8, 7 }, { 3, 2, 1 }, { 8, 8, 7 }, { -1, 4, 3 }, { 0, 0, -1 } };
    for (const Case& c : cases)
        EXPECT_EQ(CoreList::ChosenIndex(c.stored, c.count), c.chosen) << c.stored << " of " << c.count;
}
