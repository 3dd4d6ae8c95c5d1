#pragma once
// KxZFileColumns: the column helpers that the native raw and levelling files (both "*.Z") share: reading a line
// into a blank-padded buffer, placing texts right-aligned and numbers with their decimals into fixed columns,
// the line number in columns 0-3 and "0" in the leading blanks of the code field 8-14, the point-name rule of
// reading, and the comment header before the first line of a file.

#include <QString>
#include <array>
#include <cstdint>

class KxFile;

class KxZFileColumns
{
public:
    /// Line `line` (from 1) of the file, at most `width` characters, into `buffer` of `size` characters (blanks
    /// after the line, a terminator at size - 1); false at the end of the file.
    static bool ReadLine(KxFile& file, uint64_t line, uint64_t width, char16_t* buffer, int size);
    /// The record code of columns 5-6 and the numbers of columns 32-43, 44-55 and 56-67 of a line buffer; false
    /// when the code is no number or a value holds a character that no number has.
    static bool ReadNumbers(const char16_t* buffer, int& code, std::array<double, 3>& values);
    /// The family of a record code: 1 raw total-station records (10-14, 20-24 ... 80-85, 90), 2 levelling records
    /// (15, 16, 25-28, 35-38, 45, 46, 55, 56), 0 both or neither (04-06, others). Both native files are "*.Z".
    static int CodeFamily(const char16_t* buffer);
    /// The text right-aligned into `width` columns from `start`: trailing blanks dropped, a longer text keeps its
    /// last characters.
    static void PutRight(QString& line, int start, int width, const QString& text);
    /// The number into the 11 columns from `start` with `decimals` places.
    static void PutValue(QString& line, int start, double value, int decimals);
    /// The last four digits of the number in columns 0-3, "0" for the leading blanks of columns 8-14.
    static void PutLineNumber(QString& line, int64_t number);
    /// Leading zeros removed from a 16-character name in the old layout or when the field's first column holds
    /// "0"; a name right-aligned behind blanks keeps its zeros (a date such as "01.02.2023" stays as it is).
    static void PrepareName(char16_t name[16], int oldLayout);
    /// Writes the comment header when the core setting COMMENT is on: a dash line, string `madeText` with the
    /// program, date and time, string `sourceText` with the source file's name when there is one, a dash line,
    /// then string `headingText` and a dash line when it is not 0. 0 when a write failed.
    static int WriteHeader(KxFile& file, unsigned madeText, unsigned sourceText, unsigned headingText,
                           const KxFile* source);
};
