/*
 * Writes DXF groups through its own buffered file in place of dxflib's stream. All output ends in
 * WriteGroup, which notes failures in m_bWriteFailed; close reports them. Handles trigger
 * additions: dxfHex follows a group 5 with the owner registered for that handle and remembers its
 * dictionary entries, which dxfInt writes after the next group 281.
 */
#include "dxf/KxDxfStream.h"

#include "utilities/KxCodePages.h"

#include <cstring>

namespace
{
constexpr unsigned kDxfStreamUtf8 = 65001;
/// The file buffer: large enough that a file of 10^6 entities takes a few thousand writes.
constexpr std::size_t kDxfStreamBuffer = 1 << 20;
} // namespace

// The library's stream is opened (and truncated) by its constructor but never written: every group goes through
// the file opened here on the same path.
KxDxfStream::KxDxfStream(const char* fileName, DL_Codes::version version, int utf8)
    : DL_WriterA(fileName, version), m_bUtf8(utf8), m_pFile(std::fopen(fileName, "wb"))
{
    // setvbuf has to come before any other operation on the file.
    if (m_pFile) std::setvbuf(m_pFile, nullptr, _IOFBF, kDxfStreamBuffer);
}

KxDxfStream::~KxDxfStream()
{
    // The result is lost here; a caller who needs to know whether writing succeeded must call
    // close first.
    close();
}

bool KxDxfStream::openFailed() const
{
    return !m_pFile || DL_WriterA::openFailed();
}

bool KxDxfStream::close()
{
    if (m_pFile) {
        // Buffered data may reach the disk only now, so a full disk can first show here.
        if (std::fclose(m_pFile) != 0) m_bWriteFailed = true;
        m_pFile = nullptr;
    }
    DL_WriterA::close();
    return !m_bWriteFailed;
}

void KxDxfStream::WriteGroup(int gc, const char* value, std::size_t length) const
{
    if (!m_pFile) return;
    char code[16];
    // Codes are padded to three places: "  5", " 70", "330".
    const int digits = std::snprintf(code, sizeof code, gc < 10 ? "  %d\n" : gc < 100 ? " %d\n" : "%d\n", gc);
    if (std::fwrite(code, 1, static_cast<std::size_t>(digits), m_pFile) != static_cast<std::size_t>(digits) ||
        std::fwrite(value, 1, length, m_pFile) != length || std::fputc('\n', m_pFile) == EOF)
        m_bWriteFailed = true;
}

void KxDxfStream::WriteHex(int gc, int value) const
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    WriteGroup(gc, text, static_cast<std::size_t>(length));
}

void KxDxfStream::dxfString(int gc, const char* value) const
{
    dxfString(gc, std::string(value ? value : ""));
}

void KxDxfStream::dxfString(int gc, const std::string& value) const
{
    if (!m_bUtf8) {
        WriteGroup(gc, value.data(), value.size());
        return;
    }
    const std::string text = ToCodePage(value, kCodePageAnsi, kDxfStreamUtf8);
    WriteGroup(gc, text.data(), text.size());
}

void KxDxfStream::dxfReal(int gc, double value) const
{
    // Room for the 309 digits of the largest double with 16 decimals.
    char text[400];
    // 2.5 becomes "2.5000000000000000" and is cut to "2.5"; 3 ends as "3.0".
    int length = std::snprintf(text, sizeof text, "%.16f", value);
    if (length < 0 || length >= static_cast<int>(sizeof text)) length = std::snprintf(text, sizeof text, "%g", value);
    // The locale may print a decimal comma; it must be replaced before the search for the dot.
    for (int i = 0; i < length; ++i)
        if (text[i] == ',') text[i] = '.';
    // Trailing zeros go, one decimal stays.
    const char* dot = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(length)));
    if (dot) {
        const int keep = static_cast<int>(dot - text) + 2;
        while (length > keep && text[length - 1] == '0')
            --length;
    }
    WriteGroup(gc, text, static_cast<std::size_t>(length));
}

void KxDxfStream::dxfHex(int gc, int value) const
{
    // Muted while SkipHandles runs, as handle() writes its number through this method.
    if (m_bMuted) return;
    WriteHex(gc, value);
    if (gc != 5) return;
    const auto entries = m_entries.find(value);
    // Points into m_entries, so the entry must stay in place until dxfInt has used it.
    if (entries != m_entries.end()) m_pPendingEntries = &entries->second;
    const auto owner = m_owners.find(value);
    if (owner != m_owners.end()) WriteHex(330, owner->second);
}

void KxDxfStream::dxfInt(int gc, int value) const
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    WriteGroup(gc, text, static_cast<std::size_t>(length));
    if (gc != 281 || !m_pPendingEntries) return;
    const auto* entries = m_pPendingEntries;
    // Cleared first, so a later group 281 does not write the entries again.
    m_pPendingEntries = nullptr;
    for (const auto& [name, handle] : *entries) {
        dxfString(3, name);
        WriteHex(350, handle);
    }
}

void KxDxfStream::SkipHandles(unsigned long next)
{
    m_bMuted = true;
    // handle() advances the counter by one: from 0x30 to 0x40 takes 16 silent calls. A `next`
    // already reached changes nothing.
    while (getNextHandle() < next)
        handle();
    m_bMuted = false;
}
