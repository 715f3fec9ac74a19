/*
 * Builds the chooser window once, resets it for each new choice and retitles it when the language
 * may have changed. The constructor makes the controls first, then the three lists inside their
 * panels, then loads the catalogues, because the recent profiles and the captions read them.
 * BeginChoose stores the source kind, empties the lists, reloads the recent profiles and has the
 * category list build its rows for that kind. The captions above the columns are kept as pointers
 * to titles, so ApplyLanguage can reload the titles and then set the same captions again.
 */
#include "ui/profiles/ProfileUnit.h"

#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyScrollBar.h"
#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "platform/ProgramFolders.h"
#include "ui/chooser/MajorMenu.h"
#include "ui/chooser/ProfileItemManage.h"
#include "ui/chooser/ProfileMajorManage.h"
#include "ui/chooser/ProfileSecondaryManage.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormAnchors.h"
#include "ui/dialogs/FormPicture.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/profiles/ProfileTexts.h"

#include <QTimer>

namespace {

const QColor WindowColour(240, 240, 240);
// In hexadecimal 10790311 is 0xA4A5A7, with blue first and red last, so QColor takes the bytes in
// the opposite order.
const QColor DisabledCaption(0xA7, 0xA5, 0xA4); // the BGR number 10790311
constexpr int SlideInterval = 10;
constexpr int LeftColumnHeight = 308;
// Both left pages and their holders share this width, so it is also the distance the category page
// slides.
constexpr int LeftColumnWidth = 214;
constexpr int MajorLabelGap = 5;

} // namespace

TProfileForm::TProfileForm(QWidget* owner)
    : TYDVariableForm(owner)
{
    SetClientSize(783, 472);
    SetColour(WindowColour);
    BuildControls();

    CategoryList = new TProfileMajorManage(MajorPanel);
    // The parent of this list's parent is only the sliding panel, not the window, so the window
    // must be named as the receiver of the rows' messages.
    CategoryList->SetNotifyWindow(this);
    CategoryList->setGeometry(MajorPanel->rect());
    CategoryList->SetScrollCallback([this](int offset) { CategoryListScrolled(offset); });
    GroupList = new TProfileSecondaryManage(SecondaryPanel);
    GroupList->SetNotifyWindow(this);
    GroupList->setGeometry(SecondaryPanel->rect());
    GroupList->SetScrollCallback([this](int offset) { GroupListScrolled(offset); });
    // Tiles post to the parent of their list's parent: this window.
    TileList = new TProfileItemManage(ItemPanel);
    TileList->setGeometry(ItemPanel->rect());
    TileList->SetScrollCallback([this](int offset) { TileListScrolled(offset); });

    CategoryList->LoadProfileTrees(ProgramFolders::programFolder() + QStringLiteral("config"));
    ProfilesLoaded = true;
    // Made after the loading, since it works on the two catalogues that the category list owns.
    Recent = std::make_unique<TRecentProfiles>(CategoryList->VideoCatalogue(), CategoryList->DvdCatalogue());

    MajorButton->hide();
    SecondaryBarPanel->hide();
    SecondScrollBar->hide();
    MajorScrollBar->show();
    MyButtonDone->SetEnabled(false);
    PlaceMajorLabel();
    ApplyLanguage();
}

// The lists go before the catalogues they point into; the category list owns the catalogues.
TProfileForm::~TProfileForm()
{
    // Each list leaves its parent panel when deleted, so Qt does not delete it again with the
    // window's other children.
    delete TileList;
    delete GroupList;
    delete CategoryList;
}

