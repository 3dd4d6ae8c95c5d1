// Tests of code pages and text encodings. Oracles: the byte tables of code
// pages 437 and 1252 are Python's codecs (cp437, cp1252; Windows maps the five undefined bytes of
// 1252 to U+0081...), the design's worked examples are marked [P], hand walks [H].

#include "utilities/KxCodePages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Python codecs "cp437".
const char16_t kCp437[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017, 0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// Python codecs "cp1252", with Windows' U+0081, U+008D, U+008F, U+0090, U+009D for the five undefined bytes.
const char16_t kCp1252[256] = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017, 0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// QString::fromUtf16 without a length stops at the first zero unit, so a text that holds a zero
// cannot pass through here whole; the CodePage2Unicode test adds its QChar(0) separately for that
// reason.
QString Q(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// The list is of int so that values above 0x7F can stand in braces without a narrowing error; the
// cast to char keeps their bit pattern. Zero bytes are kept too, which a QByteArray built from a
// plain literal would cut off.
QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (int b : bytes)
        out.append(char(b));
    return out;
}

// Gives a test its own folder for sample files. The paths that Write returns are good only while
// the fixture lives, because the folder goes with it.
class FileFixture
{
public:
    // The QFile closes when it leaves scope, so the content is flushed before the caller opens the
    // path. A failed open is recorded as a test failure, yet the path is still returned. Writing a
    // name twice replaces the earlier file, hence the different names within a test.
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

private:
    // QTemporaryDir removes the folder and its files in its destructor, so no test has to clean
    // up.
    QTemporaryDir m_dir;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Tables and round trips of every byte

TEST(KxCodePages, Dos437TableMatchesOracle)
{
    // Each byte goes to its character and back, which works because the 256 characters of the page
    // are all different: 0x80 gives U+00C7, and U+00C7 must give 0x80 again.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(GetUnicodeCodePoint(b, KxEncDos), int(kCp437[b])) << "byte " << b;
        // Neither 0 nor 1, so the check for 0 below also proves that the call wrote the flag.
        int used = -1;
        EXPECT_EQ(GetCodePageCodePoint(kCp437[b], KxEncDos, kWcNoBestFitChars, nullptr, &used), b) << "byte " << b;
        EXPECT_EQ(used, 0) << "byte " << b;
    }
    EXPECT_EQ(GetUnicodeCodePoint(196, KxEncDos), 0x2500); // [P]
}

// The five undefined bytes are part of the loop: 0x81 gives U+0081, and U+0081 must return to 0x81
// without counting as a default character. If they were treated as unmapped, the reverse checks
// would yield '#' instead.
TEST(KxCodePages, Ansi1252TableMatchesOracle)
{
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(GetUnicodeCodePoint(b, KxEncAnsi), int(kCp1252[b])) << "byte " << b;
        EXPECT_EQ(GetGenericChar(static_cast<unsigned char>(b)), kCp1252[b]) << "byte " << b;
        EXPECT_EQ(GetAnsiChar(kCp1252[b]), b) << "byte " << b;
        int used = -1;
        EXPECT_EQ(GetCodePageCodePoint(kCp1252[b], KxEncAnsi, 0, nullptr, &used), b) << "byte " << b;
        EXPECT_EQ(used, 0) << "byte " << b;
    }
    // A plain char of 0x80 is negative where char is signed; it must still be taken as byte 128
    // and give the euro sign, not a sign-extended value.
    EXPECT_EQ(GetGenericChar(char(0x80)), u'\u20AC');
    // A character that is UTF-16 already passes through unchanged.
    EXPECT_EQ(GetGenericChar(u'\u20AC'), u'\u20AC');
}

// Guards against loss: a file read and written back in one of these pages must keep its bytes,
// control characters and zero included.
TEST(KxCodePages, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    for (unsigned cp : {0u, 1u, 437u, 1252u}) {
        const QString text = DecodeCodePage(all, cp);
        // Asserted rather than expected, since the buffers below are sized and read for exactly
        // 256 characters.
        ASSERT_EQ(text.size(), 256) << cp;
        int used = -1;
        EXPECT_EQ(EncodeCodePage(text, cp, &used), all) << cp;
        EXPECT_EQ(used, 0) << cp;

        // The same through the design's buffer functions.
        char16_t wide[256];
        // The length has to be given, as the first byte is zero: with -1 the conversion would take
        // it for the terminator and stop there.
        ASSERT_EQ(CodePage2Unicode(all.constData(), wide, cp, 256), 0) << cp;
        EXPECT_EQ(QString::fromUtf16(wide, 256), text) << cp;
        // Four bytes for each unit leave ample room; a single-byte page fills 256 of them, and
        // count tells how many are valid.
        char bytes[256 * 4];
        int count = -1;
        // Reset, because the flag is already 0 from EncodeCodePage and would otherwise prove
        // nothing about this call.
        used = -1;
        ASSERT_EQ(Unicode2CodePage(wide, bytes, cp, 256, &count, 0, nullptr, &used), 0) << cp;
        EXPECT_EQ(count, 256) << cp;
        EXPECT_EQ(used, 0) << cp;
        EXPECT_EQ(QByteArray(bytes, count), all) << cp;
    }
    // Code page 0 is 1252 and 1 is 437 on every machine.
    EXPECT_EQ(DecodeCodePage(all, 0), DecodeCodePage(all, 1252));
    EXPECT_EQ(DecodeCodePage(all, 1), DecodeCodePage(all, 437));
}

