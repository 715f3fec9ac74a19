/*
 * Loads a property list file into a libplist tree and offers lookups that check a node's type
 * before using it. The document owns the tree: nodes and texts handed out are borrowed and end
 * with the next load, clear or destruction. A lookup that does not fit gives null or a size of 0,
 * so calls can be chained without testing each step.
 */
#include "PROFILE/PlistDocument.h"

#include "PROFILE/PlistNesting.h"
#include "platform/RegularFile.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Profile folders hold small files; anything larger is not one of ours.
constexpr long MaxFileSize = 16 * 1024 * 1024;

bool readWholeFile(const char* path, std::vector<char>& bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    // An empty file is refused here, as is one whose size cannot be told (-1).
    ok = ok && size > 0 && size <= MaxFileSize && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok;
}

} // namespace

PlistDocument::~PlistDocument()
{
    clear();
}

void PlistDocument::clear()
{
    if (m_root)
        plist_free(m_root);
    m_root = nullptr;
    m_keys.clear();
}

bool PlistDocument::load(const char* path)
{
    // Dropping the old tree first means a failed load leaves the document empty rather than
    // holding the previous file's content.
    clear();
    m_refusedForNesting = false;
    std::vector<char> bytes;
    if (!RegularFile::isRegular(path) || !readWholeFile(path, bytes))
        return false;
    // Checked on the raw bytes, before libplist parses them; the flag lets a caller tell this
    // refusal from other failures.
    if (!plistNestingWithinLimit(bytes.data(), bytes.size())) {
        m_refusedForNesting = true;
        return false;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    // Only a dictionary is accepted as the root; a tree of another kind is freed at once because
    // m_root never takes it over.
    if (root && plist_get_node_type(root) != PLIST_DICT) {
        plist_free(root);
        root = nullptr;
    }
    m_root = root;
    return m_root != nullptr;
}

plist_t PlistDocument::entry(plist_t dict, const char* key)
{
    if (!dict || !key || plist_get_node_type(dict) != PLIST_DICT)
        return nullptr;
    return plist_dict_get_item(dict, key);
}

plist_t PlistDocument::element(plist_t array, int index)
{
    // arraySize gives 0 for null or a node that is no array, so this one test also covers the
    // node's type.
    if (index < 0 || index >= arraySize(array))
        return nullptr;
    return plist_array_get_item(array, uint32_t(index));
}

int PlistDocument::arraySize(plist_t array)
{
    if (!array || plist_get_node_type(array) != PLIST_ARRAY)
        return 0;
    return int(plist_array_get_size(array));
}

int PlistDocument::dictSize(plist_t dict)
{
    if (!dict || plist_get_node_type(dict) != PLIST_DICT)
        return 0;
    return int(plist_dict_get_size(dict));
}

const char* PlistDocument::text(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return nullptr;
    return plist_get_string_ptr(node, nullptr);
}

plist_t PlistDocument::dictEntryAt(plist_t dict, int index, const char** key)
{
    if (key)
        *key = nullptr;
    if (index < 0 || index >= dictSize(dict))
        return nullptr;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(dict, &iter);
    char* name = nullptr;
    plist_t value = nullptr;
    // The iterator only moves forward, so index 2 takes three steps, and each step frees the name
    // from the one before. Reading a whole dictionary by index therefore repeats the walk for
    // every entry.
    for (int i = 0; i <= index; ++i) {
        std::free(name);
        name = nullptr;
        plist_dict_next_item(dict, iter, &name, &value);
    }
    std::free(iter);
    if (name) {
        // libplist hands over an allocated name that must be freed here, so the caller gets a
        // pointer into a copy kept in m_keys. Each successful call adds a copy, even when key is
        // null, and they stay until clear().
        m_keys.emplace_back(name);
        std::free(name);
        if (key)
            *key = m_keys.back().c_str();
    }
    return value;
}
