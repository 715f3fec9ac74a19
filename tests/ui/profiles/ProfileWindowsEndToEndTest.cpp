// A choice made through the real chooser and settings windows over the shipped catalogue reaches a video
// item whose engine argument vector then builds with numbers where the engine expects numbers.

#include "ProfileWindowsSupport.h"

#include "DialogTestSupport.h"

#include "commands/base/ConverterCmd.h"
#include "controls/MyChangeButton.h"
#include "jobs/JobRegistryOrder.h"
#include "jobs/JobTestSupport.h"
#include "profiles/ChosenProfile.h"
#include "ui/chooser/ProfileSecondaryManage.h"
#include "ui/chooser/SecondaryMenu.h"
#include "ui/profiles/ProfileSettingsUnit.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace ProfileWindowsTest;

namespace {

// Runs the window modally and takes each step, in order, as soon as its condition holds.
struct Step {
    // Asked again on each poll until it returns true, so it should just look at the window and
    // change nothing.
    std::function<bool()> ready;
    std::function<void()> act;
};

// Returns the modal result of the window. The last step has to close it, because the polling sets
// no time limit. The counter and the timer are locals used by the callback, which is fine as exec
// returns before they are destroyed.
int runSteps(TVariableForm& window, std::vector<Step> steps)
{
    size_t next = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // At most one step is taken per tick, so the event loop can handle what a step posted
        // before the next condition is asked.
        if (next < steps.size() && window.isVisible() && steps[next].ready()) {
            steps[next].act();
            ++next;
        }
    });
    poll.start();
    return window.exec();
}

// For a step that needs no more than a visible window, which runSteps checks itself.
const auto always = [] { return true; };

// The options whose value the engine reads as a number (bit rates may carry "k", frame rates may be
// fractions), and the frame size.
void ExpectNumbersWhereTheEngineWantsThem(const QList<QByteArray>& args)
{
    // Accepts forms such as "1500", "1500k", "23.976" and "30000/1001"; an empty value or a text
    // such as "KEEP ORIGIN" fails.
    static const QRegularExpression number(QStringLiteral("^[0-9]+([./][0-9]+)?[kK]?$"));
    static const QRegularExpression size(QStringLiteral("^[0-9]+x[0-9]+$"));
    const QStringList numeric
        = { "-b:v", "-b", "-vb", "-minrate", "-maxrate", "-bufsize", "-b:a", "-ab", "-ar", "-ac", "-r" };
    // Looks at each argument in turn instead of in pairs, since some options take no value. The
    // last argument has nothing after it, so just the text check applies to it.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString arg = QString::fromUtf8(args[i]);
        EXPECT_FALSE(arg.contains(QStringLiteral("Variable Rate"))) << arg.toStdString();
        if (i + 1 >= args.size())
            continue;
        const QString value = QString::fromUtf8(args[i + 1]);
        if (numeric.contains(arg)) {
            EXPECT_TRUE(number.match(value).hasMatch()) << arg.toStdString() << " " << value.toStdString();
        }
        if (arg == QLatin1String("-s")) {
            EXPECT_TRUE(size.match(value).hasMatch()) << value.toStdString();
        }
    }
}

QList<QByteArray> BuildVector(TVideoConverter::TVideoData& item)
{
    ConverterCmd::TConverterCmd* cmd
        = JobRegistryOrder::FindCommand(item.GetType(), item.Target.ArgvAssembler, false).cmd;
    // A fatal assertion cannot be used in a function that returns a value, hence the plain
    // expectation followed by an early return of an empty vector.
    EXPECT_NE(cmd, nullptr) << item.Target.ArgvAssembler.toStdString();
    if (!cmd)
        return {};
    // Has to run before GetArgs, which hands out the arguments built for this item.
    EXPECT_TRUE(cmd->BuildCommand(item));
    return cmd->GetArgs();
}

