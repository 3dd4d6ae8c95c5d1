#pragma once
// KxNASFileDecision: the import wizard "NAS XML Datei importieren" (7500) of a NAS coordinate file: what the
// mapping found (reference systems, classes, functions, quality values, owners) and what the user chose from it.
// The wizard installed for this kind fills the choices and sets `accepted`; a feedback without dialogs leaves it
// unset, and the file is not read.

#include "geometry/KxRect.h"
#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>
#include <vector>

class KxObjectTypes;

class KxNASFileDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7500;

    KxNASFileDecision() : KxDecision(kDialogId, QString::fromUtf8("NAS XML Datei importieren")) {}

    // ---- What the wizard shows
    int type = 800;         ///< 800 points, 83 points, lines and owners
    QString path;           ///< the NAS file
    QStringList crsList;    ///< "name|points|lines" per reference system holding anything
    QString defaultCrs;     ///< the system marked standard in the file
    std::vector<KxRect> extents; ///< one per entry of crsList
    QStringList pointClasses;    ///< "system|class|count"
    QStringList lineClasses;     ///< "system|class|count" (type 83)
    QStringList lineFunctions;   ///< "class_function" (type 83)
    int ownerCount = 0;          ///< owner records found (type 83)
    KxObjectTypes* objectTypes = nullptr; ///< the object types offered for the classes (not owned; may be null)

    // ---- What the user chose
    bool shown = false;     ///< a wizard was shown (cancelled when `accepted` stays false)
    bool accepted = false;
    QString crs;                 ///< the chosen reference system
    int withCodeDigit = 1;       ///< east coordinates with the zone code digit
    KxRect range;                ///< only records inside are read; empty: no limit
    int typeScope = 4;           ///< settings scope of new object types (4 temporary ... 1 global)
    QStringList pointCodes;      ///< "class|code" per chosen point class
    QStringList lineCodes;       ///< "class|code" per chosen line class, then "class_function|code"
    int useFunctions = 0;        ///< line keys carry the line's function
    int useAttributeValues = 0;  ///< point codes get the suffix of their quality values
    QString attributeOrder = QStringLiteral("G|V|H");
    /// In: the quality values the mapping found ("H…", "G…", "V…"); out: the same, or their records
    /// "value|symbol flag|symbol|colour flag|colour".
    QStringList attributeValues;
    int saveOwners = 0;          ///< write the owners to `csvPath`
    QString csvPath;
    QString ownerColumns;        ///< 19 pairs "flag|title|" in the owner list's column order
};
