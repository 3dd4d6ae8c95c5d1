#pragma once
// Code pages and text encodings: the encoding codes that KxFile, the file
// dialog and the editor share, the detection of a file's encoding and line end (GetFileEncoding), and
// the conversions between UTF-16 (the suite's text) and code pages.
//
// Encoding codes:
//   0 ANSI       code page 0, the "ANSI" code page: here always Windows-1252 (kAnsiCodePage)
//   1 UTF-8      65001, byte-order mark EF BB BF
//   2 UTF-16 LE  1200, byte-order mark FF FE
//   3 UTF-16 BE  1201, byte-order mark FE FF
//   4 DOS        437
//   5 Gemischt   no code page (-1): shown by the file dialog for files of different encodings
//
// Code page numbers are Windows numbers: 0 (CP_ACP) is Windows-1252, 1 (CP_OEMCP) is 437, 65000 and
// 65001 are UTF-7 and UTF-8, 1200 and 1201 UTF-16; other numbers name the code page of that number
// (1250..1258, 437, 850, 852, 866, 874, 932, 936, 949, 950, 28591.., ...) as far as Qt's codecs (ICU)
// know it. The conversions run on QTextCodec (Qt Core5Compat); the single-byte pages go through a
// 256-entry table made from the codec, with two corrections that make them answer as Windows does:
//   * Windows-1252 keeps its five undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D as U+0081... (lossless);
//   * the DOS pages (437, 850, ...) map 0x00..0x7F to ASCII (ICU swaps 0x1A, 0x1C and 0x7F) and 0xE6
//     to U+00B5 MICRO SIGN (ICU: U+03BC), as Windows and Python's codecs do.
// Encoding never substitutes "best fit" characters (Windows' default without WC_NO_BEST_FIT_CHARS
// would turn "Ā" into "A"): a character that the page lacks becomes the default character ("#"
// unless another is given) and sets the default-used flag.
//
// All functions are reentrant; the conversion tables are built once, on first use.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <string>

/// The encoding codes of.
enum KxEncoding : int {
    KxEncAnsi = 0,    ///< single-byte text in the ANSI code page (also every file without a byte-order mark)
    KxEncUtf8 = 1,    ///< UTF-8
    KxEncUtf16LE = 2, ///< UTF-16 little-endian
    KxEncUtf16BE = 3, ///< UTF-16 big-endian
    KxEncDos = 4,     ///< single-byte text in DOS code page 437
    KxEncMixed = 5    ///< not an encoding: files of different encodings
};

// Windows code page numbers.
inline constexpr unsigned kCodePageAnsi = 0;      ///< CP_ACP: the ANSI code page (kAnsiCodePage)
inline constexpr unsigned kCodePageOem = 1;       ///< CP_OEMCP: the DOS code page (437)
inline constexpr unsigned kCodePageDos = 437;
inline constexpr unsigned kCodePageUtf16LE = 1200;
inline constexpr unsigned kCodePageUtf16BE = 1201;
inline constexpr unsigned kCodePageUtf7 = 65000;
inline constexpr unsigned kCodePageUtf8 = 65001;
/// What code page 0 ("the system's ANSI code page") means here: Windows-1252, fixed.
inline constexpr unsigned kAnsiCodePage = 1252;

// Conversion flags of Unicode2CodePage (Windows values).
inline constexpr unsigned kWcErrInvalidChars = 0x80;  ///< UTF-8: fail on an unpaired surrogate
inline constexpr unsigned kWcNoBestFitChars = 0x400;  ///< no best-fit substitution (always the case here)

// Error codes of the conversions (Windows' last-error values).
inline constexpr int kErrorInvalidParameter = 87;       ///< no text, bad length or unknown code page
inline constexpr int kErrorNoUnicodeTranslation = 1113; ///< an unpaired surrogate with kWcErrInvalidChars

/// The code page of an encoding code: 0, 65001, 1200, 1201, 437; -1 for 5 and unknown codes.
int GetCodePageID(int encoding);

/// The encoding of a file from its byte-order mark: 1 (EF BB BF), 2 (FF FE), 3 (FE FF), else 0; an
/// unreadable file is 0. With `lineEnd` given, the line-end character of its first 1000 bytes goes
/// there: 10 when they hold more line feeds than carriage returns, else 13 (not written when the
/// file cannot be opened).
int GetFileEncoding(const QString& path, unsigned char* lineEnd = nullptr);

/// The encoding of a text file as an editor opens it: GetFileEncoding's answer for a file with a byte-order mark;
/// without one UTF-8 (1) when all of its bytes are well-formed UTF-8 and some of them encode a character beyond
/// ASCII (text in the ANSI code page with such letters almost never is), else ANSI (0). Reads the whole file.
int GetTextFileEncoding(const QString& path);

/// Encodes `sourceLength` UTF-16 units (-1: zero-terminated, the terminator included) into the code
/// page. Characters the page lacks become `defaultChar[0]` ("#" when null) and set *defaultUsed
/// (neither is used for UTF-7 and UTF-8, which encode every character). `destination` must hold the
/// result (at most 4 bytes per unit); no terminator is added beyond the source's. `byteCount`
/// receives the number of bytes (0 on failure). Returns 0, or an error code (kErrorInvalidParameter
/// for a null or empty source or an unknown code page; kErrorNoUnicodeTranslation for an unpaired
/// surrogate in UTF-8 with kWcErrInvalidChars); the destination is then not written.
int Unicode2CodePage(const char16_t* source, char* destination, unsigned codePage, int sourceLength,
                     int* byteCount = nullptr, unsigned flags = 0, const char* defaultChar = nullptr,
                     int* defaultUsed = nullptr);

