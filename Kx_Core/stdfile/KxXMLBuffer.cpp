/*
 * Turns raw stream bytes into counted characters and can step back over them. The inline get
 * handles plain 8-bit input; getSlow takes over for the first three bytes, for UTF-16 and for
 * pending continuation bytes. Each byte read enters m_ring at slot m_count modulo 64, and unget
 * feeds the stream buffer from that ring, so ring, m_count and stream must move together. The run
 * functions copy many waiting bytes at once and leave the same state behind as single reads.
 */
#include "stdfile/KxXMLBuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
/// Reaches the get area of any stream buffer (the protected members, through a pointer to member
/// formed in a derived class).
struct KxXMLGetArea : std::streambuf
{
    static char* next(std::streambuf* buffer) { return (buffer->*(&KxXMLGetArea::gptr))(); }
    static char* end(std::streambuf* buffer) { return (buffer->*(&KxXMLGetArea::egptr))(); }
    static void advance(std::streambuf* buffer, int n) { (buffer->*(&KxXMLGetArea::gbump))(n); }
};

constexpr int kXmlEof = std::char_traits<char>::eof();
constexpr int kXmlInputEnded = 3;   ///< UTF-16 mode after a byte-order mark that did not complete

bool IsXmlHighSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsXmlLowSurrogate(unsigned unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

KxXMLBuffer::KxXMLBuffer(std::istream& in, const KxXMLCtrl* ctrl)
    : m_in(&in)
    , m_sb(in.rdbuf())
    , m_ctrl(ctrl)
{
}

KxXMLBuffer::KxXMLBuffer(const KxXMLBuffer& other) = default;

KxXMLBuffer::~KxXMLBuffer() = default;

// The stream itself must already stand at its start. m_utf16 may keep its old value, because
// getSlow sets it anew from the first byte, when m_count becomes 1. The cached size stays.
void KxXMLBuffer::restart()
{
    m_sb = m_in->rdbuf();
    m_line = 0;
    m_column = 0;
    m_offset = 0;
    m_lineLength = -1;
    m_count = 0;
    m_pending = 0;
}

bool KxXMLBuffer::readRaw(unsigned char& byte)
{
    const int value = m_sb->sbumpc();
    if (value == kXmlEof)
        return false;
    byte = static_cast<unsigned char>(value);
    m_ring[m_count & 63] = byte;
    ++m_count;
    return true;
}

// Reads two raw bytes as one UTF-16 unit; little-endian 3D D8 gives 0xD83D. If the input ends
// after one byte, that byte is put back, so a failed read leaves m_count as it was.
bool KxXMLBuffer::readUnit(unsigned& unit)
{
    unsigned char first = 0;
    unsigned char second = 0;
    if (!readRaw(first))
        return false;
    if (!readRaw(second)) {
        putBackRaw(1);
        return false;
    }
    unit = m_utf16 == 1 ? (unsigned(second) << 8 | first) : (unsigned(first) << 8 | second);
    return true;
}

bool KxXMLBuffer::checkByteOrderMark()
{
    // The verdict falls at the third byte, and only for input that began with EF; before and after
    // that the answer is true.
    if (m_count != 3 || m_ring[0] != 0xEF)
        return true;
    return m_ring[1] == 0xBB && m_ring[2] == 0xBF;
}

// Joins a high surrogate with the low one after it: D83D and DE00 give 0x10000 + (0x3D << 10 |
// 0x200) = 0x1F600. If no low surrogate follows, whatever was read goes back and the lone unit is
// returned as it is.
unsigned KxXMLBuffer::readSurrogatePair(unsigned first)
{
    const std::uint64_t before = m_count;
    unsigned second = 0;
    const bool paired = readUnit(second) && IsXmlLowSurrogate(second);
    if (!paired) {
        putBackRaw(m_count - before);
        return first;
    }
    return 0x10000 + ((first & 0x3FF) << 10 | (second & 0x3FF));
}

// Returns the newest byte first. m_count drops only for a byte the stream buffer accepted, so a
// refusal ends the loop with count and stream still in step.
void KxXMLBuffer::putBackRaw(std::uint64_t n)
{
    for (; n > 0 && m_count > 0; --n) {
        if (m_sb->sputbackc(static_cast<char>(m_ring[(m_count - 1) & 63])) == kXmlEof)
            return;
        --m_count;
    }
}

void KxXMLBuffer::count(unsigned character)
{
    ++m_offset;
    if (character == static_cast<unsigned char>(m_ctrl->newline)) {
        ++m_line;
        // The column reached is kept so that stepBack can return to the end of this line: after
        // "ab" and a line end, m_lineLength is 2.
        m_lineLength = m_column;
        m_column = 0;
    } else {
        ++m_column;
    }
}

// Returns the first UTF-8 byte and leaves the rest in m_pending for getSlow. U+20AC returns E2 and
// sets m_pending to 0xAC82, so 82 comes next, then AC. Continuation bytes are at least 0x80, so
// zero safely means that none wait. 8-bit input passes unchanged.
char KxXMLBuffer::deliver(unsigned character)
{
    if (m_utf16 == 0 || character < 0x80)
        return static_cast<char>(character);
    if (character < 0x800) {
        m_pending = 0x80 | (character & 0x3F);
        return static_cast<char>(0xC0 | character >> 6);
    }
    if (character < 0x10000) {
        m_pending = (0x80 | (character >> 6 & 0x3F)) | std::uint64_t(0x80 | (character & 0x3F)) << 8;
        return static_cast<char>(0xE0 | character >> 12);
    }
    m_pending = (0x80 | (character >> 12 & 0x3F)) | std::uint64_t(0x80 | (character >> 6 & 0x3F)) << 8 |
                std::uint64_t(0x80 | (character & 0x3F)) << 16;
    return static_cast<char>(0xF0 | character >> 18);
}

bool KxXMLBuffer::getSlow(char& c)
{
    // These bytes belong to a character already counted with its lead byte, so the position does
    // not move.
    if (m_pending != 0 && m_count > 0) {
        c = static_cast<char>(m_pending & 0xFF);
        m_pending >>= 8;
        return true;
    }
    if (m_utf16 == kXmlInputEnded && m_count > 0)
        return false;
    unsigned char byte = 0;
    if (!readRaw(byte))
        return false;
    if (m_count == 1) {
        // The first byte alone picks the mode. FF or FE must then be completed to 0xFEFF by the
        // second byte, or the input counts as ended.
        m_utf16 = byte == 0xFF ? 1 : byte == 0xFE ? 2 : 0;
        m_pending = 0;
    }
    unsigned character = byte;
    if (m_utf16 != 0) {
        unsigned char second = 0;
        if (!readRaw(second))
            return false;
        character = m_utf16 == 1 ? (unsigned(second) << 8 | byte) : (unsigned(byte) << 8 | second);
        if (m_count == 2 && character != 0xFEFF) {
            m_utf16 = kXmlInputEnded;
            return false;
        }
        if (IsXmlHighSurrogate(character))
            character = readSurrogatePair(character);
    } else if (!checkByteOrderMark()) {
        m_utf16 = kXmlInputEnded;
        return false;
    }
    count(character);
    c = deliver(character);
    return true;
}

void KxXMLBuffer::unget(int n)
{
    // A character stepped over is read again whole from its raw bytes, so continuation bytes still
    // waiting for it are dropped (the tokenizer steps back over the lead byte of a text token).
    if (n > 0 && (m_utf16 == 1 || m_utf16 == 2))
        m_pending = 0;
    for (int i = 0; i < n; ++i) {
        if (m_utf16 == 1 || m_utf16 == 2) {
            // An odd raw count means that half a unit was read last, so one byte leads back to a
            // unit boundary; otherwise a whole unit goes back.
            putBackRaw(m_count % 2 == 1 ? 1 : 2);
            stepBackOverPair();
        } else {
            putBackRaw(1);
        }
        stepBack();
    }
}

// Called after one unit was put back. The ring still holds that unit at m_count, so it can be
// examined: if it is the low half of a pair, the high half goes back too, since count took the
// pair as one character.
void KxXMLBuffer::stepBackOverPair()
{
    if (m_count < 2)
        return;
    const auto unitAt = [this](std::uint64_t index) {
        const unsigned first = m_ring[index & 63];
        const unsigned second = m_ring[(index + 1) & 63];
        return m_utf16 == 1 ? (second << 8 | first) : (first << 8 | second);
    };
    if (IsXmlLowSurrogate(unitAt(m_count)) && IsXmlHighSurrogate(unitAt(m_count - 2)))
        putBackRaw(2);
}

void KxXMLBuffer::stepBack()
{
    if (m_column == 0) {
        m_column = m_lineLength;
        --m_line;
        // Only the last finished line's length is remembered, and it is used up here; -1 marks it
        // as unknown.
        m_lineLength = -1;
    } else {
        --m_column;
    }
    --m_offset;
}

// Looks only at bytes already in the get area and does not refill it. A result of 0 therefore does
// not mean the end of the input: a stop byte may be next, or the area may be empty until get reads
// on.
std::size_t KxXMLBuffer::takeRun(std::string& token, bool store, const bool* stop)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!waitingRun(begin, end))
        return 0;
    const char* p = begin;
    while (p < end && !stop[static_cast<unsigned char>(*p)])
        ++p;
    return takeBytes(token, store, begin, static_cast<std::size_t>(p - begin),
                     stop[static_cast<unsigned char>(m_ctrl->newline)]);
}

