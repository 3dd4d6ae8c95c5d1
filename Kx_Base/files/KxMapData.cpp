/*
 * Holds the table as a hash from the joined key fields to a value array, and converts it to and
 * from text lines. The joined key serves both as the hash key and as the beginning of the saved
 * line, so ComposeKey and ReadDataLine have to agree on the separator. Loading stores each line
 * through SetValuesOfKey, which means that a later line with the same key replaces the earlier
 * one. Saving checks the whole table with IsWritable, sorts the keys and only then opens the file.
 */
#include "files/KxMapData.h"

#include "files/KxFile.h"
#include "utilities/KxStringList.h"

namespace
{
bool MapFieldHasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

/// A data line whose first character (after white space) is "!" reads back as a comment.
bool MapLineReadsAsComment(const QString& key)
{
    return key.trimmed().startsWith(u'!');
}
} // namespace

KxMapData::KxMapData(int64_t keyFields, int64_t valueFields) : m_nKeyFields(keyFields), m_nValueFields(valueFields)
{
}

QString KxMapData::ComposeKey(const KxStringArray& keys) const
{
    if (keys.GetSize() != m_nKeyFields)
        return QString();
    QString key;
    for (int64_t i = 0; i < keys.GetSize(); ++i) {
        if (i > 0)
            key += m_cSeparator;
        key += keys[i];
    }
    return key;
}

void KxMapData::SetValuesOfKey(const KxStringArray& keys, const KxStringArray& values)
{
    KxStringArray& stored = m_table[ComposeKey(keys)];
    // Every stored array gets exactly the value field count, which readers and SaveToFile can rely
    // on.
    stored.SetSize(m_nValueFields);
    for (int64_t i = 0; i < m_nValueFields; ++i)
        stored[i] = i < values.GetSize() ? values[i] : QString();
}

int KxMapData::GetValuesOfKey(const KxStringArray& keys, KxStringArray* values) const
{
    if (!values)
        return 0;
    const auto found = m_table.constFind(ComposeKey(keys));
    if (found == m_table.constEnd())
        return 0;
    // The caller's array is emptied only on a hit; after a miss it keeps its old content.
    values->RemoveAll();
    for (const QString& value : *found)
        values->Add(value);
    return 1;
}

bool KxMapData::ReadDataLine(const QString& line)
{
    KxStringArray keys;
    qsizetype position = 0;
    for (int64_t i = 0; i < m_nKeyFields; ++i) {
        const qsizetype separator = line.indexOf(m_cSeparator, position);
        // Each key field needs a separator after it, the last one too. With two key fields,
        // "a|b|c|d" gives the keys a and b and the values c and d, whereas "a|b" is refused.
        if (separator < 0)
            return false;
        keys.Add(line.mid(position, separator - position));
        position = separator + 1;
    }
    KxStringArray values;
    if (position < line.size()) {
        for (const QString& value : line.mid(position).split(m_cSeparator))
            values.Add(value);
        // A closing separator makes split deliver one empty text too many: "c|" gives "c" and an
        // empty one, which is removed.
        if (line.endsWith(m_cSeparator))
            values.RemoveAt(values.GetUpperBound());
    }
    SetValuesOfKey(keys, values);
    return true;
}

int KxMapData::LoadFromFile(const QString& fileName, const QString& identification)
{
    KxFile file;
    if (!file.Open(fileName, 0, 13, 26))
        return -1;
    // The old table survives a file that cannot be opened. After -2 or -3 it is gone, and after -2
    // the lines read before the bad one remain stored.
    RemoveAll();
    const QString header = u'[' + identification + u']';
    bool seen = false;
    QString text;
    for (uint64_t number = 1; file.Read(text, number, 0) >= 0; ++number) {
        const QString line = text.trimmed();
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        // Only the first bracketed line is tested as identification; later ones are data. Other
        // lines before it are passed over without being stored.
        if (!seen && line.startsWith(u'[') && line.endsWith(u']')) {
            if (line != header) {
                file.Close(1);
                return -3;
            }
            seen = true;
            continue;
        }
        if (seen && !ReadDataLine(line)) {
            file.Close(1);
            return -2;
        }
    }
    file.Close(1);
    return seen ? 0 : -3;
}

bool KxMapData::IsWritable() const
{
    for (auto it = m_table.constBegin(); it != m_table.constEnd(); ++it) {
        // The separator count exposes a key field that itself holds "|". With two key fields it
        // also catches the empty key left by an array of the wrong length: no separator where one
        // is expected.
        if (MapFieldHasLineBreak(it.key()) || MapLineReadsAsComment(it.key())
            || it.key().count(m_cSeparator) != std::max<int64_t>(m_nKeyFields - 1, 0))
            return false;
        for (const QString& value : it.value()) {
            if (MapFieldHasLineBreak(value) || value.contains(m_cSeparator))
                return false;
        }
    }
    return true;
}

int KxMapData::SaveToFile(const QString& fileName, const QString& identification) const
{
    if (!IsWritable())
        return -2;
    // The hash has no dependable order, so the keys pass through a sorted list to give the file a
    // stable one.
    KxStringList keys;
    for (auto it = m_table.constBegin(); it != m_table.constEnd(); ++it)
        keys.IndexOfString(it.key(), 1);
    KxFile file;
    if (!file.Open(fileName, 4, 13, 26))
        return -1;
    if (!file.Write(u'[' + identification + u']')) {
        file.Close(1);
        return -2;
    }
    for (int64_t i = 0; i < keys.GetCount(); ++i) {
        const QString key = keys.GetString(i);
        QString line = key;
        // Every key field is followed by the separator; the values supply it after the last one,
        // and without values it is written on its own, so that the line reads back.
        if (m_nValueFields <= 0)
            line += m_cSeparator;
        for (const QString& value : m_table.value(key))
            line += m_cSeparator + value;
        if (!file.Write(line)) {
            file.Close(1);
            return -2;
        }
    }
    // A failure on closing counts as a failed save, although each line was accepted before.
    return file.Close(1) ? 1 : -2;
}
