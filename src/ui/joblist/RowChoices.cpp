/*
 * Holds a list's entries as texts with a possibly shorter list of values, and copies them into a
 * combo box on demand.
 */
#include "ui/joblist/RowChoices.h"

#include <QComboBox>

void RowChoices::addItem(const QString& text, int value)
{
    m_Texts.append(text);
    if (value != NoValue || !m_Values.isEmpty()) {
        // Fills the gap before the first value: after two plain entries, a third with value 7
        // gives -1, -1, 7.
        m_Values.resize(m_Texts.size() - 1, NoValue);
        m_Values.append(value);
    }
    if (m_Current < 0 && m_Texts.size() == 1)
        m_Current = 0;
}

int RowChoices::valueAt(qsizetype position) const
{
    return position < m_Values.size() ? m_Values[position] : NoValue;
}

void RowChoices::clear()
{
    m_Texts.clear();
    m_Values.clear();
    m_Current = -1;
}

void RowChoices::setCurrentIndex(int position)
{
    m_Current = position >= 0 && position < count() ? position : -1;
}

QString RowChoices::itemText(int position) const
{
    return position >= 0 && position < count() ? m_Texts[position] : QString();
}

int RowChoices::currentValue() const
{
    return m_Current >= 0 ? valueAt(m_Current) : NoValue;
}

int RowChoices::findText(const QString& text) const
{
    return int(m_Texts.indexOf(text));
}

int RowChoices::findValue(int value) const
{
    // NoValue is also the filler in m_Values, so searching for it would find an entry without a
    // value.
    return value == NoValue ? -1 : int(m_Values.indexOf(value));
}

void RowChoices::showIn(QComboBox& window) const
{
    window.clear();
    for (qsizetype i = 0; i < m_Texts.size(); ++i)
        window.addItem(m_Texts[i], valueAt(i) == NoValue ? QVariant() : QVariant(valueAt(i)));
    // Comes last because QComboBox selects the first item added to it by itself.
    window.setCurrentIndex(m_Current);
}
