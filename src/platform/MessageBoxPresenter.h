#pragma once

#include <QString>

#include <functional>

// The system's modal message box (text, caption, one OK button), shown on the user-interface thread.
// The core libraries know no widgets: the program installs a presenter at start-up, tests install
// a recorder.
namespace MessageBoxPresenter {

using Presenter = std::function<void(const QString& text, const QString& caption)>;

// Replaces the presenter; an empty one restores the default, which only writes to standard error.
void install(Presenter presenter);

// Shows the box and returns when it was closed. From another thread the call waits for the
// user-interface thread to show it.
void show(const QString& text, const QString& caption);

} // namespace MessageBoxPresenter
