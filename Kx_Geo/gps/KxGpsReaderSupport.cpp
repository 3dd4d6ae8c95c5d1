/*
 * Turns the text of a baseline file into lines, fields, words and numbers, and some of these into
 * geocentric coordinates and day numbers. ReadLines delivers the lines, Field cuts a column range
 * out of one, and Number and NumberExp hand that piece to Value and ValueExp, where a non-finite
 * result becomes 0. The functions keep nothing from one call to the next, so a reader may call
 * them in any order. The German message texts are registered here under the module name.
 */
#include "gps/KxGpsReaderSupport.h"

#include "gps/KxGPSfile.h"

#include "api/KxDatum.h"
#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <QRegularExpression>
#include <cmath>

namespace
{
// Texts are looked up by number and their placeholders filled by position, so a reworded text must
// keep the count, type and order of its %s and %Id.
const kxw::ResourceRegistry::StringEntry kStringsGpsReader[] = {
    {21309, "Datei %s Zeile %Id: Referenzpunkt (@+) fehlt"},
    {21310, "Es wurden keine Antennenhöhen gefunden"},
    {21372, "In der Topcon TVF-Datei %s wurde die einleitende Zeile nicht gefunden, die wie folgt aussehen müsste: "
            "'//TopconVectorFormat:v.1,'."},
    {21373, "In der Topcon TVF-Datei %s wurde kein Vektor gefunden. Eine Vektorzeile beginnt mit dem Zeichen 'V'."},
    {21405, "GNSS-Basislinien laden: Es konnte kein gemessener Referenzpunkt in der Punktdatei gefunden werden."},
    {21406, "GNSS-Basislinien laden: Nicht alle gemessenen Referenzpunkte wurden in der Punktdatei gefunden."},
    {21411, "Die Basislinien der Datei %s stammen nicht aus dem Trimble Business Center!\n\nMöchten Sie "
            "weitermachen?|&Ja|&Lieber nicht"},
    {21412, "Datei: %s\n\nDie Einheit %s für %s entspricht nicht der erwarteten Einheit %s!\n\nDas Einlesen der "
            "Daten wird abgebrochen."},
    {21413, "Datei: %s\n\nDer Ratiowert für die Basislinie %s nach %s ist nicht angegeben.\n\nDer Ratiowert wird "
            "(auch für weitere fehlende Werte) auf 1.1 gesetzt (Bitte beachten Sie die ERR-Datei)."},
    {21414, "Datei: %s\nDer Ratiowert für die Basislinie %s nach %s ist nicht angegeben. Der Ratiowert wird auf 1.1 "
            "gesetzt."},
    {21461, "Die Lösung nennt %Id Stationen; für die Kovarianzen aller Paare fehlen Zeilen"},
    {21462, "Die Lösung nennt %Id Stationen, lesbar sind nur %Id"},
    {21463, "Die Basislinien stammen nicht aus dem Trimble Business Center"},
    {21464, "Die Einheit %s für %s ist nicht \"meters\""},
    {21465, "Die Punktdatei %s kann nicht geöffnet werden"},
    {21466, "Datei %s, Zeile %Id: Der Block endet ohne \"delta Z:\" mit \"+/-\" und ergibt keine Basislinie"},
};
} // namespace

KXW_REGISTER_RESOURCES(KxGpsReaderSupport)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddStrings(module, kStringsGpsReader);
}

bool kxgpsreader::ReadLines(const QString& path, QStringList& lines, bool forceReturn)
{
    // Emptied before the first possible failure, so after false the caller does not hold the lines
    // of an earlier file.
    lines.clear();
    char16_t lineEnd = 13;
    // With forceReturn the probe is skipped and lineEnd stays 13; otherwise the probe may change
    // lineEnd, and a negative count ends the read before the file is opened.
    if (!forceReturn && KxFileAPI::LinesInFile(path, &lineEnd, 1, 0) < 0) return false;
    KxFile file;
    if (!file.Open(path, 1, lineEnd, 26)) return false;
    QString text;
    for (uint64_t line = 1; file.Read(text, line, 0) >= 0; ++line) {
        // Splitting "A\r\nB" at 13 gives "A" and "\nB"; the leftover line feed must go, or every
        // fixed column of the second line would be shifted by one.
        if (lineEnd == 13 && text.startsWith(QLatin1Char('\n'))) text.remove(0, 1);
        lines.push_back(text);
    }
    file.Close(1);
    return true;
}

double kxgpsreader::Value(const QString& text)
{
    const double value = GetDouble(text, 0, 0, 1);
    // A caller cannot tell this 0 from a 0 that stands in the file.
    return std::isfinite(value) ? value : 0.0;
}

double kxgpsreader::ValueExp(const QString& text)
{
    const double value = GetDoubleExp(text, 0, 0, 1);
    return std::isfinite(value) ? value : 0.0;
}

QString kxgpsreader::Field(const QString& line, int column, int width)
{
    // The negative case must be caught here because mid would accept it and return characters from
    // the start of the line.
    if (column < 0 || column >= line.size() || width <= 0) return {};
    return line.mid(column, width);
}

double kxgpsreader::Number(const QString& line, int column, int width)
{
    const QString field = Field(line, column, width);
    return field.isEmpty() ? 0.0 : Value(field);
}

double kxgpsreader::NumberExp(const QString& line, int column, int width)
{
    const QString field = Field(line, column, width).trimmed();
    return field.isEmpty() ? 0.0 : ValueExp(field);
}

QStringList kxgpsreader::Words(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

QList<double> kxgpsreader::Numbers(const QString& line, int column, int count)
{
    QList<double> values;
    if (column >= line.size()) return values;
    const QStringList words = Words(line.mid(column));
    // Every word takes one place, so the result index matches the word index: "dx 1.5 2.5 9" from
    // column 2 with count 2 gives 1.5 and 2.5.
    for (qsizetype i = 0; i < words.size() && values.size() < count; ++i)
        values.push_back(ValueExp(words[i]));
    return values;
}

QString kxgpsreader::Name(const QString& text)
{
    return KxGPSfile::FieldName(text);
}

bool kxgpsreader::BlankAt(const QString& line, int column)
{
    // The length test has to come first, as at() needs an index inside the line; column must not
    // be negative.
    return column >= line.size() || line.at(column) == QLatin1Char(' ');
}

bool kxgpsreader::WgsCartesian(double longitude, double latitude, double height, double xyz[3])
{
    // Longitude comes before latitude here and in the parameter list; swapped arguments would
    // compile without a warning.
    double lon = longitude, lat = latitude, h = height;
    return KxDatum::GeoToCartesian(KxDatum::GetWgsEllipsoid(), &lon, &lat, &h, &xyz[0], &xyz[1], &xyz[2], 1) != 0;
}

bool kxgpsreader::DayNumber(const QString& text, const QString& order, double& day)
{
    // On either false return day keeps the value the caller gave it.
    if (text.trimmed().isEmpty()) return false;
    KxTime time;
    if (!time.SetTime(text, order)) return false;
    day = time.GetTime(0);
    return true;
}

double kxgpsreader::GpsDay(double week, double seconds)
{
    KxTime time;
    // Week 1 with 0 seconds gives 0, week 2 with 10 seconds gives 604810.
    time.SetGpsTime((week - 1.0) * 7.0 * 86400.0 + seconds, KxTime::GetZone());
    return time.GetTime(0);
}

int kxgpsreader::FileIndex(const KxGPSfile& table, const QString& path)
{
    return static_cast<int>(table.GetFiles().indexOf(path));
}
