/*
 * Reads one section per call of Next, while the caller carries the line number from call to call.
 * ReadBounded fetches every line into one reused buffer, and Next sorts the texts into values by
 * key prefix.
 */
#include "files/KxKeyedSectionReader.h"

#include "files/KxFile.h"

#include <algorithm>

bool KxKeyedSectionReader::ReadBounded(KxFile& file, std::int64_t line, QString& text, bool& tooLong)
{
    // One character beyond the bound makes an overlong line visible: with a bound of 100, a length
    // of 101 raises tooLong. The flag is never lowered here, so it stays raised across lines and
    // calls.
    m_Line.resize(static_cast<size_t>(m_MaxLineChars) + 1);
    const std::int64_t length = file.Read(m_Line.data(), m_Line.size(), static_cast<std::uint64_t>(line), 0);
    if (length < 0) return false;
    tooLong = tooLong || length > m_MaxLineChars;
    text = QString::fromUtf16(m_Line.data(), static_cast<qsizetype>(std::min(length, m_MaxLineChars)));
    return true;
}

bool KxKeyedSectionReader::Next(KxFile& file, std::int64_t& line, const QStringList& keys, QStringList& values,
                                bool& tooLong)
{
    QString text;
    for (;;) {
        if (!ReadBounded(file, line++, text, tooLong) || text.isEmpty()) {
            line = -1;
            return false;
        }
        if (text.startsWith(u'[')) break;
    }
    values = QStringList(keys.size());
    qsizetype recognised = 0;
    while (recognised < keys.size()) {
        if (!ReadBounded(file, line, text, tooLong)) {
            // The values gathered so far still count as a section; only the next one is ruled out.
            line = -1;
            break;
        }
        if (text.startsWith(u'[')) break;
        ++line;
        // The first matching key in list order wins, so a key that is the beginning of another
        // must stand after it.
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const QString& k) { return text.startsWith(k); });
        if (key == keys.end()) continue;
        values[key - keys.begin()] = text.mid(key->size());
        ++recognised;
    }
    return true;
}
