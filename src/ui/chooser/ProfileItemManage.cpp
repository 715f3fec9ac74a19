/*
 * Fills the chooser's tile list on top of the base list, which keeps the rows. AddItem drops a
 * profile the filter rules out, stacks a new tile below the others and, for the first one, selects
 * it and posts its identity two parents up. The filter is read while adding, so it must be set
 * before the listing and leaves existing tiles alone.
 */
#include "ui/chooser/ProfileItemManage.h"

#include "profiles/Profile.h"

#include <QPainter>

#include <algorithm>

namespace {
// Profiles that copy a physical disc; an image file or a folder cannot feed them.
const char* const DiscOnlyProfiles[] = { "001000002", "001000005" };
constexpr int TileLeft = 2;

bool isDiscOnly(const QByteArray& id)
{
    for (const char* discOnly : DiscOnlyProfiles) {
        if (id == discOnly)
            return true;
    }
    return false;
}
} // namespace

TProfileItemManage::TProfileItemManage(QWidget* owner)
    : TChooserList(owner)
    , m_background(LoadSkinPicture("MAIN_BACKGROUND"))
    , m_pictures { LoadPieceSet("PROFILE_ITEM_NOR_L", "PROFILE_ITEM_NOR_M", "PROFILE_ITEM_NOR_R"),
        LoadPieceSet("PROFILE_ITEM_ON_L", "PROFILE_ITEM_ON_M", "PROFILE_ITEM_ON_R"),
        LoadPieceSet("PROFILE_ITEM_DOWN_L", "PROFILE_ITEM_DOWN_M", "PROFILE_ITEM_DOWN_R") }
    , m_slider { LoadSkinPicture("PROFILE_BAR_LEFT"), LoadSkinPicture("PROFILE_BAR_MID"),
        LoadSkinPicture("PROFILE_BAR_RIGHT"), LoadSkinPicture("PROFILE_BLOCK_NOR") }
{
}

TProfileItemManage::~TProfileItemManage()
{
    // The tiles point at picture members that are destroyed before the base class part, so the
    // rows go first.
    Clear();
}

void TProfileItemManage::AddItem(TProfile* profile)
{
    if (m_filter && isDiscOnly(profile->ID))
        return;
    auto* tile = new TProfileItem(NextRowId(), &m_pictures, &m_slider, profile);
    const int height = m_pictures.Normal.Left.height();
    // The first tile starts at 1 instead of 0: with tiles 60 high the tops are 1, 60, 120.
    const int top = std::max(height * RowCount(), 1);
    Append(tile, TileLeft, top, height);
    if (RowCount() != 1)
        return;
    tile->SetSelected(true);
    QWidget* holder = parentWidget();
    postChooserMessage(holder ? holder->parentWidget() : nullptr, ChooserMessage::ProfilePressed, tile->Id());
}

TProfileItem* TProfileItemManage::Tile(int index) const
{
    return static_cast<TProfileItem*>(RowAt(index));
}

TProfileItem* TProfileItemManage::FindTile(ChooserRowId id) const
{
    return static_cast<TProfileItem*>(RowById(id));
}

void TProfileItemManage::Paint(QPainter& canvas)
{
    // An image brush repeats the picture over the whole area.
    if (!m_background.isNull())
        canvas.fillRect(rect(), QBrush(m_background));
}