// In the Unicode encodings a code from 0 to 65535 is its own code point, while an ANSI code goes
// through the page's table and must fit a byte. So 300 stays 300 in UTF-8 but is -1 in ANSI, and
// 0x80 in ANSI becomes 0x20AC.
TEST(KxCodePages, UnicodeCodePoints)
{
    EXPECT_EQ(GetUnicodeCodePoint(65, KxEncUtf16LE), 65);   // [P]
    EXPECT_EQ(GetUnicodeCodePoint(300, KxEncAnsi), -1);     // [P]
    EXPECT_EQ(GetUnicodeCodePoint(300, KxEncUtf8), 300);
    EXPECT_EQ(GetUnicodeCodePoint(65535, KxEncUtf16BE), 65535);
    // 65536 is the first value that no longer fits one UTF-16 unit.
    EXPECT_EQ(GetUnicodeCodePoint(65536, KxEncUtf8), -1);
    EXPECT_EQ(GetUnicodeCodePoint(-1, KxEncUtf8), -1);
    // KxEncMixed names no single encoding, so even an ASCII code has no answer in it; an encoding
    // number out of range is handled alike.
    EXPECT_EQ(GetUnicodeCodePoint(65, KxEncMixed), -1);
    EXPECT_EQ(GetUnicodeCodePoint(65, -1), -1);
    EXPECT_EQ(GetUnicodeCodePoint(0x80, KxEncAnsi), 0x20AC);
}

// A null default means '#', and a string given by the caller replaces it. The flag tells a real
// '#' in the text from one that stands for a missing character.
TEST(KxCodePages, CodePageCodePointsAndDefaults)
{
    int used = -1;
    EXPECT_EQ(GetCodePageCodePoint(0x20AC, KxEncDos, kWcNoBestFitChars, nullptr, &used), '#'); // no euro in 437
    EXPECT_EQ(used, 1);
    EXPECT_EQ(GetCodePageCodePoint(0x20AC, KxEncDos, 0, "?", &used), '?');
    EXPECT_EQ(used, 1);
    // The flags are 0 here, so a lookalike is refused even when the caller does not pass
    // kWcNoBestFitChars.
    EXPECT_EQ(GetCodePageCodePoint(0x0100, KxEncAnsi, 0, nullptr, &used), '#'); // no best fit "A"
    EXPECT_EQ(used, 1);
    EXPECT_EQ(GetCodePageCodePoint(0x00C4, KxEncDos, 0, nullptr, &used), 0x8E);
    // The flag was 1 from the call before, so this shows that a character found in the page clears
    // it.
    EXPECT_EQ(used, 0);
    EXPECT_EQ(GetCodePageCodePoint(0x00B5, KxEncDos, 0, nullptr, &used), 0xE6); // MICRO SIGN, as Windows
    EXPECT_EQ(GetCodePageCodePoint(0x03BC, KxEncDos, 0, nullptr, &used), '#');  // GREEK MU is not in 437
    // The Unicode encodings have no table to search and return the code point itself, the same for
    // either byte order.
    EXPECT_EQ(GetCodePageCodePoint(0x1234, KxEncUtf8), 0x1234);
    EXPECT_EQ(GetCodePageCodePoint(0x1234, KxEncUtf16BE), 0x1234);
    EXPECT_EQ(GetCodePageCodePoint(0x41, KxEncMixed), -1);
    EXPECT_EQ(GetAnsiChar(0x0100), '#');
}

// ANSI is reported as 0, not as 1252. The two convert alike, but code that compares page numbers
// has to expect 0. An encoding without a page gives -1, so the result must be kept signed until
// that is checked.
TEST(KxCodePages, CodePageIds)
{
    EXPECT_EQ(GetCodePageID(KxEncAnsi), 0);
    EXPECT_EQ(GetCodePageID(KxEncUtf8), 65001);
    EXPECT_EQ(GetCodePageID(KxEncUtf16LE), 1200);
    EXPECT_EQ(GetCodePageID(KxEncUtf16BE), 1201);
    EXPECT_EQ(GetCodePageID(KxEncDos), 437);
    EXPECT_EQ(GetCodePageID(KxEncMixed), -1);
    EXPECT_EQ(GetCodePageID(9), -1);
}

