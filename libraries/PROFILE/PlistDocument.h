#pragma once

#include <plist/plist.h>

#include <deque>
#include <string>

// One property list read from a file, with lookups that give null for anything absent or of another type.
class PlistDocument {
public:
    PlistDocument() = default;
    ~PlistDocument();
    PlistDocument(const PlistDocument&) = delete;
    PlistDocument& operator=(const PlistDocument&) = delete;

    // Replaces the content by the file's; false (and empty) when it is no regular file, cannot be read,
    // nests deeper than MaxPlistNesting or its root is no dictionary.
    bool load(const char* path);
    // After a failed load: whether the file was refused for its nesting.
    bool refusedForNesting() const { return m_refusedForNesting; }
    void clear();
    bool loaded() const { return m_root != nullptr; }

    plist_t root() const { return m_root; }

    // The dictionary entry `key` of `dict`, when `dict` is a dictionary; null otherwise.
    static plist_t entry(plist_t dict, const char* key);
    // The array element, when `array` is an array and the index is inside it.
    static plist_t element(plist_t array, int index);
    static int arraySize(plist_t array);
    static int dictSize(plist_t dict);
    // The text of a string node, owned by the node; null for any other node.
    static const char* text(plist_t node);

    // The entry at `index` of a dictionary in file order; its key is kept by the document.
    plist_t dictEntryAt(plist_t dict, int index, const char** key);

private:
    plist_t m_root = nullptr;
    bool m_refusedForNesting = false;
    std::deque<std::string> m_keys;
};
