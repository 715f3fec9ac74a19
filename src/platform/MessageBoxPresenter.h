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

// On the user-interface thread: shows the box and returns when it was closed. From another thread: queues
// the box to the user-interface thread and returns at once, so that a worker never waits for a thread
// that may itself be waiting for the worker.
void show(const QString& text, const QString& caption);

} // namespace MessageBoxPresenter