// ---------------------------------------------------------------------------------------------
// Unicode2CodePage, CodePage2Unicode

TEST(KxCodePages, Unicode2CodePage)
{
    // No argument tells the function how large the destination is, so the caller must provide the
    // room. The longest result here takes six bytes.
    char out[64];
    int count = -1;
    int used = -1;
    // Picked to tell the pages apart: the first character is 0xC4 in 1252 and 0x8E in 437, the
    // second is the same byte in both, and the third exists in 1252 as 0x80 but not in 437.
    const char16_t* text = u"\u00C4b\u20AC";
    EXPECT_EQ(Unicode2CodePage(text, out, 1252, 3, &count, 0, nullptr, &used), 0);
    EXPECT_EQ(QByteArray(out, count), Bytes({0xC4, 0x62, 0x80}));
    EXPECT_EQ(used, 0);

    // -1: zero-terminated, the terminator converted too.
    EXPECT_EQ(Unicode2CodePage(text, out, 1252, -1, &count), 0);
    // Three characters and the terminator. A caller that builds a string from count has to take
    // off the last byte.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(out[3], 0);

    // DOS: the euro sign becomes the default character.
    EXPECT_EQ(Unicode2CodePage(text, out, 437, 3, &count, kWcNoBestFitChars, nullptr, &used), 0);
    EXPECT_EQ(QByteArray(out, count), Bytes({0x8E, 0x62, '#'}));
    EXPECT_EQ(used, 1);

    // UTF-8: no default character, the default-used flag is not written.
    used = 7;
    // The flag holds 7 beforehand, a value no call would set, so any write to it would show. The
    // "?" has no effect either, as UTF-8 can express the whole text.
    EXPECT_EQ(Unicode2CodePage(text, out, 65001, 3, &count, 0, "?", &used), 0);
    EXPECT_EQ(QByteArray(out, count), Bytes({0xC3, 0x84, 0x62, 0xE2, 0x82, 0xAC}));
    EXPECT_EQ(used, 7);

    // UTF-16 both byte orders.
    EXPECT_EQ(Unicode2CodePage(u"A\u20AC", out, 1200, 2, &count), 0);
    // The count is in bytes although the length passed in is in UTF-16 units: two units give four
    // bytes. Page 1200 puts the low byte first, so U+20AC becomes AC 20, and page 1201 turns that
    // round.
    EXPECT_EQ(QByteArray(out, count), Bytes({0x41, 0x00, 0xAC, 0x20}));
    EXPECT_EQ(Unicode2CodePage(u"A\u20AC", out, 1201, 2, &count), 0);
    EXPECT_EQ(QByteArray(out, count), Bytes({0x00, 0x41, 0x20, 0xAC}));

    // A surrogate pair: one default character in a single-byte page, four bytes in UTF-8.
    const char16_t pair[] = {0xD83D, 0xDE00, 0};
    // The length 2 counts both halves of U+1F600. Handling them one by one would give "##" here
    // and two replacement characters in UTF-8.
    EXPECT_EQ(Unicode2CodePage(pair, out, 1252, 2, &count, 0, nullptr, &used), 0);
    EXPECT_EQ(QByteArray(out, count), QByteArray("#"));
    EXPECT_EQ(used, 1);
    EXPECT_EQ(Unicode2CodePage(pair, out, 65001, 2, &count), 0);
    EXPECT_EQ(QByteArray(out, count), Bytes({0xF0, 0x9F, 0x98, 0x80}));

    // An unpaired surrogate in UTF-8: U+FFFD, or an error with kWcErrInvalidChars.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    // The unit after the stray high surrogate is no low surrogate, so it must survive as its own
    // character: the output is 'a', EF BF BD for U+FFFD, then 'b'.
    EXPECT_EQ(Unicode2CodePage(lone, out, 65001, 3, &count), 0);
    EXPECT_EQ(QByteArray(out, count), Bytes({'a', 0xEF, 0xBF, 0xBD, 'b'}));
    EXPECT_EQ(Unicode2CodePage(lone, out, 65001, 3, &count, kWcErrInvalidChars), kErrorNoUnicodeTranslation);
    // The call before left 5 in count; the error must reset it, or the caller would use stale
    // bytes as a result.
    EXPECT_EQ(count, 0);

    // Failures: the byte count is 0 and the destination is not written.
    std::memset(out, 'x', sizeof out);
    // The failing inputs in turn: no source, length zero, a negative length other than -1, and an
    // unknown page. The buffer was filled with 'x' first, so the single check at the end covers
    // all four.
    EXPECT_EQ(Unicode2CodePage(nullptr, out, 1252, 3, &count), kErrorInvalidParameter);
    EXPECT_EQ(Unicode2CodePage(text, out, 1252, 0, &count), kErrorInvalidParameter);
    EXPECT_EQ(Unicode2CodePage(text, out, 1252, -2, &count), kErrorInvalidParameter);
    EXPECT_EQ(Unicode2CodePage(text, out, 4711, 3, &count), kErrorInvalidParameter);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(out[0], 'x');
}

