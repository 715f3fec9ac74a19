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

#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

using namespace TVideoConverter;

namespace {

constexpr int ManagerRowGap = 2;
constexpr int MemberIndent = 5;
constexpr int WheelNotch = 120;

} // namespace

TBarListManage::TBarListManage(QWidget* parent)
    : QWidget(parent)
    , m_Shelf(this)
{
    m_Shelf.hide();
    m_Skin.Load(QStringLiteral("en"));
    // Kept in the painter's own format, so that no paint converts it again.
    m_Background
        = LoadPngFromResource(QStringLiteral("MAIN_LIST_BG")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    setFocusPolicy(Qt::ClickFocus);
}

TBarListManage::~TBarListManage()
{
    for (TCustomBarList* row : Rows)
        delete row;
}

int TBarListManage::RowHeightOf(int skinKind) const
{
    const bool video = skinKind == skVideo || skinKind == skMergeGroup;
    const int height = (video ? m_Skin.VideoCells : m_Skin.PlainCells)[TJobRowSkin::cvNormal][0].height();
    return skinKind == skDvdTitle ? height / 3 : height;
}

TCustomBarList* TBarListManage::NewRow(
    int kind, std::shared_ptr<TDataBase> item, TProfile* profile, const QByteArray& groupId, const QByteArray& majorId)
{
    auto* row = new TCustomBarList(&m_Shelf);
    row->hide();
    row->Shown = false;
    row->RowId = m_NextRowId++;
    row->Skin = &m_Skin;
    row->Kind = kind;
    row->VideoEditAvailable = VideoEditAvailable;
    if (auto* video = dynamic_cast<TVideoData*>(item.get()); video && kind != rkOnlineVideo)
        row->MediaInfo = video->VideoFile.get();
    row->Item = std::move(item);
    row->Profile = profile;
    row->MajorId = majorId;
    row->GroupId = groupId;
    static const int skinKinds[] = { skVideo, skVideo, skDvd, skMergeGroup, skDvdTitle, skMergeMember, skVideo };
    row->RowHeight = RowHeightOf(skinKinds[kind]);
    row->OnSelect = [this](TCustomBarList* selected) { ClearOtherSelections(selected); };
    row->MainForm = MainForm;
    return row;
}

void TBarListManage::Append(TCustomBarList* row, int left)
{
    row->Index = int(Rows.size());
    SetTop(row, GetContentBottom() + ManagerRowGap);
    row->setGeometry(left, TopOf(row), width() - left, row->RowHeight);
    Rows.push_back(row);
}

void TBarListManage::FillStreamLists(TCustomBarList* row)
{
    row->FillAudioList();
    row->FillVideoList();
    row->FillSubtitleList();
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
    Append(row, 0);
    FillStreamLists(row);
    row->SetThumbnail(&m_Skin.PlayLogo);
    row->UpdateTarget();
    Reveal(row);
    PlaceLastRow();
}

void TBarListManage::AddOnlineVideo(const std::shared_ptr<TYoutubeData>& item, const TTarget& target,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    if (!item)
        return;
    const bool downloadOnly = item->OnlineVideo && !item->OnlineVideo->ConvertAfterDownload;
    TCustomBarList* row = downloadOnly ? NewRow(rkOnlineVideo, item, nullptr, {}, {})
                                       : NewRow(rkOnlineVideo, item, profile, groupId, majorId);
    row->UpdateProfileIcon();
    item->Target = target;
    Append(row, 0);
    row->FillFormatList();
    row->SetThumbnail(&m_Skin.PlayLogo);
    row->UpdateTarget();
    Reveal(row);
    PlaceLastRow();
}

void TBarListManage::AddImageFolder(const std::shared_ptr<TImageData>& item, const TTarget& target,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    if (!item)
        return;
    TCustomBarList* row = NewRow(rkImageFolder, item, profile, groupId, majorId);
    row->UpdateProfileIcon();
    item->Target = target;
    Append(row, 0);
    row->SetThumbnail(&m_Skin.PlayLogo);
    row->UpdateTarget();
    Reveal(row);
    PlaceLastRow();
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
    Append(row, 0);
    row->CreateDvdMenu();
    row->SetThumbnail(&m_Skin.PlayLogo);
    row->StoreDiscTags();
    row->UpdateTarget();
    Reveal(row);
    for (size_t i = 0; i < item->TitleList.size(); ++i) {
        if (int(i) == item->DiscInfo->m_MainTitle)
            mainTitlePosition = GetContentHeight() - ManagerRowGap;
        AddDvdTitle(
            std::shared_ptr<TTitleData>(item, item->TitleList[i].get()), target, row, groupId, majorId, profile);
    }
    row->Selected = true;
    row->Relayout();
    PlaceRows();
}

void TBarListManage::AddDvdTitle(std::shared_ptr<TTitleData> title, const TTarget& target, TCustomBarList* dvd,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    title->Target = target;
    MediaFileInfo* record = title->Title;
    TCustomBarList* row = NewRow(rkDvdTitle, std::move(title), profile, groupId, majorId);
    row->ParentRow = dvd;
    row->MediaInfo = record;
    Append(row, 0);
    row->InitChecked();
    row->FillTitleAudioList();
    row->FillTitleSubtitleList();
    row->CreateTitleMenu();
    dvd->SubRows.push_back(row);
    Reveal(row);
    if (row->Checked) {
        row->Selected = true;
        Announce(row, JobListMessage::TitleAdded);
    }
    row->Relayout();
}

int TBarListManage::OpenGap(int position, int height, int top)
{
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it) {
        TCustomBarList* later = *it;
        if (later->Index < position)
            continue;
        later->Index += 1;
        SetTop(later, TopOf(later) + height + ManagerRowGap);
    }
    return top;
}

