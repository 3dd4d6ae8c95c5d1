// The strings of the single-point tasks.

#include "ptedit/KxPointEditTexts.h"

#include "platform/KxResourceRegistry.h"

// Registers the German message texts of point editing under the module name of the build, each
// keyed by its id from kxptedittexts. Some are printf-style templates, so the number, kind and
// order of their placeholders are a contract with the code that fills them; others are lists split
// at "|", where position carries the meaning.
KXW_REGISTER_RESOURCES(KxPointEditTexts)
{
    using namespace kxptedittexts;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNoCoordinate,
                QString::fromUtf8("Es müssen beide Lagekoordinaten oder eine Höhe gegeben sein."));
    r.AddString(module, kRefChoices, QStringLiteral("Lokal = WGS|Lokal|WGS"));
    r.AddString(module, kNot3D,
                QString::fromUtf8("Der Punkt hat keine 3D-Wertigkeit. Die Wertigkeit wird auf der Hauptseite "
                                  "eingestellt."));
    r.AddString(module, kValuesOnWgs, QString::fromUtf8("; folgende Werte beziehen sich auf WGS"));
    r.AddString(module, kEllipsoidOverWgs, QString::fromUtf8("(=Ellipsoid über WGS)"));
    r.AddString(module, kNotInRefSys,
                QString::fromUtf8("Die Koordinaten des Punktes passen nicht zum zugeordneten Koordinatensystem "
                                  "%s.\nBitte überprüfen Sie die angegebenen Parameter!"));
    r.AddString(module, kNameTaken,
                QString::fromUtf8("Der Name \"%s\" ist länger als %d Zeichen. Gekürzt auf \"%s\" gehört er schon "
                                  "einem anderen Punkt des Projekts. Bitte geben Sie einen kürzeren Namen ein."));
    // Splitting at "|" gives ten entries, 0 "Neuer Punkt" to 9 "Höhe entfernt"; inserting one in
    // the middle shifts the index of all later ones.
    r.AddString(module, kChangeWords,
                QString::fromUtf8("Neuer Punkt|Punkt entfernt|Name geändert|Info geändert|Lage geändert|Lage neu|"
                                  "Lage entfernt|Höhe geändert|Höhe neu|Höhe entfernt"));
}
