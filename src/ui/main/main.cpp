#include "platform/AllocatorSettings.h"
#include "ui/main/CommandLine.h"
#include "ui/main/InstallationCheck.h"
#include "ui/main/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    AllocatorSettings::KeepFreedMemoryForReuse();
    // Read before the application object takes away the arguments it understands itself.
    const QStringList arguments = CommandLine::RawArguments(argc, argv);
    StartInstallationCheck();
    QApplication app(argc, argv);
    return RunProgram(arguments);
}
