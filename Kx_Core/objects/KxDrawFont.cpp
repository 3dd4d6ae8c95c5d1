// KxDrawFont: slots, style and the vector font files (loading, glyph lookup, text advance).

#include "objects/KxDrawFont.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "objects/KxDrawFontAssignments.h"
#include "platform/KxTrace.h"
#include "app/KxDataFiles.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <string>

namespace
{
// Reads one vector font file at a time into flat glyph and token arrays and answers glyph lookups
// and text widths from them, beside the table of font slots. The constructor or SetFontType
// chooses a file number, and LoadFont reads the file only when that number is not the loaded one.
// ReadFontFile fills the arrays and has IndexGlyphs rebuild the tables that FindGlyph and
// FirstToken look up. Those tables are valid only for the arrays they were built from, so a change
// to the glyphs needs a new IndexGlyphs call.
constexpr int kDrawFontLineWidth = 40;  // characters of a font file line that are read
constexpr int kDrawFontCharColumn = 37; // column 38, from 0
// Six fields of 6 cover columns 0 to 35, so the numbers never reach the character at 37.
constexpr int kDrawFontFieldWidth = 6;

/// The data file index of vector font n (SCRIP1.DAT is index 3).
QString DrawFontFileName(int n)
{
    if (n < 1 || n > 9) return QString();
    return GetFileNameOf(static_cast<unsigned>(n + 2));
}

void DrawFontEndOfMemory(KxFeedback& feedback, std::uint64_t dimension)
{
    feedback.Ask(QStringLiteral("DrawFont"), 0, 1105, 1, 1000u, dimension);
}
} // namespace

KxDrawFont::KxDrawFont(int n, KxFeedback* feedback) : m_nFileNumber(n), m_pFeedback(feedback)
{
    // Needed before any lookup: m_latinGlyph starts zero-filled, which would name glyph 0 in a
    // font that has no glyphs yet.
    IndexGlyphs();
    AttachFonts();
    kxw::Trace(QStringLiteral("DrawFont.Constructor"));
}

KxDrawFont::~KxDrawFont()
{
    kxw::Trace(QStringLiteral("DrawFont.Destructor"));
}

void KxDrawFont::AttachFonts()
{
    KxDrawFontAssignments assignments;
    for (int slot = 0; slot < kSlots; ++slot)
        SetSlot(slot, assignments.GetFontName(slot));
}

void KxDrawFont::SetSlot(int slot, const QString& assignment)
{
    if (slot < 0 || slot >= kSlots) return;
    Slot& s = m_slots[static_cast<std::size_t>(slot)];
    s.type = KxDrawFontAssignments::TypeOf(assignment);
    if (s.type == 0) s.face = assignment;
}

int KxDrawFont::IsDeviceFont(int slot) const
{
    if (slot < 0 || slot >= kSlots) return 0;
    return m_slots[static_cast<std::size_t>(slot)].type == 0 ? 1 : 0;
}

QString KxDrawFont::GetName(int slot) const
{
    if (slot < 0 || slot >= kSlots) return QString();
    return m_slots[static_cast<std::size_t>(slot)].face;
}

unsigned KxDrawFont::GetFontType(int slot) const
{
    if (slot < 0 || slot >= kSlots) return 0;
    return m_slots[static_cast<std::size_t>(slot)].type;
}

int KxDrawFont::SetFontType(int slot)
{
    // A device slot sets number 0, so LoadFont returns 0, but the glyphs already in memory stay
    // and returning to their font needs no new read.
    m_nFileNumber = static_cast<int>(GetFontType(slot));
    return LoadFont();
}

void KxDrawFont::SetStyle(double widthFactor, double slant)
{
    m_dWidthFactor = std::abs(widthFactor) < 1e-6 ? 1.0 : widthFactor;
    m_dSlant = std::abs(slant) < 1e-6 ? 90.0 : slant;
}

int KxDrawFont::ExistScripDat(int n)
{
    const QString name = DrawFontFileName(n);
    return !name.isEmpty() && KxFileAPI::IsExisting(name) ? 1 : 0;
}

int KxDrawFont::LoadFont()
{
    // Only 1 to 9 name vector fonts (the loaded number -1 means none).
    if (m_nFileNumber < 1 || m_nFileNumber > 9) return 0;
    if (m_nFileNumber == m_nLoaded) return 1;
    // One search for the file, which ExistScripDat would make once more.
    const QString name = DrawFontFileName(m_nFileNumber);
    if (name.isEmpty() || !KxFileAPI::IsExisting(name)) return 0;
    ReadFontFile(name);
    return m_nLoaded == m_nFileNumber ? 1 : 0;
}

