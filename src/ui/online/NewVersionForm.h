#pragma once

#include "ui/dialogs/YDVariableUnit.h"

class QLabel;
class TChangeButton;

// What the two new-version windows share: each showing reads the update description afresh into the
// version line and the page that Learn More opens (with "?registered", the version and the link tag),
// then applies the language. Texts from the network show as plain text.
class NewVersionForm : public TYDVariableForm {
    Q_OBJECT

public:
    void MyButtonLearnClick(QWidget* sender);
    void MyButtonCancelClick(QWidget* sender);

    QLabel* LabelUpgrade;
    TChangeButton* MyButtonCancel;
    TChangeButton* MyButtonLearn;
    // The page of the last showing.
    QString UpgradePage;

protected:
    // pageKey: the description's key of this window's page; builtInPage: the page used without one.
    NewVersionForm(QWidget* owner, const char* pageKey, QString builtInPage);

    void FormShow() override;
    // The version line's two captions in the current language.
    void TranslateVersionLine();

private:
    const char* m_pageKey;
    QString m_builtInPage;
};
