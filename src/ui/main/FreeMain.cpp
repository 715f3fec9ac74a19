#include "ui/main/FreeMain.h"

#include "ui/main/AbnormalEnd.h"

#include "VeltProduct.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyEdit.h"
#include "controls/MyMusicProgressBar.h"
#include "controls/MyScrollBar.h"
#include "controls/MyVariablePanel.h"
#include "controls/SkinImages.h"
#include "foundation/GlobalOption.h"
#include "foundation/Language.h"
#include "itemlist/DataManager.h"
#include "platform/DeviceWatcher.h"
#include "player/PreviewPlayArea.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/dialogs/SkinEdit.h"
#include "ui/joblist/CustomBarManager.h"
#include "ui/main/MainWindowSkin.h"
#include "ui/main/PictureBox.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

constexpr QSize DesignSize(980, 666);
constexpr QSize MinimumSize(950, 666);
const QColor WindowColour(196, 199, 204);
constexpr int Timer1Interval = 10;
// The position text fits the 50 pixels between the bar and the panel's frame.
constexpr int TimeFontPixels = 10;

} // namespace

TFreeMain::TFreeMain(QWidget* owner)
    : TYDVariableForm(owner)
{
    setWindowTitle(QStringLiteral(VELT_PRODUCT_NAME));
    SetColour(WindowColour);
    SetClientSize(DesignSize.width(), DesignSize.height());
    BuildTopStrip();
    BuildListPanel();
    BuildPreviewPanel();
    BuildEnginePanel();
    BuildDestinationStrip();
    RaiseTitleStrip();
    SetAlphaBlend(true);
    SetAlphaBlendValue(0);
    // The record is read before this run can start a job of its own: the fade-in lets the window handle
    // events, and a job started meanwhile would write a record that is not the previous run's.
    PreviousRunEndedAbnormally = AbnormalEnd::TakeRecord();

    BuildLanguageMenu();
    setMinimumSize(MinimumSize);
    ListWasEmpty = false;
    CurrentRow = nullptr;
    CurrentSource = nullptr;

    LogoPicture = LoadPngFromResource(QStringLiteral("PLAY_LOGO"));
    ImageBigScreenshot->SetPicture(LogoPicture);

    JobList = new TBarListManage(BarPanel);
    JobList->MainForm = this;
    JobList->VideoEditAvailable = true;
    JobList->setGeometry(0, 0, BarPanel->width(), BarPanel->height());
    JobList->OnScroll = [this](int offset) { OnListScrolled(offset); };
    JobList->lower();

    VideoOpenDialogFilter = VideoFileFilter();

    InitPreview();
    PreviewState = psStopped;
    PreviewItem = nullptr;

    TGlobalOption* options = TGlobalOption::Instance();
    ItemList = std::make_unique<TVideoConverter::TDataManager>();
    ItemList->SetNotifyWindow(this);
    OutputEdit->SetEditText(options->VideoFolder);

    PlayAreaWidth = PanelPlayArea->width();
    PlayAreaHeight = PanelPlayArea->height();
    PlayAreaTop = PanelPlayArea->y();

    ResetView();
    SetPreviewIdle();
    LoadCpuCoreSetting();

    // A removed disc leaves the list as the system reports the volume gone.
    DeviceWatcher::subscribe(this);
    BarPanel->setAcceptDrops(true);
    BarPanel->installEventFilter(this);
    MainPanel->installEventFilter(this);
    ConnectHandlers();
    ConnectRunSourcesAndSettings();
    ConnectOnline();
    ApplyLanguage();
}

TFreeMain::~TFreeMain()
{
    FormDestroy();
}