void KxDrawFont::ReadFontFile(const QString& fileName)
{
    if (m_glyphs.capacity() == 0) {
        m_glyphs.reserve(kMaxGlyphs);
        m_tokens.reserve(kMaxTokens);
    }
    m_glyphs.clear();
    m_tokens.clear();
    m_DefsCount = 0;
    // Marked as not loaded before the file is opened, so after a failed open LoadFont returns 0
    // and the next call tries again.
    m_nLoaded = -1;
    IndexGlyphs();
    KxFile file;
    if (!file.Open(fileName, 0, 13, 26)) return;
    std::u16string_view view;
    std::u16string columns;
    for (uint64_t line = 1; file.ReadFixed(line, kDrawFontLineWidth, view) >= 0; ++line) {
        // The line as 40 columns padded with blanks; a blank line carries neither numbers nor a character.
        columns.assign(kDrawFontLineWidth, u' ');
        // A short line keeps the blanks behind its text, so column 38 can still be read and gives
        // a blank.
        columns.replace(0, view.size(), view);
        if (columns[0] == u'!' || columns.find_first_not_of(u' ') == std::u16string::npos) continue;
        const char16_t code = columns[kDrawFontCharColumn];
        double field[6];
        for (int i = 0; i < 6; ++i)
            field[i] = GetDouble(columns.c_str(), i * kDrawFontFieldWidth, kDrawFontFieldWidth, 1);
        // Only the previous glyph is compared: lines for A, A, A, B give A with two tokens, then B
        // with none so far. The count test comes first because back() needs a non-empty vector.
        if (m_DefsCount == 0 || m_glyphs.back().code != code) {
            if (m_DefsCount == kMaxGlyphs) {
                DrawFontEndOfMemory(m_pFeedback ? *m_pFeedback : KxFeedback::Silent(), kMaxGlyphs);
                // Ends the reading, not the load: what was read is still indexed and counts as
                // loaded, so the next LoadFont does not repeat the message.
                break;
            }
            m_glyphs.push_back(Glyph{code, field[0], 0});
            ++m_DefsCount;
            continue;
        }
        if (static_cast<int>(m_tokens.size()) == kMaxTokens) {
            kxw::Trace(QStringLiteral("DrawFont.LoadFont: exceeded dimension in file %s"), fileName);
            DrawFontEndOfMemory(m_pFeedback ? *m_pFeedback : KxFeedback::Silent(), kMaxTokens);
            break;
        }
        // Adding 0.5 before truncating makes a pen read as 0.9999 a 1 instead of a 0, which would
        // move without drawing.
        m_tokens.push_back(Token{field[0], field[1], static_cast<int>(field[2] + 0.5), field[3], field[4], field[5]});
        ++m_glyphs.back().tokens;
    }
    file.Close();
    IndexGlyphs();
    m_nLoaded = m_nFileNumber;
    kxw::Trace(QStringLiteral("DrawFont.LoadFont: m_DefsCount=%d m=%d"), m_DefsCount,
               static_cast<int>(m_tokens.size()));
}

void KxDrawFont::IndexGlyphs()
{
    // Running sums with one extra entry: token counts 2, 0, 5 give 0, 2, 2, 7.
    m_firstToken.assign(static_cast<std::size_t>(m_DefsCount) + 1, 0);
    m_latinGlyph.fill(-1);
    for (int g = 0; g < m_DefsCount; ++g) {
        const Glyph& glyph = m_glyphs[static_cast<std::size_t>(g)];
        m_firstToken[static_cast<std::size_t>(g) + 1] = m_firstToken[static_cast<std::size_t>(g)] + glyph.tokens;
        // The first glyph of a repeated code wins, as in FindGlyph's scan for codes from 256 up.
        if (glyph.code < m_latinGlyph.size() && m_latinGlyph[glyph.code] < 0)
            m_latinGlyph[glyph.code] = static_cast<std::int16_t>(g);
    }
}

int KxDrawFont::FindGlyph(char16_t code) const
{
    // The first glyph of the code in file order; codes below 256 through the index built at loading.
    if (code < m_latinGlyph.size()) {
        const int g = m_latinGlyph[code];
        if (g >= 0) return g;
    } else {
        for (int g = 0; g < m_DefsCount; ++g)
            if (m_glyphs[static_cast<std::size_t>(g)].code == code) return g;
    }
    // Falls back to glyph 0; -1 comes back only when no glyphs are loaded, which AdvanceOf tests
    // before indexing.
    return m_DefsCount > 0 ? 0 : -1;
}

int KxDrawFont::FirstToken(int glyph) const
{
    return m_firstToken[static_cast<std::size_t>(glyph)];
}

double KxDrawFont::AdvanceOf(const char16_t* text, int first, int last) const
{
    double advance = 0.0;
    // Positions count from 1 and include last, so a range such as 1 to 0 adds nothing.
    for (int i = first; i <= last; ++i) {
        const int g = FindGlyph(text[i - 1]);
        if (g >= 0) advance += m_glyphs[static_cast<std::size_t>(g)].advance;
    }
    return advance;
}

double KxDrawFont::GetTextLen(const QString& text)
{
    // Loading comes first because the widths belong to the current font; the width factor is not
    // applied here.
    if (!LoadFont() || text.isEmpty()) return 0.0;
    return AdvanceOf(reinterpret_cast<const char16_t*>(text.utf16()), 1, static_cast<int>(text.size()));
}

int KxDrawFont::GetPenWeight(double x)
{
    // The curve rises with x: 0.5 gives 5.57, so 5, while 0 gives -0.4 and is lifted to 1.
    const int weight = static_cast<int>(((5.896 * x - 17.813) * x + 19.38) * x - 0.4);
    if (weight < 1) return 1;
    return weight > 9 ? 9 : weight;
}
