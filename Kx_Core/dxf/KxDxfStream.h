#pragma once
// KxDxfStream: dxflib's ASCII writer with what the suite's DXF files need beyond it: string values converted from
// the ANSI code page to UTF-8 (DXF 2007 and later carry UTF-8), running handles that start above the fixed
// handles of the tables and objects, and the owner (group 330) written after the handle of objects whose owner
// the library leaves out. Every group goes through one buffered file of its own, in the library's form (the
// library's own stream flushes after every real, which costs a system call a value).
//
// UI thread only, like the writer that owns it.

#include <dxflib/dl_writer_ascii.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class KxDxfStream : public DL_WriterA
{
public:
    /// Opens `fileName` (in the local 8-bit encoding) for the library version; with `utf8` string values are
    /// written in UTF-8.
    KxDxfStream(const char* fileName, DL_Codes::version version, int utf8);
    ~KxDxfStream() override;
    KxDxfStream(const KxDxfStream&) = delete;
    KxDxfStream& operator=(const KxDxfStream&) = delete;

    /// True when the file could not be made.
    bool openFailed() const;
    /// Writes what is buffered and closes the file; false when a write failed.
    bool close();

    /// As the library: up to 16 decimals, trailing zeros cut but one decimal kept, "." as decimal point.
    void dxfReal(int gc, double value) const override;
    void dxfString(int gc, const char* value) const override;
    void dxfString(int gc, const std::string& value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfInt(int gc, int value) const override;

    /// Moves the running handle on to `next` without writing anything (no step back).
    void SkipHandles(unsigned long next);
    /// From now on group 5 with `handle` is followed by group 330 with `owner`.
    void SetOwner(int handle, int owner) { m_owners[handle] = owner; }
    /// The dictionary object of `handle`, which the library writes without entries, gets these (name, handle)
    /// entries after its group 281.
    void SetDictionaryEntries(int handle, std::vector<std::pair<std::string, int>> entries)
    {
        m_entries[handle] = std::move(entries);
    }

private:
    /// Writes the group code (right-aligned in three places) and the value, each on a line.
    void WriteGroup(int gc, const char* value, std::size_t length) const;
    /// A handle in upper-case hexadecimal without leading zeros.
    void WriteHex(int gc, int value) const;

    int m_bUtf8;
    std::FILE* m_pFile;
    mutable bool m_bWriteFailed = false;
    bool m_bMuted = false;
    std::map<int, int> m_owners;
    std::map<int, std::vector<std::pair<std::string, int>>> m_entries;
    /// The entries still to be written after the next group 281.
    mutable const std::vector<std::pair<std::string, int>>* m_pPendingEntries = nullptr;
};
