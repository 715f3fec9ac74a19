/*
 * Builds the main window at its design size and connects the parts that run it. The constructor's
 * order matters: the item list comes first, each panel is built before the parts that are handed
 * its controls, and the job list follows once its host panel exists. Window parts are placed
 * through Anchors, while the engine panel has anchors of its own for what it contains. Closing the
 * window stops the preview; destroying it ends the preview and then frees the job list before the
 * item list.
 */
#include "ui/main/FreeMain.h"

#include "ui/main/AbnormalEnd.h"

#include "VeltProduct.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "controls/SkinImages.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "itemlist/DataManager.h"
#include "platform/DeviceWatcher.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/SkinEdit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/MainWindowSkin.h"
#include "ui/main/PictureBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QTimer>

namespace {

constexpr QSize DesignSize(980, 666);
// The window can become 30 pixels narrower than its design but no lower.
constexpr QSize MinimumSize(950, 666);
const QColor WindowColour(196, 199, 204);
constexpr int Timer1Interval = 10;

} // namespace

TFreeMain::TFreeMain(QWidget* owner)
    : TYDVariableForm(owner)
{
    setWindowTitle(QStringLiteral(VELT_PRODUCT_NAME));
    SetColour(WindowColour);
    SetClientSize(DesignSize.width(), DesignSize.height());
    // The item list is there before the roles that are given it; the job list needs its panel and comes
    // later, so the roles read it through JobList.
    ItemList = std::make_unique<TVideoConverter::TDataManager>();
    ItemList->SetNotifyWindow(this);
    BuildTopStrip();
    ListHost = std::make_unique<JobListHost>(*this, *Anchors, JobList);
    BuildPreviewPanel();
    // Preview is dereferenced here, so BuildPreviewPanel must have run.
    Rows = std::make_unique<RowWindows>(*this, JobList, CurrentRow, *Preview);
    BuildEnginePanel();
    Sources = std::make_unique<MainSources>(*this);
    Profiles = std::make_unique<ProfileChoice>(*this, JobList, CurrentRow, ProfileForm, *Sources);
    Run = std::make_unique<MainRun>(*this);
    // Needs nearly everything built above, including MergeCheckBox, which BuildEnginePanel
    // creates.
    Actions = std::make_unique<RowActions>(*ItemList, JobList, CurrentRow, *ListHost, *Preview, *Run, *MergeCheckBox);
    // Qt stacks a new child above its earlier siblings, so this has to follow the building of the
    // panels.
    RaiseTitleStrip();
    SetAlphaBlend(true);
    // The window starts out fully transparent, ready for the fade-in.
    SetAlphaBlendValue(0);
    // The record is read before this run can start a job of its own: the fade-in lets the window handle
    // events, and a job started meanwhile would write a record that is not the previous run's.
    PreviousRunEndedAbnormally = AbnormalEnd::TakeRecord();

    Settings->BuildLanguageMenu();
    setMinimumSize(MinimumSize);
    CurrentRow = nullptr;

    JobList = new TBarListManage(ListHost->BarPanel);
    JobList->MainForm = this;
    JobList->VideoEditAvailable = true;
    JobList->setGeometry(ListHost->BarPanel->rect());
    JobList->OnScroll = [this](int offset) { ListHost->OnListScrolled(offset); };
    // Puts the list beneath the other children of BarPanel, which it fills.
    JobList->lower();

    ResetView();
    Preview->SetPreviewIdle();
    Settings->LoadCpuCoreSetting(*ThreadNumCombox);

    // A removed disc leaves the list as the system reports the volume gone.
    DeviceWatcher::subscribe(this);
    ConnectControls();
    ApplyLanguage();
}

TFreeMain::~TFreeMain()
{
    // Runs before the members and child widgets are destroyed, so Preview can still be used in it.
    FormDestroy();
}

void TFreeMain::BuildTopStrip()
{
    Image3 = new FormPicture(this, false, true);
    Image3->setGeometry(0, 23, 980, 62);
    Image3->SetPicture(LoadPngFromResource(QStringLiteral("MAIN_TOP_STRIP")));
    Anchors->Set(Image3, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge);

    // The entry refers to the member pointer itself, so the loop below fills in ButtonVideo and
    // the others directly.
    struct Source {
        TMyButton*& button;
        int left;
    };
    const Source sources[] = {
        { ButtonVideo, 19 },
        { ButtonYoutube, 132 },
        { ButtonClear, 244 },
        { ButtonOption, 357 },
        { ButtonDvd, 469 },
        { ButtonPhoto, 581 },
    };
    for (const Source& source : sources)
        source.button = MainWindowSkin::NewPictureButton(this, { source.left, 30, 110, 48 });
    FormSkin::SetButtonPictures(ButtonDvd, "SOURCE_DVD");

    struct Divider {
        FormPicture*& picture;
        int left;
    };
    // Each divider is 2 wide and overlaps the button to its right: those at 132 and 244 start on
    // the button's own first column, the other three one column before it. The stacking order
    // therefore decides what shows there.
    const Divider dividers[]
        = { { Image9, 132 }, { Image10, 244 }, { Image8, 356 }, { Image11, 468 }, { Image12, 580 } };
    const QImage divider = LoadPngFromResource(QStringLiteral("MAIN_DIVIDER"));
    for (const Divider& d : dividers) {
        d.picture = new FormPicture(this, false, true);
        d.picture->setGeometry(d.left, 38, 2, 40);
        d.picture->SetPicture(divider);
    }
    // The dividers stand between the buttons: the buttons sit over them.
    for (TMyButton* button : { ButtonVideo, ButtonYoutube, ButtonClear, ButtonOption, ButtonDvd, ButtonPhoto })
        button->raise();

    // Must exist before the constructor asks it for the language menu.
    Settings = std::make_unique<MainSettings>(*this, *Anchors);
}

