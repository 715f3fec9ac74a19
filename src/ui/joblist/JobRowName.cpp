/*
 * Works out the target text and output file name of a job row and places the name with its edit.
 * After a profile change RefreshProfileTexts must run before the extension rule, since it shifts
 * the old suffix into PreviousSuffix and the rule compares the two. Until GiveFirstName has run,
 * UpdateTarget derives the name from the source; afterwards it adapts the existing text, so a
 * typed name is kept. Once an edit exists, NameText reads from it, and SetNameText writes both the
 * edit and OutputName.
 */
#include "ui/joblist/JobRowName.h"

#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "items/CompactDiscInfo.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "profiles/Profile.h"
#include "ui/joblist/CustomBarList.h"
#include "ui/joblist/DiscName.h"

#include "controls/SkinCanvas.h"

#include <QFileInfo>
#include <QLineEdit>

using namespace TVideoConverter;
using SkinCanvas::rectLTRB;

namespace {

constexpr int NameEditWidth = 125;
constexpr int WideNameEditWidth = 225;
constexpr int NameEditHeight = 18;
constexpr int NameHeight = 13;

// The result keeps its dot: "a.b.mp4" gives ".mp4", and "Out" gives an empty string.
QString extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

MultiLanguage* targetTexts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

} // namespace

TJobRowName::TJobRowName(TCustomBarList& row)
    : Row(row)
{
}

void TJobRowName::RefreshProfileTexts()
{
    // Must come before the new suffix is read. A second call with the same profile makes both
    // suffixes equal, which the extension rule takes as no change.
    Row.PreviousSuffix = Row.Suffix;
    if (Row.Profile) {
        Row.Suffix = QString::fromLocal8Bit(Row.Profile->FileNameSuffix);
        // The catalogue applies a language to its titles only when the chooser takes it, after the rows
        // took theirs; the row asks for the title in the language it shows.
        Row.ProfileTitle = QString::fromUtf8(Row.Profile->TitleIn(TLanguage::Instance()->GetLanguageCode().toLatin1()));
    } else {
        Row.Suffix.clear();
        Row.ProfileTitle.clear();
    }
}

QString TJobRowName::FileNameWithoutExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const QString extension = extensionOf(name);
    if (extension.isEmpty())
        return QString();
    return name.left(name.indexOf(extension));
}

// With the new suffix "mp4", "clip.avi" after "avi" becomes "clip.mp4", and "clip.mp4" after "avi"
// stays. If the suffix was "mp4" before too, "clip.v2" becomes "clip.v2.mp4", because ".v2" then
// counts as part of the name.
QString TJobRowName::ApplyExtensionRule(
    const QString& text, const QString& suffix, const QString& previousSuffix, bool firstCase)
{
    QString t = text;
    MakeDiscName(t);
    const QString e = extensionOf(t);
    const QString n = QLatin1Char('.') + suffix;
    if (firstCase && previousSuffix.trimmed().isEmpty())
        return t + n;
    if (e.trimmed() == n.trimmed() || suffix.trimmed().isEmpty())
        return t;
    if (previousSuffix == suffix)
        return t + n;
    if (!firstCase && previousSuffix.isEmpty())
        return t + n;
    // Whatever follows the last dot is replaced, without a check that it was previousSuffix; a
    // name with no dot just gets the suffix.
    return t.left(t.size() - e.size()) + n;
}

bool TJobRowName::IsDownloadOnly() const
{
    // The cast gives null for an empty item or one of another type, and the answer is then false.
    const auto* online = dynamic_cast<const TYoutubeData*>(Row.Item.get());
    return Row.Kind == rkOnlineVideo && online && online->OnlineVideo && !online->OnlineVideo->ConvertAfterDownload;
}

QString TJobRowName::TargetText() const
{
    QString text = targetTexts()->GetText("CUSTOMBAR_TARGET", "Target: ");
    if (!Row.ProfileTitle.isEmpty())
        text += Row.ProfileTitle;
    else if (IsDownloadOnly())
        text += targetTexts()->GetText("Download_only", " Download");
    return text;
}

QString TJobRowName::SourceBaseName() const
{
    // A merge group is named after its first member's file, so the order of SubRows decides the
    // name.
    if (Row.Kind == rkMergeGroup) {
        if (!Row.SubRows.empty() && Row.SubRows.front()->MediaInfo)
            return FileNameWithoutExtension(Row.SubRows.front()->MediaInfo->m_FilePath);
        return QStringLiteral("Out");
    }
    if (Row.Kind == rkDvd) {
        if (!Row.DiscInfo || Row.DiscInfo->m_VolumeName.trimmed().isEmpty())
            return QStringLiteral("Out");
        QString name = Row.DiscInfo->m_VolumeName;
        MakeDiscName(name);
        return name;
    }
    return Row.MediaInfo ? FileNameWithoutExtension(Row.MediaInfo->m_FilePath) : QStringLiteral("Out");
}

