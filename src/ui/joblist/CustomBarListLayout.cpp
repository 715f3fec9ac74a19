#include "ui/joblist/CustomBarList.h"

#include "controls/Publicunit.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguage.h"
#include "ui/joblist/JobRowPainter.h"

#include <QPainter>

namespace {

MultiLanguage* targetTexts()
{
    return TLanguage::Instance()->GetMultiLanguage();
}

} // namespace

void TCustomBarList::resizeEvent(QResizeEvent* event)
{
    TCustomControl::resizeEvent(event);
    Relayout();
}

void TCustomBarList::Relayout()
{
    RefreshProfileTexts();
    m_Painter->Layout();
    update();
}

void TCustomBarList::Paint(QPainter& canvas)
{
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    DrawParentBackground(canvas, this);
    m_Painter->Draw(canvas);
}

QString TCustomBarList::TargetText() const
{
    QString text = targetTexts()->GetText("CUSTOMBAR_TARGET", "Target: ");
    if (!ProfileTitle.isEmpty())
        text += ProfileTitle;
    else if (IsDownloadOnly())
        text += targetTexts()->GetText("Download_only", " Download");
    return text;
}

QList<SkinText> TCustomBarList::DrawnTexts() const
{
    if (TargetLine.text.isEmpty())
        return {};
    return { TargetLine };
}
