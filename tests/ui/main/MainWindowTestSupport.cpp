/*
 * Makes video items without reading a file, feeds them or dropped addresses to the main window,
 * and answers the profile chooser while it is open. Items and drops go in by direct calls and sent
 * events, so their handlers have run when the helper returns. The chooser is answered from a timer
 * instead, because a modal window keeps its caller from going on. Work that the handlers post is
 * left for settle() to run.
 */
#include "MainWindowTestSupport.h"

#include "DialogTestSupport.h"
#include "controls/MyChangeButton.h"
#include "itemlist/DataManager.h"
#include "items/MediaFileInfo.h"
#include "items/VideoData.h"
#include "profiles/Profile.h"
#include "support/TestMedia.h"
#include "ui/chooser/MajorMenu.h"
#include "ui/chooser/ProfileItem.h"
#include "ui/chooser/ProfileItemManage.h"
#include "ui/chooser/ProfileMajorManage.h"
#include "ui/main/FreeMain.h"
#include "ui/main/ProgramWindows.h"
#include "ui/profiles/ProfileUnit.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace MainWindowTest {

std::shared_ptr<TVideoConverter::TVideoData> videoItem(const QString& name)
{
    auto item = std::make_shared<TVideoConverter::TVideoData>();
    item->VideoFile = std::make_unique<MediaFileInfo>();
    MediaFileInfo& file = *item->VideoFile;
    file.m_FilePath = QStringLiteral("/home/me/Videos/") + name;
    file.m_Duration = 754;
    file.m_VideoCount = 1;
    file.m_Video = std::make_shared<Video[]>(1);
    file.m_Video[0].m_Width = 1280;
    file.m_Video[0].m_Height = 720;
    file.m_AudioCount = 1;
    file.m_Audio = std::make_shared<Audio[]>(1);
    file.m_Audio[0].m_Language = QStringLiteral("eng");
    file.m_Audio[0].m_Channels = QStringLiteral("2");
    QImage thumbnail(160, 90, QImage::Format_RGB32);
    // The remainder keeps the hue within 0 to 359, the range that fromHsv takes, and lets items
    // with different names usually differ in colour.
    thumbnail.fill(QColor::fromHsv(int(qHash(name) % 360), 120, 160));
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is stored in the item.
    QPainter(&thumbnail).drawEllipse(QRect(40, 22, 80, 45));
    file.m_Thumbnail = thumbnail;
    return item;
}

TVideoConverter::TVideoData* addVideo(TFreeMain& window, const QString& name)
{
    const std::shared_ptr<TVideoConverter::TVideoData> item = videoItem(name);
    // The item goes into the list first, as the arrival below names it by its Id alone. The list's
    // share also keeps the returned plain pointer valid after the local one is gone.
    window.ItemList->Add(item);
    window.Sources->OnMediaLoaded(item->Id());
    return item.get();
}

void settle()
{
    // Handling one event can post others, so the queue is run three times; a longer chain, or a
    // timer not yet due, is not waited for.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

PeerWindows::PeerWindows(TFreeMain& main)
    : loading(&main)
    , process(&main)
    , chooser(&main)
    , check(&main)
    , newVersion(&main)
    , newerVersion(&main)
    , about(&main)
{
    // The body runs after all the members have been built, so every window handed over here
    // exists.
    ConnectProgramWindows(main, { loading, process, chooser, check, newVersion, newerVersion, about });
}

} // namespace MainWindowTest

namespace MainWindowTest {

QStringList twoClips()
{
    QStringList clips;
    for (const char* name : { "main-window-clip-a.mp4", "main-window-clip-b.mkv" }) {
        // With -shortest, ffmpeg ends the clip with the shorter of its two inputs, so picture and
        // sound stop together.
        clips << TestMedia::ffmpegFixture(QString::fromLatin1(name),
            TestMedia::videoInput(1) + TestMedia::toneInput(1) + QStringList { QStringLiteral("-shortest") });
    }
    return clips;
}

bool writePhotoFolder(const QString& folder)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The format follows from the .png ending. Saving makes no folders, so the folder must exist
    // already, or the result is false.
    return picture.save(folder + QStringLiteral("/a.png"));
}

