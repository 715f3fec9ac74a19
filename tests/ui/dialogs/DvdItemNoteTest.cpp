/*
 * Checks the sentence that names a DVD's main title and the note window that shows it. Replacement
 * texts come from DialogTexts, which must be in place before a sentence is built or a form is
 * constructed and which gives the defaults back at the end of its scope.
 */
#include "DialogTexts.h"
#include "RunClicking.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "ui/dialogs/DvdItemNote.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace DialogTest;

TEST(MainTitleSentence, PutsTheTitleNumberInPlaceOfEveryXX)
{
    // The argument counts from 0 and the sentence from 1, so 2 reads as title 3.
    EXPECT_EQ(MainTitleSentence(2), QStringLiteral("Title 3 is detected to be the main title of this DVD."));
    EXPECT_EQ(MainTitleSentence(0), QStringLiteral("Title 1 is detected to be the main title of this DVD."));
    {
        DialogTexts texts(
            { { QStringLiteral("DVDITEMNOTE_LABEL2"), QStringLiteral("XX: title XX is the main one.") } });
        EXPECT_EQ(MainTitleSentence(9), QStringLiteral("10: title 10 is the main one."));
    }
    {
        DialogTexts texts({ { QStringLiteral("DVDITEMNOTE_LABEL2"), QStringLiteral("The main title is detected.") } });
        EXPECT_EQ(MainTitleSentence(4), QStringLiteral("The main title is detected."));
    }
    // This is the largest 32-bit unsigned value. Adding 1 in 32 bits would wrap to 0, so the
    // expected 4294967296 requires a wider sum.
    EXPECT_EQ(MainTitleSentence(4294967295u),
        QStringLiteral("Title 4294967296 is detected to be the main title of this DVD."));
}

TEST(TDvdItemNoteForm, ContinueGivesOneAndCancelOrCloseTwo)
{
    struct Case {
        const char* name;
        // A pointer to member lets one table name buttons of a form that does not exist yet; each
        // case then builds a fresh form, as a run leaves its result behind.
        TChangeButton* TDvdItemNoteForm::*button; // null: the title-strip close
        int result;
    };
    const Case cases[] = {
        { "Continue", &TDvdItemNoteForm::OkButton, ModalResult::Ok },
        { "Cancel", &TDvdItemNoteForm::CancelButton, ModalResult::Cancel },
        { "close", nullptr, ModalResult::Cancel },
    };
    for (const Case& c : cases) {
        TDvdItemNoteForm form(nullptr);
        EXPECT_EQ(form.OkButton->MyCaption(), QStringLiteral("Continue"));
        QWidget* control = c.button ? static_cast<QWidget*>(form.*c.button) : form.ButtonClose;
        EXPECT_EQ(runClicking(form, control), c.result) << c.name;
    }
}

TEST(TDvdItemNoteForm, ALongParagraphPushesTheNextDown)
{
    TDvdItemNoteForm english(nullptr);
    english.Label2->setText(MainTitleSentence(0));
    english.show();
    // Each paragraph starts 10 pixels below the end of the one above, whatever height its text
    // takes.
    EXPECT_EQ(english.Label3->y(), english.Label2->y() + english.Label2->height() + 10);
    EXPECT_EQ(english.Label4->y(), english.Label3->y() + english.Label3->height() + 10);

    DialogTexts texts({ { QStringLiteral("DVDITEMNOTE_LABEL3"),
        QStringLiteral("Generally, there is only one main title in one DVD, which contains all movie content, "
                       "while the other titles hold trailers, menus, extras and other short clips that are "
                       "rarely worth converting.") } });
    TDvdItemNoteForm translated(nullptr);
    translated.show();
    // Only the third paragraph is replaced, so its extra height is what the fourth must move by.
    // This relies on the second paragraph being equally tall in both forms.
    const int extra = translated.Label3->height() - english.Label3->height();
    EXPECT_GT(extra, 0);
    // The width stays fixed, so a longer text wraps and grows downwards.
    EXPECT_EQ(translated.Label3->width(), 398);
    EXPECT_EQ(translated.Label4->y(), english.Label4->y() + extra);
}