std::size_t KxXMLBuffer::takeRunBefore(std::string& token, bool store, char first, char second)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!waitingRun(begin, end))
        return 0;
    const std::size_t size = static_cast<std::size_t>(end - begin);
    const char* p = static_cast<const char*>(std::memchr(begin, first, size));
    if (p == nullptr)
        p = end;
    // The second search covers only the bytes before p, so the earlier of the two stops wins. With
    // "ab<c&" waiting, '&' is found at 4, then '<' at 2, and "ab" is taken.
    if (second != first) {
        const char* other = static_cast<const char*>(std::memchr(begin, second, static_cast<std::size_t>(p - begin)));
        if (other != nullptr)
            p = other;
    }
    const bool newlineStops = m_ctrl->newline == first || m_ctrl->newline == second;
    return takeBytes(token, store, begin, static_cast<std::size_t>(p - begin), newlineStops);
}

bool KxXMLBuffer::waitingRun(const char*& begin, const char*& end) const
{
    // Until three bytes are read the byte-order mark is undecided, and UTF-16 needs conversion. In
    // 8-bit mode no continuation bytes are pending, so m_pending needs no test.
    if (m_utf16 != 0 || m_count < 3)
        return false;
    begin = KxXMLGetArea::next(m_sb);
    end = KxXMLGetArea::end(m_sb);
    if (begin == nullptr || begin >= end)
        return false;
    // gbump takes an int, so a longer run is taken in parts.
    end = begin + std::min<std::ptrdiff_t>(end - begin, INT_MAX);
    return true;
}