void TProfileForm::BuildControls()
{
    ButtonMin->hide();
    ButtonClose->hide();
    Title_MImage = new FormPicture(this, false, true);
    Title_MImage->setGeometry(0, 26, 783, 51);
    Title_MImage->SetPicture(FormSkin::Picture("PROFILE_TITLE_BG"));
    Image2 = new FormPicture(this, false, true);
    Image2->setGeometry(7, 77, 770, 39);
    Image2->SetPicture(FormSkin::Picture("PROFILE_COLUMN_HEAD"));
    Image1 = new FormPicture(this, false, true);
    Image1->setGeometry(221, 117, 12, 308);
    Image1->SetPicture(FormSkin::Picture("PROFILE_SCROLL_TRACK"));
    RaiseTitleStrip();

    Label1 = new AutoSizeLabel(this, 22, 30);
    QFont titleFont = font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    Label1->setFont(titleFont);
    Label2 = new AutoSizeLabel(this, 22, 54);
    QFont lineFont = font();
    lineFont.setPixelSize(13);
    Label2->setFont(lineFont);

    MajorButton = new TMyButton(this);
    MajorButton->setGeometry(7, 87, 58, 21);
    connect(MajorButton, &TMyButton::OnClick, this, &TProfileForm::MajorButtonClick);
    MajorLabel = new AutoSizeLabel(this, 92, 91);
    ItemLabel = new AutoSizeLabel(this, 397, 91);

    LeftPanel = FormSkin::NewColourPanel(this, { 7, 117, LeftColumnWidth, LeftColumnHeight }, WindowColour);
    // Both pages sit at the same place in LeftPanel, and the one created later lies on top. The
    // group page therefore comes first: the category page covers it and uncovers it while sliding
    // out, clipped at LeftPanel's edge.
    SecondaryBarPanel = FormSkin::NewColourPanel(LeftPanel, { 0, 0, LeftColumnWidth, LeftColumnHeight }, WindowColour);
    SecondaryPanel
        = FormSkin::NewColourPanel(SecondaryBarPanel, { 0, 0, LeftColumnWidth, LeftColumnHeight }, WindowColour);
    MajorBarPanel = FormSkin::NewColourPanel(LeftPanel, { 0, 0, LeftColumnWidth, LeftColumnHeight }, WindowColour);
    MajorPanel = FormSkin::NewColourPanel(MajorBarPanel, { 0, 0, LeftColumnWidth, LeftColumnHeight }, WindowColour);
    MajorScrollBar = FormSkin::NewScrollBar(this, { 220, 117, 15, LeftColumnHeight });
    connect(MajorScrollBar, &TMyScrollBar::OnCurValueChange, this, &TProfileForm::MajorScrollBarCurValueChange);
    SecondScrollBar = FormSkin::NewScrollBar(this, { 220, 117, 15, LeftColumnHeight });
    connect(SecondScrollBar, &TMyScrollBar::OnCurValueChange, this, &TProfileForm::SecondScrollBarCurValueChange);
    ItemPanel = FormSkin::NewColourPanel(this, { 232, 116, 530, 309 }, WindowColour);
    ItemMyScrollBar = FormSkin::NewScrollBar(this, { 762, 116, 15, 309 });
    connect(ItemMyScrollBar, &TMyScrollBar::OnCurValueChange, this, &TProfileForm::ItemMyScrollBarCurValueChange);

    MyButtonCancel = FormSkin::NewCaptionButton(this, { 607, 437, 70, 20 });
    MyButtonDone = FormSkin::NewCaptionButton(this, { 689, 437, 70, 20 });
    MyButtonDone->DisableFont().color = DisabledCaption;
    for (TChangeButton* button : { MyButtonCancel, MyButtonDone })
        Anchors->Set(button, Qt::RightEdge | Qt::BottomEdge);
    connect(MyButtonCancel, &TChangeButton::OnClick, this, &TProfileForm::MyButtonCancelClick);
    connect(MyButtonDone, &TChangeButton::OnClick, this, &TProfileForm::MyButtonDoneClick);

    MoveTimer = new QTimer(this);
    MoveTimer->setInterval(SlideInterval);
    connect(MoveTimer, &QTimer::timeout, this, &TProfileForm::MoveTimerTimer);
    MajorTimer = new QTimer(this);
    MajorTimer->setInterval(SlideInterval);
    connect(MajorTimer, &QTimer::timeout, this, &TProfileForm::MajorTimerTimer);
}

void TProfileForm::BeginChoose(int kind)
{
    if (!CategoryList)
        return;
    // Set before LoadRecentProfiles below, which passes this kind on to the recent lists.
    SourceKind = kind;
    ShowCategoryPage();
    // Hidden before the caption is set, because SetMajorCaption places the label by whether this
    // button is visible.
    MajorButton->hide();
    SetMajorCaption(nullptr);
    SetItemCaption(nullptr, false);
    TileList->SetFilter(ImageOrFolderSource);
    TileList->Clear();
    GroupList->Clear();
    CategoryList->Clear();
    for (TMyScrollBar* bar : { MajorScrollBar, SecondScrollBar, ItemMyScrollBar })
        bar->SetPosition(0);
    LoadRecentProfiles();
    CategoryList->BuildCategories(kind);
}

void TProfileForm::ShowCategoryPage()
{
    MajorBarPanel->move(0, 0);
    SecondaryBarPanel->hide();
    SecondScrollBar->hide();
    MajorScrollBar->show();
}

void TProfileForm::LoadRecentProfiles()
{
    // Recent keeps its own copy of the kind, which may still be that of an earlier choice, so it
    // is refreshed before the call.
    Recent->SourceKind = SourceKind;
    CategoryList->SetRecentCount(Recent->LoadRecentProfiles());
}

