// Code pages and text encodings:.
//
// The design does every conversion through the platform's MultiByteToWideChar/WideCharToMultiByte. Here
// the codecs of Qt Core5Compat (QTextCodec, on ICU) stand in. Single-byte code pages are turned into
// a 256-entry table once (decode each byte with the codec, then correct the few places where ICU's
// tables differ from Windows', see KxCodePages.h), and both directions use the table: lossless for
// Windows-1252 and 437, fast for large files, and with an exact "default used" answer. UTF-8 and
// UTF-16 are coded here directly; multi-byte Asian code pages go through the codec.
//
// Decisions:
//   * Code page 0 is Windows-1252 and 1 is 437 on every machine (DESIGN.md: ANSI = Windows-1252).
//   * No best-fit substitution in any direction (the design asks for it to be off in Oem2Ansi and in
//     the DOS test of ToUpper; elsewhere the Windows default would replace "Ā" by "A", which hides
//     data loss). A surrogate pair that a single-byte page lacks becomes one default character, as on
//     Windows.
//   * Decoded UTF-16 holds no unpaired surrogate: half of a pair alone reads as U+FFFD (as a broken UTF-8
//     sequence does), since no UTF-8 or single-byte file could carry it back.
//   * Unicode2CodePage/CodePage2Unicode fail with kErrorInvalidParameter (Windows 87) for a null
//     source, a length of 0 or below -1 and an unknown code page, as Windows does.

#include "utilities/KxCodePages.h"

#include <QFile>
#include <QHash>
#include <QTextCodec>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------------------------
// Single-byte tables

struct SingleByteTable
{
    std::array<char16_t, 256> toUnicode{};
    std::vector<int16_t> fromUnicode = std::vector<int16_t>(65536, -1); // byte, or -1
    bool asciiSame = false; ///< every character below 128 is the byte of its number, and so back
};

bool IsDosCodePage(unsigned cp)
{
    switch (cp) {
    case 437: case 720: case 737: case 775: case 850: case 852: case 855: case 857: case 858:
    case 860: case 861: case 862: case 863: case 864: case 865: case 866: case 869:
        return true;
    default:
        return false;
    }
}

bool IsMultiByteCodePage(unsigned cp)
{
    switch (cp) {
    case 932: case 936: case 949: case 950: case 1361: case 20932: case 51932: case 51936: case 51949:
    case 52936: case 54936: case 65000: case 65001: case 1200: case 1201: case 12000: case 12001:
        return true;
    default:
        return cp >= 50220 && cp <= 50229;
    }
}

QTextCodec* FindCodec(unsigned cp)
{
    // Windows numbers of pages that ICU knows under other names only.
    if (cp >= 28591 && cp <= 28605) {
        if (QTextCodec* codec = QTextCodec::codecForName("ISO-8859-" + QByteArray::number(cp - 28590)))
            return codec;
    }
    if (cp == 20127)
        return QTextCodec::codecForName("US-ASCII");
    if (cp == 10000)
        return QTextCodec::codecForName("macintosh");
    const QByteArray number = QByteArray::number(cp);
    for (const QByteArray& name : {QByteArray("windows-") + number, QByteArray("cp") + number,
                                   QByteArray("ibm-") + number, QByteArray("IBM") + number}) {
        if (QTextCodec* codec = QTextCodec::codecForName(name))
            return codec;
    }
    return nullptr;
}

std::unique_ptr<SingleByteTable> BuildTable(unsigned cp)
{
    QTextCodec* codec = FindCodec(cp);
    if (!codec)
        return nullptr;
    auto table = std::make_unique<SingleByteTable>();
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        const QString decoded = codec->toUnicode(&byte, 1, &state);
        table->toUnicode[b] = decoded.size() == 1 ? decoded[0].unicode() : char16_t(0xFFFD);
    }
    if (cp == 1252) {
        // Windows keeps the undefined bytes as the C1 controls of the same number.
        for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            table->toUnicode[b] = char16_t(b);
    }
    if (IsDosCodePage(cp)) {
        for (int b = 0; b < 0x80; ++b)
            table->toUnicode[b] = char16_t(b);
        if (table->toUnicode[0xE6] == 0x03BC)
            table->toUnicode[0xE6] = 0x00B5;
    }
    for (int b = 255; b >= 0; --b) {
        const char16_t c = table->toUnicode[b];
        if (c != 0xFFFD)
            table->fromUnicode[c] = int16_t(b);
    }
    table->asciiSame = true;
    for (int c = 0; c < 0x80; ++c)
        table->asciiSame = table->asciiSame && table->fromUnicode[c] == c;
    return table;
}

