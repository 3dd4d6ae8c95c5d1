#pragma once
// KxEditColorState: the syntax-colouring state of a text buffer: whether colouring is on or locked off,
// the method chosen for the document (not owned), and one state byte per line, so that any line can be
// coloured without scanning the text from its start.
//
// A state byte holds the method's flags of the line (bits 0 to 3, KxEditColorMethod) and bit 4, stale: the
// line must be coloured again before its flags are used. Edits only mark lines stale (cheap); a line's
// state is recomputed when it is asked for, from the first stale line of the run above it. A line at or
// beyond the array has the state 0. Texts of more than kMaxChars characters are never coloured.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KxEditColorMethod;

class KxEditColorState
{
public:
    static constexpr std::int64_t kMaxChars = 5242880;
    static constexpr unsigned char kStale = 16;

    /// Takes the method found for the document (null: none): colouring goes off without a method or above
    /// kMaxChars characters, else on with every line stale. Nothing while locked.
    void Check(const KxEditColorMethod* method, std::int64_t chars, std::int64_t lines);
    /// A locked state always takes 0; on with flags already there stays; else the flags are freed, the switch
    /// takes the flag and for 1 the flags are made for lines + 1 lines.
    void Activate(int flag, std::int64_t lines);
    /// Stores the lock and activates with the negated flag.
    void Lock(int flag, std::int64_t lines);
    bool IsOn() const { return m_On != 0; }
    bool IsLocked() const { return m_Locked != 0; }
    const KxEditColorMethod* Method() const { return m_pMethod; }
    /// Off, no method, no flags.
    void Reset();

    /// Makes the flags for count lines (0: 1000), all stale; none while off, without a method or when the
    /// method has nothing that spans lines. 0 without memory.
    int Init(std::int64_t count);
    bool HasFlags() const { return !m_Flags.empty(); }
    std::int64_t Size() const { return static_cast<std::int64_t>(m_Flags.size()); }
    /// The stored byte (0 beyond the array).
    unsigned Stored(std::int64_t line) const;
    /// Every byte stale.
    void Clear();
    /// After a recount or before an edit that gives the text lines lines: when on and the flags hold fewer
    /// than lines + 1 bytes, they are made for lines + 1001 lines; every byte stale.
    void Fit(std::int64_t lines, bool staleAll);
    /// After count lines were inserted (> 0) or removed (< 0) at the line: the bytes from there on go stale.
    void Move(std::int64_t line, std::int64_t count);
    /// Stores a line's flags (all lines for a negative line) and spreads staleness to the lines that depend on
    /// them.
    void Set(unsigned flags, std::int64_t line);
    /// The line's byte, recomputed first when stale; lineText gives a line's text without line end
    /// (upper-cased when the method is not case-sensitive).
    unsigned Get(std::int64_t line, const std::function<std::u16string(std::int64_t)>& lineText);
    /// The flags the method gives the line from the previous line's state.
    unsigned Colour(std::int64_t line, const std::u16string& text) const;
    /// After an edit: colours the lines first .. last again and, at the first whose flags differ from its
    /// byte, stores them (spreading staleness) and answers true, so that later lines are repainted.
    bool Recolour(std::int64_t first, std::int64_t last, const std::function<std::u16string(std::int64_t)>& lineText);

private:
    void StaleForward(std::int64_t from, unsigned stopMask);
    void StaleBackward(std::int64_t from, unsigned stopMask);

    unsigned m_On = 0;
    unsigned m_Locked = 0;
    const KxEditColorMethod* m_pMethod = nullptr;
    std::vector<unsigned char> m_Flags;
};
