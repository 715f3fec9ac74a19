// The main window's online services: the online-video source and the update check of the help menu.

#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "itemlist/DataManager.h"
#include "items/YoutubeData.h"
#include "ui/online/OnlineSourceForm.h"

#include <QAction>

void TFreeMain::ConnectOnline()
{
    connect(ButtonYoutube, &TMyButton::OnClick, this, &TFreeMain::ButtonYoutubeClick);
    connect(CheckForUpdatesItem, &QAction::triggered, this, &TFreeMain::CheckForUpdatesClick);
}

void TFreeMain::ButtonYoutubeClick(QWidget*)
{
    if (!EmptyForNewSource(ButtonYoutube))
        return;
    // Online rows are converted each on its own: they never join a merge.
    MergeCheckBox->SetEnalbed(false);
    UpdateListEmptyFlag();
    std::unique_ptr<TVideoConverter::TYoutubeData> item = TOnlineSourceForm::Choose(this);
    if (item)
        ItemList->AddOnlineVideo(std::move(item));
}

void TFreeMain::CheckForUpdatesClick()
{
    emit UpdateCheckRequested();
}
