// The chooser window's reactions: the lists' posted messages, the two slides, OK, Cancel, the back button
// and the scroll bars.

#include "ui/profiles/ProfileUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "profiles/ChosenProfile.h"
#include "profiles/Profile.h"
#include "ui/chooser/MajorMenu.h"
#include "ui/chooser/ProfileItemManage.h"
#include "ui/chooser/ProfileMajorManage.h"
#include "ui/chooser/ProfileSecondaryManage.h"
#include "ui/chooser/SecondaryMenu.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/profiles/ProfileTexts.h"

#include <QTimer>

#include <optional>

namespace {

// Pixels per timer tick. The 214 wide category page needs 11 steps to leave: after 10 it stands at
// -200 with 14 pixels still showing, after 11 at -220, and it is then put at -214.
constexpr int SlideStep = 20;

// The scroll offset a bar position stands for, or nothing when the content fits the visible height.
std::optional<int> OffsetOfPosition(const TMyScrollBar& bar, int content, int visible)
{
    if (visible >= content)
        return std::nullopt;
    // Maps the bar's run linearly onto the hidden part of the content: position 50 on a bar from 0
    // to 100, with content 908 high and 308 visible, gives 50 * 600 / 100 = 300. Multiplying first
    // keeps the integer division from dropping the fraction too early.
    return bar.GetPosition() * (content - visible) / (bar.GetMax() - bar.GetMin());
}

void ApplyBarPosition(const TMyScrollBar& bar, TChooserList& list, int visible)
{
    // A list that fits its visible height goes back to the top, whatever the bar's position.
    if (const std::optional<int> offset = OffsetOfPosition(bar, list.GetContentHeight(), visible))
        list.ScrollTo(*offset);
    else
        list.SetScrollOffset(0);
}

// The first selected row of a list; null when none is selected.
template <typename Row> const Row* FirstSelected(const TChooserList& list)
{
    // The cast below is unchecked, so Row must be the row type this list really holds.
    for (int i = 0; i < list.RowCount(); ++i) {
        if (list.RowAt(i)->Selected())
            return static_cast<const Row*>(list.RowAt(i));
    }
    return nullptr;
}

// The profiles the catalogue's first frequently used category lists; none when it has no such category.
QList<TProfile*> FrequentProfiles(TProfielManager& catalogue)
{
    const TProfielManager::MajorList* majors = catalogue.FindMajorMenu(TProfileMajorManage::FrequentClass);
    return majors && !majors->empty() ? majors->front().Profiles : QList<TProfile*>();
}

// The bar position for a list offset reached by the wheel.
void FollowOffset(TMyScrollBar& bar, const TChooserList& list, int offset)
{
    if (offset == 0) {
        bar.SetPosition(0);
        return;
    }
    // The reverse of OffsetOfPosition: with 600 hidden pixels, offset 300 gives position 50 on a
    // bar from 0 to 100. The constructor gives the list its panel's height, which equals the
    // visible height the bar handlers pass, so both directions use the same range.
    const int range = list.GetContentHeight() - list.height();
    bar.SetPosition(range > 0 ? int(double(bar.GetMax() - bar.GetMin()) * offset / range) : 0);
}

} // namespace

void TProfileForm::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    const ChooserRowId row = chooserRowOf(message);
    switch (message.message()) {
    case ChooserMessage::MajorWithGroups:
        OpenMajorWithGroups(row);
        break;
    case ChooserMessage::GroupPressed:
        OpenGroup(row);
        break;
    case ChooserMessage::ProfilePressed:
        ProfileSelected(row, false);
        break;
    case ChooserMessage::RecentRow:
        ListRecentProfiles(row);
        break;
    case ChooserMessage::MajorWithoutGroups:
        OpenMajorWithoutGroups(row);
        break;
    case ChooserMessage::ProfileChosen:
        ProfileSelected(row, true);
        break;
    default:
        break;
    }
}

