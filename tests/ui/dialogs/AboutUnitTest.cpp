/*
 * Checks the about window: its label layout, the product and build texts, the two links and its
 * closing. The layout is checked on a shown form, as positions follow from the widths of the
 * translated captions. Links are clicked with a recorder in place that collects the addresses, and
 * closing is run through the modal loop with each of the two buttons.
 */
#include "DialogTestSupport.h"
#include "DialogTexts.h"
#include "RunClicking.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/GlobalOption.h"
#include "ui/dialogs/AboutUnit.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/LinkLabel.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace DialogTest;

namespace {

// The wider caption starts at 30 and both end at the same edge. Links start from the left of
// Label4 plus the widest width: with widths 60 and 100, Label4 is at 70 and the links at 70 + 100
// + 10 = 180, a gap of 50. If Label4 is the wider one the gap is 10.
void expectLinkColumn(const TAboutForm& form)
{
    const int widest = std::max(form.Label4->width(), form.Label6->width());
    EXPECT_EQ(form.Label4->x() + form.Label4->width(), widest + 30);
    EXPECT_EQ(form.Label6->x() + form.Label6->width(), widest + 30);
    EXPECT_EQ(form.Label5->x(), form.Label4->x() + widest + 10);
    EXPECT_EQ(form.Label7->x(), form.Label5->x());
}

} // namespace

TEST(TAboutForm, CaptionsEndAtOneEdgeAndLinksFollowTheWiderOne)
{
    TAboutForm1 english(nullptr);
    english.show();
    EXPECT_GT(english.Label6->width(), english.Label4->width());
    expectLinkColumn(english);
    EXPECT_GT(english.Label5->x(), english.Label4->x() + english.Label4->width() + 10);

    DialogTexts texts({ { QStringLiteral("ABOUT_HOME"), QStringLiteral("Home page of the maker :") } });
    english.ApplyLanguage();
    // Showing the form again lays it out for the new caption, which now makes Label4 the wider
    // one.
    english.hide();
    english.show();
    EXPECT_GT(english.Label4->width(), english.Label6->width());
    expectLinkColumn(english);
}

TEST(TAboutForm, ShowsTheProductAndTheBuildDateEndingAtTheLayoutsEdge)
{
    TAboutForm1 form(nullptr);
    form.show();
    const TDataCenter* program = TDataCenter::Instance();
    EXPECT_EQ(form.Label1->text(), program->FileDescription + u' ' + program->ProductVersion);
    // This is the form of the compiler's __DATE__, where a day below ten is padded with a space.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 123][0-9] [0-9]{4}$")).match(BuildDate()).hasMatch())
        << BuildDate().toStdString();
    EXPECT_EQ(form.LabelBuildOn->text(), QStringLiteral("Build on  ") + BuildDate());
    EXPECT_EQ(form.LabelBuildOn->x() + form.LabelBuildOn->width(), 416);
    EXPECT_EQ(form.size(), QSize(487, 195));
}

TEST(TAboutForm, LinksOpenTheHomePageWithTheVersionAndAMail)
{
    OpenedRecorder opened;
    TAboutForm1 form(nullptr);
    form.show();
    click(form.Label5);
    click(form.Label7);
    // The version and the friend tag follow the home address directly, in this order.
    EXPECT_EQ(opened.addresses,
        QStringList({ QStringLiteral("https://www.morvanek.example/?vc") + TDataCenter::Instance()->ProductVersion
                + TDataCenter::Instance()->FriendTag,
            QStringLiteral("mailto:support@morvanek.example") }));
    EXPECT_TRUE(form.isVisible());
}

TEST(TAboutForm, ClosingOnlyHidesAndEveryShowingLaysOutAgain)
{
    const QList<QByteArray> before = fileContents({ TGlobalOption::GetConfigDir() + QStringLiteral("config.ini") });
    TAboutForm1 form(nullptr);
    EXPECT_EQ(runClicking(form, form.MyButtonClose), ModalResult::Cancel);
    EXPECT_TRUE(form.isHidden());
    // The same form runs a second time, which works because the first closing hid it without
    // deleting it.
    EXPECT_EQ(runClicking(form, form.ButtonClose), ModalResult::Cancel);
    EXPECT_TRUE(form.isHidden());
    EXPECT_EQ(fileContents({ TGlobalOption::GetConfigDir() + QStringLiteral("config.ini") }), before);
}
