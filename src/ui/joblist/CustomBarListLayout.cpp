/*
 * Relayout refreshes a row's profile texts before the painter computes its rectangles, then asks
 * for a repaint. Paint sets font and pen and draws background and row, while DrawnTexts returns
 * the kept lines that are not empty.
 */
#include "ui/joblist/CustomBarList.h"

#include "controls/Publicunit.h"
#include "ui/joblist/JobRowName.h"
#include "ui/joblist/JobRowPainter.h"

#include <QPainter>

void TCustomBarList::Relayout()
{
    m_Name->RefreshProfileTexts();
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

QList<SkinText> TCustomBarList::DrawnTexts() const
{
    QList<SkinText> texts;
    for (const SkinText* line : { &TargetLine, &MainTitleLine })
        if (!line->text.isEmpty())
            texts.append(*line);
    return texts;
}
