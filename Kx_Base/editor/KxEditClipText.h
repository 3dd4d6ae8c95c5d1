#pragma once
// KxEditClipText: the text forms in which the editor exchanges text with the clipboard, and the replacement
// placeholders, without a window.
//
// Plain text travels as it stands, line ends included, with every NUL written as the four characters "<#0>"
// (a reader that decodes turns each "<#0>" back into one NUL). A column block is a 25-character header
//   "!#!COL!#!" (0..8), the row count right-aligned in 9..16, "x" (17), the width right-aligned in 18..22, CR LF
// followed by one row per line: exactly width characters and CR LF, rows x (width + 2) + 25 characters in all
// (KxEditBase::GetColumnText builds it). The window puts a block on the clipboard twice: as text/plain and
// under ColumnMimeType(), so that it survives other programs' reading of text/plain unchanged.
//
// Positions and lengths count UTF-16 units.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

class KxTime;

class KxEditClipText
{
public:
    using int64 = std::int64_t;

    static constexpr int64 kHeaderLength = 25;
    /// The largest row count the eight places of the header hold.
    static constexpr int64 kMaxRows = 99999999;

    /// The MIME type of a column block beside text/plain.
    static QString ColumnMimeType();

    /// The header of a block of rows x width (filled into the mask "!#!COL!#!########x#####\r\n"); empty when
    /// a number does not fit its places.
    static std::u16string ColumnHeader(int64 rows, int64 width);
    /// 1 when the text begins with "!#!COL!#!".
    static int IsColumnBlock(std::u16string_view text);
    /// The row count (characters 9..16) and the width (18..22) of a text that begins with the header; 0 (both
    /// 0) for any other text.
    static int ReadColumnHeader(std::u16string_view text, int64* rows, int64* width);
    /// 1 when the text is a column block whose header names at least one row and one column and whose text holds
    /// all the rows the header names.
    static int IsCompleteColumnBlock(std::u16string_view text);
    /// Writes the row count into the eight places of the header in place; 0 (nothing written) when the count
    /// does not fit or the text holds no header.
    static int SetColumnRows(std::u16string& text, int64 rows);

    /// The text with every NUL written as "<#0>".
    static std::u16string EncodeNul(std::u16string_view text);
    /// Turns every "<#0>" of the text into one NUL, in place; the new length.
    static int64 DecodeNul(char16_t* text, int64 length);

    /// Sends every character through the code page of an ANSI (0) or DOS (4) text and back, so that a character
    /// the page lacks becomes its default character; the length stays (a surrogate pair becomes two default
    /// characters). Other encodings leave the text as it is.
    static void ThroughCodePage(char16_t* text, int64 length, int encoding);

    /// The text with its placeholders replaced, in this order: "<#DATE>" and "<#TIME>" by the time's
    /// FormatDate and FormatTime; "<#PATH>" by the document's folder, "<#FULLPATH>" by its full name,
    /// "<#NAME>" by its file name without extension, "<#EXT>" by the extension without the point and
    /// "<#FULLNAME>" by the file name with extension.
    static QString ResolvePlaceholders(const QString& text, const QString& docName, KxTime& time);
};
