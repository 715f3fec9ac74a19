/*
 * Moves the subtitle settings between an edit record and the window's controls, which it reaches
 * through Form, and checks external files before they are accepted. LoadFonts has to run before
 * LoadSubtitlePage, which looks up the record's font by name in the filled list. The click
 * handlers then keep the controls' enabled states in step with the check box and the Inner/Extra
 * choice. CodePage has no control of its own: it is loaded from the record, replaced when a file
 * is added, and written back by StoreSubtitlePage.
 */
#include "ui/editors/VideoEditSubtitlePage.h"

#include "ui/editors/VideoEditForm.h"

#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "foundation/widgets/FileDialogs.h"
#include "items/MediaFileInfo.h"
#include "items/VideoEditInfo.h"
#include "readers/SubtitleFileCheck.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/NonUtf8Names.h"
#include "ui/editors/SubtitleCharset.h"
#include "ui/editors/SubtitleFonts.h"

#include <QComboBox>

namespace {

// The font list's items carry their font file here; the item's text is the font's name.
constexpr int FontFileRole = Qt::UserRole;

QString subtitleText(const char* id, const char* englishDefault)
{
    return TLanguage::Instance()->GetMultiLanguage()->GetText(QLatin1String(id), QLatin1String(englishDefault));
}

// The inner list's entry of the stream numbered from 1.
QString innerEntry(uint32_t number, const QString& language)
{
    // Number 2 with language "eng" gives "Track2 [eng]" in English, and an empty language gives
    // "Track2 [Unknown]".
    return subtitleText("CUSTOMBAR_TRACK", "Track") + QString::number(number)
        + (language.isEmpty() ? QStringLiteral(" [Unknown]") : QStringLiteral(" [") + language + u']');
}

// Why the file is refused: beyond the limits or no plain file, or what keeps its text from being read.
QString refusalText(SubtitleFileCheck::Verdict verdict)
{
    using SubtitleFileCheck::Verdict;
    switch (verdict) {
    case Verdict::Empty:
        return subtitleText("MSGUNIT_SUBTITLE_EMPTY", "This subtitle file cannot be used.\nIt is empty.");
    case Verdict::NotInItsSet:
        return subtitleText(
            "MSGUNIT_SUBTITLE_MIXED_SETS", "This subtitle file cannot be used.\nIts text is not in one character set.");
    case Verdict::NotText:
        return subtitleText("MSGUNIT_SUBTITLE_NOT_TEXT", "This subtitle file cannot be used.\nIt is not a text file.");
    case Verdict::NoCue:
        return subtitleText("MSGUNIT_SUBTITLE_UNREADABLE",
            "This subtitle file cannot be used.\nIt holds no subtitles that can be read.");
    // Takes the verdicts about size, line length and file kind. A usable verdict would land here
    // too, so callers ask Refused first.
    default:
        return subtitleText("MSGUNIT_SUBTITLE_REFUSED",
            "This subtitle file cannot be used.\nIt must be a file of at most 10 MB with no line over 64 KB.");
    }
}

// Selects the entry, or nothing when the index names none.
void selectEntry(QComboBox* list, int index)
{
    // In a list of three entries, 2 selects the last one, while 3 or 100 becomes -1, which clears
    // a combo box's selection.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace

VideoEditSubtitlePage::VideoEditSubtitlePage(TVideoEditForm& form)
    : Form(form)
{
}

void VideoEditSubtitlePage::LoadFonts()
{
    const SubtitleFonts::FontList fonts = SubtitleFonts::ReadFontList(SubtitleFonts::FontFolder());
    // addItem keeps its second argument under Qt::UserRole, which is where itemData finds the font
    // file through FontFileRole.
    for (const TFontFileInfo& entry : fonts.entries)
        Form.ComboBoxSubitle->addItem(entry.FontName, entry.FontFile);
    // Adding selects the first entry; only an English font is preselected.
    selectEntry(Form.ComboBoxSubitle, fonts.selected);
}

// Reads the check box itself and ignores the argument, so LoadSubtitlePage can also call it
// directly to bring the controls in line.
void VideoEditSubtitlePage::CheckBoxSubtitleChecked(bool)
{
    const bool on = Form.CheckBoxSubtitle->Checked();
    Form.MyButtonInner->SetEnalbed(on);
    Form.MyButtonExtra->SetEnalbed(on);
    Form.Label2->setEnabled(on);
    Form.ComboBoxSubtitilePosition->setEnabled(on);
    // Depends on the two buttons having been switched above: CEnabled already reflects the new
    // state, so turning subtitles off also disables the controls of the chosen source.
    Form.cbxSubtitleInner->setEnabled(Form.MyButtonInner->CEnabled() && Form.MyButtonInner->Checked());
    const bool extra = Form.MyButtonExtra->CEnabled() && Form.MyButtonExtra->Checked();
    Form.EditSubtitleExtra->setEnabled(extra);
    Form.ChangeButtonSubtitleAdd->setEnabled(extra);
    Form.Label4->setVisible(Form.MyButtonExtra->Checked());
    Form.Label4->setEnabled(on);
    Form.ComboBoxSubitle->setEnabled(on);
}

void VideoEditSubtitlePage::MyButtonInnerChecked(bool)
{
    // The two buttons act as a pair in which each handler gives the other button the opposite of
    // its own state, so exactly one source is chosen.
    Form.MyButtonExtra->SetChecked(!Form.MyButtonInner->Checked());
    EnableSubtitleSource();
}

void VideoEditSubtitlePage::MyButtonExtraChecked(bool)
{
    Form.MyButtonInner->SetChecked(!Form.MyButtonExtra->Checked());
    EnableSubtitleSource();
}

void VideoEditSubtitlePage::EnableSubtitleSource()
{
    Form.cbxSubtitleInner->setEnabled(Form.MyButtonInner->Checked());
    Form.EditSubtitleExtra->setEnabled(Form.MyButtonExtra->Checked());
    Form.ChangeButtonSubtitleAdd->setEnabled(Form.MyButtonExtra->Checked());
}

void VideoEditSubtitlePage::ChangeButtonSubtitleAddClick()
{
    const QStringList files = FileDialogs::ChooseFiles(&Form, QString(), SubtitleOpenDialogFilter);
    if (files.isEmpty())
        return;
    // A file whose set is not detected keeps the code page it had.
    QString codePage = CodePage;
    // Works on a local copy of the code page, so a refused file leaves both the shown path and
    // CodePage as they were. Only the first chosen file is used.
    if (RefuseSubtitleFile(files.first(), codePage))
        return;
    Form.EditSubtitleExtra->SetEditText(files.first());
    CodePage = codePage;
}

bool VideoEditSubtitlePage::RefuseSubtitleFile(const QString& path, QString& codePage)
{
    // The name is tested before anything tries to open the file.
    if (NonUtf8Names::Lost(path)) {
        Form.ShowNotice(NonUtf8Names::Text({ path }));
        return true;
    }
    using namespace SubtitleFileCheck;
    // The limits first: detection reads the whole file and would wait on a FIFO. A file that cannot be read
    // has nothing to detect.
    Verdict verdict = Check(path, std::nullopt);
    if (verdict == Verdict::Usable) {
        // The second check needs a detected set to read the text in. Without one, the first
        // verdict stands and the file is accepted with codePage untouched.
        if (const std::optional<QString> detected = SubtitleCharset::DetectCodePage(path)) {
            verdict = Check(path, detected->toUtf8());
            if (!Refused(verdict))
                codePage = *detected;
        }
    }
    if (!Refused(verdict))
        return false;
    Form.ShowNotice(refusalText(verdict));
    return true;
}

void VideoEditSubtitlePage::LoadSubtitlePage()
{
    // A reference into the window's record, not a copy: the font lookup below writes to it.
    // EditInfo must be set before this is called.
    auto& subtitle = Form.EditInfo->SubtitleTrack;
    Form.CheckBoxSubtitle->SetChecked(subtitle.Enable);
    // A new record's position (100) selects nothing.
    selectEntry(Form.ComboBoxSubtitilePosition, subtitle.Position);
    Form.EditSubtitleExtra->SetEditText(subtitle.FileName);
    Form.MyButtonExtra->SetChecked(subtitle.External);
    Form.MyButtonInner->SetChecked(!subtitle.External);
    CheckBoxSubtitleChecked(subtitle.Enable);
    Form.EditSubtitleExtra->setEnabled(Form.MyButtonExtra->Checked());
    Form.ChangeButtonSubtitleAdd->setEnabled(Form.MyButtonExtra->Checked());

    const int font = Form.ComboBoxSubitle->findText(subtitle.FontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A font name missing from the list keeps the current selection and the record's own font
    // file. When it is found, the file is taken from this list, replacing the path stored in the
    // record.
    if (font >= 0) {
        Form.ComboBoxSubitle->setCurrentIndex(font);
        subtitle.FontFile = Form.ComboBoxSubitle->itemData(font, FontFileRole).toString();
    }

    CodePage = subtitle.CodePage;

    // Emptied first, so loading another item doesn't append its streams to the previous ones.
    Form.cbxSubtitleInner->clear();
    if (Form.MediaInfo) {
        for (uint32_t i = 0; i < Form.MediaInfo->m_SubtitleCount; ++i)
            Form.cbxSubtitleInner->addItem(innerEntry(i + 1, Form.MediaInfo->m_Subtitle[i].m_Language));
    }
    // Keeps the list from being empty when there is no media description or it has no subtitle
    // streams.
    if (Form.cbxSubtitleInner->count() == 0)
        Form.cbxSubtitleInner->addItem(subtitleText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
    // Index counts from 0 while the entries are numbered from 1, so Index 1 selects the entry
    // numbered 2.
    selectEntry(Form.cbxSubtitleInner, subtitle.Index);
}

void VideoEditSubtitlePage::StoreSubtitlePage(TVideoConverter::TVideoEditInfo& record)
{
    auto& subtitle = record.SubtitleTrack;
    subtitle.Enable = Form.CheckBoxSubtitle->Checked();
    subtitle.Position = Form.ComboBoxSubtitilePosition->currentIndex();
    subtitle.External = Form.MyButtonExtra->Checked();
    // Only the chosen source's fields are written; those of the other source keep what the record
    // held. With the inner source and no streams, ID and Index stay as they are, so the
    // placeholder entry's index is not stored.
    if (subtitle.External) {
        subtitle.FileName = Form.EditSubtitleExtra->MyText();
        subtitle.CodePage = CodePage;
        const int font = Form.ComboBoxSubitle->currentIndex();
        // With no font selected, the record keeps its font name and file.
        if (font >= 0) {
            subtitle.FontFile = Form.ComboBoxSubitle->itemData(font, FontFileRole).toString();
            subtitle.FontName = Form.ComboBoxSubitle->itemText(font);
        }
    } else if (Form.MediaInfo && Form.MediaInfo->m_SubtitleCount > 0) {
        // The first stream's id whichever stream is chosen: the jobs pick the stream by Index.
        subtitle.ID = Form.MediaInfo->m_Subtitle[0].m_ID;
        subtitle.Index = Form.cbxSubtitleInner->currentIndex();
    }
}
