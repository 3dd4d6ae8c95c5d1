#pragma once
// KxTrimbleSettings: what the option sheet of the DC coordinate files keeps in the settings chain (scope 2) and
// hands to the file. Section "TrimbleParameters": "ONLYNUM" (names as digits when writing), "IMPO3D" (heights when
// reading), "LOADINFO1" to "LOADINFO9" or "SAVEINFO1" to "SAVEINFO9" (code and attributes 1 to 8 used). Section
// "TachyParameters": "PKU", "LMETHOD", "LEQUAL", "LDIVIDE". Section "Trimble-GridPos": "DT07" the line code,
// "DT12" the point name, "DT22" to "DT30" code and attributes 1 to 8, each "columns|condition".

#include <QString>
#include <array>
#include <vector>

class KxObjectTypes;
class KxPersistence;
class KxTrimbleFile;

struct KxTrimbleSettings
{
    int onlyDigits = 1;
    int readHeights = 1;
    std::array<int, 9> infoUsed{}; ///< code, attributes 1 to 8
    int pointCode = 0;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    QString lineCodeRow = QStringLiteral("|");
    QString pointRow = QStringLiteral("05-20|[01-02] = 69");
    std::array<QString, 9> infoRows;
    double constantX = 0.0;
    double constantY = 0.0;
    double constantZ = 0.0;

    /// A fresh sheet: reading takes the code (LOADINFO1), writing nothing; the line method that of the object types
    /// (may be null: none).
    static KxTrimbleSettings Defaults(bool load, KxObjectTypes* types);
    /// The defaults overwritten by what the settings chain `store` (may be null) holds.
    static KxTrimbleSettings Load(bool load, KxPersistence* store, KxObjectTypes* types);
    /// Stores the values (the conditions of the rows only when reading) and hands the line method to the object
    /// types.
    void Save(bool load, KxPersistence& store, KxObjectTypes* types) const;
    /// The table, options, columns and unit of the file and these settings on the file.
    void ApplyTo(KxTrimbleFile& file, bool load) const;
};
