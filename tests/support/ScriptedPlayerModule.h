#pragma once

#include "platform/DllInterface.h"
#include "support/TestSupport.h"

#include <QString>

// The scripted playback module of the player's tests (tests/player/scripted_koplayer) as the program's
// player while the object lives: the program folder points at the module's folder, and a load of the
// test's own keeps the script across the core's loads and frees. It starts by answering a start as
// started, finished only after a "quit", at position 0, with no cache figure and no length.
class ScriptedPlayerModule {
public:
    // `folder` holds the module "koplayer.so" and ends with "/".
    explicit ScriptedPlayerModule(const QString& folder);

    // What the next start answers, what the module reports as finished once started (1: the start is
    // never seen), the position, the cache figure and the title length.
    void set(int start, int finishedAfterStart, int position, int cache, int length);
    // What the module reports as finished from now on.
    void setFinished(int value);
    // Posts the module's title message to the last start's owner.
    void postInfo();
    // How many times the module was asked whether it finished, ever: the core asks once a poll.
    int finishedPolls();
    // The calls since the last look, "<entry>[:text];" each.
    QString calls();

private:
    TestSupport::ProgramFolderOverride m_folder;
    TDllInterface m_module;
};
