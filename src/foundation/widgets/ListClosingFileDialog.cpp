#include "foundation/widgets/ListClosingFileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>

void ListClosingFileDialog::done(int result)
{
    const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (box && box->completer() && box->completer()->popup()->isVisible())
        box->completer()->popup()->hide();
    QFileDialog::done(result);
}
