/*
 * Builds and owns the rows of the job list, gives them targets, and scrolls them. Each Add method
 * makes a hidden row with NewRow, enters it through m_Order, fills it, reveals it and lets m_View
 * place it. Rows is one flat list in which DVD titles and merge members stand beside their parent
 * row, which also names them in SubRows. Tops are counted from the visible edge, so ScrollOffset
 * is added wherever a height independent of scrolling is needed.
 */
#include "ui/joblist/CustomBarManager.h"

#include "controls/SkinImages.h"
#include "foundation/Language.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "items/YoutubeData.h"
#include "ui/joblist/JobRowName.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using namespace TVideoConverter;

namespace {

// Merge members start this many pixels to the right and are narrower by as much, so their right
// edge matches the other rows.
constexpr int MemberIndent = 5;
// Qt reports wheel turns in eighths of a degree; a usual notch of 15 degrees is 120.
constexpr int WheelNotch = 120;

} // namespace

TBarListManage::TBarListManage(QWidget* parent)
    : QWidget(parent)
    , m_View(*this, Rows)
    , m_Order(Rows, m_View)
{
    // Kept in the painter's own format, so that no paint converts it again.
    m_Background
        = LoadPngFromResource(QStringLiteral("MAIN_LIST_BG")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    setFocusPolicy(Qt::ClickFocus);
}

const TJobRowSkin& TBarListManage::Skin()
{
    // The address is kept after the first call, so the shared skin has to outlive its use here.
    // Setting m_Skin to null makes the next call fetch the one for m_SkinLanguage.
    if (!m_Skin)
        m_Skin = &TJobRowSkin::Shared(m_SkinLanguage);
    return *m_Skin;
}

TBarListManage::~TBarListManage()
{
    // The loop runs over Rows itself, so destroying a row must not change that vector. Qt takes a
    // deleted child off its parent, so the rows are not deleted a second time with the widgets.
    for (TCustomBarList* row : Rows)
        delete row;
}

TCustomBarList* TBarListManage::NewRow(
    int kind, std::shared_ptr<TDataBase> item, TProfile* profile, const QByteArray& groupId, const QByteArray& majorId)
{
    auto* row = new TCustomBarList(m_View.Shelf());
    row->hide();
    // The row stays unshown until Reveal, so that it can be filled first.
    row->Shown = false;
    // Ids count up and are not handed out again, so a message about a deleted row cannot reach a
    // newer one through FindRow.
    row->RowId = m_NextRowId++;
    row->Skin = &Skin();
    row->Kind = kind;
    // This flag and MainForm are copied as they stand now, so both have to be set on the list
    // before rows are added.
    row->VideoEditAvailable = VideoEditAvailable;
    // The item is looked at before it is moved into the row below; afterwards the local pointer is
    // empty. MediaInfo points into the item, which the row keeps alive.
    if (auto* video = dynamic_cast<TVideoData*>(item.get()); video && kind != rkOnlineVideo)
        row->MediaInfo = video->VideoFile.get();
    row->Item = std::move(item);
    row->Profile = profile;
    row->MajorId = majorId;
    row->GroupId = groupId;
    row->RowHeight = Skin().RowHeight(kind);
    // The callback holds the list's address, so a row must not outlive its list.
    row->OnSelect = [this](TCustomBarList* selected) { ClearOtherSelections(selected); };
    row->MainForm = MainForm;
    return row;
}

void TBarListManage::Reveal(TCustomBarList* row)
{
    row->Shown = true;
    row->Naming().NameAsShown();
}

void TBarListManage::AddVideo(const std::shared_ptr<TVideoData>& item, const TTarget& target, const QByteArray& groupId,
    const QByteArray& majorId, TProfile* profile)
{
    if (!item)
        return;
    TCustomBarList* row = NewRow(rkVideo, item, profile, groupId, majorId);
    row->UpdateProfileIcon();
    item->Target = target;
    m_Order.Append(row, width());
    row->Lists().FillStreamLists();
    row->SetThumbnail(&Skin().PlayLogo);
    row->UpdateTarget();
    Reveal(row);
    m_View.PlaceLastRow();
}

void TBarListManage::AddOnlineVideo(const std::shared_ptr<TYoutubeData>& item, const TTarget& target,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    if (!item)
        return;
    // An online item without an OnlineVideo record counts as one to be converted. A download-only
    // row gets no profile and empty ids, so UpdateProfileIcon leaves its starting icon.
    const bool downloadOnly = item->OnlineVideo && !item->OnlineVideo->ConvertAfterDownload;
    TCustomBarList* row = downloadOnly ? NewRow(rkOnlineVideo, item, nullptr, {}, {})
                                       : NewRow(rkOnlineVideo, item, profile, groupId, majorId);
    row->UpdateProfileIcon();
    item->Target = target;
    m_Order.Append(row, width());
    row->FillFormatList();
    row->SetThumbnail(&Skin().PlayLogo);
    row->UpdateTarget();
    Reveal(row);
    m_View.PlaceLastRow();
}

void TBarListManage::AddImageFolder(const std::shared_ptr<TImageData>& item, const TTarget& target,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    if (!item)
        return;
    TCustomBarList* row = NewRow(rkImageFolder, item, profile, groupId, majorId);
    row->UpdateProfileIcon();
    item->Target = target;
    m_Order.Append(row, width());
    row->SetThumbnail(&Skin().PlayLogo);
    row->UpdateTarget();
    Reveal(row);
    m_View.PlaceLastRow();
}

void TBarListManage::AddDvd(const std::shared_ptr<TDvdData>& item, const TTarget& target, int& mainTitlePosition,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    if (!item || !item->DiscInfo)
        return;
    TCustomBarList* row = NewRow(rkDvd, item, profile, groupId, majorId);
    row->UpdateProfileIcon();
    row->DiscInfo = item->DiscInfo.get();
    item->Target = target;
    m_Order.Append(row, width());
    row->CreateDvdMenu();
    row->SetThumbnail(&Skin().PlayLogo);
    row->StoreDiscTags();
    row->UpdateTarget();
    Reveal(row);
    for (size_t i = 0; i < item->TitleList.size(); ++i) {
        // Measured before the title's own row is appended, and free of the scroll position. The
        // index is compared from zero; if no title matches m_MainTitle, the caller's value stays
        // unchanged.
        if (int(i) == item->DiscInfo->m_MainTitle)
            mainTitlePosition = GetContentHeight() - TJobRowOrder::RowGap;
        // The pointer shares ownership with the DVD item, so a title row keeps the whole item
        // alive and not just its title.
        AddDvdTitle(
            std::shared_ptr<TTitleData>(item, item->TitleList[i].get()), target, row, groupId, majorId, profile);
    }
    row->Selected = true;
    row->Relayout();
    // The titles are appended without being placed; one pass at the end places them together.
    m_View.PlaceRows();
}

void TBarListManage::AddDvdTitle(std::shared_ptr<TTitleData> title, const TTarget& target, TCustomBarList* dvd,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    title->Target = target;
    // Read before the title is moved into NewRow, which leaves the parameter empty.
    MediaFileInfo* record = title->Title;
    TCustomBarList* row = NewRow(rkDvdTitle, std::move(title), profile, groupId, majorId);
    row->ParentRow = dvd;
    row->MediaInfo = record;
    m_Order.Append(row, width());
    row->InitChecked();
    row->FillTitleAudioList();
    row->FillTitleSubtitleList();
    row->CreateTitleMenu();
    dvd->SubRows.push_back(row);
    Reveal(row);
    // Titles that start checked also start selected, and are announced with TitleAdded instead of
    // the row's kind.
    if (row->Checked) {
        row->Selected = true;
        JobListMessage::postRowActivated(MainForm, row->RowId, JobListMessage::TitleAdded);
    }
    row->Relayout();
}

TCustomBarList* TBarListManage::AddMergeGroup(int position, const std::shared_ptr<TMergeData>& item,
    const TTarget& target, TProfile* profile, const QByteArray& majorId, const QByteArray& groupId)
{
    TCustomBarList* row = NewRow(rkMergeGroup, item, profile, groupId, majorId);
    // At position 0 the row goes to the start of the content: with ScrollOffset 120 that is top
    // -120. Further down it goes below the nearest shown row before it, so a collapsed block's
    // hidden rows are passed over; if none is shown, top is 0.
    int top = -ScrollOffset;
    if (position > 0) {
        top = 0;
        for (int i = std::min(position, int(Rows.size())) - 1; i >= 0; --i)
            if (Rows[size_t(i)]->Shown) {
                top = TopOf(Rows[size_t(i)]) + Rows[size_t(i)]->RowHeight + TJobRowOrder::RowGap;
                break;
            }
    }
    // Room is made before the new row joins Rows, so the row itself is not moved by it.
    m_Order.OpenGap(position, row->RowHeight);
    row->UpdateProfileIcon();
    item->Target = target;
    row->Lists().FillStreamLists();
    row->SetThumbnail(&Skin().PlayLogo);
    row->Index = position;
    m_View.SetTop(row, top);
    row->setGeometry(0, top, width(), row->RowHeight);
    Rows.push_back(row);
    m_Order.Sort();
    // Laid out once its members are there: its name comes from the first member.
    row->Shown = true;
    return row;
}

void TBarListManage::AddMergeMember(int position, std::shared_ptr<TDataBase> member, TCustomBarList* group,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    TCustomBarList* row = NewRow(rkMergeMember, std::move(member), profile, groupId, majorId);
    // Needs a position from 1 to the size of Rows, and Rows in order, because the entry just
    // before is taken as the row above. If that row has top 100 and height 80, the member starts
    // at 180 plus RowGap.
    const TCustomBarList* previous = Rows[size_t(position - 1)];
    const int top = TopOf(previous) + previous->RowHeight + TJobRowOrder::RowGap;
    m_Order.OpenGap(position, row->RowHeight);
    row->Lists().FillStreamLists();
    row->SetThumbnail(&Skin().PlayLogo);
    row->Index = position;
    row->UpdateTarget();
    m_View.SetTop(row, top);
    row->setGeometry(MemberIndent, top, width() - MemberIndent, row->RowHeight);
    row->ParentRow = group;
    group->SubRows.push_back(row);
    Rows.push_back(row);
    Reveal(row);
}

void TBarListManage::AddMerge(const std::shared_ptr<TMergeData>& item, const TTarget& target, const QByteArray& groupId,
    const QByteArray& majorId, TProfile* profile)
{
    if (!item || item->MergeList.Count() == 0)
        return;
    // A merge replaces everything in the list. Sub-rows are skipped because their parent is
    // deleted in its turn, and the index is checked again since one DeleteRow may shorten Rows by
    // more than one.
    for (int i = int(Rows.size()) - 1; i >= 0; --i)
        if (i < int(Rows.size()) && !Rows[size_t(i)]->ParentRow)
            DeleteRow(Rows[size_t(i)]);
    TCustomBarList* group = AddMergeGroup(0, item, target, profile, majorId, groupId);
    group->SubRows.clear();
    for (qsizetype n = 1; n <= item->MergeList.Count(); ++n) {
        if (!dynamic_cast<TVideoData*>(item->MergeList[n - 1]))
            continue;
        // The position follows the members already added, not n, so skipped entries leave no hole:
        // with a video, another kind and a video, the third entry gets position 2.
        AddMergeMember(int(group->SubRows.size()) + 1, item->MergeList.At(n - 1), group, groupId, majorId, profile);
        // Sorted after each member, because the next one looks up the row above it by position.
        m_Order.Sort();
    }
    group->Selected = true;
    group->OnSelect(group);
    // The name can only be set now that the members are there.
    group->UpdateTarget();
    group->Relayout();
    m_View.PlaceRows();
}

void TBarListManage::ApplyTarget(
    int index, const TTarget& target, const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    if (index < 0 || index >= int(Rows.size()))
        return;
    TCustomBarList* row = Rows[size_t(index)];
    if (!row->Item)
        return;
    row->Item->Target = target;
    // The new profile has to be in place before UpdateTarget and UpdateProfileIcon, which read it
    // from the row.
    row->Profile = profile;
    row->MajorId = majorId;
    row->GroupId = groupId;
    row->UpdateTarget();
    row->UpdateProfileIcon();
    row->Relayout();
}

void TBarListManage::SetRowTarget(
    int index, const TTarget& target, const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    if (index < 0 || index >= int(Rows.size()))
        return;
    const std::vector<TCustomBarList*> subRows = Rows[size_t(index)]->SubRows;
    ApplyTarget(index, target, groupId, majorId, profile);
    // Sub-rows are found by their Index, which must therefore match their place in Rows.
    for (TCustomBarList* sub : subRows)
        ApplyTarget(sub->Index, target, groupId, majorId, profile);
}

void TBarListManage::SetAllTargets(
    const TTarget& target, TProfile* profile, const QByteArray& groupId, const QByteArray& majorId)
{
    // Rows holds sub-rows as well, so they need no loop of their own.
    for (size_t i = 0; i < Rows.size(); ++i)
        ApplyTarget(int(i), target, groupId, majorId, profile);
}

void TBarListManage::ClearOtherSelections(TCustomBarList* row)
{
    for (TCustomBarList* other : Rows)
        if (other != row && other->Kind != rkDvd)
            other->ClearSelection();
}

TCustomBarList* TBarListManage::FindRow(quint64 rowId) const
{
    for (TCustomBarList* row : Rows)
        if (row->RowId == rowId)
            return row;
    return nullptr;
}

int TBarListManage::TopOf(const TCustomBarList* row) const
{
    return m_View.TopOf(row);
}

int TBarListManage::GetContentBottom() const
{
    return m_Order.ContentBottom();
}

int TBarListManage::GetContentHeight() const
{
    // The bottom moves up as the list scrolls and the offset undoes that: a bottom at 1700 with
    // offset 300 gives 2000.
    return GetContentBottom() + ScrollOffset;
}

void TBarListManage::ListMouseWheel(int wheelDelta)
{
    const int contentHeight = GetContentHeight();
    // Content that fits, an empty list and content exactly as high as the view do not scroll.
    if (contentHeight <= height())
        return;
    // One notch moves a hundredth of the content, rounded down first: for a height of 2050 and a
    // delta of -120 the step is 20 downwards. Turning the other way gives a negative step.
    const int step = contentHeight / 100 * (-wheelDelta / WheelNotch);
    int newOffset = ScrollOffset + step;
    // Keeps the offset between 0 and the part that does not fit: content of 2000 in a view of 600
    // allows at most 1400.
    if (newOffset <= 0)
        newOffset = 0;
    else if (newOffset >= contentHeight - height())
        newOffset = contentHeight - height();
    // At either end nothing moves, so open lists stay open and OnScroll is not called.
    if (newOffset == ScrollOffset)
        return;
    m_View.CloseOpenLists();
    ScrollTo(newOffset);
    if (OnScroll)
        OnScroll(newOffset);
}

// Takes the offset as given: limiting it and calling OnScroll are left to the caller, as
// ListMouseWheel does.
void TBarListManage::ScrollTo(int newOffset)
{
    // Every row but a DVD row moves by the change of the offset; only the rows in view are placed. Qt gathers
    // the moves' repaints into one paint of the list, so the rows never show half-moved.
    const int distance = newOffset - ScrollOffset;
    ScrollOffset = newOffset;
    m_View.Scroll(distance);
    update();
}

void TBarListManage::ResetScroll()
{
    // Changes only the number; no row is moved and OnScroll is not called.
    ScrollOffset = 0;
}

void TBarListManage::FitWidths()
{
    // A row out of view takes its new width (and lays itself out) when it is next shown.
    for (TCustomBarList* row : Rows)
        row->resize(width() - row->x(), row->height());
}

void TBarListManage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_View.PlaceRows();
}