void TJobRowName::UpdateTarget()
{
    RefreshProfileTexts();
    if (m_Named) {
        SetNameText(ApplyExtensionRule(NameText(), Row.Suffix, Row.PreviousSuffix, true));
        return;
    }
    // Provisional: GiveFirstName replaces this text when the row gets its name.
    Row.OutputName = SourceBaseName();
    if (!Row.Suffix.isEmpty())
        Row.OutputName += QLatin1Char('.') + Row.Suffix;
}

void TJobRowName::NameAsShown()
{
    if (Row.Kind == rkDvdTitle || Row.Kind == rkMergeMember)
        return;
    // As a layout does: the profile's texts first, then the paint-time extension rule.
    RefreshProfileTexts();
    GiveFirstName();
    SetNameText(ApplyExtensionRule(NameText(), Row.Suffix, Row.PreviousSuffix, false));
}

QString TJobRowName::FirstName() const
{
    if (Row.Kind == rkImageFolder) {
        const auto* images = dynamic_cast<const TImageData*>(Row.Item.get());
        return images && !images->RootFolder.Folders.empty()
            ? QFileInfo(images->RootFolder.Folders.front()->Path).fileName()
            : QStringLiteral("Pic");
    }
    if (Row.Kind == rkOnlineVideo) {
        const auto* online = dynamic_cast<const TYoutubeData*>(Row.Item.get());
        return online && online->OnlineVideo ? online->OnlineVideo->Title : QStringLiteral("Out");
    }
    return SourceBaseName();
}

QString TJobRowName::NameText() const
{
    return Row.NameEdit ? Row.NameEdit->text() : Row.OutputName;
}

void TJobRowName::SetNameText(const QString& text)
{
    if (Row.NameEdit)
        Row.NameEdit->setText(text);
    // Written with or without an edit, so that an edit made later can start from it.
    Row.OutputName = text;
}

bool TJobRowName::NameEditShown() const
{
    // isHidden asks about the edit itself; isVisible would also be false while a parent is hidden.
    return Row.NameEdit && !Row.NameEdit->isHidden();
}

void TJobRowName::NameEditExit()
{
    // Hidden first, because Layout leaves the name's place alone while the edit is shown.
    Row.NameEdit->hide();
    Row.Relayout();
}

void TJobRowName::CreateNameEdit()
{
    if (Row.NameEdit)
        return;
    GiveFirstName();
    PlaceNameBox();
    Row.NameEdit = new QLineEdit(&Row);
    Row.NameEdit->setFixedSize(m_NameBox.size());
    Row.NameEdit->move(m_NameBox.topLeft());
    // Enter and leaving the edit both end the editing; the next layout sanitises the typed name.
    QObject::connect(Row.NameEdit, &QLineEdit::editingFinished, &Row, [this] { NameEditExit(); });
    // Without an explicit hide, Qt would show this child along with the row if the row is shown
    // later.
    Row.NameEdit->hide();
    Row.NameEdit->setText(Row.OutputName);
}

void TJobRowName::GiveFirstName()
{
    if (m_Named)
        return;
    m_Named = true;
    Row.OutputName = FirstName();
}

// The width is settled once, 225 for a download-only row and 125 otherwise; a later change of that
// state leaves it.
void TJobRowName::PlaceNameBox()
{
    // The edit's left stays where the first layout put it, also after the row changed its width.
    if (m_NameBox.isNull())
        m_NameBox
            = QRect(Row.Rects->OutputLabel.left(), Row.Rects->OutputLabel.top() + Row.Rects->OutputLabel.height() + 5,
                IsDownloadOnly() ? WideNameEditWidth : NameEditWidth, NameEditHeight);
}

void TJobRowName::Layout()
{
    GiveFirstName();
    PlaceNameBox();
    // Repeated layouts do not pile up suffixes: with suffix "mp4", "clip.mp4" already has its
    // ending and stays.
    SetNameText(ApplyExtensionRule(NameText(), Row.Suffix, Row.PreviousSuffix, false));
    if (!NameEditShown()) {
        // On a DVD row the top comes from the height in whole quarters: a height of 70 gives 64 /
        // 4 * 2 + 3 = 35.
        const int top = Row.Kind == rkDvd ? (Row.height() - 6) / 4 * 2 + 3
                                          : Row.Rects->OutputLabel.top() + Row.Rects->OutputLabel.height() + 5;
        Row.Rects->OutputName
            = rectLTRB(m_NameBox.left() + 1, top, m_NameBox.left() + m_NameBox.width(), top + NameHeight);
        m_NameBox.moveTop(top);
        if (Row.NameEdit)
            Row.NameEdit->move(m_NameBox.topLeft());
    }
    if (!Row.Selected && Row.NameEdit)
        Row.NameEdit->hide();
    // Taken last, because it uses the top that the box was just moved to.
    Row.Rects->NameEditArea = rectLTRB(Row.Rects->OutputLabel.left() - 5, Row.Rects->OutputLabel.top(),
        m_NameBox.left() + m_NameBox.width() + 5, m_NameBox.top() + m_NameBox.height() + 5);
}