std::size_t KxXMLBuffer::takeBytes(std::string& token, bool store, const char* begin, std::size_t n,
                                   bool newlineStops)
{
    if (n == 0)
        return 0;
    keepInRing(begin, n);
    if (newlineStops) {
        m_offset += static_cast<std::int64_t>(n);   // no line end can stand in the run
        m_column += static_cast<std::int64_t>(n);
    } else {
        countRun(begin, n);
    }
    if (store)
        token.append(begin, n);
    KxXMLGetArea::advance(m_sb, static_cast<int>(n));
    return n;
}

// Only the last 64 bytes of a run can survive in the ring, so earlier ones are skipped but still
// counted. The copy may wrap: with m_count 60 and 10 bytes, four go to slots 60 to 63 and six to
// slots 0 to 5.
void KxXMLBuffer::keepInRing(const char* bytes, std::size_t n)
{
    const std::size_t kept = std::min<std::size_t>(n, sizeof m_ring);
    const char* from = bytes + (n - kept);
    const std::size_t start = static_cast<std::size_t>((m_count + (n - kept)) & 63);
    const std::size_t first = std::min(kept, sizeof m_ring - start);
    std::memcpy(m_ring + start, from, first);
    std::memcpy(m_ring, from + first, kept - first);
    m_count += n;
}

// Does for a whole run what count does per character. From column 5, "ab", a line end and "cd"
// give m_lineLength 7, one more line and column 2. Without a line end in the run, m_lineLength
// keeps its value.
void KxXMLBuffer::countRun(const char* bytes, std::size_t n)
{
    m_offset += static_cast<std::int64_t>(n);
    const char* const end = bytes + n;
    const char* lineStart = bytes;
    std::int64_t column = m_column;
    const char* found = nullptr;
    while ((found = static_cast<const char*>(
                std::memchr(lineStart, m_ctrl->newline, static_cast<std::size_t>(end - lineStart)))) != nullptr) {
        m_lineLength = column + (found - lineStart);
        ++m_line;
        column = 0;
        lineStart = found + 1;
    }
    m_column = column + (end - lineStart);
}