// The length counts source bytes, and -1 again means zero-terminated with the terminator
// converted. The result is only an error code; the number of characters written is not reported.
TEST(KxCodePages, CodePage2Unicode)
{
    char16_t out[16] = {};
    EXPECT_EQ(CodePage2Unicode("\xC4", out, 1252, 1), 0);
    EXPECT_EQ(out[0], u'\u00C4');
    EXPECT_EQ(CodePage2Unicode("\x84", out, 437, 1), 0);
    EXPECT_EQ(out[0], u'\u00E4');
    // The literal is split because 'A' is a hex digit and would otherwise be read as part of the
    // escape \xA4.
    EXPECT_EQ(CodePage2Unicode("\xC3\xA4" "A", out, 65001, -1), 0);
    // Three units are expected: the two characters and the converted terminator, which Q cannot
    // carry.
    EXPECT_EQ(QString::fromUtf16(out, 3), Q(u"\u00E4A") + QChar(0));
    // A malformed UTF-8 byte is replaced by U+FFFD and the call still succeeds, so the return
    // value does not reveal damaged input.
    EXPECT_EQ(CodePage2Unicode("\xFF", out, 65001, 1), 0);
    EXPECT_EQ(out[0], 0xFFFD);
    // Four bytes make two characters. The second byte is zero, which is why the length is given.
    EXPECT_EQ(CodePage2Unicode("\x41\x00\xAC\x20", out, 1200, 4), 0);
    EXPECT_EQ(QString::fromUtf16(out, 2), Q(u"A\u20AC"));
    EXPECT_EQ(CodePage2Unicode(nullptr, out, 1252, 1), kErrorInvalidParameter);
    EXPECT_EQ(CodePage2Unicode("a", out, 1252, 0), kErrorInvalidParameter);
    EXPECT_EQ(CodePage2Unicode("a", out, 4711, 1), kErrorInvalidParameter);
}

// The arguments are the text, its present page and the wanted page. A byte keeps its character,
// not its value: 0x84 is U+00E4 in 437, and that is 0xE4 in 1252.
TEST(KxCodePages, ToCodePage)
{
    EXPECT_EQ(ToCodePage(QByteArray("\x84"), 437, 1252), QByteArray("\xE4"));      // ä
    EXPECT_EQ(ToCodePage(QByteArray("\x80"), 1252, 437), QByteArray("#"));         // no euro in 437
    // With UTF-8 on one side the length changes, here from two bytes to one and in the next check
    // back to two, so no caller may convert in place.
    EXPECT_EQ(ToCodePage(QByteArray("\xC3\xA4"), 65001, 1252), QByteArray("\xE4"));
    EXPECT_EQ(ToCodePage(QByteArray("\xE4"), 1252, 65001), QByteArray("\xC3\xA4"));
    EXPECT_EQ(ToCodePage(std::string("\x8E\x99\x9A"), 437, 1252), std::string("\xC4\xD6\xDC")); // ÄÖÜ
    EXPECT_EQ(ToCodePage(QByteArray(), 437, 1252), QByteArray());
    // An unknown page gives the same empty result as an empty text; callers that need the
    // difference must check the page first.
    EXPECT_EQ(ToCodePage(QByteArray("a"), 4711, 1252), QByteArray());
}

// ---------------------------------------------------------------------------------------------
// ANSI and generic strings, Oem2Ansi, utf8len

