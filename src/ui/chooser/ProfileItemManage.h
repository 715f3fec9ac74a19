#pragma once

#include "ui/chooser/ChooserList.h"
#include "ui/chooser/ChooserPictures.h"
#include "ui/chooser/ProfileItem.h"

class TProfile;

// The tile list of the profile chooser: one tile per profile the window lists. It lies on a panel of the
// chooser window; it and its tiles post to that window (the parent of the list's parent). The first tile
// of a listing is selected and reported at once.
class TProfileItemManage : public TChooserList {
    Q_OBJECT

public:
    explicit TProfileItemManage(QWidget* owner = nullptr);
    ~TProfileItemManage() override;

    // Appends a tile for the profile (which belongs to a catalogue) unless the filter hides it.
    void AddItem(TProfile* profile);
    // With the filter on, the two profiles that need a physical disc get no tile (for image files and
    // folders as sources).
    void SetFilter(bool on) { m_filter = on; }
    bool Filter() const { return m_filter; }
    TProfileItem* Tile(int index) const;
    // The tile with the identity a chooser message carries, or null when it is gone.
    TProfileItem* FindTile(ChooserRowId id) const;

protected:
    void Paint(QPainter& canvas) override;

private:
    bool m_filter = false;
    QImage m_background;
    TRowPictures m_pictures;
    TSliderPictures m_slider;
};