unsigned Canonical(unsigned cp)
{
    switch (cp) {
    case 0: // CP_ACP
    case 3: // CP_THREAD_ACP
        return kAnsiCodePage;
    case 1: // CP_OEMCP
        return kCodePageDos;
    case 2: // CP_MACCP
        return 10000;
    default:
        return cp;
    }
}

const SingleByteTable* AnsiTable()
{
    static const std::unique_ptr<SingleByteTable> table = BuildTable(kAnsiCodePage);
    return table.get();
}

const SingleByteTable* DosTable()
{
    static const std::unique_ptr<SingleByteTable> table = BuildTable(kCodePageDos);
    return table.get();
}

enum class CodePageKind { Unsupported, SingleByte, Utf7, Utf8, Utf16LE, Utf16BE, MultiByte };

struct Page
{
    CodePageKind kind = CodePageKind::Unsupported;
    const SingleByteTable* table = nullptr;
    QTextCodec* codec = nullptr;
};

Page Resolve(unsigned codePage)
{
    const unsigned cp = Canonical(codePage);
    switch (cp) {
    case kCodePageUtf8:
        return {CodePageKind::Utf8, nullptr, nullptr};
    case kCodePageUtf16LE:
        return {CodePageKind::Utf16LE, nullptr, nullptr};
    case kCodePageUtf16BE:
        return {CodePageKind::Utf16BE, nullptr, nullptr};
    case kAnsiCodePage:
        return {AnsiTable() ? CodePageKind::SingleByte : CodePageKind::Unsupported, AnsiTable(), nullptr};
    case kCodePageDos:
        return {DosTable() ? CodePageKind::SingleByte : CodePageKind::Unsupported, DosTable(), nullptr};
    default:
        break;
    }
    if (cp == kCodePageUtf7) {
        QTextCodec* codec = QTextCodec::codecForName("UTF-7");
        return {codec ? CodePageKind::Utf7 : CodePageKind::Unsupported, nullptr, codec};
    }
    if (IsMultiByteCodePage(cp)) {
        QTextCodec* codec = FindCodec(cp);
        return {codec ? CodePageKind::MultiByte : CodePageKind::Unsupported, nullptr, codec};
    }
    // Other single-byte pages: one table each, made on first use and kept.
    static std::mutex mutex;
    static QHash<unsigned, std::shared_ptr<SingleByteTable>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = tables.find(cp);
    if (it == tables.end())
        it = tables.insert(cp, std::shared_ptr<SingleByteTable>(BuildTable(cp)));
    const SingleByteTable* table = it.value().get();
    return {table ? CodePageKind::SingleByte : CodePageKind::Unsupported, table, nullptr};
}

inline bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

inline bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Half of a surrogate pair without its other half is a damaged sequence: it becomes U+FFFD, as a broken UTF-8
// sequence does, so that the text can be written in every encoding and reads back the same.
void ReplaceUnpairedSurrogates(char16_t* d, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (IsHighSurrogate(d[i]) && i + 1 < n && IsLowSurrogate(d[i + 1]))
            ++i;
        else if (IsHighSurrogate(d[i]) || IsLowSurrogate(d[i]))
            d[i] = 0xFFFD;
    }
}

// Writes the text at `to`, which has room for one byte per unit; returns the bytes written.
qsizetype EncodeSingleByte(const SingleByteTable& table, QStringView text, char* to, char defaultChar, int& used)
{
    const qsizetype n = text.size();
    const char16_t* p = text.utf16();
    // Most texts written are plain ASCII: the library's scan says so at once, and the characters are the bytes.
    if (table.asciiSame && QtPrivate::isAscii(text)) {
        for (qsizetype i = 0; i < n; ++i)
            to[i] = char(p[i]);
        return n;
    }
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        const int16_t b = table.fromUnicode[c];
        if (b >= 0) {
            to[k++] = char(b);
            continue;
        }
        to[k++] = defaultChar;
        used = 1;
        if (IsHighSurrogate(c) && i + 1 < n && IsLowSurrogate(p[i + 1]))
            ++i; // one default character for the pair
    }
    return k;
}

