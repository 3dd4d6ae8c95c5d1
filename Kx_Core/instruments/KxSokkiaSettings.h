#pragma once
// KxSokkiaSettings: what the option sheet of the Sokkia SDR point files keeps in the settings chain and hands to
// the file. Section "SokkiaParameters" (scope 1): "ONLYNUM" (digits only when writing), "IMPO3D" (heights),
// "LOADINFO1" to "LOADINFO9" or "SAVEINFO1" to "SAVEINFO9" (code and attributes 1 to 8 used). Section
// "TachyParameters" (scope 2): "PKU", "LMETHOD", "LEQUAL", "LDIVIDE". The column entries are those of the raw-data
// sheet, in section "DS:SOKKIA-Tachy (SDR33)" or "DQ:SOKKIA-Tachy (SDR2x)" (scope 2): "xx07" the line code,
// "xx12" the name, "xx22" to "xx30" code and attributes 1 to 8, each "where|condition|description" (a leading
// bar is read as well). They give the columns of observation records 09, which carry the station name before the
// target's: the point sheet shows them shifted to the coordinate records 08 (16 columns for SDR33, 4 for SDR2x)
// and a condition on record 9 as one on record 8. The constants are not kept.

#include <QString>
#include <array>
#include <vector>

class KxObjectTypes;
class KxPersistence;
class KxSokkiaFile;

struct KxSokkiaSettings
{
    int onlyDigits = 1;
    int heights = 1;
    std::array<int, 9> infoUsed{}; ///< code, attributes 1 to 8
    int pointCode = 0;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    QString lineEntry;
    QString nameEntry;
    std::array<QString, 9> infoEntries;
    double constantX = 0.0;
    double constantY = 0.0;
    double constantZ = 0.0;

    /// A fresh sheet: the name and, read from records 09, the code; reading takes the code (LOADINFO1).
    static KxSokkiaSettings Defaults(bool sdr33, bool load, KxObjectTypes* types);
    /// The defaults overwritten by what the settings chain `store` (may be null) holds.
    static KxSokkiaSettings Load(bool sdr33, bool load, KxPersistence* store, KxObjectTypes* types);
    /// Stores the values and hands the line method to the object types (may be null); a column entry only when it
    /// differs from `before`'s (the settings loaded), so that the raw-data sheet keeps its rows.
    void Save(bool sdr33, bool load, KxPersistence& store, KxObjectTypes* types, const KxSokkiaSettings& before) const;

    /// Part 0 (where) or 1 (condition) of an entry, trimmed.
    static QString EntryPart(const QString& entry, int part);
    /// The entry with `text` as its part, in the form "where|condition|description".
    static QString WithPart(const QString& entry, int part, const QString& text);
    /// A column text shifted by `shift` columns (parsed up to 16 columns behind `lastColumn`); unchanged when it
    /// starts before column 5 or would then.
    static QString ShiftColumnText(const QString& text, int shift, int lastColumn);
    /// A condition shown for coordinate records: its columns shifted as a column text, a value 9 on columns 1-4
    /// shown as 8.
    static QString ShiftConditionText(const QString& text, int shift, int lastColumn);
    /// A condition given for coordinate records written for observation records: columns shifted back, a value 8
    /// on columns 1-4 written as 9.
    static QString ConditionForRecords(const QString& text, int shift, int lastColumn);

    /// The column and condition texts as the point sheet shows them (row 0 the name, 1 to 9 code and attributes,
    /// 10 the line code).
    struct Shown
    {
        std::array<QString, 11> columns;
        std::array<QString, 11> conditions;
    };
    Shown ShownTexts(bool sdr33, bool load, int lastColumn) const;
    /// The entries with the shown texts that differ from `before` written back for observation records.
    void TakeShown(const Shown& shown, const Shown& before, bool sdr33, int lastColumn);
    /// The tables of the shown texts, the options, the file's unit factor and the constants on the file.
    void ApplyTo(KxSokkiaFile& file, bool load) const;
};
