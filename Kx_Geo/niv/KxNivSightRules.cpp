/*
 * Turns sights into grid rows and back, and turns a finished list of sights into a levelling line.
 * A row is one text with its cells separated by "|", and the methods that write rows append cells
 * in the very order in which the column numbers are read back, so both sides have to change
 * together. The kind of a sight is not stored in the single-reading grid but follows from the
 * filled columns; the two-scale grid has a letter for it. CountSections checks the sequence of
 * points and gives the number of sections that BuildLine is then called with. The objects
 * themselves hold only the attribute count and the height tolerance.
 */
#include "niv/KxNivSightRules.h"

#include "files/KxFileName.h"
#include "niv/KxNivLine.h"
#include "objects/KxObjectType.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "rawfile/KxNivFile.h"
#include "staves/KxStaff.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <cmath>
#include <vector>

namespace kxnivsightrules
{
constexpr int kNameLength = 16;
/// Temperatures shown in the grid lie within this; pressures above kShownPressure.
constexpr double kShownTemperature = 998.5;
constexpr double kShownPressure = 500.0;
/// A time value below this is no time.
constexpr double kFirstTime = 1.5;

double Number(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1);
}

bool IsNamedChangePoint(const NIVSIGHT& sight)
{
    // Looks at the name only, not at the kind, so callers test for back or fore themselves. Blank
    // names and "0" mark an unnamed change point and give false.
    return KxNivFile::IsChangePoint(sight.name) == 0;
}

/// The name column of a sight: the first 16 characters trimmed, "0" shown empty.
QString NameCell(const QString& name)
{
    const QString text = name.left(kNameLength).trimmed();
    return text == QStringLiteral("0") ? QString() : text;
}

QString WeatherCell(double value, bool shown)
{
    // A value that is not to be shown leaves its cell empty. The unknown temperature -999 is
    // caught this way, its magnitude being above 998.5.
    return shown ? FormatDouble(value, 0) : QString();
}

double TemperatureOf(const QString& text)
{
    // An empty cell means unknown, not 0 degrees, which would be a valid temperature.
    return text.trimmed().isEmpty() ? -999.0 : Number(text);
}

} // namespace kxnivsightrules

KxNivSightRules::KxNivSightRules(int attributeCount, double heightTolerance)
    : m_attributes(std::max(0, attributeCount)), m_heightTolerance(heightTolerance)
{
}

QString KxNivSightRules::Cell(const QString& row, int column)
{
    // A column beyond the end of the row gives an empty text, so short rows read as if their last
    // cells were empty.
    return row.section(u'|', column, column);
}

QString KxNivSightRules::WithCell(const QString& row, int column, const QString& text)
{
    QStringList cells = row.split(u'|');
    // Missing cells are added first: setting column 3 of "A|5" to "x" gives "A|5||x". The text
    // itself must not contain "|", or the cells behind it would shift.
    while (cells.size() <= column)
        cells << QString();
    cells[column] = text;
    return cells.join(u'|');
}

QString KxNivSightRules::FormatReading(double value)
{
    return KxStdFile::FormatDeltaH(value, 0, u'.', 0);
}

QString KxNivSightRules::NameField(const QString& text)
{
    using namespace kxnivsightrules;
    // Short names are padded on the left, so "P12" becomes 13 blanks and "P12"; longer ones lose
    // everything after the 16th character.
    return text.size() >= kNameLength ? text.left(kNameLength) : text.rightJustified(kNameLength);
}

void KxNivSightRules::AppendInfo(QStringList& cells, const QString& info) const
{
    // The code stands before the first bar, the attributes behind it. The number of cells added is
    // fixed at one plus the attribute count, whatever the text holds: missing attributes become
    // empty cells and surplus ones are left out, which keeps the columns aligned.
    const qsizetype bar = info.indexOf(u'|');
    cells << (bar < 0 ? info : info.left(bar)).trimmed();
    std::vector<QString> attributes;
    if (bar >= 0) KxObjectType::AttributesToStrings(info.mid(bar + 1), attributes);
    for (int i = 0; i < m_attributes; ++i)
        cells << (i < int(attributes.size()) ? attributes[size_t(i)] : QString());
}

