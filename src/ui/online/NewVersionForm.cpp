/*
 * Reads the local update description at each showing into the version label and UpgradePage, from
 * which TranslateVersionLine and the Learn More click then work.
 */
#include "ui/online/NewVersionForm.h"

#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/FolderOpener.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "ui/online/UpgradeDescription.h"
#include "ui/online/UpgradeThread.h"

#include <QLabel>

// The pointer pageKey is kept, not its text, so the string must outlive the window, as a literal
// does.
NewVersionForm::NewVersionForm(QWidget* owner, const char* pageKey, QString builtInPage)
    : TYDVariableForm(owner)
    , m_pageKey(pageKey)
    , m_builtInPage(std::move(builtInPage))
{
    LabelUpgrade = new QLabel(this);
    LabelUpgrade->setTextFormat(Qt::PlainText);
    LabelUpgrade->setAlignment(Qt::AlignCenter);
    QFont bold = LabelUpgrade->font();
    bold.setBold(true);
    LabelUpgrade->setFont(bold);
}

void NewVersionForm::FormShow()
{
    TYDVariableForm::FormShow();
    const QString path = UpgradeFile::LocalPath();
    // Set before ApplyLanguage, because translation edits the label's present text instead of
    // building the line anew.
    LabelUpgrade->setText(UpgradeDescription::VersionLine(path));
    UpgradePage = UpgradeDescription::Page(path, TLanguage::Instance()->GetLanguageCode(), m_pageKey, m_builtInPage);
    ApplyLanguage();
}

// Looks for the English captions, so it needs the freshly read line; a caption already translated
// is no longer found and stays as it is until the next showing.
void NewVersionForm::TranslateVersionLine()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    QString line = LabelUpgrade->text();
    line.replace(QStringLiteral("Latest Version :"),
        texts->GetText(QStringLiteral("LASTEST_VERSION_LABEL1"), QStringLiteral("Latest Version :")));
    line.replace(QStringLiteral("Build Date :"),
        texts->GetText(QStringLiteral("LASTEST_VERSION_LABEL2"), QStringLiteral("Build Date :")));
    LabelUpgrade->setText(line);
}

void NewVersionForm::MyButtonLearnClick(QWidget*)
{
    const TDataCenter* product = TDataCenter::Instance();
    FolderOpener::openAddress(
        UpgradeDescription::LearnMoreAddress(UpgradePage, product->ProductVersion, product->FriendTag));
    close();
}

void NewVersionForm::MyButtonCancelClick(QWidget*)
{
    close();
}
