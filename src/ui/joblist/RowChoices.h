#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

// The entries of one of a job row's drop-down lists and the entry chosen. The row paints the chosen text and
// its change handlers read the choice from here, so a row needs no list window until the user opens the list;
// the window then shows these entries. Entries and choice behave as those of a pick-only combo box: the first
// entry added to an empty list becomes the choice, clearing leaves none, and choosing a position outside the
// entries leaves none.
class RowChoices {
public:
    static constexpr int NoValue = -1;

    // Whether the row has this list at all (rows of some kinds have no format list, for example).
    bool offered() const { return m_Offered; }
    void offer() { m_Offered = true; }

    void addItem(const QString& text, int value = NoValue);
    void clear();
    int count() const { return int(m_Texts.size()); }
    int currentIndex() const { return m_Current; }
    void setCurrentIndex(int position);
    QString currentText() const { return itemText(m_Current); }
    QString itemText(int position) const;
    // The value the chosen entry carries; NoValue without a choice or value.
    int currentValue() const;
    int findText(const QString& text) const;
    int findValue(int value) const;
    const QStringList& texts() const { return m_Texts; }

    // Gives the window these entries and this choice, replacing what it held.
    void showIn(QComboBox& window) const;

private:
    // The value of the entry at a position, which is in the entries.
    int valueAt(qsizetype position) const;

    QStringList m_Texts;
    // The entries' values; a row has a few lists for every file, most of them without values, so the values
    // are kept only from the first entry that has one, and the entries after the kept ones have none.
    QList<int> m_Values;
    int m_Current = -1;
    bool m_Offered = false;
};
