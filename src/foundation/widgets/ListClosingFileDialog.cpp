/*
 * Steers the completion list of Qt's file dialog: accept() closes it when the dialog moved to
 * another folder but stayed open, done() closes it before the dialog goes, and a picked folder is
 * opened. Where the name box or its completer is not found, these steps fall away.
 */
#include "foundation/widgets/ListClosingFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

ListClosingFileDialog::ListClosingFileDialog(QWidget* owner)
    : QFileDialog(owner)
    , m_nameBox(findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
{
    // Queued: the box answers a pick only after this, writing the picked name into it.
    if (m_nameBox && m_nameBox->completer())
        connect(
            m_nameBox->completer(), qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& picked) { openPickedFolder(picked); }, Qt::QueuedConnection);
}

void ListClosingFileDialog::accept()
{
    // Taken before the base call, which may change the folder.
    const QString shown = directory().absolutePath();
    QFileDialog::accept();
    // Enter in the box opened a folder, and the dialog stays.
    if (isVisible() && directory().absolutePath() != shown)
        closeList();
}

void ListClosingFileDialog::done(int result)
{
    closeList();
    QFileDialog::done(result);
}

void ListClosingFileDialog::closeList()
{
    if (m_nameBox && m_nameBox->completer() && m_nameBox->completer()->popup()->isVisible())
        m_nameBox->completer()->popup()->hide();
}

void ListClosingFileDialog::openPickedFolder(const QString& picked)
{
    const QFileInfo folder(directory().filePath(picked));
    // An empty pick would resolve to the folder already shown, which is a directory, so it is
    // turned away by itself.
    if (picked.isEmpty() || !folder.isDir())
        return;
    closeList();
    setDirectory(folder.absoluteFilePath());
    // The picked name is already in the box by now, and would next be read relative to the opened
    // folder.
    m_nameBox->clear();
}
