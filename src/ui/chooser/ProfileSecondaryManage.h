#pragma once

#include "ui/chooser/ChooserList.h"
#include "ui/chooser/ChooserPictures.h"

#include <QPointer>

struct TProfileSecondaryMenu;
class TSecondaryMenu;

// The group list of the profile chooser: one row per group of the opened category, filled by the window.
// A press on a row posts the group message to the notify window.
class TProfileSecondaryManage : public TChooserList {
    Q_OBJECT

public:
    explicit TProfileSecondaryManage(QWidget* owner = nullptr);
    ~TProfileSecondaryManage() override;

    // Appends a row for the group (which belongs to a catalogue and outlives the row).
    void AddGroupRow(TProfileSecondaryMenu* group);

    QObject* NotifyWindow() const { return m_notifyWindow; }
    void SetNotifyWindow(QObject* window) { m_notifyWindow = window; }
    TSecondaryMenu* Row(int index) const;
    // The row with the identity a chooser message carries, or null when it is gone.
    TSecondaryMenu* FindRow(ChooserRowId id) const;

private:
    QPointer<QObject> m_notifyWindow;
    TRowPictures m_pictures;
    QImage m_arrow;
    QImage m_selectedArrow;
};