TCustomBarList* TBarListManage::AddMergeGroup(int position, const std::shared_ptr<TMergeData>& item,
    const TTarget& target, TProfile* profile, const QByteArray& majorId, const QByteArray& groupId)
{
    TCustomBarList* row = NewRow(rkMergeGroup, item, profile, groupId, majorId);
    int top = -ScrollOffset;
    if (position > 0) {
        top = 0;
        for (int i = std::min(position, int(Rows.size())) - 1; i >= 0; --i)
            if (Rows[size_t(i)]->Shown) {
                top = TopOf(Rows[size_t(i)]) + Rows[size_t(i)]->RowHeight + ManagerRowGap;
                break;
            }
    }
    OpenGap(position, row->RowHeight, top);
    row->UpdateProfileIcon();
    item->Target = target;
    FillStreamLists(row);
    row->SetThumbnail(&m_Skin.PlayLogo);
    row->Index = position;
    SetTop(row, top);
    row->setGeometry(0, top, width(), row->RowHeight);
    Rows.push_back(row);
    SortRows();
    // Laid out once its members are there: its name comes from the first member.
    row->Shown = true;
    return row;
}

void TBarListManage::AddMergeMember(int position, std::shared_ptr<TDataBase> member, TCustomBarList* group,
    const QByteArray& groupId, const QByteArray& majorId, TProfile* profile)
{
    TCustomBarList* row = NewRow(rkMergeMember, std::move(member), profile, groupId, majorId);
    const TCustomBarList* previous = Rows[size_t(position - 1)];
    const int top = TopOf(previous) + previous->RowHeight + ManagerRowGap;
    OpenGap(position, row->RowHeight, top);
    FillStreamLists(row);
    row->SetThumbnail(&m_Skin.PlayLogo);
    row->Index = position;
    row->UpdateTarget();
    SetTop(row, top);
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
    for (int i = int(Rows.size()) - 1; i >= 0; --i)
        if (i < int(Rows.size()) && !Rows[size_t(i)]->ParentRow)
            DeleteRow(Rows[size_t(i)]);
    TCustomBarList* group = AddMergeGroup(0, item, target, profile, majorId, groupId);
    group->SubRows.clear();
    for (qsizetype n = 1; n <= item->MergeList.Count(); ++n) {
        if (!dynamic_cast<TVideoData*>(item->MergeList[n - 1]))
            continue;
        AddMergeMember(int(group->SubRows.size()) + 1, item->MergeList.At(n - 1), group, groupId, majorId, profile);
        SortRows();
    }
    group->Selected = true;
    group->OnSelect(group);
    group->UpdateTarget();
    group->Relayout();
    PlaceRows();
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
    for (TCustomBarList* sub : subRows)
        ApplyTarget(sub->Index, target, groupId, majorId, profile);
}

void TBarListManage::SetAllTargets(
    const TTarget& target, TProfile* profile, const QByteArray& groupId, const QByteArray& majorId)
{
    for (size_t i = 0; i < Rows.size(); ++i)
        ApplyTarget(int(i), target, groupId, majorId, profile);
}

void TBarListManage::ClearOtherSelections(TCustomBarList* row)
{
    for (TCustomBarList* other : Rows)
        if (other != row && other->Kind != rkDvd)
            other->ClearSelection();
}

void TBarListManage::Announce(TCustomBarList* row, int lParam)
{
    postWindowMessage(MainForm, JobListMessage::RowActivated, QVariant::fromValue(row->RowId), lParam);
}

TCustomBarList* TBarListManage::FindRow(quint64 rowId) const
{
    for (TCustomBarList* row : Rows)
        if (row->RowId == rowId)
            return row;
    return nullptr;
}

void TBarListManage::SortRows()
{
    std::sort(
        Rows.begin(), Rows.end(), [](const TCustomBarList* a, const TCustomBarList* b) { return a->Index < b->Index; });
}

int TBarListManage::TopOf(const TCustomBarList* row) const
{
    // A DVD row keeps its place while the rows scroll past beneath it, so its place does not take the shift.
    return row->Kind == rkDvd ? row->StackTop : row->StackTop - m_ScrollShift;
}

void TBarListManage::SetTop(TCustomBarList* row, int top)
{
    row->StackTop = row->Kind == rkDvd ? top : top + m_ScrollShift;
}

