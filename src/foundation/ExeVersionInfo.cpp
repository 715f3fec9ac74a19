/*
 * Reads a version record out of an ELF file by walking its section table, and also plants such a
 * record in the program itself. Load gets the raw section from recordOf, checks the magic and
 * copies the known keys into Values, which GetValue then reads. A failure at any step before that
 * comes back as an empty optional, so Values is touched only once a whole record is in hand.
 */
#include "foundation/ExeVersionInfo.h"

#include "VeltProduct.h"

#include <QFile>
#include <QSysInfo>

#include <elf.h>

#include <cstring>
#include <optional>

namespace {

// Must stay equal to the name in the section attribute of versionRecord, or the program no longer
// finds its own record.
constexpr char sectionName[] = ".velt.version";
constexpr char recordMagic[] = "VELTVERSION1";
// The sections read here (names, the record) are small; anything far larger is no section of ours.
constexpr quint64 maxSectionSize = 64 * 1024;

// The record every program that reads version records carries itself: the magic, then key/value text
// pairs (UTF-8, each text NUL-terminated), ended by an empty key.
[[gnu::used, gnu::section(".velt.version")]] constexpr char versionRecord[]
    = "VELTVERSION1\0"
      "CompanyName\0" VELT_COMPANY_NAME "\0"
      "FileDescription\0" VELT_PRODUCT_NAME "\0"
      "FileVersion\0" VELT_PRODUCT_VERSION "\0"
      "InternalName\0" VELT_EXECUTABLE_NAME "\0"
      "OriginalFileName\0" VELT_EXECUTABLE_NAME "\0"
      "ProductName\0" VELT_PRODUCT_NAME "\0"
      "ProductVersion\0" VELT_PRODUCT_VERSION "\0";

const char* const versionKeys[] = { "CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
    "LegalTradeMarks", "OriginalFileName", "ProductName", "ProductVersion", "Comments" };

// Fills the object's bytes straight from the file, so T must be a plain struct such as the ELF
// headers.
template <typename T> std::optional<T> readAt(QFile& file, quint64 offset)
{
    T value;
    if (!file.seek(qint64(offset)) || file.read(reinterpret_cast<char*>(&value), sizeof value) != qint64(sizeof value))
        return std::nullopt;
    return value;
}

QByteArray readBytes(QFile& file, quint64 offset, quint64 size)
{
    // The size comes from the file, so it is checked before anything is allocated for it.
    if (size > maxSectionSize || !file.seek(qint64(offset)))
        return QByteArray();
    const QByteArray bytes = file.read(qint64(size));
    return quint64(bytes.size()) == size ? bytes : QByteArray();
}

// The content of the named section, or nothing. Only files of this machine's byte order are ours.
template <typename Ehdr, typename Shdr> std::optional<QByteArray> sectionContent(QFile& file, const char* name)
{
    const auto header = readAt<Ehdr>(file, 0);
    // The table is walked in steps of sizeof(Shdr), so a file with another entry size is refused,
    // as is a name table index outside the table.
    if (!header || header->e_shentsize != sizeof(Shdr) || header->e_shstrndx >= header->e_shnum)
        return std::nullopt;
    const auto sectionHeader
        = [&](quint64 index) { return readAt<Shdr>(file, header->e_shoff + index * sizeof(Shdr)); };
    const auto names = sectionHeader(header->e_shstrndx);
    if (!names)
        return std::nullopt;
    // If the names cannot be read the table is empty, the bounds test below skips every section
    // and the result is nothing.
    const QByteArray nameTable = readBytes(file, names->sh_offset, names->sh_size);
    for (quint64 index = 0; index < header->e_shnum; ++index) {
        const auto section = sectionHeader(index);
        if (!section)
            return std::nullopt;
        // sh_name is a byte offset into the name table. QByteArray keeps a NUL behind its data, so
        // strcmp stops even when the last name has no terminator.
        if (section->sh_name >= quint64(nameTable.size())
            || std::strcmp(nameTable.constData() + section->sh_name, name) != 0)
            continue;
        const QByteArray content = readBytes(file, section->sh_offset, section->sh_size);
        return content.isEmpty() ? std::nullopt : std::optional<QByteArray>(content);
    }
    return std::nullopt;
}

std::optional<QByteArray> recordOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray ident = file.read(EI_NIDENT);
    if (ident.size() != EI_NIDENT || !ident.startsWith(ELFMAG))
        return std::nullopt;
    const int nativeData = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? ELFDATA2LSB : ELFDATA2MSB;
    // The headers are read without swapping bytes, hence only the native order will do.
    if (ident[EI_DATA] != nativeData)
        return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64)
        return sectionContent<Elf64_Ehdr, Elf64_Shdr>(file, sectionName);
    if (ident[EI_CLASS] == ELFCLASS32)
        return sectionContent<Elf32_Ehdr, Elf32_Shdr>(file, sectionName);
    return std::nullopt;
}

} // namespace

TExeVersionInfo::TExeVersionInfo()
{
    // All keys are entered up front, because Load uses their presence to tell known keys from
    // others.
    for (const char* key : versionKeys)
        Values.insert(QString::fromLatin1(key), QString());
}

bool TExeVersionInfo::Load(const QString& path)
{
    const std::optional<QByteArray> record = recordOf(path);
    // The sizeof counts the magic's closing NUL, so 13 bytes must match and a longer magic with
    // the same beginning fails.
    if (!record || !record->startsWith(QByteArray(recordMagic, sizeof recordMagic)) || !record->endsWith('\0'))
        return false;

    const QList<QByteArray> texts = record->mid(qsizetype(sizeof recordMagic)).split('\0');
    // Texts alternate between key and value. "K\0V\0\0" splits into K, V and two empty texts: the
    // first pass takes K and V, the second stops at the empty key. A key with no text after it is
    // not read.
    for (qsizetype i = 0; i + 1 < texts.size() && !texts[i].isEmpty(); i += 2) {
        const QString key = QString::fromUtf8(texts[i]);
        if (Values.contains(key))
            Values[key] = QString::fromUtf8(texts[i + 1]);
    }
    return true;
}

QString TExeVersionInfo::GetValue(const QString& key) const
{
    return Values.value(key);
}
