// The file dialog's completion list: a folder picked from it, by Down and Enter or by a click, opens as its
// name typed with a final "/" opens it, and a file named next is added from that folder.

#include "JourneySteps.h"

#include "support/JourneyProgram.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace JourneySteps;

namespace {

enum class Pick { DownAndEnter, Click };

// The completion list: it drops from the name box over the dialog, narrower than the dialog.
JourneyProgram::Window completionList(const JourneyProgram& user, const JourneyProgram::Window& dialog)
{
    const QList<JourneyProgram::Window> shown = user.windows();
    const auto list = std::find_if(shown.begin(), shown.end(), [&](const JourneyProgram::Window& window) {
        return window.id != dialog.id && window.place.width() < dialog.place.width()
            && window.place.intersects(dialog.place);
    });
    return list == shown.end() ? JourneyProgram::Window() : *list;
}

} // namespace

TEST(Journey, AFolderPickedFromTheFileDialogsCompletionListOpensAndItsFileIsAdded)
{
    QTemporaryDir inputs;
    const QDir root(inputs.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("holiday")));
    const QString video = clip(root.filePath(QStringLiteral("holiday")), QStringLiteral("beach"), 1);
    ASSERT_FALSE(video.isEmpty());
    for (const Pick pick : { Pick::DownAndEnter, Pick::Click }) {
        SCOPED_TRACE(pick == Pick::Click ? "clicked" : "Down and Enter");
        JourneyProgram user;
        ASSERT_TRUE(user.start());
        const QList<JourneyProgram::Window> before = user.windows();
        user.click(user.mainWindow(), AddVideoButton);
        const JourneyProgram::Window dialog = user.waitForNewWindow(before);
        ASSERT_TRUE(dialog.isValid()) << "no file dialog";
        // The start of the folder's name, which only the folder completes.
        user.typeIntoFileNameBox(dialog, root.filePath(QStringLiteral("holi")));
        ASSERT_TRUE(user.waitFor([&] { return user.completionListShown(dialog); })) << "nothing was offered";
        if (pick == Pick::Click) {
            const JourneyProgram::Window list = completionList(user, dialog);
            ASSERT_TRUE(list.isValid());
            user.click(list, { 20, 10 });
        } else {
            user.key(dialog, QStringLiteral("Down"));
            user.key(dialog, QStringLiteral("Return"));
        }
        ASSERT_TRUE(user.waitFor([&] { return user.fileNameBoxEmpty(dialog) && !user.completionListShown(dialog); }))
            << "the pick opened nothing, or its list stayed";
        // The name alone: only the opened folder holds the file.
        user.typeIntoFileNameBox(dialog, QStringLiteral("beach.mp4"));
        ASSERT_TRUE(user.chooseFromFileNameBox(dialog)) << "the file dialog stayed: the folder was not opened";
        // The first file added asks for its profile.
        chooseProfile(user, Category::CommonVideo, Mp4H264Tile);
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << "the file was not added";
        EXPECT_TRUE(user.quit());
    }
}
