#pragma once

#include <QString>

#include <cstdint>

// The streams of a media file or DVD title, in the order the reader found them.

struct Track {
    int32_t m_ID = 0; // the value the edit fields' stream ids hold
    int32_t m_Index = -1; // the probe's stream index; stays -1 for DVD titles
    QString m_Codec;
    QString m_CodecTag; // shown when m_Codec is empty
    bool m_Default = false; // the stream the job list preselects
};

// The size and aspect of a video stream describe the picture as shown: a phone's portrait clip stored as
// 1920x1080 and turned by 90 degrees is 1080 x 1920, "9:16".
struct Video : Track {
    int32_t m_Duration = 0; // seconds
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    QString m_AspectRatio; // "4:3"
    int32_t m_Rotation = 0; // clockwise degrees (0, 90, 180, 270) that turn the stored picture upright
    QString m_FrameRate; // "29.97"
    double m_FrameRateValue = 0; // 1e-7 or less means absent
    QString m_PixelFormat;
};

struct Audio : Track {
    int32_t m_Duration = 0; // seconds
    int32_t m_SampleRate = 0; // Hz
    QString m_Language;
    QString m_Channels; // decimal digits
};

struct Subtitle : Track {
    QString m_Language;
};