// Encodes into `out`; returns false for an unpaired surrogate when `strict` (UTF-8 only).
bool Encode(const Page& page, QStringView text, QByteArray& out, char defaultChar, int* defaultUsed, bool strict)
{
    const qsizetype n = text.size();
    const char16_t* p = text.utf16();
    int used = 0;
    out.clear();
    switch (page.kind) {
    case CodePageKind::SingleByte:
        out.resize(n);
        out.truncate(EncodeSingleByte(*page.table, text, out.data(), defaultChar, used));
        break;
    case CodePageKind::Utf8: {
        // A plain ASCII text is its own UTF-8.
        if (QtPrivate::isAscii(text)) {
            out = text.toLatin1();
            return true;
        }
        out.resize(n * 3);
        char* to = out.data();
        qsizetype k = 0;
        for (qsizetype i = 0; i < n; ++i) {
            uint32_t c = p[i];
            if (IsHighSurrogate(char16_t(c)) && i + 1 < n && IsLowSurrogate(p[i + 1])) {
                c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
                ++i;
            } else if (IsHighSurrogate(char16_t(c)) || IsLowSurrogate(char16_t(c))) {
                if (strict) {
                    out.truncate(k);
                    return false;
                }
                c = 0xFFFD;
            }
            if (c < 0x80) {
                to[k++] = char(c);
            } else if (c < 0x800) {
                to[k++] = char(0xC0 | (c >> 6));
                to[k++] = char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                to[k++] = char(0xE0 | (c >> 12));
                to[k++] = char(0x80 | ((c >> 6) & 0x3F));
                to[k++] = char(0x80 | (c & 0x3F));
            } else {
                // A surrogate pair: two units of the text give four bytes.
                to[k++] = char(0xF0 | (c >> 18));
                to[k++] = char(0x80 | ((c >> 12) & 0x3F));
                to[k++] = char(0x80 | ((c >> 6) & 0x3F));
                to[k++] = char(0x80 | (c & 0x3F));
            }
        }
        out.truncate(k);
        return true; // no default-used answer for UTF-8
    }
    case CodePageKind::Utf16LE:
    case CodePageKind::Utf16BE: {
        out.resize(n * 2);
        const bool little = page.kind == CodePageKind::Utf16LE;
        for (qsizetype i = 0; i < n; ++i) {
            const char lo = char(p[i] & 0xFF);
            const char hi = char(p[i] >> 8);
            out[2 * i] = little ? lo : hi;
            out[2 * i + 1] = little ? hi : lo;
        }
        break;
    }
    case CodePageKind::Utf7: {
        out = page.codec->fromUnicode(text.toString());
        return true;
    }
    case CodePageKind::MultiByte: {
        // Character by character, so that a missing one becomes the default character.
        for (qsizetype i = 0; i < n; ++i) {
            qsizetype len = 1;
            if (IsHighSurrogate(p[i]) && i + 1 < n && IsLowSurrogate(p[i + 1]))
                len = 2;
            QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
            const QByteArray piece = page.codec->fromUnicode(reinterpret_cast<const QChar*>(p + i), len, &state);
            if (state.invalidChars > 0 || piece.isEmpty()) {
                out.append(defaultChar);
                used = 1;
            } else {
                out.append(piece);
            }
            i += len - 1;
        }
        break;
    }
    case CodePageKind::Unsupported:
        used = n > 0;
        break;
    }
    if (defaultUsed)
        *defaultUsed = used;
    return true;
}

QString Decode(const Page& page, QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    switch (page.kind) {
    case CodePageKind::SingleByte: {
        // Bytes below 128 in a page that keeps ASCII are their own characters: the library widens them at once.
        const QLatin1StringView latin1(bytes.data(), n);
        if (page.table->asciiSame && QtPrivate::isAscii(latin1))
            return QString(latin1);
        QString out(n, Qt::Uninitialized);
        char16_t* d = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = 0; i < n; ++i)
            d[i] = page.table->toUnicode[p[i]];
        return out;
    }
    case CodePageKind::Utf8:
        return QString::fromUtf8(bytes);
    case CodePageKind::Utf16LE:
    case CodePageKind::Utf16BE: {
        const bool little = page.kind == CodePageKind::Utf16LE;
        QString out(n / 2 + (n % 2), Qt::Uninitialized);
        char16_t* d = reinterpret_cast<char16_t*>(out.data());
        for (qsizetype i = 0; i + 1 < n; i += 2)
            d[i / 2] = little ? char16_t(p[i] | (p[i + 1] << 8)) : char16_t((p[i] << 8) | p[i + 1]);
        if (n % 2)
            d[n / 2] = 0xFFFD;
        ReplaceUnpairedSurrogates(d, out.size());
        return out;
    }
    case CodePageKind::Utf7:
    case CodePageKind::MultiByte: {
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        return page.codec->toUnicode(bytes.data(), int(n), &state);
    }
    case CodePageKind::Unsupported:
        break;
    }
    return QString();
}

