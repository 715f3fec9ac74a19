#pragma once

#include "ui/dialogs/YDVariableUnit.h"

#include <QString>

class CompactDiscInfo;
class MediaFileInfo;
class QTreeWidget;
class QTreeWidgetItem;

// The modal information window of one source: an expanded tree of what the item's descriptions hold,
// for a disc its movie information and title count, for a file or a DVD title its duration, path, format
// and one branch per track. It only displays; the opener fills it once, shows it and frees it.
class TInfoForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TInfoForm(QWidget* owner);

    // The window has no fixed texts.
    void ApplyLanguage() override;

    // Fills the tree for a disc; a missing description or one without titles leaves it empty.
    void ShowDvdInfo(const CompactDiscInfo* info);
    // Fills the tree for a file or title; a missing description leaves it empty.
    void ShowFileInfo(const MediaFileInfo* info);
    // The text unchanged when it holds anything but blanks, else "Unknown" in the current language.
    static QString TextOrUnknown(const QString& text);

    QTreeWidget* InfoTreeView;

private:
    QTreeWidgetItem* addNode(const QString& text);
};
