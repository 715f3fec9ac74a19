// Pictures of the profile chooser and the settings window in <build>/gallery/, for a person to look at,
// in every language.

#include "ProfileWindowsSupport.h"

#include "DialogTestSupport.h"

#include "profiles/ChosenProfile.h"
#include "profiles/ProfielManager.h"
#include "support/widgets/GalleryLanguage.h"
#include "support/widgets/TextFit.h"
#include "ui/chooser/ProfileSecondaryManage.h"
#include "ui/chooser/SecondaryMenu.h"
#include "ui/profiles/ProfileSettingsUnit.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace ProfileWindowsTest;

namespace {

// Puts the profile chooser and the settings window into set states and, once per language, checks
// each against a given size and writes its picture to the gallery. Each test builds real windows
// over the shipped catalogue and ends every state in `save`. No modal loop runs here, so the
// chooser test empties the form's message queue itself after showing or clicking. The settings
// windows share one video item, whose target values change between constructions, so the order of
// those steps matters.
class ProfileWindowsGallery : public GalleryLanguage::InEveryLanguage {
protected:
    // Both checks are EXPECT, so a window that fails the size check still gets its picture.
    void save(QWidget* window, QSize specified, const QString& name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(TextFit::showsWhole(*window, specified)) << name.toStdString();
        EXPECT_TRUE(saveToGallery(DialogTest::renderWindow(window), name));
    }

    void showAndSave(QWidget* window, const QString& name)
    {
        window->show();
        save(window, { 631, 405 }, name);
        window->hide();
    }
};

INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, ProfileWindowsGallery, GalleryLanguage::everyLanguage(), GalleryLanguage::nameOf);

// Only messages posted to the form are handled here; those for other objects stay queued.
void press(TProfileForm& form, QWidget* row)
{
    DialogTest::click(row);
    deliver(&form);
    deliver(&form);
}

TEST_P(ProfileWindowsGallery, TheChooserOnItsCategoryAndGroupPagesAndForADvd)
{
    TProfileForm form(nullptr);
    form.SourceKind = TProfileForm::VideoSource;
    form.AddRecentProfile(form.CategoryList->VideoCatalogue().FindProfile("002001001"));
    // As in a choice: the window shows, then its lists report.
    form.BeginChoose(TProfileForm::VideoSource);
    form.show();
    deliver(&form);
    deliver(&form);
    save(&form, { 783, 472 }, QStringLiteral("profile-chooser-categories.png"));

    // The search passes over a recent-class row, so a recent profile of the same category cannot
    // be pressed instead.
    press(form, categoryRow(form, "C_APPLE"));
    // Ticks the slide by hand, at most 100 times, so that the group row is pressed and pictured
    // after the movement.
    finishSlides(form);
    press(form, form.GroupList->Row(0));
    save(&form, { 783, 472 }, QStringLiteral("profile-chooser-groups.png"));
    form.hide();

    form.ImageOrFolderSource = true;
    form.BeginChoose(TProfileForm::DvdSource);
    form.show();
    deliver(&form);
    press(form, categoryRow(form, "C_DVD_BACKUP"));
    save(&form, { 783, 472 }, QStringLiteral("profile-chooser-dvd.png"));
}

TEST_P(ProfileWindowsGallery, TheSettingsWindowInItsRateAndSizeModes)
{
    TProfileForm chooser(nullptr);
    TProfile* profile = chooser.CategoryList->VideoCatalogue().FindProfile("002001001");
    ASSERT_NE(profile, nullptr);
    const auto item = videoItem(1280, 720);
    // Copied before the rate model is set, so that the CBR and VBR below have the last word.
    CopyProfileValues(*profile, item->Target);

    item->Target.BitrateModel = QStringLiteral("CBR");
    TProfileSettingsForm cbr(nullptr, &chooser, profile, item.get(), "C_VIDEO", QByteArray());
    cbr.WidthText = QStringLiteral("1280");
    cbr.HeightText = QStringLiteral("720");
    showAndSave(&cbr, QStringLiteral("profile-settings-cbr.png"));

    item->Target.BitrateModel = QStringLiteral("VBR");
    TProfileSettingsForm vbr(nullptr, &chooser, profile, item.get(), "C_VIDEO", QByteArray());
    showAndSave(&vbr, QStringLiteral("profile-settings-vbr.png"));

    // A size of its own, and an audio profile that keeps the video options hidden.
    TProfile custom = *profile;
    // Changed on a copy, so the catalogue's own profile keeps its resolution. At a width of 1000,
    // the source's 1280x720 shape gives 562.5, here 562.
    custom.VideoResolution.DefaultValue = "1000x562";
    custom.VideoResolution.Customizable = true;
    TProfileSettingsForm typed(nullptr, &chooser, &custom, item.get(), "C_VIDEO", QByteArray());
    showAndSave(&typed, QStringLiteral("profile-settings-custom.png"));

    // The item still holds a 1280x720 video source; only the profile and category turn to audio.
    TProfile* audio = chooser.CategoryList->VideoCatalogue().FindProfile("004001001");
    ASSERT_NE(audio, nullptr);
    TProfileSettingsForm music(nullptr, &chooser, audio, item.get(), "C_AUDIO", QByteArray());
    showAndSave(&music, QStringLiteral("profile-settings-audio.png"));
}

} // namespace
