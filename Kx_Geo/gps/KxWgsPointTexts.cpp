/*
 * Keeps the German message texts in one table and hands them out by number. The entries use two
 * placeholder styles: %s, %Id and %.1f suit printf-like formatting such as kxw::Format, while %1
 * is filled by QString::arg, so a caller must pick the call that fits the entry.
 */
#include "gps/KxWgsPointTexts.h"

namespace
{
struct WgsText
{
    unsigned id;
    const char* text;
};

// An edited text must keep the number, type and order of its placeholders, because callers pass
// matching arguments: 24364 takes a count first, then a file name.
const WgsText kWgsTexts[] = {
    {24355, "Die Punkte wurden importiert von Datei: %s.\nDie rechtwinkligen Koordinaten X,Y,Z beziehen sich auf das "
            "Achsensystem des Referenzsystems %s"},
    {24356, "Die Punkte wurden importiert von Datei: %s.\nDie geographischen Koordinaten L,B,h beziehen sich auf das "
            "Achsensystem des Referenzsystems %s"},
    {24364, "Es wurden %Id Punkte von Datei %s importiert. Dabei wurden Warnungen ausgegeben."},
    {24365, "WGS-Import: Es wurden keine Zeilen gefunden, die mit den Zeichen '@+' oder '@#' beginnen."},
    {24366, "WGS-Import: Es wurden keine Punkte von ASC-Datei geladen. Bei einer gültigen ASC-Zeile steht im "
            "Spaltenbereich 65-100 eine der folgenden Koordinatentypen: 12, 22, 23, 25, 27 oder 29."},
    {24381, "WGS-Import: Keine Headerzeile (beginnt mit '00') gefunden."},
    {24382, "WGS-Import: Code 66 in Zeile %Id enthält die WGS-Position, nicht aber die benötigte lokale Angabe."},
    {24383, "WGS-Import: Code 68 in Zeile %Id enthält die lokale Position, nicht aber die benötigte WGS-Position."},
    {24403, "Punkte, die keine Höhe haben (%Id von insgesamt %Id), erhalten als Höhe die mittlere Geländehöhe (%.1f "
            "m). Hinweis: Ein Höhenfehler von 10 m wirkt sich mit etwa 1 mm auf die Punktlage aus. Export "
            "durchführen?|&Ja|&Abbrechen"},
    {24404, "Punkte, die nicht 3D-wertig sind (%Id von insgesamt %Id), werden nicht exportiert. Export "
            "durchführen?|&Ja|&Abbrechen"},
    {29501, "%1 Punkte passten nicht ganz in ihre Spalten und wurden gekürzt geschrieben."},
    {29502, "Der Punkt %1 konnte nicht geschrieben werden; der Import endet hier."},
    {29503, "Position ohne Breite oder Länge übergangen."},
};
} // namespace

// Returns the first entry with this number. The literals are decoded as UTF-8, which the umlauts
// depend on.
QString kxwgs::Text(unsigned id)
{
    for (const WgsText& t : kWgsTexts) {
        if (t.id == id) return QString::fromUtf8(t.text);
    }
    return QString();
}

QString kxwgs::AtLine(const QString& path, std::int64_t line, const QString& text)
{
    if (line <= 0) return path.isEmpty() ? text : QStringLiteral("Datei %1: %2").arg(path, text);
    return QStringLiteral("Datei %1, Zeile %2: %3").arg(path).arg(line).arg(text);
}
