#pragma once

#include <QStringList>

namespace DialogInspect {

// The subcommand that opens the video edit window.
inline constexpr const char* EditCommand = "edit";

// dialog-inspect edit --item FILE [--page N] [--set MEMBER=VALUE]... [--answer PATH]... [--click MEMBER]...
// [--shot FILE]
// Opens the video edit window on the video or DVD-title item of FILE (an item as argv-inspect reads it) as a
// row opens it, on page N (0 General, 1 Subtitle, 2 Crop & Expand, 3 Trim; else its first page). Once the
// preview has reported the picture or failed, the steps run in their command-line order: --set changes a
// control as a user would (its handlers run), --answer gives the path that the next file dialog returns,
// --click clicks a member. Message boxes are answered OK. Then --shot writes the window's picture, and the
// title-strip close ends a window still open. Prints {"result", "texts", "notices", "item"}: the modal
// result, the texts shown as the window closed, the message boxes shown (caption and text) and, for result
// 1, the edit record stored into the item (else null). `arguments` are those after the subcommand; the
// exit status is 0, or 2 for a usage error.
int RunEdit(const QStringList& arguments);

} // namespace DialogInspect
