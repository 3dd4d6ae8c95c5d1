#pragma once
// KxKeyedSectionReader: reads the sections of a keyed data-set file ("[...]" and then "Key=value" lines) with
// lines bounded in length, so that a user's file of any size cannot flood the store's memory.
//
// Next skips to the next header line and reads its key lines: empty lines are skipped, a line beginning with
// "[" ends the section and stays for the next one, a line beginning with one of the keys gives its value (the
// text after the key's length), other lines are ignored; reading stops once every key is recognised, at the
// end of the file or at a header line.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxFile;

class KxKeyedSectionReader
{
public:
    explicit KxKeyedSectionReader(std::int64_t maxLineChars) : m_MaxLineChars(maxLineChars) {}

    /// The next section's values in the order of the keys (missing: empty); false, and line -1, when no section
    /// follows (end of file or an empty line before its header). tooLong tells a line beyond the bound.
    bool Next(KxFile& file, std::int64_t& line, const QStringList& keys, QStringList& values, bool& tooLong);

private:
    bool ReadBounded(KxFile& file, std::int64_t line, QString& text, bool& tooLong);

    std::int64_t m_MaxLineChars;
    std::vector<char16_t> m_Line;
};