QString KxNivSightRules::InfoOf(const QString& row, int codeColumn) const
{
    // Code "|" attribute 1 "|" ... "|"; no code and no attribute: no point code.
    QString info = Cell(row, codeColumn).trimmed() + u'|';
    // With two attribute columns, code "123" and attributes "a" and empty give "123|a||". A row
    // with attributes but no code keeps its leading bar.
    bool any = !Cell(row, codeColumn).trimmed().isEmpty();
    for (int i = 0; i < m_attributes; ++i) {
        const QString value = Cell(row, codeColumn + 1 + i).trimmed();
        any = any || !value.isEmpty();
        info += value + u'|';
    }
    return any ? info : QString();
}

void KxNivSightRules::TimeCells(double time, QString& date, QString& clock)
{
    date.clear();
    clock.clear();
    // Day number 0 stands for no time, so both cells stay empty and TimeOf reads them back as 0.
    if (time <= 0) return;
    KxTime t;
    t.SetTime(time, 0);
    date = t.FormatDate();
    clock = t.FormatTime();
}

double KxNivSightRules::TimeOf(const QString& date, const QString& clock)
{
    // A time without a date is no moment: nothing is stored.
    if (date.trimmed().isEmpty()) return 0;
    KxTime t;
    const QString text = clock.trimmed().isEmpty() ? date.trimmed() : date.trimmed() + u' ' + clock.trimmed();
    // The second argument tells whether the text has a clock part. A text that cannot be read
    // gives 0, the same as no time.
    if (!t.SetUserTime(text, clock.trimmed().isEmpty() ? 0 : 1)) return 0;
    const double value = t.GetTime(0);
    return value < kxnivsightrules::kFirstTime ? 0 : value;
}

// ---- Single-reading grid ------------------------------------------------------------------------------------

int KxNivSightRules::RowKind(const QString& row)
{
    // The order decides when several reading columns are filled: back wins over fore, and fore
    // over side. The station matters only for a reading in the side column, where it makes the row
    // a profile point. A row without any reading gives 0.
    if (!Cell(row, kBack).trimmed().isEmpty()) return NIVSIGHT::kBack;
    if (!Cell(row, kFore).trimmed().isEmpty()) return NIVSIGHT::kFore;
    if (Cell(row, kSide).trimmed().isEmpty()) return 0;
    return Cell(row, kStation).trimmed().isEmpty() ? NIVSIGHT::kSide : NIVSIGHT::kProfile;
}

QString KxNivSightRules::RowFromSight(const NIVSIGHT& s) const
{
    using namespace kxnivsightrules;
    // A profile point uses the columns differently: the axis goes into the name column, the
    // distance field into the station column and the offset, held in reading2, into the distance
    // column. SightFromRow undoes exactly this exchange.
    const bool profile = s.kind == NIVSIGHT::kProfile;
    const QString reading = FormatReading(s.reading);
    QString date, clock;
    TimeCells(s.time, date, clock);
    QStringList cells;
    cells << NameCell(profile ? s.axis : s.name) << (profile ? FormatDouble(s.distance, 3) : QString())
          << FormatDouble(profile ? s.reading2 : s.distance, 1) << (s.kind == NIVSIGHT::kBack ? reading : QString())
          << (s.kind == NIVSIGHT::kSide || profile ? reading : QString())
          << (s.kind == NIVSIGHT::kFore ? reading : QString()) << (s.staff > 0 ? QString::number(s.staff) : QString())
          << WeatherCell(s.temperature, std::fabs(s.temperature) < kShownTemperature)
          << WeatherCell(s.pressure, s.pressure > kShownPressure) << date << clock;
    // Code and attributes have to come last, because their number of cells depends on the
    // attribute count.
    AppendInfo(cells, s.info);
    return cells.join(u'|');
}

