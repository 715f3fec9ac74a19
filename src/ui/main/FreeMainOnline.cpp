// The main window's online-video source.

#include "ui/main/FreeMain.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "itemlist/DataManager.h"
#include "items/YoutubeData.h"
#include "ui/online/OnlineSourceForm.h"

void TFreeMain::ConnectOnline()
{
    connect(ButtonYoutube, &TMyButton::OnClick, this, &TFreeMain::ButtonYoutubeClick);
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
