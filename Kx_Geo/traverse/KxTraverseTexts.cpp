/*
 * Registers the German texts of the traverse computations and supplies the angle, name and
 * correction helpers they share. Texts are found by number, and TextPart cuts one choice out of a
 * text that holds several. The angle helpers work in gon and differ in the range they return, so a
 * caller picks one by whether it needs a full circle or a signed difference.
 */
#include "traverse/KxTraverseTexts.h"

#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
// The order of the parts between "|" is part of the contract, as TextPart picks them by position:
// part 1 of 24034 is "Links". The "%" placeholders are filled in sequence, so a new wording has to
// keep their order and kind.
const kxw::ResourceRegistry::StringEntry kStringsTraverse[] = {
    {23908, "Ringpolygonzug|Toter Polygonzug|Einrechnungszug|Beidseitig angeschlossen mit 1 Richtungsanschluss|"
            "Beidseitig angeschlossen"},
    {23909, "Keine Reduktion"},
    {23910, "Streckenproportional|Gleichmäßig"},
    {23911, "Ist"},
    {23923, "Ein Polygonzug besteht aus mindestens drei Punkten."},
    {23924, "Der vorgegebene Polygonzug hat entweder keinen Anschluss in Lage oder in Höhe."},
    {23926, "Der Polygonpunkt %s erscheint mehrfach in der Liste. Über das Kontextmenü können Sie ihn löschen."},
    {23925, "Zwischen den Punkten %s und %s wurde keine GNSS-Basislinie gefunden."},
    {23927, "Die Punktfolge des Polygonzuges wurde umgekehrt."},
    {23932, "Die Polygonzugberechnung basiert auf einem bekannten Anfangspunkt."},
    {23928, "Polygonpunkte laden"},
    {23929, "Polygonpunkte speichern"},
    {23930, "Polygon.DAT"},
    {23931, "Nächster PP"},
    {23934, "Polygonpunkte:"},
    {23912, "= fB|= fL|= fQ"},
    {23987, "Linear (streckenproportional)|Quadratisch"},
    {24005, "Koordinatenabschlussfehler fs = %.3f m beim GNSS-Zug von %s nach %s."},
    {24006, "Höhenabschlussfehler fh = %.3f m beim GNSS-Zug von %s nach %s."},
    {23922, "In Höhe|In Lage|In Lage und Höhe"},
    {24007, "GNSS-Zug"},
    {24011, "Punkt|D-Rechts (m)|D-Hoch (m)|D-Höhe (m)"},
    {24021, "GNSS-Zug (%s) mit folgenden Abschlussfehlern:\n\nfy = %s m\nfx = %s m\nfs = %s m\n\nfh = %s m"},
    {24034, "Geradeaus|Links|Rechts"},
    {24038, "Die von Ihnen eingegebenen Strecken wurden in die Koordinatenebene reduziert"},
    {24039, "Die von Ihnen eingegebenen Strecken wurden für die Berechnung des Rechtwinkelzugs wie eingegeben benutzt "
            "(ohne Reduktion)"},
    {24035, "Der Punkt %s ist bereits im Projekt enthalten!\n\nDer Rechtwinkelzug wird an diesem Anschlusspunkt beendet."},
    {24036, "Der Rechtwinkelzug ist ein Sackzug oder endet am Anfangspunkt! Ohne Anschlussrichtung ist der Zug nicht "
            "bestimmbar.\n\nBitte geben Sie einen Rückpunkt als Anschlussrichtung an."},
};

constexpr int kTravNameLength = 16;
} // namespace

KXW_REGISTER_RESOURCES(KxTraverseTexts)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsTraverse);
}

QString kxtraverse::TextPart(unsigned id, int part)
{
    // QList::value gives an empty string for a part out of range, a negative one included, so
    // callers need no check of their own.
    return kxptcalc::Text(id).split(QLatin1Char('|')).value(part);
}

const QString& kxtraverse::TraverseModule()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QString module = QStringLiteral("TravDlgs");
    return module;
}

double kxtraverse::IntoCircle(double gon)
{
    // Brings -50 to 350 and 450 to 50; 0 and 400 are both possible results, so compare them with
    // care.
    AdaptCyclically(200, &gon, 400, 200);
    return gon;
}

double kxtraverse::IntoHalfCircle(double gon)
{
    // Suits differences of angles: 350 becomes -50.
    AdaptCyclically(0, &gon, 400, 200);
    return gon;
}

double kxtraverse::Bearing(double e1, double n1, double e2, double n2)
{
    // The east difference goes first because the angle counts from north, not from the east axis.
    // A result of a full circle is folded to 0 to keep the range half open.
    const double t = ArcTan(e2 - e1, n2 - n1, KxAngleGon, 1);
    return t >= 400 ? t - 400 : t;
}

bool kxtraverse::SameName(const QString& a, const QString& b)
{
    // Names that differ only from the 17th character on count as the same point.
    return KxPointArray::CompareName(a.left(kTravNameLength), b.left(kTravNameLength)) == 0;
}

QString kxtraverse::FormatCorrection(double value, int connectionCase, int width)
{
    // The row of "#" is the picture SetDouble fills in, and its length sets the width; a width of
    // 0 or less becomes 1.
    QString field(std::clamp(width, 1, 9), QLatin1Char('#'));
    if (SetDouble(value, field) == 0)
        return QString(field.size(), QLatin1Char('#'));
    // With width 4, "  12" becomes " +12". A minus sign stands before the digits of a negative
    // number, so it is kept, and a number that fills the field has no room for a sign.
    if (connectionCase == 3) {
        qsizetype first = 0;
        while (first < field.size() && !field.at(first).isDigit())
            ++first;
        if (first > 0 && first < field.size() && field.at(first - 1) == QLatin1Char(' '))
            field[first - 1] = QLatin1Char('+');
        return field;
    }
    // With width 3, "123" stays, while " 12" comes back as three blanks, so the column keeps its
    // width.
    if (field.contains(QLatin1Char(' ')) || field.contains(QLatin1Char('-')))
        return QString(field.size(), QLatin1Char(' '));
    return field;
}