/// Decodes `sourceLength` bytes (-1: zero-terminated, the terminator included) of the code page into
/// `destination`, which must hold one unit per byte (two for UTF-8 sequences of four bytes...: at
/// most one unit per byte in every code page). Invalid UTF-8 becomes U+FFFD. Returns 0 or an error
/// code as Unicode2CodePage.
int CodePage2Unicode(const char* source, char16_t* destination, unsigned codePage, int sourceLength);

/// Single-byte text of one code page re-encoded into another ("#" for characters the target lacks).
QByteArray ToCodePage(const QByteArray& text, unsigned sourceCodePage, unsigned targetCodePage);
std::string ToCodePage(const std::string& text, unsigned sourceCodePage, unsigned targetCodePage);

/// The UTF-16 character for a character code: the code itself for encodings 1..3 (0..65535), the
/// character of that byte for encodings 0 and 4 (0..255); -1 for every other combination.
int GetUnicodeCodePoint(int code, int encoding);

/// The byte (0..255) that encodes the UTF-16 character in the code page of the encoding (0 or 4;
/// the default character when the page lacks it, which sets *defaultUsed), or the character itself
/// for encodings 1..3; -1 for an encoding without a code page.
int GetCodePageCodePoint(int character, int encoding, unsigned flags = 0, const char* defaultChar = nullptr,
                         int* defaultUsed = nullptr);

/// The byte of a character in the ANSI code page ("#" when it has none).
unsigned char GetAnsiChar(char16_t character);

/// The UTF-16 character of a byte in the ANSI code page.
char16_t GetGenericChar(unsigned char byte);
inline char16_t GetGenericChar(char byte)
{
    return GetGenericChar(static_cast<unsigned char>(byte));
}
/// The same character (the "generic" form of UTF-16 text).
inline char16_t GetGenericChar(char16_t character)
{
    return character;
}

/// Converts the zero-terminated source of n units to the ANSI code page ("#" for characters it
/// lacks) and copies at most n + 1 bytes, terminator included; `destination` must hold n + 1 bytes.
void GetAnsiString(const char16_t* source, char* destination);
/// The text in the ANSI code page.
std::string GetAnsiString(const QString& text);
std::string GetAnsiString(const std::u16string& text);

/// The same text (the "wide" form of UTF-16 text).
inline QString GetWideString(const QString& text)
{
    return text;
}

/// Decodes the zero-terminated ANSI source of n bytes and copies at most n + 1 units, terminator
/// included; `destination` must hold n + 1 units.
void GetGenericString(const char* source, char16_t* destination);
/// Single-byte text decoded from the ANSI code page.
QString GetGenericString(const QByteArray& text);
/// The same text.
inline QString GetGenericString(const QString& text)
{
    return text;
}
std::u16string GetGenericString(const std::string& text);

/// Every character encoded into code page 437 ("#" for those it lacks) and the bytes read again as
/// ANSI: the text as a DOS program would have shown it on Windows. Same length as the text.
QString Oem2Ansi(const QString& text);

/// Number of UTF-8 characters in the bytes: the bytes that are no continuation bytes (0x80..0xBF).
uint64_t utf8len(const char* bytes, uint64_t count);

// ---------------------------------------------------------------------------------------------
// Whole-text conversions (not in the design; what KxFile and the settings files use).

/// True when the code page can be converted here.
bool IsCodePageSupported(unsigned codePage);

/// The text encoded in the code page; characters it lacks become `defaultChar` and set *defaultUsed
/// (not for UTF-7 and UTF-8; an unpaired surrogate becomes U+FFFD there). An unsupported code page
/// gives an empty array and *defaultUsed = 1 when the text is not empty.
QByteArray EncodeCodePage(QStringView text, unsigned codePage, int* defaultUsed = nullptr, char defaultChar = '#');

/// Whether the code page is one of single bytes (a table for each character).
bool IsSingleByteCodePage(unsigned codePage);
/// The characters DecodeCodePage gives for the 256 byte values of a single-byte code page, copied from its table;
/// false (and `chars` as it was) for a code page of another kind.
bool SingleByteCharacters(unsigned codePage, std::array<char16_t, 256>& chars);
/// Appends to `out` the bytes EncodeCodePage gives for a single-byte code page ("#" for a character the
/// page lacks), without an array of its own; `out` stays as it is for a code page of another kind.
void AppendSingleByteCodePage(QStringView text, unsigned codePage, QByteArray& out);

/// The text in the units a file of the encoding holds, for fields formatted before their encoding: in the
/// single-byte encodings (ANSI, DOS) a character outside the Basic Multilingual Plane is one byte, the default
/// character, so each surrogate pair becomes one U+FFFD (which no single-byte page holds either: the bytes stay
/// the same, and the field keeps its width in the file); in the other encodings the text as it is.
QString InFileUnits(QString text, int encoding);
/// A field of `width` units (a point name, right-justified) as InFileUnits gives it, blanks in front to its
/// width again: `field` itself where that changes nothing (no field, no surrogate pair, not a single-byte
/// encoding), else `buffer` (`width` units) filled.
const char16_t* InFileField(const char16_t* field, int width, int encoding, char16_t* buffer);

/// The bytes decoded from the code page (invalid UTF-8 and undefined bytes as U+FFFD); an
/// unsupported code page gives an empty string.
QString DecodeCodePage(QByteArrayView bytes, unsigned codePage);
