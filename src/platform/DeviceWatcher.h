#pragma once

#include <QByteArray>
#include <QStringList>

class QObject;

// The system's message that volumes came or went.
constexpr unsigned WM_DEVICECHANGE = 0x0219;
// Its event codes (wParam). lParam is the volume's root folder (QString, ending with "/"); every volume here
// is a mounted device node, so there is no other kind of device header.
constexpr int DBT_DEVICEARRIVAL = 0x8000;
constexpr int DBT_DEVICEREMOVECOMPLETE = 0x8004;

// The one watcher of the process's mount table (/proc/self/mounts, whose changes poll reports). Each change
// posts WM_DEVICECHANGE to every subscribed window, once per device-node volume that was mounted
// (DBT_DEVICEARRIVAL) or went away (DBT_DEVICEREMOVECOMPLETE). Watching starts with the first subscriber.
// Use it from the user-interface thread; a destroyed window leaves by itself.
namespace DeviceWatcher {

void subscribe(QObject* window);
void unsubscribe(QObject* window);

// Posts what a change of the mounted roots from before to after posts: removals first, then arrivals,
// each in the order of its list.
void postChanges(const QStringList& rootsBefore, const QStringList& rootsAfter);

// The mount points of the device nodes ("/dev/...") in a mount table's text, octal escapes ("\040" for a
// blank) decoded, each ending with "/", in the table's order.
QStringList deviceRoots(const QByteArray& mountTable);

} // namespace DeviceWatcher
