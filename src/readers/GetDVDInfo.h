#pragma once

#include <QString>

#include <cstdint>

class CompactDiscInfo;
struct Audio;

// Reads the title structure of a DVD (drive, DVD folder or image) through the structure module iforead.so
// into a disc description: one title record per title with its streams, the ticked main title and the
// preferred audio track of every title. Made on the reader's thread for one read.
class TGetDVDInfo {
public:
    // Takes the system language from the user's default locale.
    TGetDVDInfo();

    // Fills `disc` (titles, main title, path; the volume name when it is still empty) from the disc at
    // `discPath`, while the module's diagnostic lines go to a new file at `logPath`. False, with `disc` to
    // be discarded, when the module cannot be used (a failed load shows the error box) or finds no titles.
    bool Read(const QString& discPath, CompactDiscInfo& disc, const QString& logPath);

    QString PreferredAudioLanguage; // a language name as the "Audio Language" option holds it
    QString SystemLanguage; // the name of the locale's language, empty for languages without DVD names
};

// Marks m_Default on exactly one of a title's `count` tracks (none when the count is 0): the tracks of the
// preferred language, else of the system language, else English, narrowed to six channels and then to
// AC3 or DTS; tracks with stream id 0 are only taken when no other track is there.
void OrderAudioTracks(const TGetDVDInfo& reader, uint32_t count, Audio* tracks);

// True when `path` is an optical drive: its device node or the mount point of its disc.
bool IsOpticalDrive(const QString& path);
// The volume label of the optical drive that `path` names; empty for any other path or a disc without one.
QString VolumeLabelOf(const QString& path);
// The name of the folder that holds the disc's VIDEO_TS, or the path's last part when it names no VIDEO_TS
// ("/m/Holiday/VIDEO_TS" and "/m/Holiday/" give "Holiday", an image its file name); empty when no folder
// is left ("/VIDEO_TS").
QString DiscNameFromPath(const QString& path);

// Receives the structure module's diagnostic lines during a read and writes them to the read's log file.
void DvdReaderLog(const char* line);
