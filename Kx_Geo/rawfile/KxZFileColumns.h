#pragma once
// KxZFileColumns: the column helpers that the native raw and levelling files (both "*.Z") share: reading a line
// into a blank-padded buffer, placing texts right-aligned and numbers with their decimals into fixed columns,
// the line number in columns 0-3 and "0" in the leading blanks of the code field 8-14, the point-name rule of
// reading, the check of a record's fields against the layout both files share, and the comment header before the
// first line of a file.

#include <QString>
#include <array>
#include <cstdint>

class KxFile;

/// A fixed field of a record: its columns (from 0) and its name as the messages give it (a part of string 6379).
struct KxZFileField
{
    int first = 0;
    int last = 0;
    int name = 0;
};

class KxZFileColumns
{
public:
    /// Line `line` (from 1) of the file, at most `width` characters, into `buffer` of `size` characters (blanks
    /// after the line, a terminator at size - 1); false at the end of the file. `length`, when given, receives the
    /// number of the line's own characters in the buffer (those after it are the blanks).
    static bool ReadLine(KxFile& file, uint64_t line, uint64_t width, char16_t* buffer, int size,
                         size_t* length = nullptr);
    /// The record code of columns 5-6 and the numbers of columns 32-43, 44-55 and 56-67 of a line buffer. False,
    /// with `bad` the first field in column order that does not hold what the layout of the code puts there (a
    /// line cut short leaves the field it ends in, or the next one, blank in its last column):
    /// - every record: the code an integer;
    /// - 06: the temperature in 24-27 and the pressure in 28-31 integers;
    /// - 10 and 20-99: the code field's 8-9 and 10-14 integers; 11-14 and 15: 8-14 an integer; 16: 24-31 an
    ///   integer; integers are written with leading zeros, so a field of them ends in its last column;
    /// - 10-14: the point name, right-aligned, ends in column 31;
    /// - 20-99: each value a number standing right-aligned in 33-43, 45-55, 57-67, columns 32, 44 and 56 blank.
    /// Other codes and the texts of 04, 05 and 15 are not checked.
    /// `code` is -1 when columns 5-6 hold no number.
    static bool ReadRecord(const char16_t* buffer, int& code, std::array<double, 3>& values, KxZFileField& bad);
    /// The name of a field as the messages give it.
    static QString FieldName(const KxZFileField& field);
    /// Whether a line of a native file has the shape of a record in either name layout: columns 4 and 7 blank and
    /// an integer code in 5-6.
    static bool IsRecordLine(const char16_t* buffer);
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
    /// Writes the comment header: a dash line, string `madeText` with the name of the `program`, date and time, string
    /// `sourceText` with the source file's name when there is one, a dash line, then string `headingText` and a dash
    /// line when it is not 0. 0 when a write failed.
    static int WriteHeader(KxFile& file, const QString& program, unsigned madeText, unsigned sourceText,
                           unsigned headingText, const KxFile* source);
};
