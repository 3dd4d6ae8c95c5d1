#pragma once
// KxDrawFontAssignments: the stored assignments of the ten drawing font slots, which every KxDrawFont
// reads and the font assignment dialog edits.
//
// Ten texts in settings section "DrawFontDialog", keys FONT0 to FONT9, read through the settings chain
// (scope 2: the project's settings before the user's). A text starting with a digit 1 to 9 assigns the
// vector font file of that number (SCRIP1.DAT to SCRIP9.DAT); any other text is the face name of a device
// font. Defaults: slot 0 "Arial", 1 "1", 2 "2", 3 "3", 4 to 9 "Courier New". A slot assigned to a vector
// font file that is not found reads as "Arial".
//
// Loaded once per object, on first use. Without settings (no application) the defaults stand.

#include "files/KxPersistence.h"

#include <QString>

#include <array>

class KxDrawFontAssignments
{
public:
    static constexpr int kSlots = 10;

    KxDrawFontAssignments();
    ~KxDrawFontAssignments();
    KxDrawFontAssignments(const KxDrawFontAssignments&) = delete;
    KxDrawFontAssignments& operator=(const KxDrawFontAssignments&) = delete;

    /// The section of the assignments.
    static QString Section();
    /// The type an assignment text gives: 1 to 9 for a leading digit 1 to 9, else 0 (device font).
    static unsigned TypeOf(const QString& assignment);

    /// Sets the defaults, binds FONT0 to FONT9 and loads the section; then checks the vector font files.
    /// Only the first call loads.
    void LoadFonts();
    /// The type of the slot's assignment (loading first); 0 outside 0 to 9.
    unsigned GetFontType(int slot);
    /// The slot's assignment text (loading first); empty outside 0 to 9.
    QString GetFontName(int slot);
    /// Changes the slot's assignment (loading first); slots outside 0 to 9 are ignored.
    void SetFontName(int slot, const QString& assignment);
    /// Writes the assignments into the settings; 1 written, 0 not (no settings or a write error).
    int SaveFonts(KxFeedback& feedback);
    /// 1 when the vector font file n (1 to 9) was found at loading.
    int IsFileFound(int n);

private:
    std::array<QString, kSlots> m_fonts;
    std::array<int, 10> m_found{};
    int m_loaded = 0;
    KxPersistence* m_pPersist = nullptr;
    KxPersistBinding m_binding;
};
