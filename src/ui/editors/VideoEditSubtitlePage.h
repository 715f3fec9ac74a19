#pragma once

#include <QString>

class TVideoEditForm;

namespace TVideoConverter {
struct TVideoEditInfo;
} // namespace TVideoConverter

// The Subtitle page of the video edit window: subtitles on or off, the item's own stream or an external
// file with its detected character set, the position and the subtitle font.
class VideoEditSubtitlePage {
public:
    explicit VideoEditSubtitlePage(TVideoEditForm& form);

    // Fills the font list from the program's font table.
    void LoadFonts();
    // LoadSettings steps of the subtitle, font, code page and inner list.
    void LoadSubtitlePage();
    void StoreSubtitlePage(TVideoConverter::TVideoEditInfo& record);
    void CheckBoxSubtitleChecked(bool checked);
    void MyButtonInnerChecked(bool checked);
    void MyButtonExtraChecked(bool checked);
    void ChangeButtonSubtitleAddClick();
    // True, after a notice saying why, when the file may not serve as subtitle: a name that is no UTF-8, a
    // FIFO or a device, too large, an endless line, or no subtitle text to read in the set detection names
    // for it. A file taken gives `codePage` that set (unchanged when no detection answered).
    bool RefuseSubtitleFile(const QString& path, QString& codePage);

    // Character set of the external subtitle file.
    QString CodePage;
    // The subtitle file dialog's filter, in the program's "description|pattern" form.
    QString SubtitleOpenDialogFilter = QStringLiteral("*.srt|*.srt");

private:
    // The stream list follows Inner, the path edit and Add follow Extra.
    void EnableSubtitleSource();

    TVideoEditForm& Form;
};
