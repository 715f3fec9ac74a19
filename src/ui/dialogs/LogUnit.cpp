/*
 * Gathers the version, the settings and the logs of the last run into one read-only text, which
 * can be copied or followed up by mail. Showing the window runs LoadLogText, which reads the
 * configuration and log files afresh through sectionLines and fileLines. CopyButtonClick takes its
 * text from the memo rather than from the files, so the clipboard matches what is displayed.
 */
#include "ui/dialogs/LogUnit.h"

#include "controls/MyChangeButton.h"
#include "foundation/DataCenter.h"
#include "foundation/ExeVersionInfo.h"
#include "foundation/FolderOpener.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "platform/RegularFile.h"
#include "platform/WinIniFile.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/LinkLabel.h"
#include "ui/dialogs/MsgUnit.h"
#include "ui/dialogs/SupportAddress.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>

namespace {

const QString Separator(36, u'=');
constexpr int AddressGap = 3;
constexpr int CopiedBoxWidth = 356 + 10;

// The lines of a text file as a text list reads them (CR LF, LF or CR end a line; a last line needs no
// end). A file that is missing or cannot be read as a file gives none; bytes that are no UTF-8 show as
// replacement characters.
QStringList fileLines(const QString& path)
{
    // Checked before opening, so that a folder is turned away and a pipe, whose opening could
    // block, is not opened.
    if (!RegularFile::isRegular(QFile::encodeName(path).constData()))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    if (text.isEmpty())
        return {};
    // CR LF stands first in the pattern so that the pair counts as one line end; otherwise
    // "a\r\nb" would gain an empty line between its two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // A closing line end leaves one empty part after it, which is no line: "a\nb\n" gives two
    // lines, while "a\n\n" keeps its one real empty line.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// key=value for every key of the section, in the file's order.
QStringList sectionLines(const WinIniFile& ini, const QString& section)
{
    QStringList lines;
    for (const QString& key : ini.readSection(section))
        lines.append(key + u'=' + ini.readString(section, key, QString()));
    return lines;
}

} // namespace

TLogForm::TLogForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(744, 524);
    Label3 = new AutoSizeLabel(this, 38, 47);
    // The left position of 0 is provisional; FormShow sets it once the width of Label3 is known.
    Label7 = new LinkLabel(this, 0, 47);
    Label7->setText(SupportMailbox());
    Label1 = new AutoSizeLabel(this, 38, 67);
    LogMemo = new QPlainTextEdit(this);
    LogMemo->setGeometry(17, 94, 711, 376);
    LogMemo->setReadOnly(true);
    LogMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    LogMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CopyButton = FormSkin::NewCaptionButton(this, { 602, 490, 106, 20 });
    Anchors->Set(CopyButton, Qt::RightEdge | Qt::BottomEdge);
    connect(CopyButton, &TChangeButton::OnClick, this, &TLogForm::CopyButtonClick);
    connect(Label7, &LinkLabel::Clicked, this, &TLogForm::Label7Click);
    ApplyLanguage();
}

void TLogForm::ApplyLanguage()
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label3->setText(texts->GetText(QStringLiteral("LOGUNIT_LABEL1"),
        QStringLiteral("If you meet any problems during the conversion, please send the Log File to")));
    Label1->setText(texts->GetText(QStringLiteral("LOGUNIT_LABEL2"),
        QStringLiteral("It is quite important for us to solve the problem efficiently.")));
    CopyButton->SetCaption(texts->GetText(QStringLiteral("BUTTON_COPY_TEXT"), QStringLiteral("Copy Text")));
}

void TLogForm::FormShow()
{
    TYDVariableForm::FormShow();
    LoadLogText();
    // Label3 takes its width from its text, which depends on the language, so the address is
    // placed at each showing and not at a fixed position.
    Label7->move(Label3->x() + Label3->width() + AddressGap, Label7->y());
}

void TLogForm::LoadLogText()
{
    const TDataCenter* program = TDataCenter::Instance();
    QStringList lines { program->FileDescription + QStringLiteral(" V") + program->ProductVersion, Separator };
    // An empty value means no run is recorded; the text then ends after the version line and its
    // separator.
    const QString lastJob
        = TGlobalOption::OpenConfigFile().readString(QStringLiteral("SysConfig"), QStringLiteral("lastjob"), QString());
    if (!lastJob.isEmpty()) {
        const WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
        lines += sectionLines(logConfig, QStringLiteral("Profile"));
        lines.append(Separator);
        // A DVD run adds two blocks here, so its text holds five separators where another run's
        // holds three.
        if (lastJob == u"dvd") {
            lines += sectionLines(logConfig, QStringLiteral("convert"));
            lines.append(Separator);
            lines += fileLines(TGlobalOption::GetTitleLogFile());
            lines.append(Separator);
        }
        lines += fileLines(TGlobalOption::GetDvdLogFile());
        lines.append(Separator);
    }
    // Replaces the former text, so showing the window again does not pile up copies.
    LogMemo->setPlainText(lines.join(u'\n'));
}

void TLogForm::CopyButtonClick(QWidget*)
{
    QString text;
    // A block is one line of the text, not one row on screen, so lines wrapped by the memo are
    // copied without extra breaks.
    for (QTextBlock line = LogMemo->document()->begin(); line.isValid(); line = line.next())
        text += line.text() + QStringLiteral("\r\n");
    QGuiApplication::clipboard()->setText(text);

    TMsgForm box(nullptr);
    // The width and the text must both be set before the label is centred, since the sum below
    // uses them: a label 200 wide in a box 366 wide starts at (366 - 200) / 2 = 83.
    box.SetClientSize(CopiedBoxWidth, box.height());
    box.Label1->setText(TLanguage::Instance()->GetMultiLanguage()->GetText(QStringLiteral("MSGUNIT_LABEL19"),
        QStringLiteral("The text has been copied to clipboard. \nYou may paste it and send to us.")));
    box.Label1->move((box.width() - box.Label1->width()) / 2, box.Label1->y());
    // This message uses Label1 alone; the second line is left blank.
    box.Label2->setText(QString());
    box.exec();
}

void TLogForm::Label7Click()
{
    // The name and version for the subject are read from the running program's own file, not from
    // TDataCenter as in LoadLogText.
    TExeVersionInfo version;
    version.Load(QCoreApplication::applicationFilePath());
    // The address is taken from the label, so the mail goes to the one the user sees.
    FolderOpener::openAddress(QStringLiteral("mailto:") + Label7->text() + QStringLiteral("?subject=")
        + version.GetValue(QStringLiteral("FileDescription")) + version.GetValue(QStringLiteral("ProductVersion"))
        + QStringLiteral(" Log File"));
}