TEST(KxCodePages, AnsiAndGenericStrings)
{
    // The euro sign exists in 1252 as 0x80, while U+0100 does not exist there and has to become
    // '#'.
    const QString text = Q(u"Gr\u00FC\u00DFe \u20AC\u0100");
    const std::string ansi = GetAnsiString(text);
    // Split after \xDF, since the 'e' that follows is a hex digit and would join the escape.
    EXPECT_EQ(ansi, std::string("Gr\xFC\xDF" "e \x80#"));
    EXPECT_EQ(GetAnsiString(std::u16string(u"\u00E4\u0100")), std::string("\xE4#"));
    EXPECT_EQ(GetGenericString(QByteArray("Gr\xFC\xDF" "e \x80")), Q(u"Gr\u00FC\u00DFe \u20AC"));
    EXPECT_EQ(GetGenericString(std::string("\xE4\x80")), std::u16string(u"\u00E4\u20AC"));
    // A QString is already UTF-16, so U+0100 survives here although the ANSI string lost it.
    EXPECT_EQ(GetGenericString(text), text);
    EXPECT_EQ(GetWideString(text), text);

    char bytes[8];
    std::memset(bytes, 'x', sizeof bytes);
    // Three characters need four bytes with the terminator. The buffer was filled with 'x', so
    // bytes[4] shows whether anything was written past that.
    GetAnsiString(u"\u00E4b\u0100", bytes);
    EXPECT_STREQ(bytes, "\xE4" "b#");
    EXPECT_EQ(bytes[4], 'x'); // n + 1 bytes at most

    char16_t wide[8];
    std::fill(std::begin(wide), std::end(wide), u'x');
    // Two bytes become two units and a terminator at index 2, so index 3 must still hold the fill.
    GetGenericString("\xE4\x80", wide);
    EXPECT_EQ(QString::fromUtf16(wide), Q(u"\u00E4\u20AC"));
    EXPECT_EQ(wide[3], u'x');
}

// The text is encoded in 437 and the resulting bytes are read as 1252, so accented letters change
// while ASCII stays. A character missing from 437 turns into '#', which is the same byte in both
// pages.
TEST(KxCodePages, Oem2Ansi)
{
    EXPECT_EQ(Oem2Ansi(Q(u"a\u20ACb")), QStringLiteral("a#b"));                  // [P]
    EXPECT_EQ(Oem2Ansi(Q(u"\u00E4")), Q(u"\u201E"));  // [H] ä is 0x84 in 437, which is „ in 1252
    EXPECT_EQ(Oem2Ansi(Q(u"\u2500")), Q(u"\u00C4"));  // [H] 0xC4 in 437, Ä in 1252
    const char16_t pair[] = {0xD83D, 0xDE00, 0};
    // Each half of the pair gets its own default here, whereas Unicode2CodePage gives one for the
    // whole pair.
    EXPECT_EQ(Oem2Ansi(QString::fromUtf16(pair)), QStringLiteral("##")); // same length as the text
    EXPECT_EQ(Oem2Ansi(QString()), QString());
}

// Counts characters, not bytes and not UTF-16 units: C3 A4 41 is two, and the four bytes of
// U+1F600 are one although UTF-16 needs two units for it.
TEST(KxCodePages, Utf8Length)
{
    EXPECT_EQ(utf8len("\xC3\xA4\x41", 3), 2u); // [P]
    EXPECT_EQ(utf8len("", 0), 0u);
    EXPECT_EQ(utf8len("\xF0\x9F\x98\x80", 4), 1u);
    // The second argument bounds the count, so the terminator need not be reached.
    EXPECT_EQ(utf8len("abc", 2), 2u);
    // A null pointer gives 0 whatever length comes with it.
    EXPECT_EQ(utf8len(nullptr, 5), 0u);
}

// ---------------------------------------------------------------------------------------------
// GetFileEncoding

TEST(KxCodePages, FileEncodingFromByteOrderMark)
{
    FileFixture files;
    struct Row
    {
        const char* name;
        QByteArray content;
        // The rows show the numbers: 0 for ANSI, 1 for UTF-8, 2 for UTF-16 with the low byte
        // first, 3 for the high byte first. A mark counts only when complete, so EF BB stays ANSI.
        int encoding;
        // 10 needs more line feeds than carriage returns; a tie gives 13, and so does a file with
        // neither.
        unsigned char lineEnd;
        const char* source;
    } rows[] = {
        {"empty.txt", QByteArray(), 0, 13, "[P] empty file"},
        {"one.txt", Bytes({0xFF}), 0, 13, "[P] one byte"},
        {"fffe.txt", Bytes({0xFF, 0xFE}), 2, 13, "[P] exactly FF FE"},
        {"feff.txt", Bytes({0xFE, 0xFF}), 3, 13, "[H]"},
        {"efbb.txt", Bytes({0xEF, 0xBB}), 0, 13, "[P] two bytes of the UTF-8 mark"},
        {"efbbbf.txt", Bytes({0xEF, 0xBB, 0xBF}), 1, 13, "[P]"},
        {"le.txt", Bytes({0xFF, 0xFE, 'a', 0, 13, 0, 10, 0, 'b', 0}), 2, 13, "[P] CR LF: equal counts give 13"},
        {"lf.txt", QByteArray("a\nb\nc\n"), 0, 10, "[H] more line feeds"},
        {"cr.txt", QByteArray("a\rb\r"), 0, 13, "[H]"},
        {"plain.txt", QByteArray("\xE4\xF6\xFC"), 0, 13, "[H] no heuristic: ANSI"},
    };
    for (const Row& row : rows) {
        const QString path = files.Write(QString::fromLatin1(row.name), row.content);
        // Neither 10 nor 13, so the check proves that even an empty file sets the line end.
        unsigned char lineEnd = 0;
        EXPECT_EQ(GetFileEncoding(path, &lineEnd), row.encoding) << row.source;
        EXPECT_EQ(lineEnd, row.lineEnd) << row.source;
        // The line end is optional, and leaving it out must not change the encoding.
        EXPECT_EQ(GetFileEncoding(path), row.encoding) << row.source << " (no line end)";
    }
}

