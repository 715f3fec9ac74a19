/*
 * Runs the tag dialog and reads its outcome from public members: the modal result, ApplyScope and
 * the text left in the edits. The button and clearing tests go through the modal loop with
 * runClicking, while the layout test just shows a form and measures it. The layout test compares
 * an English form with one built after two captions are replaced, so the English form has to be
 * built first.
 */
#include "DialogTestSupport.h"
#include "DialogTexts.h"
#include "RunClicking.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyEdit.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/SetTagUnit.h"

#include <QGroupBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using namespace DialogTest;

TEST(TSetTagForm, TellsWhichButtonConfirmedAndCloseLeavesTheScopeEmpty)
{
    struct Case {
        const char* name;
        TChangeButton* TSetTagForm::*button; // null: the title-strip close
        int result;
        const char* scope;
    };
    const Case cases[] = {
        { "OK", &TSetTagForm::MyButtonOk, ModalResult::Ok, "Self" },
        { "Apply to All", &TSetTagForm::MyButtonApply, ModalResult::Ok, "All" },
        { "Cancel", &TSetTagForm::MyButtonCancel, ModalResult::Cancel, "" },
        { "close", nullptr, ModalResult::Cancel, "" },
    };
    for (const Case& c : cases) {
        // A new form for each case, so a scope set by an earlier button cannot pass for the result
        // of a later one.
        TSetTagForm form(nullptr);
        EXPECT_TRUE(form.ApplyScope.isEmpty());
        // The member pointer lets the table name a button before a form exists. The cast gives
        // both branches the common type QWidget*.
        QWidget* control = c.button ? static_cast<QWidget*>(form.*c.button) : form.ButtonClose;
        EXPECT_EQ(runClicking(form, control), c.result) << c.name;
        EXPECT_EQ(form.ApplyScope, QString::fromLatin1(c.scope)) << c.name;
    }
}

TEST(TSetTagForm, HandsClearedTagsBackEmpty)
{
    TSetTagForm form(nullptr);
    // The fields are filled before they are cleared, so the empty results below show that clearing
    // holds, not that nothing was ever entered.
    form.TargetNameEdit->SetEditText(QStringLiteral("Holiday.mp4"));
    form.NameEdit->SetEditText(QStringLiteral("Holiday"));
    form.ArtistEdit->SetEditText(QStringLiteral("Velt Video Converter"));
    form.CommentsMemo->setPlainText(QStringLiteral("old"));
    form.NameEdit->SetEditText(QString());
    form.ArtistEdit->SetEditText(QString());
    form.TargetNameEdit->SetEditText(QString());
    form.CommentsMemo->clear();
    EXPECT_EQ(runClicking(form, form.MyButtonOk), ModalResult::Ok);
    EXPECT_EQ(form.NameEdit->MyText(), QString());
    EXPECT_EQ(form.ArtistEdit->MyText(), QString());
    EXPECT_EQ(form.TargetNameEdit->MyText(), QString());
    EXPECT_EQ(form.CommentsMemo->toPlainText(), QString());
}

TEST(TSetTagForm, LinesTheEditsUpAfterTheWidestCaption)
{
    // Checks what holds in either language: the tag edits share one left edge and end 10 pixels
    // before the group box's right side, whatever the captions measure.
    const auto layOut = [](TSetTagForm& form) {
        form.show();
        const int groupRight = form.GroupBox1->width();
        for (QWidget* edit :
            std::initializer_list<QWidget*> { form.NameEdit, form.ArtistEdit, form.GenreEdit, form.CommentsMemo }) {
            EXPECT_EQ(edit->x(), form.NameEdit->x());
            EXPECT_EQ(edit->x() + edit->width(), groupRight - 10);
        }
        EXPECT_EQ(form.Label5->x(), form.NameEdit->x());
        EXPECT_EQ(form.TargetNameEdit->width(), form.NameEdit->width());
        form.hide();
    };

    TSetTagForm english(nullptr);
    layOut(english);
    // In English Label6 is the widest caption, and the edits start 5 pixels after it.
    EXPECT_EQ(english.NameEdit->x(), english.Label1->x() + english.Label6->width() + 5);
    // The short "Target Name:" lines the output-name edit up with the tag edits.
    EXPECT_EQ(english.TargetNameEdit->x(), english.NameEdit->x() + english.GroupBox1->x());

    DialogTexts texts({ { QStringLiteral("SET_TAG_UNIT_ARTIST"), QStringLiteral("Interprète principal de l'œuvre:") },
        { QStringLiteral("SET_TAG_UNIT_TARGET_NAME"), QStringLiteral("Nom du fichier de destination final:") } });
    TSetTagForm translated(nullptr);
    layOut(translated);
    // The longer artist caption makes Label3 the widest one. The shift must be positive, or the
    // checks below would not show that the edits moved.
    const int shift = translated.Label3->width() - english.Label6->width();
    EXPECT_GT(shift, 0);
    EXPECT_EQ(translated.NameEdit->x(), translated.Label1->x() + translated.Label3->width() + 5);
    // The right edge stays put, so an edit loses as much width as its left edge moves: 30 pixels
    // further right means 30 pixels narrower.
    EXPECT_EQ(
        translated.NameEdit->width(), english.NameEdit->width() - (translated.NameEdit->x() - english.NameEdit->x()));
    // The long caption puts the output-name edit 5 pixels after it.
    EXPECT_EQ(translated.TargetNameEdit->x(), translated.Label2->x() + translated.Label2->width() + 5);
    EXPECT_GT(translated.TargetNameEdit->x(), translated.NameEdit->x() + translated.GroupBox1->x());
}
