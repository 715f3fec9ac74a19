#include "VeltProduct.h"
#include "platform/DebugLog.h"
#include "platform/MessageBoxPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral(VELT_PRODUCT_NAME));
    if (app.arguments().contains(QStringLiteral("-debug"))) {
        DebugLog::setEnabled(true);
        DebugLog::clear();
    }
    MessageBoxPresenter::install([](const QString& text, const QString& caption) {
        QMessageBox::critical(nullptr, caption, text);
    });

    QLabel window(QStringLiteral(VELT_PRODUCT_NAME));
    window.setWindowTitle(QStringLiteral(VELT_PRODUCT_NAME));
    window.setAlignment(Qt::AlignCenter);
    window.resize(960, 640);
    window.show();
    return app.exec();
}
