#pragma once
// KxXMLBuffer: the character source of the XML tokenizer. It reads raw bytes from an input stream,
// recognises the byte-order marks (UTF-8 EF BB BF, UTF-16 FF FE and FE FF), turns UTF-16 into UTF-8
// on the fly, steps back over up to two characters through a ring of the last 64 raw bytes put back
// into the stream buffer, and counts the position in characters (a UTF-16 surrogate pair is one).
//
// 8-bit input past its first three bytes takes the inline path of get: one byte from the stream
// buffer, stored in the ring, counted. The stream buffer must take back at least two bytes after
// any read (string streams do; files are read through KxXMLStreamBuf, which keeps 64).
//
// Owned by KxXMLParser; one thread at a time.

#include "stdfile/KxXMLCtrl.h"
#include "stdfile/KxXMLPos.h"

#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

class KxXMLBuffer
{
public:
    KxXMLBuffer(std::istream& in, const KxXMLCtrl* ctrl);
    /// Takes over position, ring, raw count, UTF-16 mode, pending bytes and size; the same stream
    /// and control (KxXMLParser re-points the control).
    KxXMLBuffer(const KxXMLBuffer& other);
    KxXMLBuffer& operator=(const KxXMLBuffer&) = delete;
    virtual ~KxXMLBuffer();

    /// The next character byte into `c`; false at the end of the input (or of an incomplete
    /// byte-order mark).
    bool get(char& c);
    /// Puts `n` characters back into the stream (no more than the ring holds).
    void unget(int n);
    /// A copy of the current position.
    KxXMLPos pos() const { return KxXMLPos(m_line, m_column, m_offset, m_lineLength); }
    /// The size of the input in bytes; -1 until KxXMLReader::size fills it.
    std::int64_t& sizeCache() { return m_size; }
    /// After a seek to the start: position 0, 0, 0, -1, raw count 0, pending bytes cleared.
    void restart();
    std::istream& stream() const { return *m_in; }
    /// The control whose newline byte ends a line; the parser re-points it after being copied.
    void setCtrl(const KxXMLCtrl* ctrl) { m_ctrl = ctrl; }

    /// Appends to `token` (when `store`) the run of ordinary bytes that waits in the stream buffer's
    /// get area, stopping before the first byte for which `stop` is set; the ring, the raw count and
    /// the position follow as if each byte had come from get. Only 8-bit input past its first three
    /// bytes takes part (otherwise nothing is read). Returns the number of bytes taken.
    std::size_t takeRun(std::string& token, bool store, const bool* stop);
    /// The same with the stop bytes `first` and `second` (the same byte for one), found by memchr.
    std::size_t takeRunBefore(std::string& token, bool store, char first, char second);

private:
    bool getSlow(char& c);
    /// The bytes waiting in the stream buffer's get area (at most INT_MAX), when runs may be taken.
    bool waitingRun(const char*& begin, const char*& end) const;
    /// Takes the first `n` waiting bytes as takeRun does; `newlineStops`: no line end stands among them.
    std::size_t takeBytes(std::string& token, bool store, const char* begin, std::size_t n, bool newlineStops);
    bool readRaw(unsigned char& byte);
    bool readUnit(unsigned& unit);
    bool checkByteOrderMark();
    unsigned readSurrogatePair(unsigned first);
    void putBackRaw(std::uint64_t n);
    void count(unsigned character);
    char deliver(unsigned character);
    void stepBackOverPair();
    void keepInRing(const char* bytes, std::size_t n);
    void countRun(const char* bytes, std::size_t n);
    void stepBack();

    std::istream* m_in;
    std::streambuf* m_sb;
    const KxXMLCtrl* m_ctrl;
    std::int64_t m_line = 0;
    std::int64_t m_column = 0;
    std::int64_t m_offset = 0;
    std::int64_t m_lineLength = -1;
    std::int64_t m_size = -1;
    std::uint64_t m_count = 0;     ///< raw bytes read; 64 bits so that a file beyond 4 GB is never "started" again
    std::uint64_t m_pending = 0;   ///< continuation bytes of a UTF-8 character begun, the next one lowest
    int m_utf16 = 0;               ///< 0 none, 1 little-endian, 2 big-endian, 3 input ended at its byte-order mark
    unsigned char m_ring[64] = {};
};

inline bool KxXMLBuffer::get(char& c)
{
    if (m_utf16 != 0 || m_count < 3 || m_pending != 0)
        return getSlow(c);
    const int byte = m_sb->sbumpc();
    if (byte == std::char_traits<char>::eof())
        return false;
    m_ring[m_count & 63] = static_cast<unsigned char>(byte);
    ++m_count;
    c = static_cast<char>(byte);
    ++m_offset;
    if (c == m_ctrl->newline) {
        ++m_line;
        m_lineLength = m_column;
        m_column = 0;
    } else {
        ++m_column;
    }
    return true;
}
