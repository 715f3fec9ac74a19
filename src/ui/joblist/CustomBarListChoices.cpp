/*
 * Passes the row's list and name operations on to the objects the row owns. The four Create calls
 * give a list its window by slot, the Fill calls and RefreshSubtitleList work through m_Lists, and
 * CreateNameEdit and UpdateTarget go to m_Name. Nothing is checked here, so both objects must
 * exist before the first call.
 */
#include "ui/joblist/CustomBarList.h"

#include "ui/joblist/JobRowLists.h"
#include "ui/joblist/JobRowName.h"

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

void TCustomBarList::CreateNameEdit()
{
    m_Name->CreateNameEdit();
}

void TCustomBarList::UpdateTarget()
{
    m_Name->UpdateTarget();
}
