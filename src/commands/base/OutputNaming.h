#pragma once

#include <QString>

#include <functional>

// Settles where a command's engine writes: splits `outputFile` into folder, name and extension, makes the
// folder with its parents, and replaces `outputFile` by the first name that `taken` does not refuse: the
// given one, then base_1, base_2, ... with the extension, where base is the name up to the first occurrence
// of the extension text. False, with an error line in the log, when a part is empty, the path starts with
// "-" or holds a NUL, the folder cannot be made or the chosen name is longer than its file system allows;
// `outputFile` is then unchanged.
bool ChooseFreeOutputName(QString& outputFile, const std::function<bool(const QString& path)>& taken);

// Whether `chosen` is one of the names ChooseFreeOutputName gives in place of a taken `planned`: base_N with
// the extension, N from 1, in the same folder.
bool IsFreeOutputNameOf(const QString& chosen, const QString& planned);
