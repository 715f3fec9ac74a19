#pragma once

namespace TVideoConverter {
class TDataList;
}

// Writes the item list to the diagnostic log, item by item: a disc's volume name and its titles with
// duration and tick, a video's path, a merge's member count and paths. Other kinds write nothing; a
// missing description is logged as an error line. Nothing is written while the log is off.
void LogItemList(const TVideoConverter::TDataList& items);
