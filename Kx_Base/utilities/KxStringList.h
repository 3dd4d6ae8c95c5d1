#pragma once
// KxStringList: the suite's list of texts for collections that grow one
// entry at a time and are mostly looked up by text (section and key names of settings files, keys of
// list data files). Kept in ascending order (the default; bisection with StrCompare, case
// significant, no numeric order, no blank skipping) or in insertion order (linear search).
//
// The design's doubly linked list with a position cache is held here as a vector of separately
// allocated entries: every entry owns a zero-terminated UTF-16 buffer that never moves while the entry
// lives, so the pointers GetElement hands out stay valid until that entry is deleted or the list is
// emptied (callers may rewrite the characters in place), and an access by position costs one step
// whatever the order of the walk.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxStringList
{
public:
    /// An empty list, sorted unless `sorted` is 0.
    explicit KxStringList(int sorted = 1);

    /// The form other callers use: (maximum size, sorted). A positive maximum makes IndexOfString
    /// answer -1 instead of adding once the list holds that many entries; 0 means no limit.
    KxStringList(int64_t maximumSize, int sorted);

    virtual ~KxStringList();

    KxStringList(const KxStringList&) = delete;
    KxStringList& operator=(const KxStringList&) = delete;

    int64_t GetCount() const { return static_cast<int64_t>(m_entries.size()); }

    /// Position of the text (`length` characters; less than 1: up to the terminator), or -1. With
    /// `add` a missing text is inserted (at its sorted place, or appended) and its position returned;
    /// -1 when it cannot be stored.
    int64_t IndexOfString(const char16_t* text, int length = 0, int add = 0);

    /// The same with the string's length.
    int64_t IndexOfString(const QString& text, int add = 0);

    /// The entry's zero-terminated text (may be rewritten in place within its length); `length`
    /// (may be null) receives its stored length. The position must lie in 0..count-1.
    char16_t* GetElement(int64_t position, int* length = nullptr);
    const char16_t* GetElement(int64_t position, int* length = nullptr) const;

    /// The entry's text with its stored length.
    QString GetString(int64_t position) const;

    /// Removes the entry at the position (0..count-1).
    void DeleteElement(int64_t position);

    /// Frees all entries.
    void Empty();

    /// Changes the flag only; the entries are not reordered.
    void SetSorted(int sorted) { m_sorted = sorted; }
    int IsSorted() const { return m_sorted; }

private:
    /// One entry (the design's tagSTRLIST without the links): a buffer of length + 1 characters.
    struct Entry
    {
        std::unique_ptr<char16_t[]> text;
        int length = 0;
    };

    const Entry& At(int64_t position) const;

    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_sorted = 1;
    int64_t m_maximumSize = 0;
};
