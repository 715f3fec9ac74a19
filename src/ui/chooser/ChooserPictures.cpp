/*
 * Loads the chooser's skin and language images and draws the stretched pictures and single text
 * lines that rows are painted with. A failed load travels on as a null QImage: LoadChooserIcon
 * takes it as the cue to try its next candidate, and StretchDraw skips it.
 */
#include "ui/chooser/ChooserPictures.h"

#include "controls/SkinImages.h"
#include "foundation/Language.h"

#include <QPainter>

namespace {
constexpr char DefaultIcon[] = "DEFAULT_ICON_NOR";
}

QImage LoadSkinPicture(const char* name)
{
    return LoadPngFromResource(QString::fromLatin1(name));
}

QImage LoadLanguagePicture(const char* name)
{
    return LoadLanguagePng(
        QString::fromLatin1(name), SkinLanguageCode(TLanguage::Instance()->GetLanguageCode()), QStringLiteral("en"));
}

TPieceSet LoadPieceSet(const char* left, const char* middle, const char* right)
{
    return { LoadSkinPicture(left), LoadSkinPicture(middle), LoadSkinPicture(right) };
}

TRowPictures LoadRowPictures(const char* normal, const char* hover, const char* pressed)
{
    return { LoadPieceSet(normal, normal, normal), LoadPieceSet(hover, hover, hover),
        LoadPieceSet(pressed, pressed, pressed) };
}

QImage LoadChooserIcon(const QByteArray& iconId)
{
    // For the id "X" the candidates are "X_SMALL", then "X", then the default icon. An empty id
    // goes straight to the default, so a bare "_SMALL" is not looked up.
    QImage icon;
    // The lists show icons small: an icon's small rendition, where it has one, stays readable there.
    if (!iconId.isEmpty())
        icon = LoadPngFromResource(QString::fromLocal8Bit(iconId) + QStringLiteral("_SMALL"));
    if (icon.isNull() && !iconId.isEmpty())
        icon = LoadPngFromResource(QString::fromLocal8Bit(iconId));
    return icon.isNull() ? LoadLanguagePicture(DefaultIcon) : icon;
}

void StretchDraw(QPainter& canvas, const QRect& rect, const QImage& image)
{
    if (image.isNull() || rect.isEmpty())
        return;
    canvas.drawImage(rect, image);
}

void DrawClippedText(QPainter& canvas, const QRect& rect, const QString& text)
{
    // Font and pen are the canvas's current ones, so callers set both first.
    canvas.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