NIVSIGHT KxNivSightRules::SightFromRow(const QString& row) const
{
    using namespace kxnivsightrules;
    NIVSIGHT s;
    // Comes first because the meaning of the name and distance cells depends on it. A row without
    // a reading leaves with kind 0, which is none of the sight kinds, so the caller has to look at
    // it.
    s.kind = RowKind(row);
    const QString name = Cell(row, kName).trimmed();
    const QString blanks(kNameLength, u' ');
    if (s.kind == NIVSIGHT::kProfile) {
        s.axis = NameField(name);
        s.name = blanks;
        s.distance = Number(Cell(row, kStation));
        s.reading2 = Number(Cell(row, kDistance));
    } else {
        // An empty name cell is an unnamed change point and is stored as "0" in a padded field;
        // NameCell shows it empty again.
        s.name = NameField(name.isEmpty() ? QStringLiteral("0") : name);
        s.axis = blanks;
        s.distance = Number(Cell(row, kDistance));
    }
    // Side shots and profile points share the side column, and a row of kind 0 falls to it as
    // well.
    const int readingColumn = s.kind == NIVSIGHT::kFore ? kFore : s.kind == NIVSIGHT::kBack ? kBack : kSide;
    s.reading = Number(Cell(row, readingColumn));
    s.staff = int(GetInt(Cell(row, kStaff).trimmed()));
    s.temperature = TemperatureOf(Cell(row, kTemperature));
    s.pressure = Number(Cell(row, kPressure));
    s.time = TimeOf(Cell(row, kDate), Cell(row, kTime));
    s.info = InfoOf(row, kCode);
    return s;
}

QString KxNivSightRules::FirstRowText() const
{
    QStringList cells;
    // Only the distance is preset; the number of cells follows the column count, so the row is
    // complete from the start.
    for (int c = 0; c < ColumnCount(); ++c)
        cells << (c == kDistance ? FormatDouble(kNewDistance, 1) : QString());
    return cells.join(u'|');
}

QString KxNivSightRules::NextRowText(const QString& last, int kind, bool noDistanceAfterProfile) const
{
    using namespace kxnivsightrules;
    QString distance = FormatDouble(kNewDistance, 1);
    // The fore sight that follows a back sight is proposed at the same distance, as both are
    // normally made equally long.
    if (kind == NIVSIGHT::kBack) distance = Cell(last, kDistance);
    if (kind == NIVSIGHT::kProfile && noDistanceAfterProfile) distance.clear();
    QString name;
    // After a fore sight the next back sight stands on the same point, and after a profile point
    // the axis stays the same. After a back sight the name is left open.
    if (kind == NIVSIGHT::kFore || kind == NIVSIGHT::kProfile) name = Cell(last, kName);
    if (kind == NIVSIGHT::kSide) {
        // Side shots are numbered on from the last name, cut to the field length before it is
        // counted up.
        name = Cell(last, kName).left(kNameLength);
        IncrementName(name);
    }
    QStringList cells;
    // These three cells fill the columns in front of kBack, where the loop below goes on.
    // Readings, staff, weather and time start empty, while the code and its attributes are carried
    // over.
    cells << name << (kind == NIVSIGHT::kProfile ? Cell(last, kStation) : QString()) << distance;
    for (int c = kBack; c < kCode; ++c)
        cells << QString();
    for (int c = kCode; c < ColumnCount(); ++c)
        cells << Cell(last, c);
    return cells.join(u'|');
}

// ---- Two-scale grid -------------------------------------------------------------------------------------------

int KxNivSightRules::TwoScaleRowKind(const QString& row)
{
    // Only the first character counts, so it must not be a blank. Any other letter gives 0, no
    // kind.
    const QString letter = Cell(row, k2Kind).left(1);
    if (letter == QString(kBackLetter)) return NIVSIGHT::kBack;
    if (letter == QString(kForeLetter)) return NIVSIGHT::kFore;
    return 0;
}

bool KxNivSightRules::IsEmptyTwoScaleRow(const QString& row)
{
    // The readings alone decide; a row with a name, a distance and a kind letter still counts as
    // empty.
    return Cell(row, k2Left).trimmed().isEmpty() && Cell(row, k2Right).trimmed().isEmpty();
}