void TFreeMain::BuildTopStrip()
{
    Image3 = new FormPicture(this, false, true);
    Image3->setGeometry(0, 23, 980, 62);
    Image3->SetPicture(LoadPngFromResource(QStringLiteral("MAIN_TOP_STRIP")));
    Anchors->Set(Image3, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge);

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

    NewVersionChangeButton = FormSkin::NewCaptionButton(this, { 711, 44, 131, 24 });
    // Held to the top like the corner buttons beside it: a bottom anchor would carry it out of the top strip
    // and over the preview whenever the window grows taller.
    Anchors->Set(NewVersionChangeButton, Qt::RightEdge | Qt::TopEdge);
    struct Corner {
        TMyButton*& button;
        int left;
        const char* stem;
    };
    const Corner corners[]
        = { { MyButtonAbout, 880, "MAIN_ABOUT" }, { emailButton, 911, "MAIN_EMAIL" }, { MyButton3, 943, "MAIN_HELP" } };
    for (const Corner& corner : corners) {
        corner.button = MainWindowSkin::NewPictureButton(this, { corner.left, 42, 25, 25 });
        FormSkin::SetButtonPictures(corner.button, corner.stem);
        Anchors->Set(corner.button, Qt::RightEdge | Qt::TopEdge);
    }

    HelpMenu = new QMenu(this);
    Help = HelpMenu->addAction(QStringLiteral("Help"));
    CheckForUpdatesItem = HelpMenu->addAction(QStringLiteral("Check for Updates..."));
    N1 = HelpMenu->addSeparator();
}

