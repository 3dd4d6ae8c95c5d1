#pragma once
// KxGeodiSettings: what the option sheet of the Geodimeter label-word files keeps in the settings chain (scope 2)
// and hands to the file. Section "GeodiParameters": "AREA" and "AREANO" (the data area), "AUTONO" (numbering
// when reading), "ONLYNUM" (digits only when writing), "DECIMALS", "LOADINFO1" to "LOADINFO9" or "SAVEINFO1" to
// "SAVEINFO9" (code and attributes 1 to 8 used). Section "TachyParameters": "PKU", "LMETHOD", "LEQUAL",
// "LDIVIDE". Section "DG:GEODIMETER-Tachy", shared with the raw-data sheet: the label entries "|label|...|text"
// "DG07" line link, "DG12" name, "DG22" to "DG30" code and attributes 1 to 8, "DG47" to "DG49" east, north and
// height; the label is the number formed by the digits of the entry's first column. The constants are not kept.

#include <QString>
#include <array>
#include <utility>
#include <vector>

class KxGeodiFile;
class KxObjectTypes;
class KxPersistence;

struct KxGeodiSettings
{
    int area = 0;
    int areaNumber = -1;
    int numbering = 0;  ///< reading
    int onlyDigits = 1; ///< writing
    int decimals = 3;
    std::array<int, 9> infoUsed{}; ///< code, attributes 1 to 8
    int pointCode = 0;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    QString lineLinkEntry;
    QString nameEntry;
    std::array<QString, 9> infoEntries;
    QString eastEntry;
    QString northEntry;
    QString heightEntry;
    double constantX = 0.0;
    double constantY = 0.0;
    double constantZ = 0.0;

    /// A fresh sheet: reading takes the code (LOADINFO1), writing nothing; the line method that of the object types
    /// (may be null: none).
    static KxGeodiSettings Defaults(bool load, KxObjectTypes* types);
    /// The defaults overwritten by what the settings chain `store` (may be null) holds.
    static KxGeodiSettings Load(bool load, KxPersistence* store, KxObjectTypes* types);
    /// The label of an entry: the number formed by the digits of its first column; -1 when it has none.
    static int EntryLabel(const QString& entry);
    /// The label of a field text: the number formed by all its digits ("2=-9999" gives 29999); -1 without one.
    static int LabelOf(const QString& field);
    /// Stores the values and hands the line method to the object types (may be null). With `before` (the settings
    /// loaded) a label entry is written only when it changed, so that the raw-data sheet keeps its own rows.
    void Save(bool load, KxPersistence& store, KxObjectTypes* types, const KxGeodiSettings* before = nullptr) const;
    /// The settings on the file.
    void ApplyTo(KxGeodiFile& file, bool load) const;

private:
    /// Hands every kept value but the label entries with its section and key to `visit` (the info keys those of
    /// the direction).
    template <typename Visit> void Exchange(bool load, Visit&& visit);
    /// The label entries with their keys in section "DG:GEODIMETER-Tachy".
    std::vector<std::pair<QString, QString*>> Entries();
};