void TFreeMain::BuildPreviewPanel()
{
    MyVariablePanel5 = MainWindowSkin::NewPanel(this, { 599, 87, 381, 313 });
    // Without a left anchor the panel keeps its width and moves with the window's right edge,
    // leaving extra width to what lies on its left.
    Anchors->Set(MyVariablePanel5, Qt::RightEdge | Qt::TopEdge);

    Preview = std::make_unique<MainPreview>(*this, MyVariablePanel5, JobList, CurrentRow);
}

void TFreeMain::BuildEnginePanel()
{
    // Fills the bottom right corner of the design: 599 + 381 = 980 and 401 + 265 = 666. The
    // preview panel ends at 87 + 313 = 400, one pixel above.
    MyVariablePanel3 = MainWindowSkin::NewPanel(this, { 599, 401, 381, 265 });
    // The panel reaches from under the preview to the window's bottom however tall the window is; Run and
    // its decoration keep to the panel's bottom corner, the switches to its top.
    Anchors->Set(MyVariablePanel3, Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);

    Image7 = new PictureBox(MyVariablePanel3);
    Image7->setGeometry(11, 37, 336, 2);
    Image1 = new PictureBox(MyVariablePanel3);
    Image1->setGeometry(11, 76, 336, 2);
    for (PictureBox* line : { Image7, Image1 })
        line->SetPicture(LoadPngFromResource(QStringLiteral("ENGINE_DIVIDER")));
    Image2 = new PictureBox(MyVariablePanel3);
    // Flush with the panel's corner (145 + 236 = 381, 101 + 164 = 265). The merge check box and
    // the Run button overlap this picture, so they are created after it to lie on top.
    Image2->setGeometry(145, 101, 236, 164);
    Image2->SetPicture(LoadPngFromResource(QStringLiteral("ENGINE_DECOR")));

    UseHqCheckBox = FormSkin::NewCheckBox(MyVariablePanel3, { 38, 16, 158, 19 });
    UseDeinterlace = FormSkin::NewCheckBox(MyVariablePanel3, { 202, 16, 151, 19 });
    UseSafeMode = FormSkin::NewCheckBox(MyVariablePanel3, { 38, 52, 98, 19 });
    Label1 = new AutoSizeLabel(MyVariablePanel3, 202, 55);
    ThreadNumCombox = new QComboBox(MyVariablePanel3);
    ThreadNumCombox->setEditable(false);
    ThreadNumCombox->setGeometry(278, 52, 44, 21);
    MergeCheckBox = FormSkin::NewCheckBox(MyVariablePanel3, { 38, 90, 147, 19 });
    ButtonRun = MainWindowSkin::NewPictureButton(MyVariablePanel3, { 232, 114, 136, 136 });
    FormSkin::SetButtonPictures(ButtonRun, "RUN");
    // These positions are relative to the panel, which itself grows with the window. If the window
    // becomes 100 taller, so does the panel, and ButtonRun moves from 114 to 214.
    auto* inside = new FormAnchors(MyVariablePanel3);
    inside->Set(Image2, Qt::RightEdge | Qt::BottomEdge);
    inside->Set(ButtonRun, Qt::RightEdge | Qt::BottomEdge);
    inside->FollowResizes();

    Timer1 = new QTimer(this);
    Timer1->setInterval(Timer1Interval);
    // Ticks are delivered by the event loop, so starting the timer halfway through construction
    // calls nothing yet.
    Timer1->start();
}

void TFreeMain::closeEvent(QCloseEvent* event)
{
    // Stopped first, whatever the base class then decides about the close.
    Preview->StopPreview();
    TYDVariableForm::closeEvent(event);
}

void TFreeMain::FormDestroy()
{
    Preview->EndPreview();
    // Deleted here and not left to its parent panel, so that the list goes while ItemList is still
    // alive. A deleted child leaves its Qt parent, so the panel does not delete it again.
    delete JobList;
    JobList = nullptr;
    CurrentRow = nullptr;
    ItemList.reset();
}
