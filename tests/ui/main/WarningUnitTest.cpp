#include "DialogTexts.h"
#include "RunClicking.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/main/WarningUnit.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace DialogTest;

TEST(TWarningForm, ShowsItsTextsExactlyAsWritten)
{
    TWarningForm form(nullptr);
    // Wrapped at this platform's font, the English texts may already need a little more than 179.
    EXPECT_EQ(form.width(), 472);
    EXPECT_GE(form.height(), 179);
    EXPECT_EQ(form.Label1->text(), u"You can add only one  media source!");
    EXPECT_EQ(form.Label2->text(), u"You should  add only one media resource at  the same time.");
    EXPECT_EQ(form.Label3->text(), u"If you countiune, the previously added will be removed. ");
    EXPECT_EQ(form.ButtonCancel->MyCaption(), u"Cancel");
    EXPECT_EQ(form.ChangeContinue->MyCaption(), u"Continue");
    EXPECT_FALSE(form.ButtonMin->isVisibleTo(&form));
    EXPECT_FALSE(form.Image1->Picture().isNull());
}

TEST(TWarningForm, ContinueGivesOneAndCancelOrCloseTwo)
{
    struct Case {
        const char* name;
        TChangeButton* TWarningForm::*button; // null: the title-strip close
        int result;
    };
    const Case cases[] = {
        { "Continue", &TWarningForm::ChangeContinue, ModalResult::Ok },
        { "Cancel", &TWarningForm::ButtonCancel, ModalResult::Cancel },
        { "close", nullptr, ModalResult::Cancel },
    };
    for (const Case& c : cases) {
        TWarningForm form(nullptr);
        QWidget* control = c.button ? static_cast<QWidget*>(form.*c.button) : form.ButtonClose;
        EXPECT_EQ(runClicking(form, control), c.result) << c.name;
    }
}

TEST(TWarningForm, LongerTextsStackDownAndMakeTheWindowTaller)
{
    TWarningForm english(nullptr);
    const int englishHeight = english.height();
    EXPECT_EQ(english.Label2->y(), english.Label1->y() + english.Label1->height() + 10);
    EXPECT_EQ(english.Label3->y(), english.Label2->y() + english.Label2->height() + 10);

    const QString longText = QStringLiteral("A translation that runs on for a good deal longer than the English text "
                                            "does, so that it needs several lines in the narrow label. ")
                                 .repeated(2);
    DialogTexts texts({ { QStringLiteral("WARINING_UNIT_LABEL1"), longText },
        { QStringLiteral("WARINING_UNIT_LABEL2"), longText }, { QStringLiteral("WARINING_UNIT_LABEL3"), longText } });
    TWarningForm translated(nullptr);
    EXPECT_EQ(translated.Label2->y(), translated.Label1->y() + translated.Label1->height() + 10);
    EXPECT_EQ(translated.Label3->y(), translated.Label2->y() + translated.Label2->height() + 10);
    EXPECT_GT(translated.height(), englishHeight);
    // The buttons keep their distance to the bottom edge, and the last text ends above the bottom frame.
    EXPECT_EQ(translated.height() - translated.ChangeContinue->y(), 179 - 143);
    EXPECT_LE(translated.Label3->y() + translated.Label3->height() + 10, translated.MBImage->y());
}

TEST(TWarningForm, GalleryPicture)
{
    TWarningForm form(nullptr);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveToGallery(renderWindow(&form), QStringLiteral("warning-window.png")));
}
