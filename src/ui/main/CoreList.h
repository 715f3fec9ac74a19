#pragma once

#include <QStringList>

// The thread counts the main window offers: "1" up to the number of processors, at most 8.
namespace CoreList {

constexpr unsigned MaxEntries = 8;

QStringList Entries(unsigned processors);

// The entry a stored "CPU Core Use" index chooses among `count` entries: the index itself, or the last
// entry when the index lies outside the list (so the run always has a number). -1 for an empty list.
int ChosenIndex(int storedIndex, int count);

} // namespace CoreList