// Unlike GetFileEncoding, which answers 0 for unmarked text, this function examines the content,
// and beyond the first 1000 bytes: the row with 5000 letters has its only telling bytes at the
// very end.
TEST(KxCodePages, TextFileWithoutAMarkIsUtf8WhenItsBytesAreWellFormedUtf8BeyondAscii)
{
    // The expected answers are python3's: 1 where bytes.decode("utf-8") succeeds and gives a character above 127,
    // else 0; a file with a byte-order mark keeps the mark's encoding.
    FileFixture files;
    // C0 AF and E0 80 AF are overlong forms, ED A0 80 is a surrogate, F4 90 80 80 lies above
    // U+10FFFF, and ab C3 ends inside a character. In the 1 MiB rows a lead byte is the last of
    // one piece and its continuation the first of the next, so a reader that judged each piece
    // alone would reject good text.
    const std::pair<QByteArray, int> rows[] = {
        {QByteArray("Gr\xC3\xBC\xC3\x9F"), 1},
        {QByteArray("\xF0\x9F\x98\x80"), 1},
        {QByteArray("\xEF\xBF\xBF"), 1},
        {QByteArray("plain ascii"), 0},
        {QByteArray("\xE4\xF6\xFC"), 0},
        {QByteArray("\xC0\xAF"), 0},
        {QByteArray("\xED\xA0\x80"), 0},
        {QByteArray("\xF4\x90\x80\x80"), 0},
        {QByteArray("ab\xC3"), 0},
        {QByteArray("\xE0\x80\xAF"), 0},
        {QByteArray(), 0},
        {Bytes({0xFF, 0xFE, 0xE4, 0}), 2},
        {QByteArray(5000, 'a') + "\xC3\xA4", 1},
        // Characters across the reader's pieces of 1 MiB.
        {QByteArray((1 << 20) - 1, 'a') + "\xC3\xA4", 1},
        {QByteArray((1 << 20) - 2, 'a') + "\xF0\x9F\x98\x80", 1},
        {QByteArray((1 << 20) - 1, 'a') + "\xC3", 0},
        {QByteArray((1 << 20) - 1, 'a') + "\xC3\x41", 0},
    };
    // All rows share one folder, so each gets its own file name.
    int n = 0;
    for (const auto& [content, encoding] : rows) {
        const QString path = files.Write(QStringLiteral("t%1.txt").arg(n++), content);
        // Only the first 20 bytes go into the message, because the largest contents exceed 1 MiB.
        EXPECT_EQ(GetTextFileEncoding(path), encoding) << content.toHex().left(40).toStdString();
    }
}

TEST(KxCodePages, FileEncodingLooksAtTheFirst1000Bytes)
{
    FileFixture files;
    unsigned char lineEnd = 0;
    // [P] only line feeds within the first 1000 bytes.
    EXPECT_EQ(GetFileEncoding(files.Write(QStringLiteral("lf.txt"), QByteArray(1000, '\n') + QByteArray(50, '\r')),
                              &lineEnd),
              0);
    EXPECT_EQ(lineEnd, 10);
    // [P] line feeds only after the first 1000 bytes.
    EXPECT_EQ(GetFileEncoding(files.Write(QStringLiteral("late.txt"), QByteArray(1000, 'x') + QByteArray(50, '\n')),
                              &lineEnd),
              0);
    // Had the 50 late line feeds been counted, the answer would be 10; within the first 1000 bytes
    // the counts tie at zero.
    EXPECT_EQ(lineEnd, 13);
    // An unreadable file is ANSI and leaves the line end alone.
    lineEnd = 99;
    EXPECT_EQ(GetFileEncoding(QDir::temp().filePath(QStringLiteral("kx-no-such-file-4711.txt")), &lineEnd), 0);
    // The return value 0 is also that of a real ANSI file; only the untouched line end tells a
    // caller that the file could not be read.
    EXPECT_EQ(lineEnd, 99);
}

