/*
 * Keeps the rows of the group list. The window adds groups one by one through AddGroupRow, which
 * stacks them from the top, and later finds a pressed row again by its identity.
 */
#include "ui/chooser/ProfileSecondaryManage.h"

#include "profiles/ProfileMenus.h"
#include "ui/chooser/SecondaryMenu.h"

TProfileSecondaryManage::TProfileSecondaryManage(QWidget* owner)
    : TChooserList(owner)
    , m_pictures(LoadRowPictures("PROFILE_SECOND_NOR", "PROFILE_SECOND_ON", "PROFILE_SECOND_DOWN"))
    , m_arrow(LoadSkinPicture("PROFILE_SECONDARY_NXT"))
    , m_selectedArrow(LoadSkinPicture("PROFILE_SECONDARY_ON"))
{
}

TProfileSecondaryManage::~TProfileSecondaryManage()
{
    // Rows point at the picture members, so they are removed while those still exist.
    Clear();
}

void TProfileSecondaryManage::AddGroupRow(TProfileSecondaryMenu* group)
{
    auto* row = new TSecondaryMenu(NextRowId(), &m_pictures, &m_arrow, &m_selectedArrow);
    row->SetGroup(group);
    row->SetIcon(LoadChooserIcon(group->IconID));
    const int height = m_pictures.Normal.Left.height();
    // The count is read before the new row joins: with rows 26 high, the third gets top 52.
    Append(row, 0, height * RowCount(), height);
}

TSecondaryMenu* TProfileSecondaryManage::Row(int index) const
{
    return static_cast<TSecondaryMenu*>(RowAt(index));
}

TSecondaryMenu* TProfileSecondaryManage::FindRow(ChooserRowId id) const
{
    return static_cast<TSecondaryMenu*>(RowById(id));
}