// A message whose row is gone (the list was rebuilt after it was posted) is dropped.
void TProfileForm::OpenMajorWithGroups(ChooserRowId row)
{
    // Accepts a press only while the category page is at rest at 0; once it has started to slide,
    // further presses are dropped, so the group rows are not rebuilt under way.
    if (MajorBarPanel->x() != 0)
        return;
    const TMajorMenu* pressed = CategoryList->FindRow(row);
    if (!pressed || !pressed->Major())
        return;
    const TProfileMajorMenu* major = pressed->Major();
    MyButtonDone->SetEnabled(false);
    SetItemCaption(nullptr, false);
    GroupList->Clear();
    TileList->Clear();
    ItemMyScrollBar->SetPosition(0);
    SecondScrollBar->SetPosition(0);
    for (TProfileSecondaryMenu* group : major->Secondaries)
        GroupList->AddGroupRow(group);
    SecondaryBarPanel->show();
    SecondScrollBar->show();
    MajorScrollBar->hide();
    MoveTimer->start();
    // Shown before SetMajorCaption, which puts the label beside a visible button and centres it
    // otherwise.
    MajorButton->show();
    SetMajorCaption(major);
}

void TProfileForm::OpenGroup(ChooserRowId row)
{
    const TSecondaryMenu* pressed = GroupList->FindRow(row);
    if (!pressed || !pressed->Group())
        return;
    SetItemCaption(&pressed->Group()->Title, true);
    TileList->Clear();
    ItemMyScrollBar->SetPosition(0);
    for (TProfile* profile : pressed->Group()->Profiles)
        TileList->AddItem(profile);
}

void TProfileForm::ListRecentProfiles(ChooserRowId row)
{
    const TMajorMenu* recentRow = CategoryList->FindRow(row);
    if (!recentRow)
        return;
    TileList->Clear();
    if (recentRow->Major())
        SetItemCaption(&recentRow->Major()->Title, false);
    ItemMyScrollBar->SetPosition(0);
    // A kind other than video and DVD has no recent list, so its pane stays empty.
    const QList<TProfile*>* recent = SourceKind == VideoSource ? &Recent->RecentVideoProfiles
        : SourceKind == DvdSource                              ? &Recent->RecentDvdProfiles
                                                               : nullptr;
    if (recent) {
        CategoryList->SetRecentCount(int(recent->size()));
        // Until something was chosen or converted nothing is recent: rather than a blank pane, the row lists
        // the profiles its category names.
        TProfielManager& catalogue
            = SourceKind == VideoSource ? CategoryList->VideoCatalogue() : CategoryList->DvdCatalogue();
        const QList<TProfile*> listed = recent->isEmpty() ? FrequentProfiles(catalogue) : *recent;
        for (TProfile* profile : listed)
            TileList->AddItem(profile);
    }
    if (FirstRecentShow) {
        if (TileList->RowCount() == 0)
            SetMajorCaption(nullptr);
        FirstRecentShow = false;
    }
    MyButtonDone->SetEnabled(false);
}

void TProfileForm::OpenMajorWithoutGroups(ChooserRowId row)
{
    const TMajorMenu* pressed = CategoryList->FindRow(row);
    if (!pressed)
        return;
    TileList->Clear();
    MyButtonDone->SetEnabled(false);
    SetMajorCaption(nullptr);
    ItemMyScrollBar->SetPosition(0);
    // A row without a category only empties the pane; the tile caption stays as it was.
    if (const TProfileMajorMenu* major = pressed->Major()) {
        SetItemCaption(&major->Title, true);
        for (TProfile* profile : major->Profiles)
            TileList->AddItem(profile);
    }
}

void TProfileForm::ProfileSelected(ChooserRowId tile, bool confirm)
{
    // A null id stands for no tile and disables OK; an id whose tile no longer exists changes
    // nothing, because the message belongs to an earlier listing.
    const TProfileItem* pressed = tile ? TileList->FindTile(tile) : nullptr;
    if (tile && !pressed)
        return;
    const bool chosen = pressed && pressed->Profile();
    MyButtonDone->SetEnabled(chosen);
    // MyButtonDoneClick does not receive this tile but reads the selected one from the list, so
    // the tile must already be selected when the message arrives.
    if (chosen && confirm)
        MyButtonDoneClick(MyButtonDone);
}