// ---------------------------------------------------------------------------------------------
// Other code pages through Qt's codecs

TEST(KxCodePages, OtherCodePages)
{
    // The list goes beyond single-byte pages: 932 and 936 use two bytes for many characters, so
    // support for a page does not mean one byte for each character.
    for (unsigned cp : {850u, 852u, 866u, 1250u, 1251u, 28591u, 28605u, 932u, 936u, 65000u})
        EXPECT_TRUE(IsCodePageSupported(cp)) << cp;
    EXPECT_FALSE(IsCodePageSupported(4711));

    // Expected bytes from Python's codecs.
    EXPECT_EQ(EncodeCodePage(u"\u0141\u00F3d\u017A", 1250), Bytes({0xA3, 0xF3, 0x64, 0x9F})); // Łódź
    EXPECT_EQ(DecodeCodePage(Bytes({0xA3, 0xF3, 0x64, 0x9F}), 1250), Q(u"\u0141\u00F3d\u017A"));
    EXPECT_EQ(EncodeCodePage(u"\u00E4\u00C4", 850), Bytes({0x84, 0x8E}));
    // Two characters make four bytes, so the size of the result cannot be taken from the text's
    // length.
    EXPECT_EQ(EncodeCodePage(u"\u65E5\u672C", 932), Bytes({0x93, 0xFA, 0x96, 0x7B})); // 日本
    EXPECT_EQ(DecodeCodePage(Bytes({0x93, 0xFA, 0x96, 0x7B}), 932), Q(u"\u65E5\u672C"));
    int used = -1;
    // The default character and the flag work in double-byte pages as well.
    EXPECT_EQ(EncodeCodePage(u"a\u20ACb", 932, &used), QByteArray("a#b"));
    EXPECT_EQ(used, 1);
    // The DOS pages map the low half to ASCII (ICU swaps 0x1A, 0x1C, 0x7F).
    EXPECT_EQ(DecodeCodePage(Bytes({0x1A, 0x1C, 0x7F}), 850), Q(u"\u001A\u001C\u007F"));
    // An unknown page gives no bytes at all, not a row of default characters.
    EXPECT_EQ(EncodeCodePage(u"x", 4711, &used), QByteArray());
    EXPECT_EQ(used, 1);
}

