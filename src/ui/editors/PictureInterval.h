#pragma once

class QComboBox;
class QLabel;
class QString;
class TChangeButton;
class TPictureInfoForm;

namespace TVideoConverter {
class TImageData;
} // namespace TVideoConverter

// The slideshow editor's interval and video duration: the seconds each picture is shown, chosen in the list
// or fitted to the music by Auto Calculate, and the video length the pictures then make. The interval goes
// into the item when the editor closes. It owns the interval row and the duration's labels. UI thread.
class PictureInterval {
public:
    // Where the interval's caption stands as laid out for English.
    static constexpr int CaptionLeft = 287;

    // Opens on the item's interval, inserted in front of the fixed values when it is none of them.
    PictureInterval(TPictureInfoForm& form, TVideoConverter::TImageData& item);

    void ApplyLanguage();
    // The duration after its caption; the interval's caption before its list, but not before `rowStart`,
    // where the controls to its left end.
    void LayOutCaptions(int rowStart);

    // Shows the video duration of the item's pictures at the interval.
    void IntervalComboBoxChange();
    void CalculateButtonClick();
    // The interval chosen, in seconds.
    double Seconds() const;

private:
    void SelectInterval(const QString& text);

    TPictureInfoForm& Form;
    TVideoConverter::TImageData& Item;
    QLabel* Label1;
    QLabel* VideoDurationLabel;
    QLabel* Label6;
    QComboBox* IntervalComboBox;
    TChangeButton* CalculateButton;
};