void TProfileForm::AddRecentProfile(TProfile* profile)
{
    Recent->SourceKind = SourceKind;
    Recent->AddRecentProfile(profile);
}

void TProfileForm::WriteJobProfile(TProfile* profile)
{
    TRecentProfiles::WriteJobProfile(profile, CurrentProfile != nullptr);
}

void TProfileForm::FormShow()
{
    TYDVariableForm::FormShow();
    // The window is reused, so the language can have changed while it was hidden.
    ApplyLanguage();
}

void TProfileForm::ApplyLanguage()
{
    Label1->setText(ProfileText::OutputProfile());
    Label2->setText(
        ProfileText::Get("PROFILE_UNIT_LABEL", "Choose the output format profile and click the OK button."));
    MyButtonCancel->SetCaption(ProfileText::Get("BUTTON_CANCEL", "Cancel"));
    MyButtonDone->SetCaption(ProfileText::Get("BUTTON_OK", "OK"));
    // The titles are reloaded before the captions, which are read again through the kept pointers;
    // the other way round the captions would stay in the old language.
    ReloadRowTitles();
    PlaceColumnCaptions();
    LoadBackButtonPictures();
    CategoryList->LoadLanguagePictures();
}

void TProfileForm::ReloadRowTitles()
{
    const QByteArray code = TLanguage::Instance()->GetLanguageCode().toLatin1();
    TProfielManager& catalogue
        = SourceKind == VideoSource ? CategoryList->VideoCatalogue() : CategoryList->DvdCatalogue();
    if (SourceKind == VideoSource || SourceKind == DvdSource)
        catalogue.ReloadCategories(code);
    for (int i = 0; i < CategoryList->RowCount(); ++i) {
        TMajorMenu* row = CategoryList->Row(i);
        // The recent row takes its title from the catalogue's first frequently used category, and
        // keeps its old title when there is none.
        if (row->ClassName() == QLatin1String(TProfileMajorManage::RecentClass)) {
            const TProfielManager::MajorList* frequent = catalogue.FindMajorMenu(TProfileMajorManage::FrequentClass);
            if (frequent && !frequent->empty() && row->Major())
                row->Major()->Title = frequent->front().Title;
        } else if (!row->Major()) {
            // Rows of other classes without a category are captioned by their class name; an empty
            // answer keeps the present caption.
            const QString caption = TProfileMajorManage::HeaderCaption(row->ClassName());
            if (!caption.isEmpty())
                row->SetCaption(caption);
        }
        row->update();
    }
}

void TProfileForm::SetMajorCaption(const TProfileMajorMenu* major)
{
    CaptionMajor = major;
    MajorLabel->setText(major ? QString::fromUtf8(major->Title) : ProfileText::Category());
    // Done after the text is set, since centring needs the label's new width.
    PlaceMajorLabel();
}

void TProfileForm::SetItemCaption(const QByteArray* title, bool trimmed)
{
    // Only the address is kept, so the title must outlive the caption.
    CaptionTiles = title;
    CaptionTilesTrimmed = trimmed;
    if (!title)
        ItemLabel->setText(ProfileText::OutputProfile());
    else
        ItemLabel->setText(trimmed ? ProfileText::ColumnCaption(*title) : QString::fromUtf8(*title));
}

void TProfileForm::PlaceColumnCaptions()
{
    SetMajorCaption(CaptionMajor);
    SetItemCaption(CaptionTiles, CaptionTilesTrimmed);
}

void TProfileForm::LoadBackButtonPictures()
{
    const QString code = SkinLanguageCode(TLanguage::Instance()->GetLanguageCode());
    const QString fallback = QStringLiteral("en");
    const QImage down = LoadLanguagePng(QStringLiteral("profile_back_down"), code, fallback);
    // When no picture is loaded the button keeps its present one.
    if (!down.isNull())
        MajorButton->SetPicMouseDown(down);
    const QImage normal = LoadLanguagePng(QStringLiteral("profile_back_nor"), code, fallback);
    if (!normal.isNull())
        MajorButton->SetPicMouseNormal(normal);
    MajorButton->update();
}

void TProfileForm::PlaceMajorLabel()
{
    // isVisibleTo asks whether the button would show with the window, so it also works while the
    // window is still hidden, as when BeginChoose runs before exec. With the button at 7 and 58
    // wide the label goes to 7 + 58 + 5 = 70; without it, a label 100 wide is centred left of the
    // scroll bar at (220 - 100) / 2 = 60.
    if (MajorButton->isVisibleTo(this))
        MajorLabel->move(MajorButton->x() + MajorButton->width() + MajorLabelGap, MajorLabel->y());
    else
        MajorLabel->move((SecondScrollBar->x() - MajorLabel->width()) / 2, MajorLabel->y());
}