TEST(ProfileWindowsEndToEnd, AChoiceAndTheSettingsWindowGiveAnItemAVectorWithNumbers)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const auto item = JobTest::videoItem(JobTest::clip(), out.filePath(QStringLiteral("clip.m4v")));
    ASSERT_TRUE(item);

    // The chooser: Apple, then iPhone, then OK on the first tile.
    TProfileForm chooser(nullptr);
    // The chooser stays alive to the end of the test, because both settings windows are given its
    // address and its current profile.
    chooser.BeginChoose(TProfileForm::VideoSource);
    // No deliver is needed here, as exec handles the posted messages. The group is pressed once
    // the slide has ended and the groups are listed, and OK once the first tile's report has
    // enabled it.
    const int chosen = runSteps(chooser,
        { { always, [&] { DialogTest::click(categoryRow(chooser, "C_APPLE")); } },
            { [&] { return !chooser.MoveTimer->isActive() && chooser.GroupList->RowCount() > 0; },
                [&] { DialogTest::click(chooser.GroupList->Row(0)); } },
            { [&] { return chooser.MyButtonDone->isEnabled(); }, [&] { DialogTest::click(chooser.MyButtonDone); } } });
    ASSERT_EQ(chosen, ModalResult::Ok);
    ASSERT_NE(chooser.CurrentProfile, nullptr);
    EXPECT_EQ(chooser.MajorId, QByteArray("C_APPLE"));
    EXPECT_EQ(chooser.SecondaryId, QByteArray("G_IPHONE"));
    // Fills the item's target from the profile before a settings window opens on that item.
    ASSERT_TRUE(ApplyProfileToNewItem(*chooser.CurrentProfile, *item));
    ASSERT_EQ(item->Target.BitrateModel, QStringLiteral("VBR"));

    // The settings window: a listed size, then OK in the profile's variable-rate mode.
    TProfileSettingsForm settings(
        nullptr, &chooser, chooser.CurrentProfile, item.get(), chooser.MajorId, chooser.SecondaryId);
    settings.WidthText = QStringLiteral("320");
    settings.HeightText = QStringLiteral("240");
    const int stored = runSteps(settings,
        { { always,
              [&] {
                  QComboBox* sizes = settings.cbxVideoResolution;
                  sizes->setCurrentIndex(sizes->count() - 1);
                  // Setting the index from code does not emit activated, which Qt keeps for a
                  // user's choice, so the signal is sent by hand.
                  emit sizes->activated(sizes->currentIndex());
              } },
            { always, [&] { DialogTest::click(settings.MyButtonOk); } } });
    ASSERT_EQ(stored, ModalResult::Ok);
    EXPECT_EQ(settings.ResultTarget.BitrateModel, QStringLiteral("VBR"));
    // Digits alone are accepted: neither a unit nor a text shown for the variable-rate mode may
    // end up in the stored bit rate.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(settings.ResultTarget.VideoBitrate).hasMatch())
        << settings.ResultTarget.VideoBitrate.toStdString();
    // Compared with the entry shown in the box, so the test does not depend on which size stands
    // last.
    EXPECT_EQ(settings.ResultTarget.Resolution, settings.cbxVideoResolution->currentText());
    // The test itself carries the result over to the item. The second window below therefore opens
    // on an item that already has these settings.
    item->Target = settings.ResultTarget;
    ExpectNumbersWhereTheEngineWantsThem(BuildVector(*item));

    // Once more in the constant-rate mode, with the middle bit rate of the list.
    TProfileSettingsForm constant(
        nullptr, &chooser, chooser.CurrentProfile, item.get(), chooser.MajorId, chooser.SecondaryId);
    // The mode is switched in a step of its own, so that the bit rate is picked on a later tick,
    // after the window has handled the switch.
    const int again = runSteps(constant,
        { { always, [&] { DialogTest::click(constant.CBRButton); } }, { always, [&] {
                                                                           constant.VBitrate->setCurrentIndex(1);
                                                                           DialogTest::click(constant.MyButtonOk);
                                                                       } } });
    ASSERT_EQ(again, ModalResult::Ok);
    EXPECT_EQ(constant.ResultTarget.BitrateModel, QStringLiteral("CBR"));
    item->Target = constant.ResultTarget;
    const QList<QByteArray> args = BuildVector(*item);
    ExpectNumbersWhereTheEngineWantsThem(args);
    const QByteArray rate = item->Target.VideoBitrate.toUtf8();
    // The target holds the bare number and the command adds the unit: a stored "1500" has to
    // appear as "1500k" or "1500K". This ties the vector to the rate picked in the window, which
    // the pattern check alone would not do.
    EXPECT_TRUE(args.contains(rate + "k") || args.contains(rate + "K")) << rate.constData();
}

} // namespace
