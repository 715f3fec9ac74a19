#pragma once

#include <QString>

// Whether a run may write into the output folder: the folder exists or can be made with all its missing
// parents, and a file can be created in it exclusively. The test file ("mor" and a unique part) is removed
// at once; nothing else is touched. An empty folder text is never usable (it would name the current folder).
bool IsOutputFolderUsable(const QString& folder);
