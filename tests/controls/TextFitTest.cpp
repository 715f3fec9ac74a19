// The fit check's rule for captions: a label's text must end before the control beside it on its row.

#include "support/widgets/TextFit.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Rectangles are x, y, width and height in the window. With text between 30 and 200 pixels wide
// starting at 22, the end lies between 52 and 222: past a list at 52, short of one at 230 or 240.
// Right-aligned in a 300 pixel box, the text ends at 322 and reaches the list at 240.
struct CaptionCase {
    const char* name;
    QRect label;
    Qt::Alignment alignment;
    QRect list;
    bool reported;
};

// The caption is "Sortieren:", wider than 30 pixels in any font the tests run with, and narrower than 200.
const CaptionCase captionCases[] = {
    { "RunsUnderTheList", { 22, 495, 120, 16 }, Qt::AlignLeft, { 52, 491, 117, 22 }, true },
    { "EndsBeforeTheList", { 22, 495, 120, 16 }, Qt::AlignLeft, { 230, 491, 117, 22 }, false },
    { "ListOnTheNextRow", { 22, 495, 120, 16 }, Qt::AlignLeft, { 52, 515, 117, 22 }, false },
    { "ListToTheLeft", { 180, 495, 120, 16 }, Qt::AlignLeft, { 22, 491, 117, 22 }, false },
    { "WideBoxShortTextBesideTheList", { 22, 495, 300, 16 }, Qt::AlignLeft, { 240, 491, 117, 22 }, false },
    { "RightAlignedTextReachesTheList", { 22, 495, 300, 16 }, Qt::AlignRight, { 240, 491, 117, 22 }, true },
};

class CaptionBesideAControl : public testing::TestWithParam<CaptionCase> { };

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(TextFit, CaptionBesideAControl, testing::ValuesIn(captionCases),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

} // namespace

TEST_P(CaptionBesideAControl, IsReportedOnlyWhenItsTextReachesTheControl)
{
    const CaptionCase& row = GetParam();
    QWidget window;
    window.resize(600, 600);
    auto* label = new QLabel(QStringLiteral("Sortieren:"), &window);
    label->setObjectName(QStringLiteral("Label5"));
    label->setGeometry(row.label);
    label->setAlignment(row.alignment | Qt::AlignVCenter);
    auto* list = new QComboBox(&window);
    list->setObjectName(QStringLiteral("SortComboBox"));
    list->setGeometry(row.list);

    const QList<TextFit::Misfit> misfits = TextFit::findMisfits(window);

    // Counts just the entries that name the list as neighbour, so a misfit of another kind does
    // not disturb the result, while a double report would.
    const auto under = std::count_if(misfits.begin(), misfits.end(),
        [](const TextFit::Misfit& misfit) { return misfit.neighbour == u"SortComboBox"; });
    EXPECT_EQ(under, row.reported ? 1 : 0) << TextFit::describe(misfits);
}
