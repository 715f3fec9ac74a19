// The quality level a row takes with its profile: the chooser of the running program answered with the same
// profile on a first start and again after Clear gives every row the same bit rate and level, whatever the
// rows were given as they came; a row's profile button gives the row the new profile's level.
#include "ui/main/FreeMain.h"

#include "MainWindowTestSupport.h"
#include "controls/MyCheckBox.h"
#include "itemlist/DataManager.h"
#include "items/DataBase.h"
#include "profiles/Profile.h"
#include "support/TestDisc.h"
#include "support/TestSupport.h"
#include "ui/chooser/ProfileItem.h"
#include "ui/chooser/ProfileItemManage.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/main/MainSources.h"
#include "ui/profiles/ProfileUnit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace MainWindowTest;

namespace {

// Each row's video bit rate and quality level, as "rate@level" in row order.
QStringList rowRates(const TFreeMain& window)
{
    QStringList rates;
    for (const TCustomBarList* row : window.JobList->Rows) {
        if (row->Item)
            rates << QStringLiteral("%1@%2").arg(row->Item->Target.VideoBitrate).arg(row->Item->Target.VbrQuality);
    }
    return rates;
}

} // namespace

// The disc's rows used to take the level the disc had as it loaded (none on a first start, so the profile's
// minimum), and a merge group kept the level of whatever the chooser answered before.
TEST(FreeMainFirstProfile, TheSameAnswerGivesTheSameRatesOnAFirstStartAsAfterClear)
{
    const TestDisc::HolidayDisc& disc = TestDisc::holidayDisc();
    ASSERT_TRUE(disc.isValid());
    const QStringList clips = twoClips();
    ASSERT_FALSE(clips.contains(QString()));
    QTemporaryDir photos;
    ASSERT_TRUE(writePhotoFolder(photos.path()));
    struct Case {
        const char* source;
        QByteArray category;
        QByteArray profile; // empty: the category's first tile
        std::function<void(TFreeMain&)> load;
    };
    const auto addDisc = [&disc](TFreeMain& window) { ASSERT_TRUE(window.ItemList->AddDVDFolder(disc.folder)); };
    const auto dropMerged = [&clips](TFreeMain& window) {
        window.MergeCheckBox->SetChecked(true);
        dropFiles(window, clips);
    };
    const Case cases[] = {
        { "disc, YouTube", "C_DVD_WEB", "014001001", addDisc },
        { "disc, MP4 (MPEG-4)", "C_DVD_VIDEO", "011001001", addDisc },
        { "merged files, MP4 (H.264)", "C_VIDEO", {}, dropMerged },
        { "files, MP4 (H.264)", "C_VIDEO", {}, [&clips](TFreeMain& window) { dropFiles(window, clips); } },
        { "photo folder, MP4 (H.264)", "C_VIDEO", {},
            [&photos](TFreeMain& window) { ASSERT_TRUE(window.ItemList->AddImageFolder(photos.path())); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TFreeMain window(nullptr);
        PeerWindows peers(window);
        ChooserAnswerer answer(peers.chooser, c.category, c.profile);
        QStringList first;
        for (int load = 1; load <= 2; ++load) {
            SCOPED_TRACE(load == 1 ? "first start" : "after Clear");
            window.Sources->ButtonClearClick();
            window.Sources->UpdateListEmptyFlag();
            c.load(window);
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == load && !peers.chooser.isVisible(); }))
                << "the chooser was shown " << answer.Shown << " times";
            settle();
            const TProfile* chosen = peers.chooser.CurrentProfile;
            ASSERT_NE(chosen, nullptr);
            const QStringList rates = rowRates(window);
            ASSERT_FALSE(rates.isEmpty());
            const QString level = QStringLiteral("@%1").arg(chosen->VideoQuality.QualityLevel);
            // A disc's every row, the disc's own and its titles', takes the profile's rate for its level (the
            // normal one, the slider untouched).
            const bool discRows = window.Sources->CurrentSource == window.ButtonDvd;
            const QString discRate = QString::fromUtf8(chosen->VideoQuality.DefaultValue) + level;
            for (const QString& rate : rates) {
                EXPECT_TRUE(rate.endsWith(level)) << rate.toStdString();
                if (discRows) {
                    EXPECT_EQ(rate, discRate);
                }
            }
            if (load == 1) {
                first = rates;
            } else {
                EXPECT_EQ(rates, first);
            }
        }
    }
}

// A row's profile button: the row takes the new profile's level with its values, so a variable-rate row gets
// the quality options the new tile's slider set, not those of the profile it had before.
TEST(FreeMainFirstProfile, TheProfileButtonGivesTheRowTheNewProfilesLevel)
{
    const QStringList clips = twoClips();
    ASSERT_FALSE(clips.contains(QString()));
    TFreeMain window(nullptr);
    PeerWindows peers(window);
    const QByteArray mp4H264 = "002001001";
    const QByteArray mp4Mpeg4 = "002001002";
    {
        ChooserAnswerer answer(peers.chooser, "C_VIDEO", mp4H264);
        dropFiles(window, clips);
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !peers.chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times";
    }
    settle();
    ASSERT_EQ(window.JobList->Rows.size(), 2u);
    TCustomBarList* row = window.JobList->Rows[1];
    ASSERT_EQ(row->Item->Target.VbrQuality, 1);
    // The other profile's slider set to its low stop on its tile, which the chooser still lists.
    TProfileItem* tile = nullptr;
    for (int i = 0; i < peers.chooser.TileList->RowCount(); ++i) {
        if (peers.chooser.TileList->Tile(i)->Profile()->ID == mp4Mpeg4)
            tile = peers.chooser.TileList->Tile(i);
    }
    ASSERT_NE(tile, nullptr);
    tile->SelectPhase(0);
    const TProfile* other = tile->Profile();
    ASSERT_EQ(other->VideoQuality.QualityLevel, 0);
    {
        ChooserAnswerer answer(peers.chooser, "C_VIDEO", mp4Mpeg4);
        postWindowMessage(&window, JobListMessage::ChooseProfile, QVariant::fromValue(row->RowId));
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !peers.chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times";
    }
    settle();
    EXPECT_EQ(row->Profile, other);
    EXPECT_EQ(row->Item->Target.VideoBitrate, QString::fromUtf8(other->VideoQuality.VideoBitratePhases.Values[0]));
    EXPECT_EQ(row->Item->Target.VbrQuality, 0);
    // The other row keeps its profile and level.
    EXPECT_EQ(window.JobList->Rows[0]->Item->Target.VbrQuality, 1);
}
