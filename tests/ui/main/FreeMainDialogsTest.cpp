// The main window's buttons that open the other windows: the DVD chooser, the options, the links.

#include "DialogTestSupport.h"
#include "MainWindowDialogs.h"
#include "MainWindowRows.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/DataCenter.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "ui/dialogs/DvdIsoFolder.h"
#include "ui/dialogs/GlobalSettings.h"
#include "ui/main/MainLinks.h"
#include "ui/profiles/ProfileUnit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DialogTest;
using namespace MainWindowDialogs;
using namespace MainWindowRows;

TEST(FreeMainDialogs, AnIsoThatHoldsNoDvdSaysSoAndTheChooserHidesNothingMore)
{
    QTemporaryDir dir;
    const QString notAnImage = dir.filePath(QStringLiteral("notes.iso"));
    QFile file(notAnImage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no disc here");
    file.close();
    TProfileForm chooser(nullptr);
    TFreeMain window(nullptr);
    // The DVD click reaches the profile chooser through this pointer; the flag it sets is checked
    // below.
    window.ProfileForm = &chooser;
    // Both answerers are in place before the click, since the windows they answer come up while it
    // runs.
    AnswerWindow<TLoadForm> answer([&](TLoadForm& form) {
        form.SourceKind = 1;
        // The blanks round the path must make no difference: the expected message is still the one
        // about the file's content.
        form.PathEdit->SetEditText(QStringLiteral("  ") + notAnImage + QStringLiteral(" "));
        form.done(ModalResult::Ok);
    });
    ModalAnswerer boxes;
    window.Sources->ButtonDvdClick();
    EXPECT_TRUE(answer.shown);
    // Comparing the whole list also proves that no second message box came up.
    EXPECT_EQ(boxes.seen(), QStringList { QStringLiteral("The ISO file is not a DVD-video image.") });
    EXPECT_TRUE(chooser.ImageOrFolderSource);
    EXPECT_FALSE(window.MergeCheckBox->CEnabled());
    // The chooser's flag and the merge box have changed by now, yet the refused file must leave no
    // item.
    EXPECT_EQ(window.ItemList->Count(), 0);
}

TEST(FreeMainDialogs, ACancelledDvdChooserAddsNothing)
{
    TFreeMain window(nullptr);
    AnswerWindow<TLoadForm> answer([](TLoadForm& form) { form.done(ModalResult::Cancel); });
    window.Sources->ButtonDvdClick();
    EXPECT_TRUE(answer.shown);
    // The items and the rows shown for them are separate lists, so both are checked.
    EXPECT_EQ(window.ItemList->Count(), 0);
    EXPECT_TRUE(window.JobList->Rows.empty());
}

TEST(FreeMainDialogs, TheOptionsDialogLeavesTheOutputFolderShownWhateverItsAnswer)
{
    QTemporaryDir dir;
    TFreeMain window(nullptr);
    // A folder that differs from the option's. The dialog is then cancelled, so the edit can only
    // match at the end if it is refreshed without an OK.
    window.ListHost->OutputEdit->SetEditText(QStringLiteral("/somewhere/else/"));
    AnswerWindow<TGlobalSettingUnit> answer([](TGlobalSettingUnit& options) { options.done(ModalResult::Cancel); });
    window.Settings->ButtonOptionClick();
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(window.ListHost->OutputEdit->MyText(), TGlobalOption::Instance()->VideoFolder);
}

TEST(FreeMainDialogs, HelpAndNewVersionOpenTheirAddressesThroughTheOneOpener)
{
    TFreeMain window(nullptr);
    QStringList addresses;
    FolderOpener::setAddressOpener([&](const QString& address) { addresses.append(address); });
    window.Settings->HelpClick();
    window.Settings->NewVersionChangeButtonClick();
    // Reset before the first ASSERT: a failing one returns at once and would leave the opener
    // holding a reference to the dead local list.
    FolderOpener::setAddressOpener({});
    ASSERT_EQ(addresses.size(), 2);
    EXPECT_EQ(addresses[0], MainLinks::HomePage() + QStringLiteral("help/velt-video-converter.html"));
    // Only the end is compared: "?vc" followed directly by the product version.
    EXPECT_TRUE(addresses[1].endsWith(QStringLiteral("?vc") + TDataCenter::Instance()->ProductVersion))
        << addresses[1].toStdString();
}