void TFreeMain::BuildListPanel()
{
    MainPanel = new QWidget(this);
    MainPanel->setGeometry(0, 89, 580, 489);
    Anchors->Set(MainPanel, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    Image5 = new PictureBox(MainPanel);
    Image5->setGeometry(MainPanel->rect());
    Image5->SetPicture(LoadPngFromResource(QStringLiteral("MAIN_LIST_FRAME")));

    BarPanel = new QWidget(MainPanel);
    BarPanel->setGeometry(8, 7, 572, 472);
    CenterVideoButton = MainWindowSkin::NewPictureButton(BarPanel, { 133, 134, 306, 203 });
    FormSkin::SetButtonPictures(CenterVideoButton, "CENTER_VIDEO");
    // The other two centre buttons have no action and stay hidden; they keep their places.
    CenterDvdButton = MainWindowSkin::NewPictureButton(BarPanel, { 399, 134, 100, 100 });
    CenterYoutubeButton = MainWindowSkin::NewPictureButton(BarPanel, { 399, 237, 100, 100 });
    CenterDvdButton->hide();
    CenterYoutubeButton->hide();

    Panel2 = new QWidget(this);
    Panel2->setGeometry(580, 89, 15, 489);
    Anchors->Set(Panel2, Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    Image4 = new PictureBox(Panel2);
    Image4->setGeometry(Panel2->rect());
    Image4->SetPicture(LoadPngFromResource(QStringLiteral("MAIN_SCROLL_STRIP")));
    ProgressMyScrollBar = MainWindowSkin::NewScrollBar(Panel2, { 0, 7, 15, 472 });
}

void TFreeMain::BuildPreviewPanel()
{
    MyVariablePanel5 = MainWindowSkin::NewPanel(this, { 599, 87, 381, 313 });
    Anchors->Set(MyVariablePanel5, Qt::RightEdge | Qt::TopEdge);

    Panel1 = new QWidget(MyVariablePanel5);
    Panel1->setGeometry(7, 5, 365, 237);
    PanelPlayArea = new PreviewPlayArea(Panel1);
    PanelPlayArea->setGeometry(0, 0, 365, 237);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    Panel1->setAutoFillBackground(true);
    ImageBigScreenshot = new PictureBox(PanelPlayArea, true);
    ImageBigScreenshot->setGeometry(0, 0, 365, 237);

    VideoProgress = MainWindowSkin::NewSeekBar(MyVariablePanel5, { 7, 244, 320, 16 });
    LabelPlayTime = new AutoSizeLabel(MyVariablePanel5, 331, 245);
    QFont timeFont = LabelPlayTime->font();
    timeFont.setPixelSize(TimeFontPixels);
    LabelPlayTime->setFont(timeFont);
    LabelPlayTime->setText(QStringLiteral("00:00:00"));

    struct Control {
        TMyButton*& button;
        QRect place;
    };
    const Control controls[] = {
        { ButtonStop, { 24, 278, 88, 33 } },
        { ButtonPause, { 112, 278, 83, 33 } },
        { MyButtonShot, { 195, 278, 83, 33 } },
        { ButtonPicSavePath, { 278, 278, 88, 33 } },
    };
    for (const Control& control : controls)
        control.button = MainWindowSkin::NewPictureButton(MyVariablePanel5, control.place);
    FormSkin::SetButtonPictures(MyButtonShot, "PREVIEW_SHOT");
    FormSkin::SetButtonPictures(ButtonPicSavePath, "PREVIEW_FOLDER");

    PictureTimer = new QTimer(this);
    PictureTimer->stop();
}

void TFreeMain::BuildEnginePanel()
{
    MyVariablePanel3 = MainWindowSkin::NewPanel(this, { 599, 401, 381, 265 });
    Anchors->Set(MyVariablePanel3, Qt::RightEdge | Qt::BottomEdge);

    Image7 = new PictureBox(MyVariablePanel3);
    Image7->setGeometry(11, 37, 336, 2);
    Image1 = new PictureBox(MyVariablePanel3);
    Image1->setGeometry(11, 76, 336, 2);
    for (PictureBox* line : { Image7, Image1 })
        line->SetPicture(LoadPngFromResource(QStringLiteral("ENGINE_DIVIDER")));
    Image2 = new PictureBox(MyVariablePanel3);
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

    Timer1 = new QTimer(this);
    Timer1->setInterval(Timer1Interval);
    Timer1->start();
}

void TFreeMain::BuildDestinationStrip()
{
    MyVariablePanelLeftDown = MainWindowSkin::NewPanel(this, { 0, 570, 601, 96 });
    Anchors->Set(MyVariablePanelLeftDown, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    // Under the list's panel, which reaches into its top, but above the frame's pictures: the frame's
    // bottom edge covers the strip's buttons and would take their clicks.
    MyVariablePanelLeftDown->stackUnder(MainPanel);
    Label2 = new AutoSizeLabel(MyVariablePanelLeftDown, 7, 48);
    OutputEdit = NewSkinEdit(MyVariablePanelLeftDown, { 104, 45, 323, 20 });
    OutputEdit->SetReadOnly(true);
    MyButtonDestBrowse = FormSkin::NewCaptionButton(MyVariablePanelLeftDown, { 441, 45, 68, 20 });
    MyButtonDestOpen = FormSkin::NewCaptionButton(MyVariablePanelLeftDown, { 520, 45, 68, 20 });
}

void TFreeMain::ConnectHandlers()
{
    connect(HelpMenu, &QMenu::triggered, this, [this](QAction* item) {
        if (item != Help && item != CheckForUpdatesItem && item != N1)
            ChangeLanguageClick(item);
    });
}

const QStringList& TFreeMain::VideoExtensions()
{
    static const QStringList extensions = {
        QStringLiteral(".asf"),
        QStringLiteral(".avi"),
        QStringLiteral(".wmv"),
        QStringLiteral(".wmp"),
        QStringLiteral(".wm"),
        QStringLiteral(".rm"),
        QStringLiteral(".rmvb"),
        QStringLiteral(".ram"),
        QStringLiteral(".ra"),
        QStringLiteral(".rpm"),
        QStringLiteral(".rt"),
        QStringLiteral(".dat"),
        QStringLiteral(".dv"),
        QStringLiteral(".m1v"),
        QStringLiteral(".m2v"),
        QStringLiteral(".m2t"),
        QStringLiteral(".m2ts"),
        QStringLiteral(".m2p"),
        QStringLiteral(".mod"),
        QStringLiteral(".tpr"),
        QStringLiteral(".tp"),
        QStringLiteral(".pss"),
        QStringLiteral(".pva"),
        QStringLiteral(".mpg"),
        QStringLiteral(".mpeg"),
        QStringLiteral(".mpe"),
        QStringLiteral(".ts"),
        QStringLiteral(".tivo"),
        QStringLiteral(".m4b"),
        QStringLiteral(".m4p"),
        QStringLiteral(".m4v"),
        QStringLiteral(".mp4"),
        QStringLiteral(".mpeg4"),
        QStringLiteral(".3gp"),
        QStringLiteral(".3gpp"),
        QStringLiteral(".3gp2"),
        QStringLiteral(".3g2"),
        QStringLiteral(".mov"),
        QStringLiteral(".qt"),
        QStringLiteral(".flv"),
        QStringLiteral(".f4v"),
        QStringLiteral(".hlv"),
        QStringLiteral(".vob"),
        QStringLiteral(".amv"),
        QStringLiteral(".evo"),
        QStringLiteral(".bik"),
        QStringLiteral(".divx"),
        QStringLiteral(".div"),
        QStringLiteral(".mkv"),
        QStringLiteral(".mts"),
        QStringLiteral(".ogm"),
        QStringLiteral(".pmp"),
        QStringLiteral(".webm"),
        QStringLiteral(".wtv"),
        QStringLiteral(".vp6"),
        QStringLiteral(".swf"),
        QStringLiteral(".avc"),
        QStringLiteral(".h264"),
        QStringLiteral(".m4k"),
        QStringLiteral(".mpeg2"),
        QStringLiteral(".mpg4"),
        QStringLiteral(".vp8"),
        QStringLiteral(".vpx"),
        QStringLiteral(".xvid"),
    };
    return extensions;
}

bool TFreeMain::IsVideoExtension(const QString& extension)
{
    return VideoExtensions().contains(extension, Qt::CaseSensitive);
}

QString TFreeMain::VideoFileFilter()
{
    QStringList patterns;
    for (const QString& extension : VideoExtensions())
        patterns << QLatin1Char('*') + extension;
    return QStringLiteral("video files|") + patterns.join(QLatin1Char(';'));
}

QStringList TFreeMain::AcceptedDropPaths(const QList<QUrl>& urls)
{
    QStringList accepted;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // The extension runs from the last "." of the file name; a name without one has none.
        const QString name = QFileInfo(path).fileName();
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : name.mid(dot).toLower();
        if (IsVideoExtension(extension))
            accepted << path;
    }
    return accepted;
}

bool TFreeMain::BarPanelWndProc(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (enter->mimeData()->hasUrls())
            enter->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        UpdateListEmptyFlag();
        const QStringList paths = AcceptedDropPaths(drop->mimeData()->urls());
        drop->acceptProposedAction();
        if (!paths.isEmpty())
            ItemList->AddFiles(paths);
        return true;
    }
    default:
        return false;
    }
}