qsizetype TerminatedLength(const char16_t* s)
{
    qsizetype n = 0;
    while (s[n])
        ++n;
    return n;
}

qsizetype TerminatedLength(const char* s)
{
    return qsizetype(std::strlen(s));
}
} // namespace

// ---------------------------------------------------------------------------------------------

int GetCodePageID(int encoding)
{
    switch (encoding) {
    case KxEncAnsi:
        return int(kCodePageAnsi);
    case KxEncUtf8:
        return int(kCodePageUtf8);
    case KxEncUtf16LE:
        return int(kCodePageUtf16LE);
    case KxEncUtf16BE:
        return int(kCodePageUtf16BE);
    case KxEncDos:
        return int(kCodePageDos);
    default:
        return -1;
    }
}

int GetFileEncoding(const QString& path, unsigned char* lineEnd)
{
    // Only the line ends need the sample of 1000 bytes, the byte-order mark its first three. Unbuffered: the sample
    // is read once, and the device's read buffer cost more than the sample for every file opened.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return KxEncAnsi;
    const qint64 size = file.size();
    const qint64 wanted = lineEnd ? 1000 : 3;
    const QByteArray sample = file.read(size < wanted ? size : wanted);
    file.close();
    const auto* b = reinterpret_cast<const unsigned char*>(sample.constData());
    const qsizetype n = sample.size();
    if (lineEnd) {
        qsizetype returns = 0;
        qsizetype feeds = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (b[i] == 13)
                ++returns;
            else if (b[i] == 10)
                ++feeds;
        }
        *lineEnd = feeds > returns ? 10 : 13;
    }
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return KxEncUtf8;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
        return KxEncUtf16LE;
    if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
        return KxEncUtf16BE;
    return KxEncAnsi;
}

namespace
{
/// The length of the well-formed UTF-8 sequence at b[i] (Unicode's table of well-formed byte sequences: no
/// overlong forms, no surrogates, nothing beyond U+10FFFF), 0 when none begins there.
qsizetype WellFormedUtf8At(const unsigned char* b, qsizetype i, qsizetype n)
{
    const unsigned char lead = b[i];
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > n || b[i + 1] < low || b[i + 1] > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k)
        if (b[i + k] < 0x80 || b[i + k] > 0xBF)
            return 0;
    return length;
}
} // namespace

int GetTextFileEncoding(const QString& path)
{
    const int marked = GetFileEncoding(path);
    if (marked != KxEncAnsi)
        return marked;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return KxEncAnsi;
    // Read in pieces rather than mapped: a mapped file that another program shortens while it is looked at ends
    // the program. A character that a piece cuts off is looked at again with the next piece.
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray bytes;
    bool beyondAscii = false;
    for (;;) {
        const QByteArray piece = file.read(kPiece);
        const bool atEnd = piece.isEmpty();
        bytes += piece;
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
        const qsizetype n = bytes.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype length = WellFormedUtf8At(b, i, n);
            if (length == 0 && !atEnd && n - i < 4)
                break;
            if (length == 0)
                return KxEncAnsi;
            beyondAscii = beyondAscii || length > 1;
            i += length;
        }
        if (atEnd)
            return beyondAscii ? KxEncUtf8 : KxEncAnsi;
        bytes.remove(0, i);
    }
}

int Unicode2CodePage(const char16_t* source, char* destination, unsigned codePage, int sourceLength,
                     int* byteCount, unsigned flags, const char* defaultChar, int* defaultUsed)
{
    if (byteCount)
        *byteCount = 0;
    if (!source || sourceLength == 0 || sourceLength < -1)
        return kErrorInvalidParameter;
    const Page page = Resolve(codePage);
    if (page.kind == CodePageKind::Unsupported)
        return kErrorInvalidParameter;
    const qsizetype n = sourceLength == -1 ? TerminatedLength(source) + 1 : sourceLength;
    const bool unicode = page.kind == CodePageKind::Utf7 || page.kind == CodePageKind::Utf8;
    const char fallback = defaultChar ? defaultChar[0] : '#';
    QByteArray out;
    int used = 0;
    const bool strict = page.kind == CodePageKind::Utf8 && (flags & kWcErrInvalidChars);
    if (!Encode(page, QStringView(source, n), out, fallback, unicode ? nullptr : &used, strict))
        return kErrorNoUnicodeTranslation;
    if (out.isEmpty())
        return kErrorInvalidParameter;
    if (destination)
        std::memcpy(destination, out.constData(), size_t(out.size()));
    if (byteCount)
        *byteCount = int(out.size());
    if (defaultUsed && !unicode)
        *defaultUsed = used;
    return 0;
}

