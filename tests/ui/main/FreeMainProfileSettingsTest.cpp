// A row's profile settings window, opened from the row through the main window with the real chooser over
// the shipped catalogue: what OK stores reaches the profile, the recent list and later files of that
// profile, while every row's window opens on that row's own choices.
#include "ui/main/FreeMain.h"

#include "DialogTestSupport.h"
#include "MainWindowTestSupport.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "itemlist/DataManager.h"
#include "profiles/Profile.h"
#include "support/TestSupport.h"
#include "ui/dialogs/LoadingProgressUnit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/joblist/JobListMessages.h"
#include "ui/profiles/ProfileSettingsUnit.h"
#include "ui/profiles/ProfileUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace MainWindowTest;

namespace {

// Opens the row's settings window as the row's settings button does and runs `answer` on it once it shows;
// true when it showed and closed.
bool openSettings(TFreeMain& window, TCustomBarList* row, const std::function<void(TProfileSettingsForm&)>& answer)
{
    postWindowMessage(&window, JobListMessage::RowActivated, QVariant::fromValue(row->RowId));
    settle();
    bool shown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TProfileSettingsForm*>(QApplication::activeModalWidget());
        if (shown || !form || !form->isVisible())
            return;
        shown = true;
        answer(*form);
    });
    poll.start();
    postWindowMessage(&window, JobListMessage::ProfileSettings, QVariant::fromValue(row->RowId), row->Index);
    const bool closed = TestSupport::waitFor(
        [&] { return shown && !qobject_cast<TProfileSettingsForm*>(QApplication::activeModalWidget()); });
    settle();
    return closed;
}

// Another entry of the list than the one shown; empty when the list offers no other.
int otherEntry(const QComboBox* list)
{
    for (int i = 0; i < list->count(); ++i) {
        if (i != list->currentIndex())
            return i;
    }
    return -1;
}

} // namespace

TEST(FreeMainProfileSettings, OkStoresIntoTheProfileForLaterFilesAndEachRowOpensOnItsOwnTarget)
{
    const QStringList clips = twoClips();
    ASSERT_FALSE(clips.contains(QString()));
    TFreeMain window(nullptr);
    PeerWindows peers(window);
    TProfileForm& chooser = peers.chooser;
    // The MKV profile offers a second video codec.
    const QByteArray mkv = "002001009";
    {
        ChooserAnswerer answer(chooser, "C_VIDEO", mkv);
        dropFiles(window, clips);
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times";
        ASSERT_TRUE(TestSupport::waitFor([&] { return !peers.loading.isVisible(); })) << "the loading window stayed";
    }
    ASSERT_EQ(window.JobList->Rows.size(), 2u);
    TProfile* profile = chooser.CurrentProfile;
    ASSERT_NE(profile, nullptr);
    ASSERT_EQ(profile->ID, mkv);
    TCustomBarList* kept = window.JobList->Rows[0];
    TCustomBarList* changed = window.JobList->Rows[1];
    const QString keptSize = kept->Item->Target.Resolution;
    const QString keptCodec = kept->Item->Target.VideoCodec;
    ASSERT_NE(keptSize, QStringLiteral("1000x562"));

    // The second row: a typed size and another video codec, then OK.
    QString codec;
    ASSERT_TRUE(openSettings(window, changed, [&](TProfileSettingsForm& form) {
        if (form.cbxVideoResolution->isVisible())
            form.MyButtonCustomizeClick(form.MyButtonCustomize);
        form.EditResoWidth->SetEditText(QStringLiteral("1000"));
        form.EditResoHeight->SetEditText(QStringLiteral("562"));
        const int other = otherEntry(form.cbxVideoCodec);
        if (other >= 0) {
            form.cbxVideoCodec->setCurrentIndex(other);
            emit form.cbxVideoCodec->activated(other);
        }
        codec = form.cbxVideoCodec->currentText();
        DialogTest::click(form.MyButtonOk);
    }));
    ASSERT_FALSE(codec.isEmpty());
    ASSERT_NE(codec, keptCodec);
    EXPECT_EQ(changed->Item->Target.Resolution, QStringLiteral("1000x562"));
    EXPECT_EQ(changed->Item->Target.VideoCodec, codec);
    EXPECT_EQ(profile->VideoResolution.DefaultValue, QByteArray("1000x562"));
    EXPECT_EQ(QString::fromUtf8(profile->VideoCodec.DefaultValue), codec);
    ASSERT_FALSE(chooser.Recent->RecentVideoProfiles.isEmpty());
    EXPECT_EQ(chooser.Recent->RecentVideoProfiles.front(), profile);
    // The other row keeps its target.
    EXPECT_EQ(kept->Item->Target.Resolution, keptSize);
    EXPECT_EQ(kept->Item->Target.VideoCodec, keptCodec);

    // The first row's window opens on the first row's own size and codec, not on what the profile now holds.
    bool listShown = false;
    QString shownSize;
    QString shownCodec;
    ASSERT_TRUE(openSettings(window, kept, [&](TProfileSettingsForm& form) {
        listShown = form.cbxVideoResolution->isVisible();
        shownSize = form.cbxVideoResolution->currentText();
        shownCodec = form.cbxVideoCodec->currentText();
        DialogTest::click(form.MyButtonCancel);
    }));
    EXPECT_TRUE(listShown);
    EXPECT_EQ(shownSize, keptSize);
    EXPECT_EQ(shownCodec, keptCodec);

    // A new list whose file is given that profile starts from the choices stored last.
    window.Sources->EmptyLists();
    window.Sources->UpdateListEmptyFlag();
    {
        ChooserAnswerer answer(chooser, "C_VIDEO", mkv);
        window.ItemList->AddFiles({ clips[0] });
        ASSERT_TRUE(TestSupport::waitFor([&] { return answer.Shown == 1 && !chooser.isVisible(); }))
            << "the chooser was shown " << answer.Shown << " times";
        ASSERT_TRUE(TestSupport::waitFor([&] { return !peers.loading.isVisible(); })) << "the loading window stayed";
    }
    ASSERT_EQ(window.JobList->Rows.size(), 1u);
    const TCustomBarList* later = window.JobList->Rows[0];
    EXPECT_EQ(later->Profile, profile);
    EXPECT_EQ(later->Item->Target.Resolution, QStringLiteral("1000x562"));
    EXPECT_EQ(later->Item->Target.VideoCodec, codec);
}
