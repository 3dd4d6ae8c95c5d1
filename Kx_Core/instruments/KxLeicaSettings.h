#pragma once
// KxLeicaSettings: what the option sheet of the GSI coordinate files keeps in the settings chain (scope 2) and
// hands to the file. Section "LeicaParameters": "ONLYNUM" (only the digits of a name are written), "DECIMALS" (3
// or 4 of GSI-16 export), "LOADINFO1" to "LOADINFO9" and "SAVEINFO1" to "SAVEINFO9" (code and attributes 1 to 8
// used when reading or writing). Section "TachyParameters": "PKU", "INFORESET", "LMETHOD", "LEQUAL", "LDIVIDE".
// Section "Leica-Tachy 16" (GSI-8, keys "DW..") or "Leica-Tachy 24" (GSI-16, keys "DX.."), shared with the raw
// sheet: "07" the line code, "12" the point number, "22" to "30" code and attributes 1 to 8, each "position|
// condition".
//
// In batch use the file applies these settings unshown, with the point-code conversion off.

#include <QString>
#include <array>
#include <vector>

class KxLeicaFile;
class KxObjectTypes;
class KxPersistence;

struct KxLeicaSettings
{
    int onlyDigits = 0;
    int decimals = 4;
    std::array<int, 9> infoUsed{}; ///< code, attributes 1 to 8
    int pointCode = 0;
    int infoReset = 0;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    QString lineCodeRow = QStringLiteral("|");
    QString pointRow;
    std::array<QString, 9> infoRows;
    double constantX = 0.0;
    double constantY = 0.0;
    double constantZ = 0.0;

    /// A fresh sheet of the kind: reading takes the code (LOADINFO1), writing nothing; the line method that of the
    /// object types (may be null: none).
    static KxLeicaSettings Defaults(bool gsi16, bool load, KxObjectTypes* types);
    /// The defaults overwritten by what the settings chain `store` (may be null) holds.
    static KxLeicaSettings Load(bool gsi16, bool load, KxPersistence* store, KxObjectTypes* types);
    /// Stores the values (when writing only the positions of the rows change; their conditions stay as stored) and
    /// hands the line method to the object types.
    void Save(bool gsi16, bool load, KxPersistence& store, KxObjectTypes* types) const;
    /// The table, options and line options of these settings on the file (the decimals only for GSI-16 export).
    void ApplyTo(KxLeicaFile& file, bool load) const;

    static QString RowSection(bool gsi16);
    static QString RowKey(bool gsi16, int number);
};
