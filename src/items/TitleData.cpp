/*
 * Builds a title item from two borrowed pointers and reports its kind as "DVDTitle".
 */
#include "items/TitleData.h"

namespace TVideoConverter {

TTitleData::TTitleData(MediaFileInfo* title, TDvdData* dvdData)
    : Title(title)
    , DvdData(dvdData)
{
}

QString TTitleData::GetType() const
{
    return QStringLiteral("DVDTitle");
}

} // namespace TVideoConverter
