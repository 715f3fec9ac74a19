#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TChangeButton;
class TFreeMain;
class TMyButton;

// The main window's settings and links: the options window, the stored CPU core choice, the help menu
// with its language list and update check, and the top corner's new-version, about, e-mail and help
// buttons. It builds the corner controls into the window's top strip and connects the window's Option
// button and core list.
class MainSettings : public QObject {
    Q_OBJECT

public:
    explicit MainSettings(TFreeMain& window);

    // The language list under the help menu's own entries, the current language checked.
    void BuildLanguageMenu();
    // A language entry of the help menu: the language is switched and every text of the window follows.
    void ChangeLanguageClick(QAction* item);
    // Selects the stored core count in the window's core list, clamped to its entries; nothing is stored.
    void LoadCpuCoreSetting();
    void ThreadNumComboxChange();
    // The options window; the output folder shown follows what it stored.
    void ButtonOptionClick(QWidget* sender = nullptr);
    void MyButtonAboutClick(QWidget* sender = nullptr);
    void emailButtonClick(QWidget* sender = nullptr);
    // Opens the help menu under its button.
    void MyButton3Click(QWidget* sender = nullptr);
    void HelpClick();
    // The help menu's "Check for Updates...": the update check with the start-up's windows.
    void CheckForUpdatesClick();
    void NewVersionChangeButtonClick(QWidget* sender = nullptr);
    // The worded texts of the corner button and the help menu.
    void ApplyLanguage();

    TChangeButton* NewVersionChangeButton;
    TMyButton* MyButtonAbout;
    TMyButton* emailButton;
    TMyButton* MyButton3;
    QMenu* HelpMenu;
    QAction* Help;
    QAction* CheckForUpdatesItem;
    QAction* N1;

private:
    void BuildCorner();
    void ConnectControls();

    TFreeMain& Window;
};
