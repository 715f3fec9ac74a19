/*
 * Checks the mail dialog's paragraph layout and what its two buttons do. The layout test
 * recomputes the places of the three labels from the shown geometry, so no pixel position is fixed
 * here. The button tests run the dialog modally through runClicking and compare both the modal
 * result and the side effect, a nested log viewer or a recorded mail address.
 */
#include "DialogTestSupport.h"
#include "DialogTexts.h"
#include "RunClicking.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/LogUnit.h"
#include "ui/dialogs/SendMailUnit.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

using namespace DialogTest;

namespace {

void expectSpacedAndCentred(const TSendMailForm& form)
{
    const QRect middle = form.MImage->geometry();
    // Three labels leave four equal gaps, one above each label and one below the last. The
    // division drops up to 3 pixels, which end up in the bottom gap.
    const int gap = (middle.height() - form.Label1->height() - form.Label2->height() - form.Label3->height()) / 4;
    EXPECT_EQ(form.Label1->y(), middle.top() + gap);
    EXPECT_EQ(form.Label2->y(), form.Label1->y() + form.Label1->height() + gap);
    EXPECT_EQ(form.Label3->y(), form.Label2->y() + form.Label2->height() + gap);
    // The widest label is centred and the other two share its left edge.
    const int widest = std::max({ form.Label1->width(), form.Label2->width(), form.Label3->width() });
    EXPECT_EQ(form.Label1->x(), middle.left() + (middle.width() - widest) / 2);
    EXPECT_EQ(form.Label2->x(), form.Label1->x());
    EXPECT_EQ(form.Label3->x(), form.Label1->x());
}

} // namespace

TEST(TSendMailForm, SpacesTheParagraphsFromTheirHeights)
{
    TSendMailForm twoLines(nullptr);
    twoLines.show();
    expectSpacedAndCentred(twoLines);

    // A one-line second paragraph takes less height, so the gaps grow and the first label moves
    // down.
    DialogTexts texts({ { QStringLiteral("SEND_MAIL_LABEL2"), QStringLiteral("Write to us.") } });
    TSendMailForm oneLine(nullptr);
    oneLine.show();
    expectSpacedAndCentred(oneLine);
    EXPECT_LT(oneLine.Label2->height(), twoLines.Label2->height());
    EXPECT_GT(oneLine.Label1->y(), twoLines.Label1->y());
}

TEST(TSendMailForm, ViewLogFileShowsTheViewerThenCloses)
{
    TSendMailForm form(nullptr);
    bool viewerShown = false;
    // Set up before runClicking, which blocks until the dialog closes. The viewer has to be closed
    // here, or the click that opened it would not return.
    whenModal<TLogForm>([&](TLogForm& log) {
        viewerShown = log.parentWidget() == &form && !log.LogMemo->toPlainText().isEmpty();
        click(log.ButtonClose);
    });
    EXPECT_EQ(runClicking(form, form.LogButton), ModalResult::Cancel);
    EXPECT_TRUE(viewerShown);
    EXPECT_TRUE(form.isHidden());
}

TEST(TSendMailForm, SendEmailStartsAMailToSupportThenCloses)
{
    OpenedRecorder opened;
    TSendMailForm form(nullptr);
    EXPECT_EQ(runClicking(form, form.EmailButton), ModalResult::Cancel);
    EXPECT_EQ(
        opened.addresses, QStringList({ QStringLiteral("mailto:support@morvanek.example?subject=[Registered User]") }));
    EXPECT_TRUE(opened.folders.isEmpty());
}