int CodePage2Unicode(const char* source, char16_t* destination, unsigned codePage, int sourceLength)
{
    if (!source || sourceLength == 0 || sourceLength < -1)
        return kErrorInvalidParameter;
    const Page page = Resolve(codePage);
    if (page.kind == CodePageKind::Unsupported)
        return kErrorInvalidParameter;
    const qsizetype n = sourceLength == -1 ? TerminatedLength(source) + 1 : sourceLength;
    const QString out = Decode(page, QByteArrayView(source, n));
    if (out.isEmpty())
        return kErrorInvalidParameter;
    if (destination)
        std::memcpy(destination, out.utf16(), size_t(out.size()) * sizeof(char16_t));
    return 0;
}

QByteArray ToCodePage(const QByteArray& text, unsigned sourceCodePage, unsigned targetCodePage)
{
    const Page source = Resolve(sourceCodePage);
    const Page target = Resolve(targetCodePage);
    if (source.kind == CodePageKind::Unsupported || target.kind == CodePageKind::Unsupported)
        return QByteArray();
    QByteArray out;
    Encode(target, Decode(source, text), out, '#', nullptr, false);
    return out;
}

std::string ToCodePage(const std::string& text, unsigned sourceCodePage, unsigned targetCodePage)
{
    const QByteArray out =
        ToCodePage(QByteArray(text.data(), qsizetype(text.size())), sourceCodePage, targetCodePage);
    return std::string(out.constData(), size_t(out.size()));
}

int GetUnicodeCodePoint(int code, int encoding)
{
    if (encoding >= KxEncUtf8 && encoding <= KxEncUtf16BE)
        return code >= 0 && code <= 0xFFFF ? code : -1;
    if ((encoding == KxEncAnsi || encoding == KxEncDos) && code >= 0 && code <= 255) {
        const SingleByteTable* table = encoding == KxEncAnsi ? AnsiTable() : DosTable();
        return table ? table->toUnicode[code] : -1;
    }
    return -1;
}

int GetCodePageCodePoint(int character, int encoding, unsigned flags, const char* defaultChar, int* defaultUsed)
{
    if (encoding >= KxEncUtf8 && encoding <= KxEncUtf16BE)
        return character;
    if (encoding != KxEncAnsi && encoding != KxEncDos)
        return -1;
    const char16_t c = char16_t(character);
    char bytes[8] = {};
    int count = 0;
    int used = 0;
    const int error = Unicode2CodePage(&c, bytes, unsigned(GetCodePageID(encoding)), 1, &count, flags,
                                       defaultChar, &used);
    if (defaultUsed)
        *defaultUsed = error ? 1 : used;
    if (error || count < 1)
        return static_cast<unsigned char>(defaultChar ? defaultChar[0] : '#');
    return static_cast<unsigned char>(bytes[0]);
}

unsigned char GetAnsiChar(char16_t character)
{
    const SingleByteTable* table = AnsiTable();
    const int16_t b = table ? table->fromUnicode[character] : -1;
    return b >= 0 ? static_cast<unsigned char>(b) : static_cast<unsigned char>('#');
}

char16_t GetGenericChar(unsigned char byte)
{
    const SingleByteTable* table = AnsiTable();
    return table ? table->toUnicode[byte] : char16_t(byte);
}

void GetAnsiString(const char16_t* source, char* destination)
{
    if (!source || !destination)
        return;
    const qsizetype n = TerminatedLength(source);
    QByteArray out;
    Encode(Resolve(kCodePageAnsi), QStringView(source, n), out, '#', nullptr, false);
    // At most n + 1 bytes, terminator included (a single-byte page never gives more than n).
    const qsizetype copy = out.size() < n ? out.size() : n;
    std::memcpy(destination, out.constData(), size_t(copy));
    destination[copy] = 0;
}

std::string GetAnsiString(const QString& text)
{
    QByteArray out;
    Encode(Resolve(kCodePageAnsi), text, out, '#', nullptr, false);
    return std::string(out.constData(), size_t(out.size()));
}

