#pragma once
// KxTopconSettings: what the option sheet of the Topcon coordinate files keeps in the settings chain (scope 2) and
// hands to the file. Section "TopconParameters": "ONLYNUM" (only the digits of a name are written), "IMPO3D"
// (heights are read), "WORD1" to "WORD9" (the columns "from-to" of code and attributes 1 to 8 in the info field),
// "LWORD" (the line code's columns), "LOADINFO1" to "LOADINFO9" or "SAVEINFO1" to "SAVEINFO9" (code and attributes
// used). Section "TachyParameters": "PKU", "LMETHOD", "LEQUAL", "LDIVIDE". The constants are not kept.
//
// In batch use the file applies these settings unshown, with the point-code conversion off.

#include <QString>
#include <array>
#include <vector>

class KxObjectTypes;
class KxPersistence;
class KxTopconFile;

struct KxTopconSettings
{
    int onlyDigits = 1;
    int heightImport = 1;
    std::array<QString, 9> words; ///< code, attributes 1 to 8
    QString lineWord;
    std::array<int, 9> infoUsed{};
    int pointCode = 0;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    double constantX = 0.0;
    double constantY = 0.0;
    double constantZ = 0.0;

    /// A fresh sheet: the code in columns 1-4, used when reading; the line method that of the object types (may
    /// be null: none).
    static KxTopconSettings Defaults(bool load, KxObjectTypes* types);
    /// The defaults overwritten by what the settings chain `store` (may be null) holds.
    static KxTopconSettings Load(bool load, KxPersistence* store, KxObjectTypes* types);
    /// Stores the values and hands the line method to the object types (may be null).
    void Save(bool load, KxPersistence& store, KxObjectTypes* types) const;
    /// The column table, options, constants and line options on the file; its unit factor stays.
    void ApplyTo(KxTopconFile& file) const;
};
