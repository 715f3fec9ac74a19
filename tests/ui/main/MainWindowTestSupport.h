#pragma once

#include "support/TestSupport.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/dialogs/ProcessForm.h"
#include "ui/online/Progress.h"
#include "ui/online/UnregForm.h"
#include "ui/online/Upgrade.h"
#include "ui/profiles/ProfileUnit.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class TFreeMain;
namespace TVideoConverter {
class TVideoData;
}

namespace MainWindowTest {

// A probed video item as the reader makes it (1280 x 720, one stereo track, a thumbnail), not yet listed.
std::shared_ptr<TVideoConverter::TVideoData> videoItem(const QString& name);
// Lists a new video item in the window's item list and delivers its arrival as the reader would; the list
// holds the item.
TVideoConverter::TVideoData* addVideo(TFreeMain& window, const QString& name);
// Lets posted messages run.
void settle();

// The windows the start-up makes beside the main window, owned by the main window and handed to it as the
// start-up hands them.
struct PeerWindows {
    explicit PeerWindows(TFreeMain& main);

    TLoadingProgressForm loading;
    TProcessForm process;
    TProfileForm chooser;
    TProgress check;
    TUpgrade newVersion;
    TUnregForm newerVersion;
    TAboutForm1 about;
};

// The running program's window of the type (the start-up makes one of each, all top-level), waiting for it:
// the windows beside the main window are made on the start-up's first turn of its event loop. Null when none
// comes.
template <typename Window> Window* programWindow()
{
    Window* found = nullptr;
    TestSupport::waitFor([&found] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if ((found = dynamic_cast<Window*>(widget)))
                return true;
        }
        return false;
    });
    return found;
}

} // namespace MainWindowTest

class TProfileForm;

namespace MainWindowTest {

// Two short generated clips with picture and sound (".mp4" and ".mkv"), made once per recipe.
QStringList twoClips();
// Makes `folder` a photo folder of one small red picture; false when it could not be written.
bool writePhotoFolder(const QString& folder);
// Drops the paths as local file addresses on the list panel, as a file manager would.
void dropFiles(TFreeMain& window, const QStringList& paths);
// Drops the addresses as they are, as a file manager writes them: a name that is no UTF-8 percent-encoded byte
// by byte.
void dropAddresses(TFreeMain& window, const QList<QUrl>& urls);
// Answers the profile chooser each time it shows: the first profile of the category (or the profile of the
// given ID in it), OK.
class ChooserAnswerer {
public:
    ChooserAnswerer(TProfileForm& chooser, const QByteArray& category, const QByteArray& profile = {});
    ~ChooserAnswerer();
    int Shown = 0;
    bool CancelWasVisible = false;

private:
    struct Private;
    Private* d;
};

} // namespace MainWindowTest
