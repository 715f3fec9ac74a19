#pragma once

#include <QString>

#include <functional>

class TCustomBarList;

// The right-click menu of a DVD row or a DVD title row: made on the first right click, its entries post the
// row's messages to the main window. The row owns this object and keeps the menu (RowMenu).
class TJobRowMenu {
public:
    explicit TJobRowMenu(TCustomBarList& row);

    void CreateDvdMenu();
    // Without the video edit window only "Unselect All" is offered.
    void CreateTitleMenu();
    // Gives the entries the current language's captions.
    void Retranslate();

private:
    void AddSeparator();
    void AddItem(int tag, const QString& caption, std::function<void()> click);

    TCustomBarList& Row;
};
