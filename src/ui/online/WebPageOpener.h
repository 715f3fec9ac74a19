#pragma once

#include <QString>

#include <functional>

// Opens web pages in the user's browser. Replaceable, so that tests see what would be opened without
// starting a browser.
namespace WebPageOpener {

using Opener = std::function<void(const QString& address)>;

// Installs an opener; an empty one restores the desktop's.
void setOpener(Opener opener);
void open(const QString& address);

} // namespace WebPageOpener
