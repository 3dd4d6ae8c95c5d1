#pragma once
// KxLeicaAscSettings: what the option sheet of the Leica SKI point files keeps in the settings chain (scope 2,
// section "LeicaAscParameters") and hands to the file: "PKU" (point-code conversion), "INFO1" to "INFO9" (the
// info line number of the code and of attributes 1 to 8, as the user typed it) and the use boxes "LOADINFO1" to
// "LOADINFO9" or "SAVEINFO1" to "SAVEINFO9".
//
// In batch use the file applies these settings unshown, with the point-code conversion off.

#include "instruments/KxLeicaAscFile.h"

#include <QString>
#include <array>

class KxPersistence;

struct KxLeicaAscSettings
{
    int pointCode = 0;
    std::array<QString, KxLeicaAscFile::kInfoCount> infoTexts; ///< code, attributes 1 to 8
    std::array<int, KxLeicaAscFile::kInfoCount> infoUsed{};

    /// A fresh sheet: no info line numbers; reading uses the code, writing nothing.
    static KxLeicaAscSettings Defaults(bool load);
    /// The defaults overwritten by what the settings chain `store` (may be null) holds.
    static KxLeicaAscSettings Load(bool load, KxPersistence* store);
    void Save(bool load, KxPersistence& store) const;

    /// The info line number of info k: its text as an integer 1 to 4 when its box is set, else 0.
    int InfoLine(int k) const;
    /// The first info (0 the code) whose box is set and whose text is not an integer 1 to 4; -1 when all hold.
    int FirstUnlinkedInfo() const;
    /// The info map and the point-code flag on the file.
    void ApplyTo(KxLeicaAscFile& file) const;
};