bool TFreeMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BarPanel)
        return BarPanelWndProc(event);
    if (watched == MainPanel && event->type() == QEvent::Resize)
        MainPanelResize();
    return TYDVariableForm::eventFilter(watched, event);
}

void TFreeMain::BuildLanguageMenu()
{
    TLanguage* language = TLanguage::Instance();
    const int current = language->GetLanguageId();
    QStringList lines;
    language->FillLanguageList(&lines);
    auto* group = new QActionGroup(HelpMenu);
    group->setExclusive(true);
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        QAction* item = HelpMenu->addAction(line.mid(equals + 1));
        item->setData(line.left(equals).toInt());
        item->setCheckable(true);
        item->setActionGroup(group);
        item->setChecked(item->data().toInt() == current);
    }
    language->SetLanguage(current);
}

void TFreeMain::ChangeLanguageClick(QAction* item)
{
    TLanguage::Instance()->SetLanguage(item->data().toInt());
    item->setChecked(true);
    ApplyLanguage();
}

void TFreeMain::MainPanelResize()
{
    // The list panel keeps its margins inside the list frame as the window grows.
    Image5->setGeometry(MainPanel->rect());
    BarPanel->resize(MainPanel->width() - 8, MainPanel->height() - 17);
    if (!JobList)
        return;
    JobList->resize(BarPanel->size());
    JobList->FitWidths();
}

void TFreeMain::UpdateListEmptyFlag()
{
    ListWasEmpty = !JobList || JobList->Rows.empty();
}

void TFreeMain::FormDestroy()
{
    EndPreview();
    delete JobList;
    JobList = nullptr;
    CurrentRow = nullptr;
    LogoPicture = QImage();
    ItemList.reset();
}
