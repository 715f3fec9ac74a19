#include "ui/joblist/CustomBarList.h"

#include "ui/joblist/JobRowLists.h"

#include <QLineEdit>

namespace {

constexpr int NameEditWidth = 125;
constexpr int WideNameEditWidth = 225;
constexpr int NameEditHeight = 18;

} // namespace

void TCustomBarList::CreateAudioList()
{
    m_Lists->CreateList(lsAudio);
}

void TCustomBarList::CreateVideoList()
{
    m_Lists->CreateList(lsVideo);
}

void TCustomBarList::CreateSubtitleList()
{
    m_Lists->CreateList(lsSubtitle);
}

void TCustomBarList::CreateFormatList()
{
    m_Lists->CreateList(lsFormat);
}

void TCustomBarList::FillAudioList()
{
    m_Lists->FillAudioList();
}

void TCustomBarList::FillVideoList()
{
    m_Lists->FillVideoList();
}

void TCustomBarList::FillSubtitleList()
{
    m_Lists->FillSubtitleList();
}

void TCustomBarList::FillTitleAudioList()
{
    m_Lists->FillTitleAudioList();
}

void TCustomBarList::FillTitleSubtitleList()
{
    m_Lists->FillTitleSubtitleList();
}

void TCustomBarList::FillFormatList()
{
    m_Lists->FillFormatList();
}

void TCustomBarList::RefreshSubtitleList()
{
    m_Lists->RefreshSubtitleList();
}

void TCustomBarList::NameEditExit()
{
    NameEdit->hide();
    Relayout();
}

void TCustomBarList::CreateNameEdit()
{
    if (NameEdit)
        return;
    GiveFirstName();
    PlaceNameBox();
    NameEdit = new QLineEdit(this);
    NameEdit->setFixedSize(m_NameBox.size());
    NameEdit->move(m_NameBox.topLeft());
    // Enter and leaving the edit both end the editing; the next layout sanitises the typed name.
    connect(NameEdit, &QLineEdit::editingFinished, this, &TCustomBarList::NameEditExit);
    NameEdit->hide();
    NameEdit->setText(OutputName);
}

void TCustomBarList::GiveFirstName()
{
    if (m_Named)
        return;
    m_Named = true;
    OutputName = FirstName();
}

void TCustomBarList::PlaceNameBox()
{
    // The edit's left stays where the first layout put it, also after the row changed its width.
    if (m_NameBox.isNull())
        m_NameBox = QRect(Rects.OutputLabel.left(), Rects.OutputLabel.top() + Rects.OutputLabel.height() + 5,
            IsDownloadOnly() ? WideNameEditWidth : NameEditWidth, NameEditHeight);
}
