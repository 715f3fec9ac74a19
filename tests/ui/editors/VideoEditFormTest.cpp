// The video edit window's frame on the real window, offscreen.

#include "DialogTestSupport.h"

#include "common/DataManager/VideoData.h"
#include "controls/MyButton.h"
#include "controls/MyVariablePanel.h"
#include "ui/editors/VideoEditForm.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(VideoEditForm, OpensOnTheGeneralPageWithItsFrameSize)
{
    TVideoEditForm form(nullptr);
    EXPECT_EQ(form.width(), 524);
    EXPECT_EQ(form.height(), 593);
    EXPECT_TRUE(form.GroupBoxGeneral->isVisibleTo(&form));
    for (QWidget* page : { (QWidget*)form.GroupBoxSubtitle, (QWidget*)form.GroupBoxTrim, (QWidget*)form.GroupBoxCop })
        EXPECT_FALSE(page->isVisibleTo(&form));
    EXPECT_FALSE(form.ButtonGeneral->isEnabled());
    EXPECT_TRUE(form.ChangeTrim->isEnabled());
}
