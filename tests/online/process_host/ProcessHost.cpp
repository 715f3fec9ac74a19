// process-host PROGRAM [ARGUMENT...]: a program that runs PROGRAM through the process record, as the
// online jobs run the downloader, and waits for it. For the tests of what a killed program leaves running.
#include "online/ProcessRecord.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return 2;
    TProcessRecord record;
    StartProcess(record, arguments[1], arguments.mid(2));
    WaitProcess(record);
    return record.Done ? 0 : 1;
}
