/*
 * Scans a field book once to recognise it and to learn its units, codes and vertical angle
 * counting, then uses these findings to read single shots. GetRawTypeNew resets the members and
 * runs Scan, and it must have run before ReadShot, whose factors and m_elevations come from that
 * scan. Scan collects the vertical angles of the shots through CollectSessionAngles and decides by
 * their median. ReadShot and ReadShotData change nothing in the object; they write into the
 * caller's state.
 */
#include "rawconv/KxRawMaXMLFile.h"

#include "rawconv/KxRawConvState.h"
#include "objects/KxObjectTypes.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{
// A unit name as it stands in the file, with the factor that turns a value into metres, gon or
// mbar, depending on the table.
struct RawMaXmlUnit
{
    const char* text;
    double factor;
};

// The factors as the field books' readers have always applied them (stored raw files rely on them).
const RawMaXmlUnit kRawMaXmlDistanceUnits[] = {
    {"meters", 1.0},           {"us_feet", 0.3048006096}, {"int_feet", 0.3048}, {"int_yards", 0.9144},
    {"mile", 1609.344},        {"millimeters", 0.001},    {"centimeters", 0.01},
};
// Factors to gon: a right angle is 90 in dec_deg and 1600 in mils, and both come out as 100.
const RawMaXmlUnit kRawMaXmlAngleUnits[] = {
    {"radians", 63.66197723}, {"grad_gons", 1.0}, {"dec_deg", 400.0 / 360.0}, {"mils", 0.0625},
};
const RawMaXmlUnit kRawMaXmlPressureUnits[] = {
    {"mbar", 1.0}, {"hpa", 1.0}, {"mmhg", 1.3322}, {"inhg", 33.769},
};

/// The factor of `text` in `units`; `factor` unchanged for a text not listed.
template <std::size_t N>
void RawMaXmlTakeUnit(const std::string& text, const RawMaXmlUnit (&units)[N], double& factor)
{
    // The comparison is exact, including case. The names within a table differ, so at most one
    // entry applies although the loop runs on after a hit.
    for (const RawMaXmlUnit& unit : units) {
        if (text == unit.text)
            factor = unit.factor;
    }
}

/// The errors of the reader that say the file is no XML of a field book.
bool RawMaXmlStructural(int message)
{
    return message == 7350 || message == 7365 || message == 7366 || (message >= 7373 && message <= 7377);
}

/// Values below this count as not given.
constexpr double kRawMaXmlNoValue = 1e-4;

/// The text of the open element with its blanks, trimmed.
QString RawMaXmlText(KxXMLReader& reader)
{
    return GetGenericString(QByteArray::fromStdString(reader.text())).trimmed();
}
} // namespace

int KxRawMaXMLFile::GetRawTypeNew(const QString& path, bool messages, KxFeedback& feedback)
{
    // ReadUnits changes a factor only for a listed unit, so without the reset a second file
    // scanned with this object could inherit the units and catalogue of the first.
    ResetScan();
    bool opened = false;
    std::vector<double> angles;
    const bool accepted = Scan(path, opened, angles);
    // Acceptance alone is not enough: Scan also returns true for a root element without children
    // and for a non-structural error met before the first child was opened.
    if (accepted && opened)
        return kRawType;
    if (messages)
        feedback.Ask(QStringLiteral("MaXML"), 7600, 1090, 0, 7601u, path);
    return 0;
}

void KxRawMaXMLFile::ResetScan()
{
    m_catalogue.clear();
    m_entries.clear();
    m_distanceFactor = 1.0;
    m_angleFactor = 1.0;
    m_pressureFactor = 1.0;
    m_fahrenheit = false;
    m_elevations = true;
}