QString KxNivSightRules::TwoScaleRowFromSight(const NIVSIGHT& s) const
{
    using namespace kxnivsightrules;
    // Readings within half the height tolerance of zero are shown as missing: with a tolerance of
    // 0.001, 0.0004 gives an empty cell and 0.0006 is shown. This lets IsEmptyTwoScaleRow
    // recognise a sight without readings.
    const double shown = 0.5 * m_heightTolerance;
    QString date, clock;
    TimeCells(s.time, date, clock);
    QStringList cells;
    // Every kind but a back sight gets the fore letter, so side shots and profile points cannot be
    // expressed in this grid.
    cells << QString(s.kind == NIVSIGHT::kBack ? kBackLetter : kForeLetter) << NameCell(s.name)
          << FormatDouble(s.distance, 1) << (s.staff > 0 ? QString::number(s.staff) : QString())
          << (std::fabs(s.reading) > shown ? FormatReading(s.reading) : QString())
          << (std::fabs(s.reading2) > shown ? FormatReading(s.reading2) : QString())
          << WeatherCell(s.temperature, std::fabs(s.temperature) < kShownTemperature)
          << WeatherCell(s.pressure, s.pressure > kShownPressure) << date << clock;
    AppendInfo(cells, s.info);
    return cells.join(u'|');
}

NIVSIGHT KxNivSightRules::TwoScaleSightFromRow(const QString& row) const
{
    using namespace kxnivsightrules;
    NIVSIGHT s;
    s.kind = TwoScaleRowKind(row);
    // Set regardless of the cells, even when one of the two readings is empty, since the grid
    // itself is for staves with two scales.
    s.twoScale = 1;
    const QString name = Cell(row, k2Name).trimmed();
    s.name = NameField(name.isEmpty() ? QStringLiteral("0") : name);
    s.axis = QString(kNameLength, u' ');
    s.distance = Number(Cell(row, k2Distance));
    s.staff = int(GetInt(Cell(row, k2Staff).trimmed()));
    s.reading = Number(Cell(row, k2Left));
    s.reading2 = Number(Cell(row, k2Right));
    s.temperature = TemperatureOf(Cell(row, k2Temperature));
    s.pressure = Number(Cell(row, k2Pressure));
    s.time = TimeOf(Cell(row, k2Date), Cell(row, k2Time));
    s.info = InfoOf(row, k2Code);
    return s;
}

QString KxNivSightRules::FirstTwoScaleRowText() const
{
    QStringList cells;
    for (int c = 0; c < TwoScaleColumnCount(); ++c)
        cells << (c == k2Kind ? QString(kBackLetter) : c == k2Distance ? FormatDouble(kNewDistance, 1) : QString());
    return cells.join(u'|');
}

QString KxNivSightRules::NextTwoScaleRowText(const QString& model) const
{
    // Rows alternate. After a back sight comes a fore sight with an open name and the same
    // distance; after anything else comes a back sight on the model's point with the preset
    // distance. The staff is kept both times.
    const bool afterBack = TwoScaleRowKind(model) == NIVSIGHT::kBack;
    QStringList cells;
    cells << QString(afterBack ? kForeLetter : kBackLetter) << (afterBack ? QString() : Cell(model, k2Name))
          << (afterBack ? Cell(model, k2Distance) : FormatDouble(kNewDistance, 1)) << Cell(model, k2Staff);
    for (int c = k2Left; c < k2Code; ++c)
        cells << QString();
    for (int c = k2Code; c < TwoScaleColumnCount(); ++c)
        cells << Cell(model, c);
    return cells.join(u'|');
}

// ---- Sections and lines -------------------------------------------------------------------------------------

int KxNivSightRules::CountSections(const QList<NIVSIGHT>& sights, QString* expected)
{
    using namespace kxnivsightrules;
    int sections = 0;
    bool firstBack = true;
    QString foreName;
    for (const NIVSIGHT& s : sights) {
        // Unnamed change points lie inside a section and neither end it nor take part in the
        // comparison.
        if (!IsNamedChangePoint(s)) continue;
        if (s.kind == NIVSIGHT::kFore) {
            ++sections;
            foreName = s.name.left(kNameLength);
        } else if (s.kind == NIVSIGHT::kBack) {
            // Each named back sight after the first must stand on the point of the last named fore
            // sight. Back A, fore B, back B, fore C gives 2; with back X in place of the second B
            // the result is 0 and `expected` is "B".
            if (!firstBack && KxPointArray::CompareName(s.name.left(kNameLength), foreName) != 0) {
                if (expected) *expected = foreName.trimmed();
                return 0;
            }
            firstBack = false;
        }
    }
    // Also 0 when there is no named fore sight; `expected` is not touched then, which tells this
    // case from a broken sequence.
    return sections;
}

