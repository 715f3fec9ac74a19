// The Subtitle page of the video edit window: subtitles on or off, the item's own stream or an external
// file with its detected character set, the position and the subtitle font.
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
    return subtitleText("CUSTOMBAR_TRACK", "Track") + QString::number(number)
        + (language.isEmpty() ? QStringLiteral(" [Unknown]") : QStringLiteral(" [") + language + u']');
}

// Selects the entry, or nothing when the index names none.
void selectEntry(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace

void TVideoEditForm::LoadFonts()
{
    const SubtitleFonts::FontList fonts = SubtitleFonts::ReadFontList(SubtitleFonts::FontFolder());
    for (const TFontFileInfo& entry : fonts.entries)
        ComboBoxSubitle->addItem(entry.FontName, entry.FontFile);
    // Adding selects the first entry; only an English font is preselected.
    selectEntry(ComboBoxSubitle, fonts.selected);
}

void TVideoEditForm::CheckBoxSubtitleChecked(bool)
{
    const bool on = CheckBoxSubtitle->Checked();
    MyButtonInner->SetEnalbed(on);
    MyButtonExtra->SetEnalbed(on);
    Label2->setEnabled(on);
    ComboBoxSubtitilePosition->setEnabled(on);
    cbxSubtitleInner->setEnabled(MyButtonInner->CEnabled() && MyButtonInner->Checked());
    const bool extra = MyButtonExtra->CEnabled() && MyButtonExtra->Checked();
    EditSubtitleExtra->setEnabled(extra);
    ChangeButtonSubtitleAdd->setEnabled(extra);
    Label4->setVisible(MyButtonExtra->Checked());
    Label4->setEnabled(on);
    ComboBoxSubitle->setEnabled(on);
}

void TVideoEditForm::MyButtonInnerChecked(bool)
{
    MyButtonExtra->SetChecked(!MyButtonInner->Checked());
    EnableSubtitleSource();
}

void TVideoEditForm::MyButtonExtraChecked(bool)
{
    MyButtonInner->SetChecked(!MyButtonExtra->Checked());
    EnableSubtitleSource();
}

void TVideoEditForm::EnableSubtitleSource()
{
    cbxSubtitleInner->setEnabled(MyButtonInner->Checked());
    EditSubtitleExtra->setEnabled(MyButtonExtra->Checked());
    ChangeButtonSubtitleAdd->setEnabled(MyButtonExtra->Checked());
}

void TVideoEditForm::ChangeButtonSubtitleAddClick()
{
    const QStringList files = FileDialogs::ChooseFiles(this, QString(), SubtitleOpenDialogFilter);
    if (files.isEmpty())
        return;
    if (RefuseSubtitleFile(files.first()))
        return;
    EditSubtitleExtra->SetEditText(files.first());
    // A file whose set is not detected keeps the code page it had.
    if (const std::optional<QString> codePage = SubtitleCharset::DetectCodePage(files.first()))
        CodePage = *codePage;
}

bool TVideoEditForm::RefuseSubtitleFile(const QString& path)
{
    if (!SubtitleFileCheck::Refused(SubtitleFileCheck::Check(path)))
        return false;
    ShowNotice(text("MSGUNIT_SUBTITLE_REFUSED",
        "This subtitle file cannot be used.\nIt must be a file of at most 10 MB with no line over 64 KB."));
    return true;
}

void TVideoEditForm::LoadSubtitlePage()
{
    auto& subtitle = EditInfo->SubtitleTrack;
    CheckBoxSubtitle->SetChecked(subtitle.Enable);
    // A new record's position (100) selects nothing.
    selectEntry(ComboBoxSubtitilePosition, subtitle.Position);
    EditSubtitleExtra->SetEditText(subtitle.FileName);
    MyButtonExtra->SetChecked(subtitle.External);
    MyButtonInner->SetChecked(!subtitle.External);
    CheckBoxSubtitleChecked(subtitle.Enable);
    EditSubtitleExtra->setEnabled(MyButtonExtra->Checked());
    ChangeButtonSubtitleAdd->setEnabled(MyButtonExtra->Checked());

    const int font = ComboBoxSubitle->findText(subtitle.FontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (font >= 0) {
        ComboBoxSubitle->setCurrentIndex(font);
        subtitle.FontFile = ComboBoxSubitle->itemData(font, FontFileRole).toString();
    }

    CodePage = subtitle.CodePage;

    cbxSubtitleInner->clear();
    if (MediaInfo) {
        for (uint32_t i = 0; i < MediaInfo->m_SubtitleCount; ++i)
            cbxSubtitleInner->addItem(innerEntry(i + 1, MediaInfo->m_Subtitle[i].m_Language));
    }
    if (cbxSubtitleInner->count() == 0)
        cbxSubtitleInner->addItem(subtitleText("CUSTOMBAR_NO_SUBTITLE", "No Subtitle"));
    selectEntry(cbxSubtitleInner, subtitle.Index);
}

void TVideoEditForm::StoreSubtitlePage(TVideoConverter::TVideoEditInfo& record)
{
    auto& subtitle = record.SubtitleTrack;
    subtitle.Enable = CheckBoxSubtitle->Checked();
    subtitle.Position = ComboBoxSubtitilePosition->currentIndex();
    subtitle.External = MyButtonExtra->Checked();
    if (subtitle.External) {
        subtitle.FileName = EditSubtitleExtra->MyText();
        subtitle.CodePage = CodePage;
        const int font = ComboBoxSubitle->currentIndex();
        if (font >= 0) {
            subtitle.FontFile = ComboBoxSubitle->itemData(font, FontFileRole).toString();
            subtitle.FontName = ComboBoxSubitle->itemText(font);
        }
    } else if (MediaInfo && MediaInfo->m_SubtitleCount > 0) {
        // The first stream's id whichever stream is chosen: the jobs pick the stream by Index.
        subtitle.ID = MediaInfo->m_Subtitle[0].m_ID;
        subtitle.Index = cbxSubtitleInner->currentIndex();
    }
}
