/*
 * Drives the about window. The base constructor creates the controls and connects the clicks, and
 * TAboutForm1 then places them and calls ApplyLanguage for the first texts. Caption widths depend
 * on the language, so FormShow works out the link column again at each showing. The build line is
 * right-aligned by moving the label, which makes its position before a text change matter.
 */
#include "ui/dialogs/AboutUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/ExeVersionInfo.h"
#include "foundation/FolderOpener.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/LinkLabel.h"
#include "ui/dialogs/SupportAddress.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The link column: the captions end at the wider caption's width + 30, the links start 10 pixels after the
// home caption's left + that width.
constexpr int CaptionEnd = 30;
constexpr int LinkGap = 10;

const QColor BuildColour(0x80, 0x80, 0x80);
const QColor CompanyColour(108, 113, 128);

void setTextColour(QLabel* label, const QColor& colour)
{
    // The label hands out its palette read-only, so a copy is changed and set back.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
}

AutoSizeLabel* newCaption(QWidget* parent)
{
    auto* caption = new AutoSizeLabel(parent, 0, 0);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return caption;
}

// "Build on " in the current language, a blank, the build date.
QString buildLine()
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QStringLiteral("ABOUT_DATE"), QStringLiteral("Build on "))
        + u' ' + BuildDate();
}

} // namespace

QString BuildDate()
{
    // The compiler fills this in when it compiles this source file, so a build that reuses the old
    // object file keeps the old date.
    return QStringLiteral(__DATE__);
}

TAboutForm::TAboutForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    LabelBuildOn = new AutoSizeLabel(this, 0, 0);
    setTextColour(LabelBuildOn, BuildColour);
    Label4 = newCaption(this);
    Label5 = new LinkLabel(this, 0, 0);
    // This is display text; the address that a click opens comes from the language texts in
    // Label5Click.
    Label5->setText(QStringLiteral("www.morvanek.example"));
    Label6 = newCaption(this);
    Label7 = new LinkLabel(this, 0, 0);
    Label7->setText(SupportMailbox());
    Label9 = new QLabel(QStringLiteral("Copyright (C) Morvanek. All rights reserved."), this);
    Label9->setTextFormat(Qt::PlainText);
    // A plain QLabel does not follow its text's size. The text is fixed and set once, so sizing it
    // here is enough.
    Label9->adjustSize();
    setTextColour(Label9, CompanyColour);
    Image2 = new FormPicture(this, false, true);
    Image2->SetPicture(FormSkin::Picture("ABOUT_SEPARATOR"));
    MyButtonClose = FormSkin::NewCaptionButton(this, {});
    connect(Label5, &LinkLabel::Clicked, this, &TAboutForm::Label5Click);
    connect(Label7, &LinkLabel::Clicked, this, &TAboutForm::Label7Click);
    connect(MyButtonClose, &TChangeButton::OnClick, this, &TAboutForm::MyButtonCloseClick);
}

void TAboutForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    SetBuildLine(buildLine());
    MyButtonClose->SetCaption(texts->GetText(QStringLiteral("BUTTON_CLOSE"), QStringLiteral("Close")));
    Label4->setText(texts->GetText(QStringLiteral("ABOUT_HOME"), QStringLiteral("Home :")));
    Label6->setText(texts->GetText(QStringLiteral("ABOUT_CONTACT"), QStringLiteral("Contact :")));
}

void TAboutForm::FormShow()
{
    TYDVariableForm::FormShow();
    TExeVersionInfo version;
    version.Load(QCoreApplication::applicationFilePath());
    // Name and version are read from the running program's own file, so the line follows the
    // version record without a constant here.
    Label1->setText(version.GetValue(QStringLiteral("FileDescription")) + u' '
        + version.GetValue(QStringLiteral("ProductVersion")));

    // With captions 50 and 60 wide, widest is 60: they move to x 40 and 30, so both end at 90, and
    // the links start at 40 + 60 + 10 = 110.
    const int widest = std::max({ 0, Label4->width(), Label6->width() });
    Label4->move(widest + CaptionEnd - Label4->width(), Label4->y());
    Label6->move(widest + CaptionEnd - Label6->width(), Label6->y());
    Label5->move(Label4->x() + widest + LinkGap, Label5->y());
    // Copies the x just given to Label5, so it has to follow that move.
    Label7->move(Label5->x(), Label7->y());

    SetBuildLine(buildLine());
}

void TAboutForm::SetBuildLine(const QString& text)
{
    // The right edge must be taken before setText resizes the label. At x 300 and 116 wide it is
    // 416; a text 130 wide then moves the label to x 286.
    const int right = LabelBuildOn->x() + LabelBuildOn->width();
    LabelBuildOn->setText(text);
    LabelBuildOn->move(right - LabelBuildOn->width(), LabelBuildOn->y());
}

void TAboutForm::Label5Click()
{
    const TDataCenter* program = TDataCenter::Instance();
    // The base address may differ by language; version and tag are appended directly after "?vc".
    FolderOpener::openAddress(TLanguage::Instance()->GetMultiLanguage()->GetText(
                                  QStringLiteral("URL_ABOUT_HOME"), QStringLiteral("https://www.morvanek.example/"))
        + QStringLiteral("?vc") + program->ProductVersion + program->FriendTag);
}

void TAboutForm::Label7Click()
{
    // Reads the address back from the label, so the mail goes to the mailbox the user sees.
    FolderOpener::openAddress(QStringLiteral("mailto:") + Label7->text());
}

void TAboutForm::MyButtonCloseClick(QWidget*)
{
    close();
}

TAboutForm1::TAboutForm1(QWidget* owner)
    : TAboutForm(owner)
{
    SetClientSize(487, 195);
    ButtonMin->hide();
    QFont title = font();
    title.setBold(true);
    title.setPixelSize(21);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(8, 48, 471, 25);
    constexpr int BuildLineRight = 416;
    // Puts the still empty build label's right edge at 416. SetBuildLine keeps that edge from then
    // on, so this must come before ApplyLanguage.
    LabelBuildOn->move(BuildLineRight - LabelBuildOn->width(), 78);
    Image2->setGeometry(15, 102, 455, 3);
    Anchors->Set(Image2, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    // For the captions and links only the y values last; FormShow replaces the x values once the
    // caption widths are known.
    Label4->move(0, 107);
    Label5->move(0, 107);
    Label6->move(0, 126);
    Label7->move(0, 126);
    Label9->move(26, 163);
    Anchors->Set(Label9, Qt::LeftEdge | Qt::BottomEdge);
    MyButtonClose->setGeometry(371, 159, 80, 20);
    Anchors->Set(MyButtonClose, Qt::RightEdge | Qt::BottomEdge);
    // Comes last because it fills the build line and captions whose places were set above.
    ApplyLanguage();
}
