#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace DialogInspect {

// One thing the user does in the slideshow editor, in the order given on the command line.
struct SlideshowStep {
    enum class Kind { Set, Click, Shot };
    Kind kind;
    QString member; // Set and Click
    QString value; // Set: the list entry to choose; Shot: the picture file
};

// The arguments after "slideshow": the folder, the steps in order and the answers to the file and folder
// dialogs in order. Each option takes its value as the next argument or after "=".
struct SlideshowRequest {
    QString folder;
    std::vector<SlideshowStep> steps;
    QStringList answers;
};

// False, with the reason, when an option is unknown, lacks its value, --set has no "=", or --folder is
// missing or given twice.
bool ParseSlideshowArguments(const QStringList& arguments, SlideshowRequest& request, QString& error);

} // namespace DialogInspect
