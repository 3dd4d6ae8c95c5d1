#pragma once
// The suite's free string helpers: cutting delimited records into fields
// (StrPart, LimitText), fixed-column fields of record buffers (StrLeft, StrRight, StrEntry, StrCopy),
// searching with and without wildcards (StrFind, StrMatch, SeekString), the suite's text order
// (StrCompare: German umlaut expansion, optional numeric order), wrapping, replacing, the case
// mapping of ASCII and Latin-1 letters (ToUpper, ToLower) and the "<#code>" character escapes of
// user-entered texts (StrConvert, CanConvert, LimitInput).
//
// Text is UTF-16: QString stands for the design's CString (same indices and lengths), and a raw
// buffer is char16_t* (never wchar_t, which is 32-bit here). Positions and field numbers count from 0;
// lengths are in UTF-16 code units. "Blank" is U+0020 unless a function says otherwise. Case folding
// is that of ToUpper: ASCII and U+00E0..U+00FE only, no locale.
//
// All functions are stateless and reentrant. The buffer forms trust the lengths, sizes and start
// positions that the caller passes (they must lie within the caller's buffers); the QString forms
// clamp to the string.

#include <QString>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Buffer access to a QString (the design's LPCTSTR / GetBuffer).

/// Read-only UTF-16 buffer of a string, zero-terminated.
inline const char16_t* KxBuffer(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

/// Writable UTF-16 buffer of a string (detaches it), zero-terminated; its size() characters may be
/// rewritten in place.
inline char16_t* KxBuffer(QString& text)
{
    return reinterpret_cast<char16_t*>(text.data());
}

// ---------------------------------------------------------------------------------------------
// Fields of delimited records.

/// Field `index` of a text whose fields are separated by `delimiter`; every delimiter counts (two
/// adjacent ones enclose an empty field). With a non-zero `quote`, each quote character toggles an
/// in-quote state in which delimiters do not separate; the quotes stay in the field. Empty when the
/// index is negative or beyond the last field.
QString StrPart(const QString& text, int index, char16_t delimiter, char16_t quote = 0);

/// Field `index` of a text with a set of delimiters (zero-terminated): the range found by LimitText
/// with the every-delimiter flag `everyDelimiter`; empty when there is no such field.
QString StrPart(const QString& text, int index, const char16_t* delimiters, int everyDelimiter,
                char16_t quote = 0);

/// Finds field `index` of a zero-terminated text. With `everyDelimiter` set, fields are separated by
/// single delimiters (an empty text has one empty field 0, a trailing delimiter an empty last field);
/// with 0, fields are the maximal runs of non-delimiters. On success range[0] is the field's first
/// position and range[1] the position after it, and 1 is returned; 0 when the field does not exist.
int LimitText(const char16_t* text, const char16_t* delimiters, int64_t index, int64_t range[2],
              int everyDelimiter, char16_t quote = 0);

/// Replaces field `index` (fields separated by `delimiter`, no quoting) with `value`, adding empty
/// fields when the text has fewer.
void StrSetPart(QString& text, int index, const QString& value, char16_t delimiter);

/// Number of occurrences of `character` outside quotes.
int StrCountOf(const QString& text, char16_t character, char16_t quote = 0);

/// The first of `candidates` (in candidate order) that occurs in the text outside quotes, or 0.
char16_t StrDelimOf(const QString& text, const QString& candidates, char16_t quote = 0);

/// Position of the first `character` at or after `start`, or -1.
int FindChar(const QString& text, char16_t character, int start = 0);

// ---------------------------------------------------------------------------------------------
// Fixed-column fields and buffers.

/// The characters from `start` to start + length (stopping at a terminator) without their leading
/// blanks; with `trimRight` also without trailing blanks and control characters. A length of 0 (or
/// less) takes the range from `start` to the significant length of the whole buffer.
QString StrLeft(const char16_t* source, int64_t length, int trimRight = 1, int64_t start = 0);

/// A text of exactly `width` characters: the significant part of the field (its first `length`
/// characters from `start`; 0 takes the significant length of the whole buffer) right-aligned with
/// blanks in front, or its rightmost `width` characters when it is longer.
QString StrRight(int64_t width, const char16_t* source, int64_t length = 0, int64_t start = 0);

/// int((width - length) * 0.5) blanks, the text, then the blanks that complete the width.
QString StrCenter(int width, const QString& text);

/// Fills a fixed-width field of a record buffer (no terminator written): the whole field becomes
/// blanks, then the source is copied in left-aligned (its first characters kept) or right-aligned
/// (its last characters kept); with `skipBlanks`, leading (left) or trailing (right) blanks of the
/// source are passed over. A source length of 0 or less takes the significant length of the source.
/// Returns the number of characters written; nothing is written for a field length of 0 or less.
int64_t StrEntry(char16_t* destination, int64_t destinationLength, const char16_t* source,
                 int64_t sourceLength, int leftAlign = 1, int skipBlanks = 0);

/// The same with a single-byte source in the ANSI code page.
int64_t StrEntry(char16_t* destination, int64_t destinationLength, const char* source,
                 int64_t sourceLength, int leftAlign = 1, int skipBlanks = 0);

/// The same with a QString source taken from `sourceStart`; a source length of 0 or less means to the
/// end of the string. An empty source fills the field with blanks and returns 0.
int64_t StrEntry(char16_t* destination, int64_t destinationLength, const QString& source,
                 int64_t sourceLength, int leftAlign, int skipBlanks, int sourceStart);

/// The destination becomes the first `count` characters of the source (count 0 or less: up to the
/// terminator); returns the number of characters taken.
int64_t StrCopy(QString& destination, const char16_t* source, int64_t count);

/// Buffer copy ("StrCopy into a buffer"): a positive count copies that many characters
/// as they are to position 0, a negative count |count| characters to the position of the first "*"
/// in the destination; with a positive `destinationSize` the count is cut to the room left (0 or less:
/// nothing copied, that value returned). No terminator is added; returns the count copied. Count 0
/// copies the zero-terminated source with its terminator and returns the characters copied,
/// terminator included; with a positive size the copy stays within it (a source that does not fit is
/// cut to size - 1 characters and terminated, and size is returned).
int64_t StrCopy(char16_t* destination, const char16_t* source, int64_t count, int64_t destinationSize);

/// As the buffer form for counts other than 0 (the count is limited to the string's length); count
/// 0 copies the whole string (limited by a positive size). Never writes a terminator; returns the
/// number copied.
int64_t StrCopy(char16_t* destination, const QString& source, int64_t count, int64_t destinationSize);

/// Copies the string resource `stringId` (the string table), cut to size - 1 characters when
/// size is positive and it does not fit, adds a terminator and returns the number copied plus one.
int64_t StrCopy(char16_t* destination, unsigned stringId, int64_t destinationSize);

/// The buffer form of StrCopy on single-byte ANSI texts.
int64_t StrCopyA(char* destination, const char* source, int64_t count, int64_t destinationSize);

/// Significant length: the position after the last character above U+0020 within the first `maximum`
/// characters or up to the terminator (maximum 0 or less: up to the terminator).
int64_t StrLen(const char16_t* buffer, int64_t maximum = 0);

/// Position after the last character that is neither blank, tab nor U+0000 (other control characters
/// count: "ab\r" gives 3, where the buffer form gives 2).
int StrLen(const QString& text);

/// StrLen of a single-byte ANSI text.
int64_t StrLenA(const char* text, int64_t maximum = 0);

/// Length up to the terminator.
int64_t StrSize(const char16_t* buffer);

/// Writes `fill` count times when count is positive; no terminator.
void StrSet(char16_t* buffer, int64_t count, char16_t fill = u' ');
void StrSetA(char* buffer, int64_t count, char fill = ' ');

/// Aligns a fixed-width field in place. Left: leading blanks removed, the rest shifted left, blanks
/// at the end; returns the position after the last non-blank (1 when all blank). Right: trailing
/// blanks removed, content shifted right, blanks at the front; returns the position of the first
/// non-blank (length - 1 when all blank).
int64_t StrMove(char16_t* buffer, int64_t length, int left);

// ---------------------------------------------------------------------------------------------
// Searching, matching, editing.

/// First match of the pattern at or after `start` that lies within start + length; -1 when none.
/// `caseSensitive` 0 folds both sides with ToUpper. With `wildcards`, "*" splits the pattern into
/// segments that are found one after the other without backtracking and "?" matches any character
/// (a pattern of only "*", or an empty one, gives -1). `matchLength` (may be null) receives the
/// pattern length, or with wildcards the length from the first segment's match to the end of the
/// last one's.
int64_t StrFind(const char16_t* text, int64_t start, int64_t length, const char16_t* pattern,
                int64_t patternLength, int caseSensitive, int wildcards, int64_t* matchLength = nullptr);

/// The buffer form over the text from `start` to its end.
int64_t StrFind(const QString& text, const QString& pattern, int caseSensitive, int wildcards,
                int64_t start = 0, int64_t* matchLength = nullptr);

/// 1 when the whole text matches the mask ("*" any run, "?" one character), else 0.
int StrMatch(const QString& mask, const QString& text, int caseSensitive);

/// Looks a key up in a table of fixed-width keys without terminators (entry i, from 1, at offset
/// (i - 1) * keyLength). Modes: 1 linear search; 0, 2, 3 linear, appending when not found; 4 binary
/// search of a table in descending order; 5 and above binary, inserting at the place that keeps the
/// order. Keys compare over the key length like the C runtime's wcsncmp (caseSensitive) or its
/// ASCII-folding _wcsnicmp. Returns the entry number from 1, or 0 (not found, or a full table).
int64_t SeekString(char16_t* table, int64_t capacity, int64_t* count, const char16_t* key,
                   int64_t keyLength, unsigned mode, int caseSensitive);

/// Every non-overlapping occurrence of `search` (compared under ToCompare) replaced; an empty search
/// text gives an empty string and a trace warning.
QString StrReplace(const QString& text, const QString& search, const QString& replacement,
                   int caseSensitive = 1);

/// Wraps a text longer than `width` into lines: breaks after break characters (any character when
/// null), lines after the first indented by `indent` blanks, joined by `lineBreak` (default "\r\n").
void StrWrap(QString& text, const char16_t* breakCharacters, int width, int indent = 0,
             const char16_t* lineBreak = nullptr);

/// The text without "&" characters; with `stopAtTab` it ends before the first tab.
QString RemoveAmpersAnd(const QString& text, int stopAtTab = 0);

/// The suite's text order: -1, 0 or 1. Umlauts expand (Ä AE, ö oe, ß sz, ...) and "_" reads as a
/// blank; the primary order compares ToUpper of the expanded characters, ties are broken by the first
/// difference of the original characters (exact with `caseSensitive`, else folded). With `numeric`,
/// texts that read as numbers (GetDouble, comma allowed, code 0 or 1) sort first and by value; with
/// `skipLeadingBlanks`, leading blanks are passed over.
int StrCompare(const char16_t* a, int64_t lengthA, const char16_t* b, int64_t lengthB,
               int caseSensitive = 1, int numeric = 0, int skipLeadingBlanks = 0);

/// The buffer form over both whole strings.
int StrCompare(const QString& a, const QString& b, int caseSensitive = 1, int numeric = 0,
               int skipLeadingBlanks = 0);

/// The suite's file-name order: -1, 0 or 1. Case is ignored (ToLower), "." sorts before every other
/// character, an empty name first and a name before its longer continuations.
int StrCompareFileNames(const QString& a, const QString& b);

// ---------------------------------------------------------------------------------------------
// Case mapping and character-code escapes.

/// "a".."z" and U+00E0..U+00FE (÷ included) to the character 0x20 lower; everything else (ß, ÿ, µ)
/// stays. When `codePage` points to 4 (DOS), the mapped character is used only when code page 437
/// represents it exactly.
char16_t ToUpper(char16_t character, const int* codePage = nullptr);

/// "A".."Z" and U+00C0..U+00DE (× included) to the character 0x20 higher; the DOS test as ToUpper.
char16_t ToLower(char16_t character, const int* codePage = nullptr);

/// Maps the characters from..to-1 of the string (to of 0 or less: up to its length).
void ToUpper(QString& text, int from = 0, int to = 0, const int* codePage = nullptr);
void ToLower(QString& text, int from = 0, int to = 0, const int* codePage = nullptr);

/// The same on a zero-terminated buffer.
void ToUpper(char16_t* buffer, int64_t from, int64_t to, const int* codePage = nullptr);
void ToLower(char16_t* buffer, int64_t from, int64_t to, const int* codePage = nullptr);

/// The character itself when `caseSensitive` is non-zero, else ToUpper of it.
inline char16_t ToCompare(char16_t character, int caseSensitive)
{
    return caseSensitive ? character : ToUpper(character);
}

/// The C runtime's case folding in the "C" locale (A..Z to a..z only), used where the design says "the C
/// runtime's case-insensitive comparison" (SeekString).
inline char16_t CrtFoldAscii(char16_t character)
{
    return (character >= u'A' && character <= u'Z') ? char16_t(character + 0x20) : character;
}

/// Resolves the "<#code>" escapes of a text for an encoding (encoding codes; negative: none
/// resolved). `result` (may be null) is set to 1, and to 0 for an escape that cannot be resolved.
/// With `stripQuotes` a text of more than 2 characters enclosed in double quotes loses them; without
/// `keepCase` the result is folded with ToUpper. The last argument has no effect.
QString StrConvert(const QString& text, int* result, int encoding, int stripQuotes, int keepCase,
                   int unused = 0);

/// 1 when the text holds at least one escape that StrConvert can resolve for the encoding.
int CanConvert(const QString& text, int encoding);

/// Cuts the text after its `maximum`-th character (a whole escape counting as one; with `quoted`,
/// enclosing double quotes not counted); 1 when it was cut, else 0.
int LimitInput(QString& text, int maximum, int quoted);
