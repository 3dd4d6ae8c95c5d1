#include "dxf/KxDxfStream.h"

#include "utilities/KxCodePages.h"

namespace
{
constexpr unsigned kDxfStreamUtf8 = 65001;
} // namespace

KxDxfStream::KxDxfStream(const char* fileName, DL_Codes::version version, int utf8)
    : DL_WriterA(fileName, version), m_bUtf8(utf8)
{}

void KxDxfStream::dxfString(int gc, const char* value) const
{
    dxfString(gc, std::string(value ? value : ""));
}

void KxDxfStream::dxfString(int gc, const std::string& value) const
{
    DL_WriterA::dxfString(gc, m_bUtf8 ? ToCodePage(value, kCodePageAnsi, kDxfStreamUtf8) : value);
}

void KxDxfStream::dxfHex(int gc, int value) const
{
    if (m_bMuted) return;
    DL_WriterA::dxfHex(gc, value);
    if (gc != 5) return;
    const auto entries = m_entries.find(value);
    if (entries != m_entries.end()) m_pPendingEntries = &entries->second;
    const auto owner = m_owners.find(value);
    if (owner != m_owners.end()) DL_WriterA::dxfHex(330, owner->second);
}

void KxDxfStream::dxfInt(int gc, int value) const
{
    DL_WriterA::dxfInt(gc, value);
    if (gc != 281 || !m_pPendingEntries) return;
    const auto* entries = m_pPendingEntries;
    m_pPendingEntries = nullptr;
    for (const auto& [name, handle] : *entries) {
        dxfString(3, name);
        DL_WriterA::dxfHex(350, handle);
    }
}

void KxDxfStream::SkipHandles(unsigned long next)
{
    m_bMuted = true;
    while (getNextHandle() < next)
        handle();
    m_bMuted = false;
}