void TProfileForm::MoveTimerTimer()
{
    MajorBarPanel->move(MajorBarPanel->x() - SlideStep, 0);
    for (int i = 0; i < GroupList->RowCount(); ++i)
        GroupList->RowAt(i)->update();
    for (int i = 0; i < CategoryList->RowCount(); ++i)
        CategoryList->RowAt(i)->update();
    // The last step can overshoot, so the page is set to rest just outside LeftPanel. With x no
    // longer 0, OpenMajorWithGroups drops presses until the page is back.
    if (MajorBarPanel->x() + MajorBarPanel->width() <= 0) {
        MajorBarPanel->move(-MajorBarPanel->width(), 0);
        SecondaryBarPanel->move(0, 0);
        MoveTimer->stop();
    }
}

void TProfileForm::MajorButtonClick(QWidget*)
{
    // The two timers move the same panel in opposite directions, so the back button is ignored
    // until the slide out has finished.
    if (MoveTimer->isActive())
        return;
    TileList->Clear();
    CategoryList->ClearSelection();
    ItemMyScrollBar->SetPosition(0);
    SetItemCaption(nullptr, false);
    // The group page stays visible beneath the returning category page; ShowCategoryPage hides it
    // when the slide ends.
    MajorTimer->start();
    MajorButton->hide();
    SecondScrollBar->hide();
    MajorScrollBar->show();
    MyButtonDone->SetEnabled(false);
    SetMajorCaption(nullptr);
}

void TProfileForm::MajorTimerTimer()
{
    MajorBarPanel->move(MajorBarPanel->x() + SlideStep, 0);
    for (int i = 0; i < CategoryList->RowCount(); ++i)
        CategoryList->RowAt(i)->update();
    // Eleven steps from -214 end at 6, so ShowCategoryPage also has to put the page back to
    // exactly 0.
    if (MajorBarPanel->x() >= 0) {
        MajorTimer->stop();
        ShowCategoryPage();
    }
}

void TProfileForm::MyButtonDoneClick(QWidget*)
{
    // The choice is read from the selections of the three lists, so the category and group rows
    // must stay selected while their profiles are listed.
    const TMajorMenu* majorRow = FirstSelected<TMajorMenu>(*CategoryList);
    CurrentMajor = majorRow ? majorRow->Major() : nullptr;
    if (CurrentMajor)
        MajorId = CurrentMajor->ID;
    const TSecondaryMenu* groupRow = FirstSelected<TSecondaryMenu>(*GroupList);
    CurrentSecondary = groupRow ? groupRow->Group() : nullptr;
    SecondaryId = CurrentSecondary ? CurrentSecondary->ID : QByteArray();
    const TProfileItem* tile = FirstSelected<TProfileItem>(*TileList);
    CurrentProfile = tile ? tile->Profile() : nullptr;
    // Without a profile the window stays open and Target is left alone.
    if (!CurrentProfile)
        return;
    CopyProfileValues(*CurrentProfile, Target);
    // Set after the copy, so that this value holds whatever the copy wrote.
    Target.VbrQuality = CurrentProfile->VideoQuality.QualityLevel;
    done(ModalResult::Ok);
}

void TProfileForm::MyButtonCancelClick(QWidget*)
{
    done(ModalResult::Cancel);
}

void TProfileForm::MajorScrollBarCurValueChange(QWidget*)
{
    // The bar has moved, so the list is scrolled to match; the Scrolled handlers below work the
    // other way.
    ApplyBarPosition(*MajorScrollBar, *CategoryList, MajorScrollBar->height());
}

void TProfileForm::SecondScrollBarCurValueChange(QWidget*)
{
    ApplyBarPosition(*SecondScrollBar, *GroupList, SecondScrollBar->height());
}

void TProfileForm::ItemMyScrollBarCurValueChange(QWidget*)
{
    ApplyTileScroll();
}

void TProfileForm::ApplyTileScroll()
{
    ApplyBarPosition(*ItemMyScrollBar, *TileList, ItemPanel->height());
}

// The list has scrolled already and calls this through the callback set in the constructor, so
// only the bar has to follow.
void TProfileForm::CategoryListScrolled(int offset)
{
    FollowOffset(*MajorScrollBar, *CategoryList, offset);
}

void TProfileForm::GroupListScrolled(int offset)
{
    FollowOffset(*SecondScrollBar, *GroupList, offset);
}

void TProfileForm::TileListScrolled(int offset)
{
    FollowOffset(*ItemMyScrollBar, *TileList, offset);
}