void TBarListManage::UpdateLanguageImages()
{
    const QString code = SkinLanguageCode(TLanguage::Instance()->GetLanguageCode());
    m_SkinLanguage = code;
    // Forgetting the old skin first makes Skin() fetch the new language's pictures, which each row
    // must have before Retranslate runs.
    m_Skin = nullptr;
    for (TCustomBarList* row : Rows) {
        row->Skin = &Skin();
        row->Retranslate();
    }
}

void TBarListManage::paintEvent(QPaintEvent* event)
{
    QPainter canvas(this);
    PaintBackground(canvas, event->rect());
}

void TBarListManage::PaintBackground(QPainter& canvas, const QRect& area) const
{
    // Where the list is larger than the background picture it continues in the picture's corner colour.
    if (m_Background.isNull())
        return;
    // The picture is drawn unscaled from the list's top left corner and does not scroll with the
    // rows. An area wholly outside it gives an empty intersection and is only filled.
    const QRect picture = area.intersected(m_Background.rect());
    if (picture != area)
        canvas.fillRect(area, m_Background.pixelColor(m_Background.width() - 1, m_Background.height() - 1));
    if (!picture.isEmpty())
        canvas.drawImage(picture.topLeft(), m_Background, picture);
}

void TBarListManage::wheelEvent(QWheelEvent* event)
{
    ListMouseWheel(event->angleDelta().y());
}

void TBarListManage::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    QWidget::mousePressEvent(event);
}
