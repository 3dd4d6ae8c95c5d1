#pragma once
// KxZeissSettings: what the option sheet of the Zeiss coordinate files keeps in the settings chain (scope 2) and
// hands to the file. Section "ZeissParameters": "IMPO3D" (heights), "REMZERO" (leading zeros of names removed),
// "LOADINFO1" to "LOADINFO9" or "SAVEINFO1" to "SAVEINFO9" (code and attributes 1 to 8 used). Section
// "TachyParameters": "PKU", "LMETHOD", "LEQUAL", "LDIVIDE". The column entries "where|condition" lie in the
// format's section, shared with the raw-data sheet, which keeps other keys there:
//
//   REC 500     "ZEISS-Tachy (Rec500)"   DZ12 name, DZ22 code, DZ23 to DZ30 attributes 1 to 8, DZ07 line code
//   REC-E (M5)  "ZEISS-Tachy (Rec-E)"    DE12, DE22, DE23 to DE30, DE07
//   R4          "ZEISS-Tachy (R4)"       DE12, DE22, DE23 to DE30, DE07
//   R5          "ZEISS-Tachy (R5)"       D512, D522, D523 to D530, D507
//
// An entry splits at its first "|": the column range, then the condition term (which may hold "|" itself). The
// condition of the name entry is kept but not used. The constants are not kept.

#include <QString>
#include <array>
#include <vector>

class KxObjectTypes;
class KxPersistence;
class KxZeissFile;

struct KxZeissSettings
{
    int heights = 1;
    int removeZeros = 1;
    std::array<int, 9> infoUsed{}; ///< code, attributes 1 to 8
    int pointCode = 0;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    QString nameEntry;
    std::array<QString, 9> infoEntries;
    QString lineEntry;
    double constantX = 0.0;
    double constantY = 0.0;
    double constantZ = 0.0;

    /// A fresh sheet of the format (25 to 28); reading takes the code (LOADINFO1).
    static KxZeissSettings Defaults(int format, bool load, KxObjectTypes* types);
    /// The defaults overwritten by what the settings chain `store` (may be null) holds.
    static KxZeissSettings Load(int format, bool load, KxPersistence* store, KxObjectTypes* types);
    /// Stores the values and hands the line method to the object types (may be null).
    void Save(int format, bool load, KxPersistence& store, KxObjectTypes* types) const;

    /// Part 0 (the column range) or 1 (the condition) of an entry, trimmed.
    static QString EntryPart(const QString& entry, int part);
    /// The entry with `text` as its part.
    static QString WithPart(const QString& entry, int part, const QString& text);
    /// The entry of row 0 the name, 1 to 9 code and attributes, 10 the line code.
    QString& Entry(int row);
    const QString& Entry(int row) const;

    /// The column table, the conditions (reading only), the options and the constants on the file.
    void ApplyTo(KxZeissFile& file, bool load) const;
};