// Reads the whole document in one pass. Angles are scaled as they are met, with the factor known
// at that moment, so the units take effect for the sessions that come after them.
bool KxRawMaXMLFile::Scan(const QString& path, bool& opened, std::vector<double>& angles)
{
    try {
        KxXMLFileReader reader(path.toStdWString());
        QString message;
        reader.checkIntegrity(message);
        reader.eOpen("tps:MAXML");
        while (reader.eOpenToEnd()) {
            opened = true;
            const std::string name = reader.eName();
            if (name == "tps:Units")
                ReadUnits(reader);
            else if (name == "tps:CodeDescriptions")
                KxMaXMLCodes::ReadMaXMLCodeDescriptions(reader, m_catalogue, false);
            else if (name == "tps:ObservationSession")
                CollectSessionAngles(reader, angles);
            reader.eClose();
        }
    } catch (const KxXMLError& error) {
        // Units and catalogue read up to the error stay in the members; the attribute entries and
        // the median below are skipped.
        return !RawMaXmlStructural(error.GetMessage());
    } catch (int) {
        return true;
    }
    // The entries are derived from the catalogue, so this waits until the last
    // tps:CodeDescriptions has been read.
    KxMaXMLCodes::AddMaXMLAttributeEntries(m_catalogue, m_entries);
    if (!angles.empty()) {
        const double median = Median(angles);
        // Sights are mostly near the horizon, so zenith angles such as 95, 98 and 102 have the
        // median 98 and clear the flag, while elevations such as -2, 2 and 5 have the median 2 and
        // leave it set. Without any angle the flag stays true.
        if (median > 50.0 && median < 150.0)
            m_elevations = false;
    }
    return true;
}

void KxRawMaXMLFile::ReadUnits(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        std::string text;
        reader.read(text);
        if (name == "tps:DistanceUnits")
            RawMaXmlTakeUnit(text, kRawMaXmlDistanceUnits, m_distanceFactor);
        else if (name == "tps:AngleUnits")
            RawMaXmlTakeUnit(text, kRawMaXmlAngleUnits, m_angleFactor);
        else if (name == "tps:PressureUnits")
            RawMaXmlTakeUnit(text, kRawMaXmlPressureUnits, m_pressureFactor);
        else if (name == "tps:TemperatureUnits" && (text == "fahrenheit" || text == "celsius"))
            m_fahrenheit = text == "fahrenheit";
        reader.eClose();
    }
}

// Visits the shots directly in the session and those in a station's resection, the same places the
// converter reads shots from. A new kind of shot has to be added in both walks, or its angles
// would not count in the median.
void KxRawMaXMLFile::CollectSessionAngles(KxXMLReader& reader, std::vector<double>& angles) const
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (IsShot(name)) {
            CollectVertAngles(reader, m_angleFactor, angles);
        } else if (name == "tps:TSRawStn") {
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "tps:Resection") {
                    while (reader.eOpenToEnd()) {
                        if (reader.eName() == "tps:ResShot")
                            CollectVertAngles(reader, m_angleFactor, angles);
                        reader.eClose();
                    }
                }
                reader.eClose();
            }
        }
        reader.eClose();
    }
}

void KxRawMaXMLFile::CollectVertAngles(KxXMLReader& reader, double angleFactor, std::vector<double>& angles)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "tps:TSData") {
            while (reader.eOpenToEnd()) {
                // The name is copied because eName speaks of the inner element once the inner loop
                // has opened one. That loop also serves as the condition: for other data it does
                // not run at all and the element is just closed.
                const std::string data = reader.eName();
                while ((data == "tps:SD" || data == "tps:HV") && reader.eOpenToEnd()) {
                    if (reader.eName() == "tps:VertAngle") {
                        double v = reader.f() * angleFactor;
                        // Folds second-face readings onto the first face so that both faces agree
                        // in the median: a zenith angle of 302 becomes 98, an elevation of 195
                        // becomes 5 and one of 205 becomes -5.
                        if (v > 250.0 && v < 350.0)
                            v = 400.0 - v;
                        else if (v > 150.0 && v < 250.0)
                            v = 200.0 - v;
                        angles.push_back(v);
                    }
                    reader.eClose();
                }
                reader.eClose();
            }
        }
        reader.eClose();
    }
}

bool KxRawMaXMLFile::IsShot(const std::string& name)
{
    return name == "tps:TSRawSS" || name == "tps:TSRawBKB" || name == "tps:TSRawBS";
}

