#include "editor/KxEditColorState.h"

#include "editor/KxEditColorMethod.h"

#include <algorithm>
#include <new>

void KxEditColorState::Check(const KxEditColorMethod* method, std::int64_t chars, std::int64_t lines)
{
    if (m_Locked) return;
    m_pMethod = method;
    m_Flags.clear();
    m_On = method && chars <= kMaxChars ? 1 : 0;
    if (m_On) Init(lines + 1);
}

void KxEditColorState::Activate(int flag, std::int64_t lines)
{
    if (m_Locked) flag = 0;
    if (m_On && flag == 1 && HasFlags()) return;
    m_Flags.clear();
    m_On = flag ? 1 : 0;
    if (flag == 1) Init(lines + 1);
}

void KxEditColorState::Lock(int flag, std::int64_t lines)
{
    m_Locked = flag ? 1 : 0;
    Activate(flag ? 0 : 1, lines);
}

void KxEditColorState::Reset()
{
    m_On = 0;
    m_pMethod = nullptr;
    m_Flags.clear();
}

int KxEditColorState::Init(std::int64_t count)
{
    if (!m_On || !m_pMethod || !m_pMethod->HasSpanningTokens()) return 1;
    if (count <= 0) count = 1000;
    if (Size() < count) {
        m_Flags.clear();
        try {
            m_Flags.resize(static_cast<size_t>(count));
        } catch (const std::bad_alloc&) {
            m_Flags.clear();
            return 0;
        }
    }
    Clear();
    return 1;
}

unsigned KxEditColorState::Stored(std::int64_t line) const
{
    return line >= 0 && line < Size() ? m_Flags[static_cast<size_t>(line)] : 0;
}

void KxEditColorState::Clear()
{
    std::fill(m_Flags.begin(), m_Flags.end(), kStale);
}

void KxEditColorState::Fit(std::int64_t lines, bool staleAll)
{
    if (!m_On || !HasFlags()) return;
    if (Size() < lines + 1) {
        Init(lines + 1001);
        return;
    }
    if (staleAll) Clear();
}

void KxEditColorState::Move(std::int64_t line, std::int64_t count)
{
    if (count == 0 || !HasFlags()) return;
    const std::int64_t from = std::max<std::int64_t>(0, count < 0 ? line + count : line);
    if (from < Size()) std::fill(m_Flags.begin() + from, m_Flags.end(), kStale);
}

void KxEditColorState::StaleForward(std::int64_t from, unsigned stopMask)
{
    for (std::int64_t k = from; k < Size() && (m_Flags[static_cast<size_t>(k)] & stopMask) == 0; ++k)
        m_Flags[static_cast<size_t>(k)] = kStale;
}

void KxEditColorState::StaleBackward(std::int64_t from, unsigned stopMask)
{
    for (std::int64_t k = std::min(from, Size() - 1); k >= 0 && (m_Flags[static_cast<size_t>(k)] & stopMask) == 0; --k)
        m_Flags[static_cast<size_t>(k)] = kStale;
}

void KxEditColorState::Set(unsigned flags, std::int64_t line)
{
    if (!HasFlags()) return;
    if (line < 0) {
        std::fill(m_Flags.begin(), m_Flags.end(), static_cast<unsigned char>(flags));
        return;
    }
    if (line >= Size()) return;
    const unsigned before = m_Flags[static_cast<size_t>(line)];
    const bool staleBefore = line > 0 && (m_Flags[static_cast<size_t>(line - 1)] & kStale);
    m_Flags[static_cast<size_t>(line)] = staleBefore ? kStale : static_cast<unsigned char>(flags);
    if (flags & 1) StaleForward(line + 1, 23);
    if (flags & 4) {
        StaleBackward(line - 1, 23);
        if (Stored(line + 1) & 2) StaleForward(line + 1, 21);
    }
    if (flags == 0 || (flags & 10)) StaleForward(line + 1, 21);
    // A line that hands another state to the next one changes every line after it until the state settles; the
    // rules above stop at the first line with a state of its own (a line inside the comment just closed), so
    // everything behind goes stale and is coloured again when it is asked for.
    if ((before & kStale) || (before & 3) != (flags & 3)) StaleForward(line + 1, 0);
}

unsigned KxEditColorState::Colour(std::int64_t line, const std::u16string& text) const
{
    const unsigned open = line > 0 ? Stored(line - 1) & 3 : 0;
    if (open == 0 && !m_pMethod->TestSpanningTokens(text)) return 0;
    return m_pMethod->LineFlags(text, open) & 15;
}

unsigned KxEditColorState::Get(std::int64_t line, const std::function<std::u16string(std::int64_t)>& lineText)
{
    if (!HasFlags() || !m_pMethod || line < 0 || line >= Size()) return 0;
    if (!(m_Flags[static_cast<size_t>(line)] & kStale)) return m_Flags[static_cast<size_t>(line)];
    std::int64_t first = line;
    while (first > 0 && (m_Flags[static_cast<size_t>(first - 1)] & kStale))
        --first;
    for (std::int64_t k = first; k <= line; ++k)
        m_Flags[static_cast<size_t>(k)] = static_cast<unsigned char>(Colour(k, lineText(k)));
    return m_Flags[static_cast<size_t>(line)];
}

bool KxEditColorState::Recolour(std::int64_t first, std::int64_t last,
                                const std::function<std::u16string(std::int64_t)>& lineText)
{
    if (!HasFlags() || !m_pMethod) return false;
    for (std::int64_t line = std::max<std::int64_t>(0, first); line <= last && line < Size(); ++line) {
        const unsigned open = line > 0 ? Stored(line - 1) & 3 : 0;
        const unsigned flags = m_pMethod->LineFlags(lineText(line), open) & 15;
        if (flags == Stored(line)) continue;
        Set(flags, line);
        return true;
    }
    return false;
}
