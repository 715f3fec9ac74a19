/*
 * Checks that adding picture folders to the manager both lists an item and tells the registered
 * window about it. The test adds a folder with one small picture and a missing folder, then
 * compares the items read from the list with the pointers the window received. The window has to
 * be registered before the first add, and events have to be processed before the messages are
 * compared.
 */
#include "common/ItemList/DataManager.h"

#include "common/DataManager/ImageData.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace TVideoConverter;

namespace {

class Window : public MessageReceiver {
public:
    QList<std::pair<unsigned, TDataBase*>> received;

protected:
    void onWindowMessage(const WindowMessage& message) override
    {
        received.append({ message.message(), message.wParam().value<TDataBase*>() });
    }
};

} // namespace

TEST(DataManager, AddImageFolderListsAndPostsTheNewItem)
{
    QTemporaryDir folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(folder.path() + QStringLiteral("/a.png")));

    Window window;
    TDataManager list;
    list.SetNotifyWindow(&window);

    // Spaces and tabs alone are refused and leave no item, so the count below stays at two.
    EXPECT_FALSE(list.AddImageFolder(QStringLiteral(" \t ")));
    ASSERT_TRUE(list.AddImageFolder(folder.path()));
    // A folder that does not exist still gives an item, without pictures or thumbnail.
    ASSERT_TRUE(list.AddImageFolder(folder.path() + QStringLiteral("/missing")));

    ASSERT_EQ(list.Count(), 2);
    // The test takes ownership of the items here; as later locals they are destroyed before the
    // manager and the window.
    std::unique_ptr<TDataBase> first(list[0]), second(list[1]);
    auto* item = dynamic_cast<TImageData*>(first.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Interval, 4.0);
    ASSERT_EQ(item->ImageList.size(), 1u);
    EXPECT_EQ(item->Thumbnail.pixelColor(0, 0), QColor(Qt::yellow));
    EXPECT_TRUE(dynamic_cast<TImageData*>(second.get())->Thumbnail.isNull());

    ASSERT_TRUE(TestSupport::waitFor([&] { return window.received.size() == 2; }));
    // The wait stops at the second message, so one more round of delivery would expose a third.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(window.received.size(), 2);
    EXPECT_EQ(window.received[0], std::make_pair(WM_USER + 8963, first.get()));
    EXPECT_EQ(window.received[1], std::make_pair(WM_USER + 8963, second.get()));
}
