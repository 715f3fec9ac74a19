#pragma once

#include "items/MediaFileInfo.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

// The description of a DVD disc, DVD folder or ISO image.
class CompactDiscInfo {
public:
    CompactDiscInfo() = default;
    // A copy with its own title records, which share the stream arrays and thumbnails of the source's
    // titles.
    CompactDiscInfo(const CompactDiscInfo& other);
    CompactDiscInfo& operator=(const CompactDiscInfo& other);
    CompactDiscInfo(CompactDiscInfo&&) = default;
    CompactDiscInfo& operator=(CompactDiscInfo&&) = default;

    // The main title's number on the disc, as the title is listed and named: its index + 1 when every title
    // was read, else its own number; index + 1 for an index without a title.
    int32_t MainTitleNumber() const;

    QString m_DiscPath; // as the user chose it
    QString m_VolumeName;
    std::unique_ptr<MediaFileInfo[]> m_Titles; // in title order; null when m_TitleCount is 0
    uint32_t m_TitleCount = 0;
    int32_t m_MainTitle = 0; // index in m_Titles
    // The numbers of the disc's titles that could not be read (their title set is damaged), in disc order;
    // m_Titles holds the others.
    QList<int32_t> m_UnreadableTitles;
    QImage m_Cover; // null when none
    QString m_MovieTitle;
    QString m_Studio;
    QString m_LeadPerformer;
    QString m_Director;
};
