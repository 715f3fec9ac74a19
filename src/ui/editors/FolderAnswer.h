#pragma once

#include <QString>

// The folder a folder dialog's answer names: trailing "/" removed, the file-system root kept as "/"; empty
// for an empty or blank answer.
QString FolderOfAnswer(const QString& answer);
