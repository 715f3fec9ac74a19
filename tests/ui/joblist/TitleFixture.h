#pragma once

#include "items/MediaFileInfo.h"

#include <cstdint>
#include <memory>

// Describes a DVD title as the disc reader does for a plain film title: a 16:9 picture and one English
// AC-3 track with six channels.
inline void describeFilmTitle(MediaFileInfo& title, int number, uint32_t seconds)
{
    title.m_TitleNo = number;
    title.m_Duration = seconds;
    title.m_VideoCount = 1;
    title.m_Video = std::make_shared<Video[]>(1);
    title.m_Video[0].m_AspectRatio = QStringLiteral("16:9");
    title.m_AudioCount = 1;
    title.m_Audio = std::make_shared<Audio[]>(1);
    title.m_Audio[0].m_Codec = QStringLiteral("ac3");
    title.m_Audio[0].m_Language = QStringLiteral("English");
    title.m_Audio[0].m_Channels = QStringLiteral("6");
}