int TBarListManage::GetContentBottom() const
{
    if (Rows.empty())
        return -ManagerRowGap;
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it)
        if ((*it)->Shown)
            return TopOf(*it) + (*it)->RowHeight;
    return 0;
}

int TBarListManage::GetContentHeight() const
{
    return GetContentBottom() + ScrollOffset;
}

void TBarListManage::ListMouseWheel(int wheelDelta)
{
    const int contentHeight = GetContentHeight();
    // Content that fits, an empty list and content exactly as high as the view do not scroll.
    if (contentHeight <= height())
        return;
    const int step = contentHeight / 100 * (-wheelDelta / WheelNotch);
    int newOffset = ScrollOffset + step;
    if (newOffset <= 0)
        newOffset = 0;
    else if (newOffset >= contentHeight - height())
        newOffset = contentHeight - height();
    if (newOffset == ScrollOffset)
        return;
    // A list can be open only on a row in view.
    for (TCustomBarList* row : m_Placed)
        for (QComboBox* list : { row->AudioList, row->VideoList, row->SubtitleList, row->FormatList })
            if (list && list->isVisible())
                list->hidePopup();
    ScrollTo(newOffset);
    if (OnScroll)
        OnScroll(newOffset);
}

void TBarListManage::ScrollTo(int newOffset)
{
    // Every row but a DVD row moves by the change of the offset; only the rows in view are placed. Qt gathers
    // the moves' repaints into one paint of the list, so the rows never show half-moved.
    m_ScrollShift += newOffset - ScrollOffset;
    ScrollOffset = newOffset;
    PlaceScrolledRows();
    update();
}

bool TBarListManage::InView(const TCustomBarList* row) const
{
    const int top = TopOf(row);
    return row->Shown && top < height() && top + row->RowHeight > 0;
}

void TBarListManage::PlaceRow(TCustomBarList* row)
{
    if (row->parentWidget() != this)
        row->setParent(this);
    if (row->y() != TopOf(row))
        row->move(row->x(), TopOf(row));
    if (row->isHidden())
        row->show();
}

void TBarListManage::ShelveRow(TCustomBarList* row)
{
    if (row->parentWidget() == &m_Shelf)
        return;
    row->hide();
    row->setParent(&m_Shelf);
}

void TBarListManage::RaiseDiscRows()
{
    for (TCustomBarList* row : m_Placed)
        if (row->Kind == rkDvd)
            row->raise();
}

void TBarListManage::PlaceRows()
{
    m_Placed.clear();
    for (TCustomBarList* row : Rows) {
        if (InView(row)) {
            PlaceRow(row);
            m_Placed.push_back(row);
        } else {
            ShelveRow(row);
        }
    }
    RaiseDiscRows();
}

void TBarListManage::PlaceLastRow()
{
    TCustomBarList* row = Rows.back();
    if (!InView(row))
        return;
    PlaceRow(row);
    m_Placed.push_back(row);
    RaiseDiscRows();
}

void TBarListManage::PlaceScrolledRows()
{
    // The shown rows but DVD rows keep their order and their 2-pixel stacking, so the rows in view are those
    // between the first shown row that ends below the view's top and the first that starts below its bottom.
    const auto scrolls = [](const TCustomBarList* row) { return row->Shown && row->Kind != rkDvd; };
    int anchor = -1;
    for (const TCustomBarList* row : m_Placed)
        if (row->Kind != rkDvd && (anchor < 0 || row->Index < anchor))
            anchor = row->Index;
    if (anchor < 0) {
        PlaceRows();
        return;
    }
    const int count = int(Rows.size());
    const auto endsBelowTop = [this](const TCustomBarList* row) { return TopOf(row) + row->RowHeight > 0; };
    int first = anchor;
    if (endsBelowTop(Rows[size_t(first)])) {
        for (int i = first - 1; i >= 0; --i) {
            if (!scrolls(Rows[size_t(i)]))
                continue;
            if (!endsBelowTop(Rows[size_t(i)]))
                break;
            first = i;
        }
    } else {
        while (first < count && !(scrolls(Rows[size_t(first)]) && endsBelowTop(Rows[size_t(first)])))
            ++first;
    }
    std::vector<TCustomBarList*> placed;
    for (TCustomBarList* row : m_Placed) {
        if (row->Kind == rkDvd && InView(row))
            placed.push_back(row);
        else if (row->Kind == rkDvd || !InView(row))
            ShelveRow(row);
    }
    for (int i = first; i < count; ++i) {
        TCustomBarList* row = Rows[size_t(i)];
        if (!scrolls(row))
            continue;
        if (TopOf(row) >= height())
            break;
        PlaceRow(row);
        placed.push_back(row);
    }
    m_Placed = std::move(placed);
    RaiseDiscRows();
}

void TBarListManage::ResetScroll()
{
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
    PlaceRows();
}

void TBarListManage::UpdateLanguageImages()
{
    QString code = TLanguage::Instance()->GetLanguageCode();
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    m_Skin.LoadLanguagePictures(code);
    for (TCustomBarList* row : Rows)
        row->Retranslate();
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
