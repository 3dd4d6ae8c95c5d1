// KxDrawFontAssignments: the ten slot assignments in section "DrawFontDialog".

#include "objects/KxDrawFontAssignments.h"

#include "platform/KxFormat.h"
#include "app/KxDataFiles.h"
#include "utilities/KxServices.h"

namespace
{
// Builds the slot assignments in layers: defaults first, then the stored settings, then a check
// that replaces vector fonts whose file is not found. The accessors that depend on this data call
// LoadFonts themselves, so callers need no set order of calls. SetFontName changes the text in
// this object, and SaveFonts is the separate step that writes the section.
constexpr int kDrawFontAssignScope = 2;
} // namespace

KxDrawFontAssignments::KxDrawFontAssignments() = default;

KxDrawFontAssignments::~KxDrawFontAssignments() = default;

QString KxDrawFontAssignments::Section()
{
    return QStringLiteral("DrawFontDialog");
}

unsigned KxDrawFontAssignments::TypeOf(const QString& assignment)
{
    if (assignment.isEmpty()) return 0;
    const char16_t first = assignment.at(0).unicode();
    // Only the first character counts: "12" gives 1, while "0" and "Arial" give 0.
    return first >= u'1' && first <= u'9' ? static_cast<unsigned>(first - u'0') : 0;
}

void KxDrawFontAssignments::LoadFonts()
{
    if (m_loaded) return;
    // Set before the work, so an object that finds no settings keeps its defaults and does not
    // look again.
    m_loaded = 1;
    for (int slot = 0; slot < kSlots; ++slot)
        m_fonts[static_cast<std::size_t>(slot)] = QStringLiteral("Courier New");
    m_fonts[0] = QStringLiteral("Arial");
    m_fonts[1] = QStringLiteral("1");
    m_fonts[2] = QStringLiteral("2");
    m_fonts[3] = QStringLiteral("3");
    m_pPersist = KxServices::Get().GetPersist();
    if (m_pPersist) {
        for (int slot = 0; slot < kSlots; ++slot)
            m_pPersist->LoadINI(kxw::Format(QStringLiteral("FONT%d"), slot), &m_fonts[static_cast<std::size_t>(slot)]);
        m_pPersist->LoadINI(kDrawFontAssignScope, Section(), m_binding);
    }
    // The vector fonts 1 to 9 are the data files 3 to 11.
    const QStringList fonts = GetFileNamesOf(3, 11);
    // Entry 0 of m_found stays unused, so a type from 1 to 9 indexes it directly; the list starts
    // at 0, hence n - 1.
    for (int n = 1; n <= 9; ++n)
        m_found[static_cast<std::size_t>(n)] = fonts[n - 1].isEmpty() ? 0 : 1;
    for (QString& font : m_fonts) {
        const unsigned type = TypeOf(font);
        // Runs after the settings are loaded, so stored numbers are checked as well as the
        // defaults: "2" becomes "Arial" when m_found[2] is 0.
        if (type > 0 && !m_found[type]) font = QStringLiteral("Arial");
    }
}

unsigned KxDrawFontAssignments::GetFontType(int slot)
{
    return TypeOf(GetFontName(slot));
}

QString KxDrawFontAssignments::GetFontName(int slot)
{
    LoadFonts();
    if (slot < 0 || slot >= kSlots) return QString();
    return m_fonts[static_cast<std::size_t>(slot)];
}

void KxDrawFontAssignments::SetFontName(int slot, const QString& assignment)
{
    LoadFonts();
    if (slot < 0 || slot >= kSlots) return;
    m_fonts[static_cast<std::size_t>(slot)] = assignment;
}

int KxDrawFontAssignments::SaveFonts(KxFeedback& feedback)
{
    LoadFonts();
    if (!m_pPersist || !m_binding.IsBound()) return 0;
    return m_pPersist->SaveINI(Section(), 0, feedback);
}

int KxDrawFontAssignments::IsFileFound(int n)
{
    LoadFonts();
    if (n < 1 || n > 9) return 0;
    return m_found[static_cast<std::size_t>(n)];
}
