#pragma once

// Rows for the main-window tests: items put straight into the window's item list and job list, as the
// arrival of loaded items would, without probing anything. The window's lists hold them.

#include "itemlist/DataManager.h"
#include "items/DvdData.h"
#include "items/MergeData.h"
#include "items/VideoData.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/FreeMain.h"

#include <QLineEdit>

namespace MainWindowRows {

inline TCustomBarList* lastRowOf(TFreeMain& window, int kind)
{
    for (auto row = window.JobList->Rows.rbegin(); row != window.JobList->Rows.rend(); ++row) {
        if ((*row)->Kind == kind)
            return *row;
    }
    return nullptr;
}

inline std::shared_ptr<TVideoConverter::TVideoData> newVideo(const QString& path)
{
    auto video = std::make_shared<TVideoConverter::TVideoData>();
    video->VideoFile = std::make_unique<MediaFileInfo>();
    video->VideoFile->m_FilePath = path;
    return video;
}

inline TCustomBarList* addVideoRow(TFreeMain& window, const QString& path)
{
    const std::shared_ptr<TVideoConverter::TVideoData> video = newVideo(path);
    window.ItemList->Add(video);
    window.JobList->AddVideo(video, {}, {}, {}, nullptr);
    window.Sources->CurrentSource = window.ButtonVideo;
    return lastRowOf(window, rkVideo);
}

// A disc with titles 1 and 3, none ticked.
inline TCustomBarList* addDvd(TFreeMain& window)
{
    auto dvd = std::make_shared<TVideoConverter::TDvdData>();
    dvd->DiscInfo = std::make_unique<CompactDiscInfo>();
    dvd->DiscInfo->m_VolumeName = QStringLiteral("HOLIDAY");
    dvd->DiscInfo->m_TitleCount = 2;
    dvd->DiscInfo->m_Titles = std::make_unique<MediaFileInfo[]>(2);
    const int numbers[] = { 1, 3 };
    for (int i = 0; i < 2; ++i) {
        MediaFileInfo& title = dvd->DiscInfo->m_Titles[i];
        title.m_TitleNo = numbers[i];
        title.m_Duration = 60;
        dvd->TitleList.push_back(std::make_unique<TVideoConverter::TTitleData>(&title, dvd.get()));
    }
    window.ItemList->Add(dvd);
    int mainTitle = 0;
    window.JobList->AddDvd(dvd, {}, mainTitle, {}, {}, nullptr);
    window.Sources->CurrentSource = window.ButtonDvd;
    return lastRowOf(window, rkDvd);
}

// A merge group of videos from the paths; its member rows show the extension.
inline TCustomBarList* addMerge(TFreeMain& window, const QStringList& paths, const QString& extension)
{
    auto merge = std::make_shared<TVideoConverter::TMergeData>();
    for (const QString& path : paths)
        merge->MergeList.Add(newVideo(path));
    window.ItemList->Add(merge);
    window.JobList->AddMerge(merge, {}, {}, {}, nullptr);
    window.Sources->CurrentSource = window.ButtonVideo;
    for (TCustomBarList* row : window.JobList->Rows) {
        if (row->Kind == rkMergeMember)
            row->Suffix = extension;
    }
    return lastRowOf(window, rkMergeGroup);
}

// The output name the row shows.
inline void setOutputName(TCustomBarList* row, const QString& name)
{
    row->OutputName = name;
    if (row->NameEdit)
        row->NameEdit->setText(name);
}

} // namespace MainWindowRows