TEST(KxCodePages, AsciiTextsAreTheirOwnBytesBothWaysInEveryPageThatKeepsAscii)
{
    // Control characters, blanks, the end-of-file character and DEL included; then texts with one character beyond
    // ASCII at the start, in the middle and at the end (Python's codecs for the bytes).
    const std::u16string ascii = u"\u0001\t\u001A 09 AZ az ~\u007F";
    // Starts at 0x01 because the cases below hold zero-terminated pointers, and a zero would end
    // the text early.
    const QByteArray asciiBytes("\x01\t\x1A 09 AZ az ~\x7F");
    const struct
    {
        unsigned page;
        // May point into ascii, which must therefore stay unchanged and alive until the loop is
        // done.
        const char16_t* text;
        QByteArray bytes;
    } cases[] = {
        {1252, ascii.c_str(), asciiBytes},
        {850, ascii.c_str(), asciiBytes},
        {437, ascii.c_str(), asciiBytes},
        {65001, ascii.c_str(), asciiBytes},
        {1252, u"\u00E4b", Bytes({0xE4, 0x62})},
        {850, u"a\u00C4b", Bytes({0x61, 0x8E, 0x62})},
        {1250, u"od\u017A", Bytes({0x6F, 0x64, 0x9F})},
        {65001, u"a\u00E4", Bytes({0x61, 0xC3, 0xA4})},
        {1252, u"", QByteArray()},
        {65001, u"", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        int used = -1;
        EXPECT_EQ(EncodeCodePage(c.text, c.page, &used), c.bytes);
        EXPECT_EQ(DecodeCodePage(c.bytes, c.page), QString::fromUtf16(c.text));
        // UTF-8 is left out since its characters beyond ASCII take several bytes, which the
        // single-byte append does not produce.
        if (c.page != 65001) {
            EXPECT_EQ(used, 0);
            // Content that is there beforehand shows that the bytes are appended and nothing is
            // overwritten; the row with the empty text must leave "head" as it is.
            QByteArray out("head");
            AppendSingleByteCodePage(c.text, c.page, out);
            EXPECT_EQ(out, QByteArray("head") + c.bytes);
        }
    }
    // A character the page lacks after an ASCII run still takes the default.
    int used = -1;
    EXPECT_EQ(EncodeCodePage(u"ab\u20AC", 437, &used), QByteArray("ab#"));
    EXPECT_EQ(used, 1);
}

// The result is true just for a page with one character for each byte. Page 932 is supported for
// conversion and still gives false, so callers need another path for it.
TEST(KxCodePages, SingleByteCharactersAreThePagesTableAndNothingForOtherPages)
{
    const struct
    {
        unsigned page;
        const char16_t* oracle; // null: not a single-byte page
    } cases[] = {{437, kCp437}, {1252, kCp1252}, {65001, nullptr}, {932, nullptr}, {4711, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::array<char16_t, 256> chars;
        // The fill lets the rows without a table prove that a refusal leaves the array untouched.
        chars.fill(u'x');
        ASSERT_EQ(SingleByteCharacters(c.page, chars), c.oracle != nullptr);
        for (int b = 0; b < 256; ++b)
            EXPECT_EQ(chars[size_t(b)], c.oracle ? c.oracle[b] : u'x') << "byte " << b;
    }
}

// A field formatted before its encoding keeps its width only when it counts the units the file holds: in a
// single-byte page a surrogate pair is one byte, elsewhere the text's own units.
TEST(KxCodePages, InFileUnitsCountsASurrogatePairAsOneByteOfASingleBytePage)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600
    // A lone half is one unit and one default byte already, so it must not be merged with what
    // follows it.
    const QString lone = QString(QChar(0xD83D));                 // half of a pair, alone
    const struct
    {
        int encoding;
        // InFileUnits takes an encoding and EncodeCodePage a page, so each row has to name a
        // matching pair.
        unsigned codePage;
        QString text;
        // 'A', a pair and 'B' are four UTF-16 units: 3 in ANSI, where the pair becomes one byte,
        // but 4 in UTF-8, where the text is left alone although the file then holds six bytes.
        qsizetype units; // in the file
    } cases[] = {
        {KxEncAnsi, 1252, u'A' + smile + u'B', 3},      {KxEncDos, 437, smile + smile, 2},
        {KxEncAnsi, 1252, u'A' + lone + u'B', 3},       {KxEncAnsi, 1252, lone + smile, 2},
        {KxEncUtf8, 65001, u'A' + smile + u'B', 4},     {KxEncUtf16LE, 1200, smile, 2},
    };
    for (const auto& c : cases) {
        const QString held = InFileUnits(c.text, c.encoding);
        EXPECT_EQ(held.size(), c.units) << c.encoding;
        EXPECT_EQ(EncodeCodePage(held, c.codePage), EncodeCodePage(c.text, c.codePage)) << c.encoding;
        // Units equal bytes only in the single-byte pages; the UTF-16 row has 2 units but 4 bytes.
        if (c.encoding == KxEncAnsi || c.encoding == KxEncDos)
            EXPECT_EQ(EncodeCodePage(c.text, c.codePage).size(), c.units) << c.encoding;
    }
}

// A right-justified field of fixed width (a point name) keeps its width: one blank in front for each pair.
TEST(KxCodePages, InFileFieldKeepsTheWidthOfAFieldWithBlanksInFront)
{
    // Six units without a terminator. The pair shrinks to one U+FFFD, which leaves five, and a
    // blank added in front restores six. The last unit is half a pair on its own, counts as one
    // already and stays.
    const char16_t name[] = {u' ', u'A', 0xD83D, 0xDE00, u'B', 0xD83D};
    const char16_t plain[] = {u' ', u' ', u'A', u'B', u'C', u'D'};
    const struct
    {
        const char16_t* field;
        int encoding;
        std::u16string held; // empty: the field itself
    } cases[] = {
        {name, KxEncAnsi, {u' ', u' ', u'A', 0xFFFD, u'B', 0xD83D}},
        {name, KxEncDos, {u' ', u' ', u'A', 0xFFFD, u'B', 0xD83D}},
        {name, KxEncUtf8, {}},
        {plain, KxEncAnsi, {}},
        {nullptr, KxEncAnsi, {}},
    };
    for (const auto& c : cases) {
        // Supplied by the caller and as wide as the field; the returned pointer may lead into it,
        // so it must outlive the use of the result.
        char16_t buffer[6] = {};
        const char16_t* held = InFileField(c.field, 6, c.encoding, buffer);
        if (c.held.empty()) {
            // With nothing to shrink, the caller's own pointer comes back and no copy is made.
            // That covers a Unicode encoding, a field without pairs, and null, which stays null.
            EXPECT_EQ(held, c.field) << c.encoding;
            continue;
        }
        // Asserted, because the next check reads six units through this pointer.
        ASSERT_EQ(held, buffer) << c.encoding;
        EXPECT_EQ(std::u16string(held, 6), c.held) << c.encoding;
    }
}
