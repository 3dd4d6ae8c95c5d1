#pragma once
// KxPkuTable: the point renaming table of a PKU file ("*.PKU"). Each entry pairs a field name pattern (the name
// as observed) with an office name pattern (the official name), both right-justified in 16 characters with "*"
// and "?" as wildcards, and may carry the object information that converted points receive. Readers of
// measurement files convert field names into office names (direction 1); writers of instrument files the other
// way (direction 0).
//
// File lines: "!" starts a comment; lines of 8 characters or fewer are skipped. Wide lines (more than 24
// characters): field name 0-15, office name 16-31, from 33 the information ("|" at 32: "CODE|attributes", any
// other character: the old fixed-column block). Narrow lines (9 to 24 characters): field name 0-7, office name
// 8-15, from 17 the information in the old block. UI thread only.

#include "objects/KxObjectType.h"

#include <QString>
#include <array>
#include <vector>

class KxObjectTypes;

class KxPkuTable
{
public:
    struct Entry
    {
        std::array<char16_t, 16> fieldName{};
        std::array<char16_t, 16> officeName{};
        /// The object information as the line gives it; its type is looked up when a name is converted, so that
        /// the table never holds a type that the object types may have freed since.
        QString info;
        int oldLayout = 1;
    };

    /// Reads the file into the table (the old entries go); 0 when the file is missing, empty or cannot be
    /// opened, and the table is then left as it was only for a missing or empty file.
    int Load(const QString& path);
    void Clear() { m_entries.clear(); }
    const std::vector<Entry>& Entries() const { return m_entries; }
    void SetEntries(std::vector<Entry> entries) { m_entries = std::move(entries); }
    /// An entry of the two names (leading blanks dropped, cut to 16 characters, right-justified) with the object
    /// information in the plain form ("CODE|attributes").
    static Entry MakeEntry(const QString& fieldName, const QString& officeName, const QString& info);
    /// The entry's object information in the plain form (an old fixed-column block read through `types`).
    static QString PlainInfo(const Entry& entry, KxObjectTypes& types);
    /// Writes the table in wide lines: the 16-character field and office names, then "|" and the plain object
    /// information when there is one. `mode`: KxFile's open mode. 0 for an empty table or a file that cannot be
    /// opened, else 1.
    int Save(const QString& path, int mode, KxObjectTypes& types) const;

    /// Converts the 16-character name in place through the first entry that matches it: the characters that
    /// the pattern's wildcards matched, without leading zeros, fill the template's wildcards from the right
    /// ("*" pads with "0"), and what remains spills into the template's blanks to the left. `info` (may be null)
    /// takes the entry's object information (its type from `types`) when that is not the default type. 1 when an
    /// entry matched.
    int Convert(char16_t name[16], tag_OBJINFO* info, int direction, KxObjectTypes& types) const;

private:
    void AddLine(const QString& line);

    std::vector<Entry> m_entries;
};