void dropFiles(TFreeMain& window, const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    dropAddresses(window, urls);
}

void dropAddresses(TFreeMain& window, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPointF at(window.ListHost->BarPanel->width() / 2.0, window.ListHost->BarPanel->height() / 2.0);
    // The events only point to the data on the stack. That holds because sendEvent delivers at
    // once and returns after the handler. The drag enters before it drops, at the same point, as
    // in a real drag.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.ListHost->BarPanel, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.ListHost->BarPanel, &drop);
}

// Keeps the progress through one showing of the chooser. The event filter resets it and the
// timer's handler advances it.
struct ChooserAnswerer::Private : QObject {
    Private(TProfileForm* chooser, const QByteArray& category, const QByteArray& profile)
        : chooser(chooser)
        , category(category)
        , profile(profile)
    {
        chooser->installEventFilter(this);
    }
    ~Private() override
    {
        // The pointer turns null when the chooser is destroyed, so an answerer that outlives its
        // chooser does not touch it here.
        if (watched)
            watched->removeEventFilter(this);
    }
    // A showing is answered anew even when the chooser was hidden and shown again between two ticks.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            pressed = false;
            tilePressed = false;
        }
        // The event is only watched; returning false lets the chooser handle it as usual.
        return false;
    }
    QTimer timer;
    TProfileForm* chooser;
    QPointer<QObject> watched { chooser };
    QByteArray category;
    QByteArray profile;
    bool pressed = false;
    bool tilePressed = false;
};

ChooserAnswerer::ChooserAnswerer(TProfileForm& chooser, const QByteArray& category, const QByteArray& profile)
    : d(new Private(&chooser, category, profile))
{
    d->timer.setInterval(20);
    // Each tick takes at most one step, so the chooser can react to a click before the next. With
    // a profile given, the first tick presses the category, the second the tile and the third OK;
    // without one, OK follows the category. A step whose target is not there yet is tried again on
    // the next tick.
    QObject::connect(&d->timer, &QTimer::timeout, [this] {
        TProfileForm* form = d->chooser;
        // The address is compared with the active modal window before anything is read through it,
        // so a hidden or inactive chooser only resets the steps.
        if (QApplication::activeModalWidget() != form || !form->isVisible()) {
            d->pressed = false;
            d->tilePressed = false;
            return;
        }
        if (!d->pressed) {
            ++Shown;
            CancelWasVisible = form->MyButtonCancel->isVisible();
            for (int i = 0; i < form->CategoryList->RowCount(); ++i) {
                TMajorMenu* row = form->CategoryList->Row(i);
                // A row of the recent class is passed over even when its ID matches, so that the
                // category's own row is pressed.
                if (row->Major() && row->Major()->ID == d->category
                    && row->ClassName() != QLatin1String(TProfileMajorManage::RecentClass)) {
                    DialogTest::click(row);
                    d->pressed = true;
                    break;
                }
            }
            return;
        }
        if (!d->profile.isEmpty() && !d->tilePressed) {
            for (int i = 0; i < form->TileList->RowCount(); ++i) {
                TProfileItem* tile = form->TileList->Tile(i);
                if (tile->Profile() && tile->Profile()->ID == d->profile) {
                    DialogTest::click(tile);
                    d->tilePressed = true;
                }
            }
            return;
        }
        // The category's first tile (or the one pressed) reports itself, which enables OK.
        if (form->MyButtonDone->isEnabled())
            DialogTest::click(form->MyButtonDone);
    });
    d->timer.start();
}

ChooserAnswerer::~ChooserAnswerer()
{
    // Takes the timer along, and with it the connection whose handler uses this object.
    delete d;
}

} // namespace MainWindowTest