// Takes the angles by value, so sorting leaves the caller's list in its order. For 98, 102, 95 and
// 101 the two middle values are 98 and 101, which gives 99.5.
double KxRawMaXMLFile::Median(std::vector<double> angles)
{
    if (angles.empty())
        return 0.0;
    std::sort(angles.begin(), angles.end());
    const std::size_t middle = angles.size() / 2;
    return angles.size() % 2 ? angles[middle] : (angles[middle - 1] + angles[middle]) / 2.0;
}

bool KxRawMaXMLFile::ReadShot(KxXMLReader& reader, KxRawConvState& state, const KxMaXMLCodes::Context& codes,
                              QString& failure) const
{
    // Clears the line information of the shot before, so that a shot without a tps:Code does not
    // take over its code.
    KxObjectTypes::ResetLineInfo(&state.targetInfo);
    bool read = false;
    while (reader.eOpenToEnd()) {
        // Set anew for each child, so the line kept is that of the last child element reached.
        state.lines[5] = reader.pos().GetLine() + 1;
        const std::string name = reader.eName();
        if (name == "tps:Name") {
            state.targetName = RawMaXmlText(reader).rightJustified(16, u' ', true);
        } else if (name == "tps:TargetHeight") {
            const double height = reader.f();
            if (std::fabs(height) > kRawMaXmlNoValue)
                state.values.Set(12, height * 1000.0);
        } else if (name == "tps:TSData") {
            // The call stands before the "||" on purpose: the other way round, a second tps:TSData
            // would not be read once the first had given a value.
            read = ReadShotData(reader, state) || read;
        } else if (name == "tps:Code" && !KxMaXMLCodes::ReadMaXMLCode(reader, state.targetInfo, codes, failure)) {
            // The shot is left with its elements still open. The caller has to look at failure
            // first, since false alone also means a shot without data.
            return false;
        }
        reader.eClose();
    }
    return read;
}

bool KxRawMaXMLFile::ReadShotData(KxXMLReader& reader, KxRawConvState& state) const
{
    bool read = false;
    while (reader.eOpenToEnd()) {
        const std::string data = reader.eName();
        while ((data == "tps:SD" || data == "tps:HV") && reader.eOpenToEnd()) {
            const std::string name = reader.eName();
            if (name == "tps:SlopeDistance") {
                const double distance = reader.f() * m_distanceFactor;
                // A zero distance counts as missing and is not stored. Angles have no such test,
                // because zero is a valid direction.
                if (std::fabs(distance) > kRawMaXmlNoValue) {
                    state.values.Set(30, distance);
                    read = true;
                }
            } else if (name == "tps:HorizAngle") {
                state.values.Set(31, reader.f() * m_angleFactor);
                read = true;
            } else if (name == "tps:VertAngle") {
                double v = reader.f() * m_angleFactor;
                if (m_elevations) {
                    // Turns an elevation into a zenith angle on either face: 5 gives 495 and then
                    // 95, -5 gives 505 and then 105, and a second-face 195 gives 305, which is 400
                    // - 95.
                    v = 500.0 - v;
                    if (v >= 400.0)
                        v -= 400.0;
                }
                state.values.Set(32, v);
                read = true;
            }
            reader.eClose();
        }
        reader.eClose();
    }
    return read;
}

bool KxRawMaXMLFile::SplitCreationTime(const QString& creation, QString& date, QString& time)
{
    const qsizetype t = creation.indexOf(u'T');
    if (t < 0)
        return false;
    const QStringList day = creation.left(t).split(u'-');
    // The clock text ends at a "Z" if there is one. Seconds are allowed but not needed, since only
    // hours and minutes are used.
    const QStringList clock = creation.mid(t + 1).section(u'Z', 0, 0).split(u':');
    // On a false result date and time are left untouched.
    if (day.size() < 3 || day[0].size() < 4 || clock.size() < 2)
        return false;
    date = day[2] + day[1] + day[0].mid(2, 2);
    time = clock[0] + clock[1];
    return true;
}
