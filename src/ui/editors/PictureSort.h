#pragma once

class QComboBox;
class QLabel;
class TChangeButton;
class TPictureInfoForm;

namespace TVideoConverter {
class TImageData;
} // namespace TVideoConverter

// The slideshow editor's sorting: the item's picture list sorted at once by location, creation date or file
// name, in the direction whose button is disabled (DESC, least key first, at opening). A sort stops the timed
// preview and starts the strip again at the first picture. It owns the sort row. UI thread.
class PictureSort {
public:
    PictureSort(TPictureInfoForm& form, TVideoConverter::TImageData& item);

    // The captions and the keys; the first key is selected again.
    void ApplyLanguage();
    // The list after its caption, and the buttons after the list, but not beyond `rowEnd`, where the
    // controls to the row's right begin.
    void LayOutCaptions(int rowEnd);
    // Where the row's controls end.
    int RowEnd() const;

    // Greatest key first.
    void AscButtonClick();
    // Least key first.
    void DescButtonClick();
    // The chosen key in the direction in force.
    void SortComboBoxChange();

private:
    void SortPictures(bool greatestFirst);

    TPictureInfoForm& Form;
    TVideoConverter::TImageData& Item;
    QLabel* Label5;
    QComboBox* SortComboBox;
    TChangeButton* AscButton;
    TChangeButton* DescButton;
};
