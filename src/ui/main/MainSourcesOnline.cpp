// The main window's online-video source.

#include "ui/main/MainSources.h"

#include "controls/MyButton.h"
#include "controls/MyCheckBox.h"
#include "itemlist/DataManager.h"
#include "items/YoutubeData.h"
#include "ui/main/FreeMain.h"
#include "ui/online/OnlineSourceForm.h"

void MainSources::ButtonYoutubeClick(QWidget*)
{
    if (!EmptyForNewSource(Window.ButtonYoutube))
        return;
    // Online rows are converted each on its own: they never join a merge.
    Window.MergeCheckBox->SetEnalbed(false);
    UpdateListEmptyFlag();
    std::unique_ptr<TVideoConverter::TYoutubeData> item = TOnlineSourceForm::Choose(&Window);
    if (item)
        Window.ItemList->AddOnlineVideo(std::move(item));
}
