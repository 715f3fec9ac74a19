#pragma once

#include "online/ProcessRecord.h"
#include "ui/dialogs/YDVariableUnit.h"

#include <memory>

class QLabel;
class QLineEdit;
class QTreeWidget;
class TChangeButton;
struct OnlineVideoListing;

namespace TVideoConverter {
class TYoutubeData;
}

// The online-video source: the user gives a video page's address, "Get Formats" asks the downloader for
// the video's description (Cancel stops it), and Add (ModalResult::Ok) makes an online-video item of the
// chosen format; Cancel ends with ModalResult::Cancel.
//
// The main window opens it from ButtonYoutube under the one-source rule (with MergeCheckBox off, since
// online rows run on their own) through Choose, and hands the item over as it does a photo folder:
// TDataManager::AddOnlineVideo, which posts WM_USER+8963.
class TOnlineSourceForm : public TYDVariableForm {
    Q_OBJECT

public:
    explicit TOnlineSourceForm(QWidget* owner);
    ~TOnlineSourceForm() override;

    // Shows the window modally over the main window; the new item after Add, else null.
    static std::unique_ptr<TVideoConverter::TYoutubeData> Choose(QWidget* mainWindow);

    void ApplyLanguage() override;

    void ButtonGetFormatsClick(QWidget* sender);
    void ButtonAddClick(QWidget* sender);
    void ButtonCancelClick(QWidget* sender);

    QLabel* LabelAddress;
    QLineEdit* AddressEdit;
    TChangeButton* ButtonGetFormats;
    QLabel* LabelTitle;
    QLabel* LabelDuration;
    QTreeWidget* FormatList;
    QLabel* LabelStatus;
    TChangeButton* ButtonAdd;
    TChangeButton* ButtonCancel;

    // The downloader program; the program folder's by default.
    QString DownloaderPath;
    // The item that Add made.
    std::unique_ptr<TVideoConverter::TYoutubeData> Result;

private:
    void OnInfoDone();
    void ShowListing();
    void UpdateButtons();

    TProcessRecord m_info;
    std::unique_ptr<OnlineVideoListing> m_listing;
    QString m_listedAddress;
    bool m_reading = false;
};
