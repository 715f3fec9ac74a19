#pragma once

class TVideoEditForm;

namespace TVideoConverter {
struct TVideoEditInfo;
} // namespace TVideoConverter

// The General page of the video edit window: the audio volume, on or off, and its value. It works on the
// window's page controls and record.
class VideoEditGeneralPage {
public:
    explicit VideoEditGeneralPage(TVideoEditForm& form);

    void LoadGeneralPage();
    void StoreGeneralPage(TVideoConverter::TVideoEditInfo& record);
    void CheckBoxGeneralChecked(bool checked);
    void VolumeBarVolumeChange();
    void ChangeButtonGeneralResetClick();

private:
    TVideoEditForm& Form;
};
