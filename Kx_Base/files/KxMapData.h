#pragma once
// KxMapData: an in-memory table from a key of a fixed number of text fields to a fixed number of value
// texts, loaded from and saved to a list data file (".LDX"): an identification line "[ident]", then
// one line per key: the key fields each followed by "|", then the values separated by "|". Comment
// lines ("!") and empty lines are skipped when read; leading and trailing white space of a line is
// removed. KxMapData shows no messages; callers report its result codes:
//   LoadFromFile  0 loaded, -1 file not opened (2854), -2 too few key fields (2855),
//                 -3 identification missing or different (2856)
//   SaveToFile    1 saved, -1 file not created (2854), -2 a line not written (2857)
// Nothing in the file format is escaped, so SaveToFile refuses (-2, before the file is touched) a table
// in which a field holds "|", CR or LF, or a key begins with "!": such a field would read back split or
// cut, such a line as a comment. A table without value fields writes each key followed by "|".
// Keys are compared exactly (with case). Threads: the caller's thread only.

#include "utilities/KxArrays.h"

#include <QHash>
#include <QString>
#include <cstdint>

class KxMapData
{
public:
    KxMapData(int64_t keyFields, int64_t valueFields);
    ~KxMapData() = default;

    /// Number of keys.
    int64_t GetItemCount() const { return m_table.size(); }
    /// Stores the values under the key (overwriting): value i is values[i], empty where the array is
    /// shorter; surplus values are ignored. A key array of the wrong length stores under the empty key.
    void SetValuesOfKey(const KxStringArray& keys, const KxStringArray& values);
    /// 1 and the stored values in `values`; 0 when `values` is null or the key is not stored.
    int GetValuesOfKey(const KxStringArray& keys, KxStringArray* values) const;
    /// Replaces the table by the file's data lines. 0, -1, -2 or -3 (see above).
    int LoadFromFile(const QString& fileName, const QString& identification);
    /// Writes the table, keys in ascending StrCompare order. 1, -1 or -2 (see above).
    int SaveToFile(const QString& fileName, const QString& identification) const;
    void RemoveAll() { m_table.clear(); }

private:
    /// The key fields joined by "|"; empty when the array does not hold exactly the key field count.
    QString ComposeKey(const KxStringArray& keys) const;
    /// Reads one trimmed data line; false when it has too few key fields.
    bool ReadDataLine(const QString& line);
    /// True when every field of the table reads back as written.
    bool IsWritable() const;

    int64_t m_nKeyFields;
    int64_t m_nValueFields;
    char16_t m_cSeparator = u'|';
    QHash<QString, KxStringArray> m_table;
};