std::string GetAnsiString(const std::u16string& text)
{
    QByteArray out;
    Encode(Resolve(kCodePageAnsi), QStringView(text.data(), qsizetype(text.size())), out, '#', nullptr, false);
    return std::string(out.constData(), size_t(out.size()));
}

void GetGenericString(const char* source, char16_t* destination)
{
    if (!source || !destination)
        return;
    const qsizetype n = TerminatedLength(source);
    const QString out = Decode(Resolve(kCodePageAnsi), QByteArrayView(source, n));
    const qsizetype copy = out.size() < n ? out.size() : n;
    std::memcpy(destination, out.utf16(), size_t(copy) * sizeof(char16_t));
    destination[copy] = 0;
}

QString GetGenericString(const QByteArray& text)
{
    return Decode(Resolve(kCodePageAnsi), text);
}

std::u16string GetGenericString(const std::string& text)
{
    const QString out = Decode(Resolve(kCodePageAnsi), QByteArrayView(text.data(), qsizetype(text.size())));
    return std::u16string(reinterpret_cast<const char16_t*>(out.utf16()), size_t(out.size()));
}

QString Oem2Ansi(const QString& text)
{
    const SingleByteTable* dos = DosTable();
    const SingleByteTable* ansi = AnsiTable();
    if (!dos || !ansi)
        return text;
    QString out(text.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int16_t b = dos->fromUnicode[s[i]];
        d[i] = ansi->toUnicode[b >= 0 ? b : '#'];
    }
    return out;
}

uint64_t utf8len(const char* bytes, uint64_t count)
{
    if (!bytes)
        return 0;
    uint64_t characters = 0;
    for (uint64_t i = 0; i < count; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80 || b > 0xBF)
            ++characters;
    }
    return characters;
}

bool IsCodePageSupported(unsigned codePage)
{
    return Resolve(codePage).kind != CodePageKind::Unsupported;
}

bool IsSingleByteCodePage(unsigned codePage)
{
    return Resolve(codePage).kind == CodePageKind::SingleByte;
}

bool SingleByteCharacters(unsigned codePage, std::array<char16_t, 256>& chars)
{
    const Page page = Resolve(codePage);
    if (page.kind != CodePageKind::SingleByte)
        return false;
    chars = page.table->toUnicode;
    return true;
}

void AppendSingleByteCodePage(QStringView text, unsigned codePage, QByteArray& out)
{
    const Page page = Resolve(codePage);
    if (page.kind != CodePageKind::SingleByte)
        return;
    const qsizetype at = out.size();
    out.resize(at + text.size());
    int used = 0;
    out.truncate(at + EncodeSingleByte(*page.table, text, out.data() + at, '#', used));
}

QByteArray EncodeCodePage(QStringView text, unsigned codePage, int* defaultUsed, char defaultChar)
{
    const Page page = Resolve(codePage);
    QByteArray out;
    int used = 0;
    Encode(page, text, out, defaultChar, &used, false);
    if (defaultUsed)
        *defaultUsed = used;
    return out;
}

QString InFileUnits(QString text, int encoding)
{
    if (encoding != KxEncAnsi && encoding != KxEncDos)
        return text;
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        if (text[k].isHighSurrogate() && text[k + 1].isLowSurrogate())
            text.replace(k, 2, QChar::ReplacementCharacter);
    }
    return text;
}

const char16_t* InFileField(const char16_t* field, int width, int encoding, char16_t* buffer)
{
    if (!field || (encoding != KxEncAnsi && encoding != KxEncDos))
        return field;
    const char16_t* end = field + width;
    const auto pairAt = [end](const char16_t* p) {
        return IsHighSurrogate(p[0]) && p + 1 < end && IsLowSurrogate(p[1]);
    };
    const char16_t* p = field;
    while (p < end && !pairAt(p))
        ++p;
    if (p == end)
        return field;
    int n = 0;
    for (p = field; p < end; ++p) {
        const bool pair = pairAt(p);
        buffer[n++] = pair ? char16_t(0xFFFD) : *p;
        p += pair ? 1 : 0;
    }
    std::move_backward(buffer, buffer + n, buffer + width);
    std::fill_n(buffer, width - n, u' ');
    return buffer;
}

QString DecodeCodePage(QByteArrayView bytes, unsigned codePage)
{
    return Decode(Resolve(codePage), bytes);
}
