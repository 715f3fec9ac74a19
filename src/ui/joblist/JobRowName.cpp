#include "ui/joblist/JobRowName.h"

#include "items/CompactDiscInfo.h"
#include "items/ImageData.h"
#include "items/MediaFileInfo.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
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

} // namespace

TJobRowName::TJobRowName(TCustomBarList& row)
    : Row(row)
{
}

QString TJobRowName::SourceBaseName() const
{
    if (Row.Kind == rkMergeGroup) {
        if (!Row.SubRows.empty() && Row.SubRows.front()->MediaInfo)
            return TCustomBarList::FileNameWithoutExtension(Row.SubRows.front()->MediaInfo->m_FilePath);
        return QStringLiteral("Out");
    }
    if (Row.Kind == rkDvd) {
        if (!Row.DiscInfo || Row.DiscInfo->m_VolumeName.trimmed().isEmpty())
            return QStringLiteral("Out");
        QString name = Row.DiscInfo->m_VolumeName;
        MakeDiscName(name);
        return name;
    }
    return Row.MediaInfo ? TCustomBarList::FileNameWithoutExtension(Row.MediaInfo->m_FilePath) : QStringLiteral("Out");
}

void TJobRowName::UpdateTarget()
{
    Row.RefreshProfileTexts();
    if (m_Named) {
        SetNameText(TCustomBarList::ApplyExtensionRule(NameText(), Row.Suffix, Row.PreviousSuffix, true));
        return;
    }
    Row.OutputName = SourceBaseName();
    if (!Row.Suffix.isEmpty())
        Row.OutputName += QLatin1Char('.') + Row.Suffix;
}

void TJobRowName::NameAsShown()
{
    if (Row.Kind == rkDvdTitle || Row.Kind == rkMergeMember)
        return;
    // As a layout does: the profile's texts first, then the paint-time extension rule.
    Row.RefreshProfileTexts();
    GiveFirstName();
    SetNameText(TCustomBarList::ApplyExtensionRule(NameText(), Row.Suffix, Row.PreviousSuffix, false));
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
    Row.OutputName = text;
}

bool TJobRowName::NameEditShown() const
{
    return Row.NameEdit && !Row.NameEdit->isHidden();
}

void TJobRowName::NameEditExit()
{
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

void TJobRowName::PlaceNameBox()
{
    // The edit's left stays where the first layout put it, also after the row changed its width.
    if (m_NameBox.isNull())
        m_NameBox
            = QRect(Row.Rects.OutputLabel.left(), Row.Rects.OutputLabel.top() + Row.Rects.OutputLabel.height() + 5,
                Row.IsDownloadOnly() ? WideNameEditWidth : NameEditWidth, NameEditHeight);
}

void TJobRowName::Layout()
{
    GiveFirstName();
    PlaceNameBox();
    SetNameText(TCustomBarList::ApplyExtensionRule(NameText(), Row.Suffix, Row.PreviousSuffix, false));
    if (!NameEditShown()) {
        const int top = Row.Kind == rkDvd ? (Row.height() - 6) / 4 * 2 + 3
                                          : Row.Rects.OutputLabel.top() + Row.Rects.OutputLabel.height() + 5;
        Row.Rects.OutputName
            = rectLTRB(m_NameBox.left() + 1, top, m_NameBox.left() + m_NameBox.width(), top + NameHeight);
        m_NameBox.moveTop(top);
        if (Row.NameEdit)
            Row.NameEdit->move(m_NameBox.topLeft());
    }
    if (!Row.Selected && Row.NameEdit)
        Row.NameEdit->hide();
    Row.Rects.NameEditArea = rectLTRB(Row.Rects.OutputLabel.left() - 5, Row.Rects.OutputLabel.top(),
        m_NameBox.left() + m_NameBox.width() + 5, m_NameBox.top() + m_NameBox.height() + 5);
}
