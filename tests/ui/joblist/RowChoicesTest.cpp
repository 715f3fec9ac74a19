/*
 * Checks RowChoices against QComboBox in two ways. The first test drives a RowChoices and a box
 * through the same scripted steps and compares count, choice and text lookup, so Qt's own
 * behaviour sets the expected result. The second gives entries optional integer values, copies
 * them out with showIn and reads the box back; it keeps one box throughout, so each showIn has to
 * replace what was there before.
 */
#include "ui/joblist/RowChoices.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Step {
    enum Op { Add, Clear, Choose } op;
    const char* text = "";
    int position = 0;
};

Step add(const char* text)
{
    return { Step::Add, text };
}

Step choose(int position)
{
    // The empty text only fills the member that comes before position in the aggregate.
    return { Step::Choose, "", position };
}

} // namespace

// A row's list keeps its choice as a pick-only combo box does, so the window made later shows the same.
TEST(RowChoices, ChoiceFollowsTheEntriesAsInAPickOnlyComboBox)
{
    const struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        { "the first entry added becomes the choice", { add("a"), add("b") } },
        { "a position outside the entries leaves no choice", { add("a"), add("b"), choose(3), choose(1), choose(-1) } },
        { "clearing leaves none and the next first entry is chosen",
            { add("a"), choose(0), { Step::Clear }, add("c") } },
        { "choosing in an empty list", { choose(0), add("a"), add("a") } },
    };
    for (const Case& c : cases) {
        RowChoices choices;
        QComboBox box;
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Step::Add:
                choices.addItem(QString::fromLatin1(step.text));
                box.addItem(QString::fromLatin1(step.text));
                break;
            case Step::Clear:
                choices.clear();
                box.clear();
                break;
            case Step::Choose:
                choices.setCurrentIndex(step.position);
                box.setCurrentIndex(step.position);
                break;
            }
            // Compared after each step, so a difference that a later step would hide still shows:
            // in the second case the index runs 0, 0, -1, 1, -1.
            EXPECT_EQ(choices.count(), box.count()) << c.name;
            EXPECT_EQ(choices.currentIndex(), box.currentIndex()) << c.name;
            EXPECT_EQ(choices.currentText(), box.currentText()) << c.name;
        }
        // The last case holds "a" twice and no "b" or "c", so the lookup has to match the box for
        // duplicates and for absent text.
        for (const char* text : { "a", "b", "c" })
            EXPECT_EQ(choices.findText(QString::fromLatin1(text)), box.findText(QString::fromLatin1(text))) << c.name;
    }
}

TEST(RowChoices, AWindowShowsTheEntriesTheirValuesAndTheChoice)
{
    RowChoices formats;
    formats.addItem(QStringLiteral("video  mp4"), 0);
    formats.addItem(QStringLiteral("video  webm"), 2);
    // Values are not positions: value 2 sits at position 1, which is the index the window must
    // show.
    formats.setCurrentIndex(formats.findValue(2));
    EXPECT_EQ(formats.currentValue(), 2);
    QComboBox window;
    window.addItem(QStringLiteral("left over"));
    formats.showIn(window);
    ASSERT_EQ(window.count(), 2);
    EXPECT_EQ(window.itemText(0), QStringLiteral("video  mp4"));
    EXPECT_EQ(window.itemData(1).toInt(), 2);
    EXPECT_EQ(window.currentIndex(), 1);

    formats.clear();
    // Nothing is chosen explicitly here; the first entry after clear becomes the choice, and
    // having no value it reports NoValue.
    formats.addItem(QStringLiteral("audio  m4a"));
    formats.showIn(window);
    EXPECT_EQ(window.count(), 1);
    EXPECT_FALSE(window.itemData(0).isValid());
    EXPECT_EQ(formats.currentValue(), RowChoices::NoValue);

    // Entries without a value before and after one with a value keep their places and their lack of one.
    formats.addItem(QStringLiteral("audio  mp3"), 5);
    formats.addItem(QStringLiteral("audio  wav"));
    EXPECT_EQ(formats.findValue(5), 1);
    formats.setCurrentIndex(1);
    EXPECT_EQ(formats.currentValue(), 5);
    formats.setCurrentIndex(2);
    EXPECT_EQ(formats.currentValue(), RowChoices::NoValue);
    formats.showIn(window);
    ASSERT_EQ(window.count(), 3);
    EXPECT_FALSE(window.itemData(0).isValid());
    EXPECT_EQ(window.itemData(1).toInt(), 5);
    EXPECT_FALSE(window.itemData(2).isValid());
}
