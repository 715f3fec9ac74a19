/*
 * Checks the message box in two steps: its geometry at the default and at a larger size, then the
 * result of each way to close it. In the second test a ModalAnswerer acts on the box while exec()
 * blocks, and records the text it saw.
 */
#include "DialogTestSupport.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/MsgUnit.h"

#include <gtest/gtest.h>

using namespace DialogTest;

TEST(TMsgForm, LaysOutTheDefaultBoxAndKeepsTheButtonsInTheCorner)
{
    TMsgForm box(nullptr);
    EXPECT_EQ(box.size(), QSize(356, 135));
    // OK keeps 20 pixels to the right edge (356 - 268 - 68) and 16 to the bottom (135 - 99 - 20).
    // At 470 by 150 this gives 382 and 114, and Cancel lies 76 further left.
    EXPECT_EQ(box.OkButton->geometry(), QRect(268, 99, 68, 20));
    EXPECT_EQ(box.Label1->pos(), QPoint(93, 41));
    EXPECT_EQ(box.Label2->pos(), QPoint(93, 62));
    EXPECT_FALSE(box.CancelButton->isVisibleTo(&box));
    EXPECT_FALSE(box.ButtonMin->isVisibleTo(&box));
    EXPECT_TRUE(box.ButtonClose->isVisibleTo(&box));

    box.SetClientSize(470, 150);
    box.CancelButton->show();
    EXPECT_EQ(box.OkButton->pos(), QPoint(382, 114));
    EXPECT_EQ(box.CancelButton->pos(), QPoint(306, 114));

    // A text with line feeds grows the label downward; the box keeps its size.
    const int oneLine = box.Label1->height();
    box.Label1->setText(QStringLiteral("first\nsecond\nthird"));
    EXPECT_GT(box.Label1->height(), 2 * oneLine);
    EXPECT_EQ(box.size(), QSize(470, 150));
}

TEST(TMsgForm, AnswersOkWithOneAndEveryOtherCloseWithTwo)
{
    struct Case {
        const char* name;
        bool cancelShown;
        int answer; // what the answerer does: Ok, or Cancel (Cancel button, else the close button)
        int expected;
    };
    const Case cases[] = {
        { "OK", false, ModalResult::Ok, ModalResult::Ok },
        { "close, Cancel hidden", false, ModalResult::Cancel, ModalResult::Cancel },
        { "Cancel", true, ModalResult::Cancel, ModalResult::Cancel },
    };
    for (const Case& c : cases) {
        // The returned value picks the button to press; with Cancel hidden, a Cancel answer goes
        // to the close button.
        ModalAnswerer answerer([&](TMsgForm& box) {
            EXPECT_EQ(box.OkButton->MyCaption(), QStringLiteral("OK"));
            EXPECT_EQ(box.CancelButton->MyCaption(), QStringLiteral("Cancel"));
            return c.answer;
        });
        TMsgForm box(nullptr);
        box.Label1->setText(QString::fromLatin1(c.name));
        box.CancelButton->setVisible(c.cancelShown);
        EXPECT_EQ(box.exec(), c.expected) << c.name;
        // Exactly one entry: the box was shown once, with this text.
        EXPECT_EQ(answerer.seen(), QStringList { QString::fromLatin1(c.name) });
    }
}
