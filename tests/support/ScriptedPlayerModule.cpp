/*
 * Steers a loaded playback module through its exported "Scripted_" functions, each looked up by
 * name at every use. The constructor loads the module and sets the starting script.
 */
#include "support/ScriptedPlayerModule.h"

#include "koplayer/KoPlayerApi.h"

ScriptedPlayerModule::ScriptedPlayerModule(const QString& folder)
    : m_folder(folder)
{
    m_module.Load(folder + QStringLiteral("koplayer.so"));
    set(KOPLAYER_STARTED, 0, 0, -1, 0);
    // Reading the log also empties it, so the first look of a test begins after this setup.
    calls();
}

void ScriptedPlayerModule::set(int start, int finishedAfterStart, int position, int cache, int length)
{
    // The compiler cannot check this cast: argument order and widths must match the module's
    // export.
    ModuleLoader::symbolAs<void (*)(int32_t, int32_t, int32_t, int32_t, int32_t)>(m_module.Handle(), "Scripted_Set")(
        start, finishedAfterStart, position, cache, length);
}

void ScriptedPlayerModule::setFinished(int value)
{
    ModuleLoader::symbolAs<void (*)(int32_t)>(m_module.Handle(), "Scripted_SetFinished")(value);
}

void ScriptedPlayerModule::postInfo()
{
    ModuleLoader::symbolAs<void (*)()>(m_module.Handle(), "Scripted_PostInfo")();
}

QString ScriptedPlayerModule::calls()
{
    return QString::fromUtf8(ModuleLoader::symbolAs<const char* (*)()>(m_module.Handle(), "Scripted_Calls")());
}

int ScriptedPlayerModule::finishedPolls()
{
    return ModuleLoader::symbolAs<int32_t (*)()>(m_module.Handle(), "Scripted_FinishedPolls")();
}