std::unique_ptr<KxNivLine> KxNivSightRules::BuildLine(const QString& name, const QString& instrument,
                                                      const QList<NIVSIGHT>& sights, int sections)
{
    // At least one section is made even for a count of 0, so there is a section to take the
    // sights.
    auto line = std::make_unique<KxNivLine>(name, std::max(1, sections));
    std::int64_t j = 0;
    std::int64_t k = 0;
    for (const NIVSIGHT& s : sights) {
        // Sights after the last named fore sight stay in the last section.
        k = std::min<std::int64_t>(k, line->GetPartCount() - 1);
        line->InsertSight(j++, s, k);
        // A named fore sight closes its section, and the position within the section starts again
        // at 0. An unnamed one does not: with two sections, back A, fore, back, fore B all go into
        // the first, and the next sight opens the second.
        if (s.kind == NIVSIGHT::kFore && kxnivsightrules::IsNamedChangePoint(s)) {
            j = 0;
            ++k;
        }
    }
    line->AppendInstrument(instrument);
    return line;
}

// ---- Three-wire readings and the staff constant -------------------------------------------------------

KxNivSightRules::ThreeWire KxNivSightRules::ComputeThreeWire(const QString& upperText, const QString& middleText,
                                                             const QString& lowerText, double factor)
{
    using namespace kxnivsightrules;
    // Presence is taken from the texts, because a reading of 0 could not be told from an empty
    // cell by its number.
    const bool hasU = !upperText.trimmed().isEmpty();
    const bool hasM = !middleText.trimmed().isEmpty();
    const bool hasL = !lowerText.trimmed().isEmpty();
    const double u = Number(upperText);
    const double m = Number(middleText);
    const double l = Number(lowerText);
    const double f = factor > 0 ? factor : 1.0;
    ThreeWire w;
    if (hasU && hasM && hasL) {
        // With 1.5, 1.4 and 1.3 and factor 1 the reading is 1.4 and the distance 0.2 * 100 = 20.
        // The middle wire must agree with the mean of the outer two within the tolerance, which
        // grows with the factor; when it does not, reading and distance are still filled in and
        // only `valid` is false.
        w.reading = (m + u + l) / 3;
        w.distance = std::fabs(u - l) * 100 / f;
        w.valid = std::fabs(m - (u + l) / 2) <= kWireTolerance * f;
    } else if (hasU && hasL) {
        w = {(u + l) * 0.5, std::fabs(u - l) * 100 / f, true};
    } else if (hasM && hasU) {
        // One outer wire spans half the interval, hence 200 in place of 100: 1.5 and 1.4 give 20
        // again. The middle wire is the reading as it stands, with nothing to check it against.
        w = {m, std::fabs(u - m) * 200 / f, true};
    } else if (hasM && hasL) {
        w = {m, std::fabs(m - l) * 200 / f, true};
    } else if (hasM) {
        // The middle wire alone says nothing about the distance, so the preset one is used.
        w = {m, kNewDistance, true};
    }
    return w;
}

void KxNivSightRules::WireReadings(double reading, double distance, double factor, double& upper, double& lower)
{
    // The reverse of ComputeThreeWire: distance 20 and factor 1 give 0.1, so a reading of 1.4 has
    // its wires at 1.5 and 1.3. The factor is used as given, without the fallback to 1.
    const double half = distance / 200 * factor;
    upper = reading + half;
    lower = reading - half;
}

double KxNivSightRules::StaffConstantDeviation(double left, double right, const KxStaff& staff, double* constant)
{
    // The magnitudes are compared, so it does not matter which scale reads higher or which sign
    // the constant has. Readings of 1.00 and 4.00 with factor 1 and a constant of 3.01 deviate by
    // 0.01.
    const double measured = std::fabs(left - right) * staff.GetFactor();
    const double c = std::fabs(staff.GetStaffConstant());
    if (constant) *constant = c;
    return std::fabs(measured - c);
}

bool KxNivSightRules::StaffConstantPasses(double deviation, const KxStaff& staff)
{
    // The staff's limit is given in thousandths of the deviation's unit: a limit of 0.5 allows
    // 0.0005, and a deviation equal to the limit passes.
    return deviation <= staff.GetConstCheck() * 0.001;
}
