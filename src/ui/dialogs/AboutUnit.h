#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class AutoSizeLabel;
class FormPicture;
class LinkLabel;
class QLabel;
class TChangeButton;

// The build date as the compiler wrote it: "Nov  6 2015".
QString BuildDate();

// The about window's behaviour: the product line from the program file's version record, the build date,
// a link to the maker's home page (with the product version and the link tag as query text) and a link
// that starts a mail to the support mailbox. Every showing recomputes the product line, the link column
// and the build line. Closing only hides the window. TAboutForm1 gives it its layout.
class TAboutForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* owner);

    void ApplyLanguage() override;

    // Opens the home page; the window stays open.
    void Label5Click();
    // Starts a mail to the address shown; the window stays open.
    void Label7Click();
    void MyButtonCloseClick(QWidget* sender);

    QLabel* Label1;
    AutoSizeLabel* LabelBuildOn;
    AutoSizeLabel* Label4;
    LinkLabel* Label5;
    AutoSizeLabel* Label6;
    LinkLabel* Label7;
    QLabel* Label9;
    FormPicture* Image2;
    TChangeButton* MyButtonClose;

protected:
    void FormShow() override;

private:
    // Sets the build line's text keeping its right edge where the layout put it.
    void SetBuildLine(const QString& text);
};

// The about window the program creates once at start-up and keeps until it ends.
//
// Opener: `about->exec();` on the one window (owned by the main window); the result is not read. After a
// change of language the opener calls ApplyLanguage.
class TAboutForm1 : public TAboutForm {
    Q_OBJECT

public:
    explicit TAboutForm1(QWidget* owner);
};
