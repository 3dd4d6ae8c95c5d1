/*
 * Reads a LandXML document twice with one XML reader and turns its surveys into raw records.
 * ReadHead first gathers units, points and Hexagon data from the whole document; after a reset,
 * each Survey is loaded into m_tables and converted set-up by set-up. Station and observation
 * values collect in the slots of m_state, and ConvertObservation saves them once angles, distance
 * and eccentricities are in place. The list pass takes the same path but saves no records and
 * fills the rows of a distance report instead. XML errors end in Stop, which closes the lists and
 * ends the run.
 */
#include "rawconv/KxRawLandXMLConverter.h"

#include "rawconv/KxRawConvLog.h"

#include "app/KxReports.h"
#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLFileReader.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>
#include <stdexcept>

namespace
{
/// The earth's radius of the reduction (m) and the factor of curvature and refraction the field software uses.
constexpr double kLandXmlConvEarthRadiusInverse = 1.5698587127158556e-07;
constexpr double kLandXmlConvCurvature = 1.065;
// This is 200 / pi: dividing a gon value by it gives the radians that std::cos and std::sin
// expect, so 100 gon becomes 1.5708.
constexpr double kLandXmlConvGonPerRadian = 63.66197723;

/// A name in the 16 characters of the record: trailing blanks dropped, right-aligned, a longer one its last 16.
QString LandXmlConvName(const std::string& name)
{
    QString wide = KxLandXMLFile::WideText(name);
    // The blanks go before StoreName cuts to the last 16 characters; otherwise they would take the
    // place of significant characters in a long name.
    while (wide.endsWith(u' '))
        wide.chop(1);
    return KxLandXMLFile::StoreName(wide);
}

/// The attribute number in the third field of a ticked property ("group|label|number"), 0 when there is none.
int LandXmlConvAttributeNumber(const QString& ticked)
{
    // The number counts from 1, so "group|label|3" gives 3 and AssignXMLLineInfo subtracts 1 for
    // the field index.
    return static_cast<int>(GetDouble(StrPart(ticked, 2, u'|')));
}

/// The key of a ticked property: up to and including its last "|".
QString LandXmlConvKey(const QString& ticked)
{
    // ".|targetHeight|2" gives ".|targetHeight|", the form in which the property maps hold their
    // keys. A text without any "|" gives an empty key, because lastIndexOf then returns -1.
    return ticked.left(ticked.lastIndexOf(u'|') + 1);
}

/// The value of the property whose label (second field of the key) is `label`; empty when none has it.
QString LandXmlConvLabelled(const KxLandXMLFeatures& properties, const QString& label)
{
    // The group is ignored, and the first key with the label decides even when its value is empty;
    // a later group with the same label is not consulted.
    for (const auto& [key, value] : properties)
        if (StrPart(key, 1, u'|') == label)
            return value;
    return QString();
}
} // namespace

int KxRawLandXMLConverter::Reformat(KxFile& source, const KxRawLandXMLOptions& options, bool listPass)
{
    m_options = options;
    m_log.SetModule(QStringLiteral("LandXML"));
    m_target.ClearLinesWritten();
    m_state.Reset(u'?');
    // This start value stands for "no constant yet", so the first observation's constant is
    // reported against 0, even if it is 0 itself.
    m_lastPrismConstant = 1e100;
    try {
        KxXMLFileReader reader(source.GetName().toStdWString());
        QString message;
        reader.checkIntegrity(message);
        if (!reader.findElement("LandXML", message) || !ReadHead(reader) || !StartLists(listPass))
            return 1;
        // The head pass has run through all children of the root, so points and units are known
        // wherever they stand in the document. The reader must go back to the start and enter the
        // root again before the surveys can be walked.
        reader.reset();
        reader.checkIntegrity(message);
        reader.findElement("LandXML", message);
        bool going = true;
        while (going && reader.eOpenToEnd()) {
            if (reader.eName() == "Survey")
                going = ConvertXMLSurvey(reader, listPass, source);
            reader.eClose();
            // The child is closed before progress is asked, and a stop by the user ends the loop
            // without the error path: EndLists still runs and the result is 1.
            going = going && KxLandXMLFile::ShowProgress(reader, m_progress);
        }
    } catch (const std::exception& error) {
        return Stop(listPass, source, QString::fromUtf8(error.what()));
    } catch (const KxXMLError& error) {
        return Stop(listPass, source, QString::fromUtf8(error.what()));
    } catch (int code) {
        // An int that is thrown is a string table number, and its text becomes the reason.
        return Stop(listPass, source, kxw::LoadString(static_cast<unsigned>(code)));
    }
    EndLists(listPass, source);
    return 1;
}

int KxRawLandXMLConverter::Stop(bool listPass, KxFile& source, const QString& reason)
{
    // The list pass keeps quiet here, but both passes return kStopRun.
    if (!listPass)
        m_log.Warn(6427, {source.GetName(), reason});
    // The lists are closed on the error path too, so that the changes of prism constant met up to
    // the error are still put out.
    EndLists(listPass, source);
    return kStopRun;
}

void KxRawLandXMLConverter::EndLists(bool listPass, KxFile& source)
{
    if (listPass)
        return;
    KxReports* reports = Reports();
    // The list of prism constants waits, as the nested list of the reformat report, for that report's output.
    if (m_options.list == 1 && reports)
        reports->OutputList(reports->GotListValues(1));
    m_log.EndOfFile(m_target, source);
}

bool KxRawLandXMLConverter::ReadHead(KxXMLFileReader& reader)
{
    // m_tables is given the address of m_units, not a copy. The units are therefore reset and read
    // in place, and what the tables convert later uses the factors of this document.
    m_units = KxLandXMLUnits();
    m_tables = KxLandXMLSurveyTables(&m_units);
    m_hexagonPoints.clear();
    // The reader stands on the LandXML root at this point; once the loop opens a child, eAttribute
    // would refer to that child.
    m_date = reader.eAttribute("date");
    m_time = reader.eAttribute("time");
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Units") {
            m_units.Read(reader);
        } else if (name == "Project") {
            m_project = reader.eAttribute("name");
        } else if (name == "Application") {
            m_application = reader.eAttribute("name");
        } else if (name == "CgPoints") {
            going = m_tables.ReadXMLCgPoints(reader, m_progress);
        } else if (name == "HexagonLandXML") {
            ReadHexagon(reader);
        }
        // Each opened child is closed here whichever branch ran. A Survey has no branch, so this
        // pass skips its content.
        reader.eClose();
        going = going && KxLandXMLFile::ShowProgress(reader, m_progress);
    }
    // Only these two exports give slope distances without their atmospheric correction.
    m_leica = m_application == "Leica Captivate LandXML Export" || m_application == "Smartworx Viva LandXML Export";
    return going;
}

void KxRawLandXMLConverter::ReadHexagon(KxXMLFileReader& reader)
{
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "Point") {
            KxHeXMLPoint point(reader, m_units);
            // The id is copied out first, so the map key does not depend on the point that is
            // moved in the same call.
            std::string id = point.uniqueID;
            // With a duplicate id the first point stays, since try_emplace leaves an existing
            // entry alone.
            m_hexagonPoints.try_emplace(std::move(id), std::move(point));
        } else if (name == "Survey") {
            KxLandXMLFile::ReadHeXMLSurvey(reader, m_tables.hexagon, KxFeedback::Silent());
        }
        reader.eClose();
    }
}

KxReports* KxRawLandXMLConverter::Reports() const
{
    return m_log.GetReports();
}

bool KxRawLandXMLConverter::StartLists(bool listPass)
{
    KxReports* reports = Reports();
    // The list pass has no purpose without its template, so false makes Reformat return before any
    // Survey is read.
    if (listPass) {
        if (!reports || !reports->LoadTemplate(QStringLiteral("Raw.ConvertLandXML1"), 0))
            return false;
        reports->SetListValue(QStringLiteral("$TYPE"), m_options.description);
        reports->SetListValue(QStringLiteral("$SOURCE"), KxLandXMLFile::WideText(m_application));
        return true;
    }
    // The conversion itself does not depend on the list. If the template cannot be loaded, the
    // option is switched off in the converter's own copy, which ReportPrismConstant and EndLists
    // test later.
    if (m_options.list == 1 && (!reports || !reports->LoadTemplate(QStringLiteral("Raw.ConvertLandXML"), 1)))
        m_options.list = 0;
    return true;
}

bool KxRawLandXMLConverter::ReadSurvey(KxXMLFileReader& reader)
{
    // Set-ups of the Survey before must go, or they would be converted a second time. StartStation
    // and ConvertObservation still look up the points that ReadHead put in the same tables.
    m_tables.ClearSurvey();
    while (reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        bool going = true;
        if (name == "Equipment") {
            // Corrections lie two levels below Equipment. Each level has its own open and close
            // pair, which keeps the reader at the right depth for the loop outside it.
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "InstrumentDetails") {
                    while (reader.eOpenToEnd()) {
                        if (reader.eName() == "Corrections")
                            m_tables.ReadXMLCorrections(reader);
                        reader.eClose();
                    }
                }
                reader.eClose();
            }
        } else if (name == "InstrumentSetup") {
            going = m_tables.ReadXMLInstrumentSetup(reader, m_progress);
        } else if (name == "ObservationGroup") {
            going = m_tables.ReadXMLObservationGroup(reader, m_progress);
        }
        reader.eClose();
        if (!going)
            return false;
    }
    return true;
}

bool KxRawLandXMLConverter::ConvertXMLSurvey(KxXMLFileReader& reader, bool listPass, KxFile& source)
{
    // The Survey is read to its end before anything is converted, because an observation may refer
    // to a correction that stands after it.
    if (!ReadSurvey(reader))
        return false;
    if (m_progress)
        m_progress->Progress(0.0);
    const std::size_t count = m_tables.setups.size();
    for (std::size_t i = 0; i < count; ++i) {
        const KxLandXMLInstrumentSetup& setup = m_tables.setups[i];
        TakeHeader(listPass, source);
        for (std::size_t j = 0; j < setup.observations.size(); ++j) {
            // The station is set with the first observation, so a set-up without observations
            // leaves the station values as they were.
            if (j == 0)
                StartStation(setup);
            ConvertObservation(setup, setup.observations[j], listPass, source);
        }
        // The share counts finished set-ups: after the third of four it is 75.
        if (m_progress && !m_progress->Progress(100.0 * static_cast<double>(i + 1) / static_cast<double>(count)))
            return false;
    }
    return true;
}

void KxRawLandXMLConverter::TakeHeader(bool listPass, KxFile& source)
{
    // Project, date and time are cleared once taken. The call before each set-up thus has an
    // effect for the first one and none for those that follow.
    if (!m_project.empty()) {
        m_state.texts[0] = KxLandXMLFile::WideText(m_project);
        // The content is in texts[0]; setting the value to 0.0 merely marks the slot as given. The
        // date and time slots work the same way.
        m_state.values.Set(0, 0.0);
        m_project.clear();
    }
    if (m_date.empty() && m_time.empty())
        return;
    // A date of the form year-month-day and a time hours:minutes; a shorter text cannot give its fields.
    if (m_date.size() >= 8 && (m_time.empty() || m_time.size() >= 3)) {
        // Day, month and two-digit year are joined, so "2021-03-15" becomes "150321"; below, the
        // time "14:05:30" becomes "1405". The length test above matters because substr throws when
        // its start lies past the end of the text.
        const std::string date = m_date.substr(8, 2) + m_date.substr(5, 2) + m_date.substr(2, 2);
        m_state.texts[2] = KxLandXMLFile::WideText(date);
        m_state.values.Set(2, 0.0);
        if (!m_time.empty()) {
            m_state.texts[3] = KxLandXMLFile::WideText(m_time.substr(0, 2) + m_time.substr(3, 2));
            m_state.values.Set(3, 0.0);
        }
    } else if (!listPass) {
        m_log.Warn(7427, {source.GetName(), KxLandXMLFile::WideText(m_date), KxLandXMLFile::WideText(m_time)});
    }
    // Clearing also after the warning keeps it from being repeated for every set-up.
    m_date.clear();
    m_time.clear();
}

void KxRawLandXMLConverter::StartStation(const KxLandXMLInstrumentSetup& setup)
{
    m_state.stationName = LandXmlConvName(setup.stationName);
    // The subscript adds an empty point for an unknown reference, so a station without coordinates
    // data gets empty line information, not an error.
    const KxLandXMLPoint& point = m_tables.points[setup.pntRef];
    const KxLandXMLRawObservation none;
    // The station has no observation and no Hexagon point of its own here, so its attributes come
    // from the properties of the point alone.
    AssignXMLLineInfo(m_state.stationInfo, none, point, KxHeXMLPoint(), true);
    m_state.values.Set(7, 0.0);
    // The factor leads to metres and 1000 to millimetres: 5 feet with a factor of 0.3048 become
    // 1524.
    m_state.values.Set(8, setup.instrumentHeight * 1000.0 * m_units.LinearFactor());
    m_state.lines[4] = setup.line;
}

double KxRawLandXMLConverter::Angle(double value) const
{
    const double factor = m_units.AngularFactor();
    // A negative factor marks an angle notation that no multiplication can convert, which goes
    // through HexToDec instead. Otherwise the product is gon: with a factor of 10/9, 90 degrees
    // become 100.
    return factor >= 0.0 ? value * factor : HexToDec(value, 1);
}

void KxRawLandXMLConverter::ConvertObservation(const KxLandXMLInstrumentSetup& setup,
                                               const KxLandXMLRawObservation& observation, bool listPass,
                                               KxFile& source)
{
    KxRawValues& values = m_state.values;
    // Eccentricities and the control direction belong to the observation that gives them; so do the measured
    // values, which the writer clears after writing them, and which the list pass, writing nothing, must clear
    // here so that an earlier zenith angle does not decide this distance's correction.
    for (int slot = 14; slot <= 18; ++slot)
        values.flag[slot] = 0;
    for (int slot = 30; slot <= 38; ++slot)
        values.flag[slot] = 0;
    m_state.lines[5] = observation.line + 1;
    m_state.targetName = LandXmlConvName(observation.targetName);
    values.Set(11, 0.0);
    const KxLandXMLPoint& point = m_tables.points[observation.pntRef];
    const auto hexagon = m_hexagonPoints.find(observation.pntRef);
    KxObjectTypes* types = ObjectTypes();
    const int method = types ? types->GetLinkMethod(nullptr, nullptr, nullptr) : 0;
    AssignXMLLineInfo(m_state.targetInfo, observation, point,
                      hexagon == m_hexagonPoints.end() ? KxHeXMLPoint() : hexagon->second, method == 4 || method == 5);
    // A negative direction counts as not given, while 0 is a valid one. For a check observation
    // slot 18 marks the control direction, and the tests below then leave out its zenith angle and
    // distance.
    if (observation.horizAngle >= 0.0) {
        values.Set(31, Angle(observation.horizAngle));
        if (observation.check)
            values.Set(18, 0.0);
    }
    if (observation.zenithAngle > 0.0 && !observation.check) {
        values.Set(32, Angle(observation.zenithAngle));
        // A target height of 2.0 m with a vertical offset of 0.1 m gives 1900. Slot 12 is set
        // together with the zenith angle, so without one the height of an earlier observation
        // stays in force.
        values.Set(12, (observation.targetHeight - observation.offsetUpDown) * 1000.0 * m_units.LinearFactor());
    }
    // This must follow the zenith angle, because SetSlope reads slot 32 and its flag to decide on
    // the atmospheric correction.
    if (observation.slopeDistance > 0.0 && !observation.check)
        SetSlope(setup, observation, listPass);
    // This runs for check observations too, as it depends on the offsets alone.
    SetEccentricities(observation, listPass, source);
    if (m_options.prismConstants)
        ReportPrismConstant(observation, listPass);
    // Saving comes last, when the slots, names and a possible prism remark of this observation are
    // complete.
    if (!listPass)
        m_state.Save(m_target, m_state.targetName, 1, source);
}

void KxRawLandXMLConverter::SetEccentricities(const KxLandXMLRawObservation& observation, bool listPass,
                                              KxFile& source)
{
    KxRawValues& values = m_state.values;
    const double millimetres = 1000.0 * m_units.LinearFactor();
    // The sign chooses the slot and the amount is stored positive. An in/out offset of -0.25 m
    // goes to slot 16 as 250, and one of +0.25 m to slot 14; left/right uses 15 and 17 in the same
    // way.
    if (observation.offsetInOut > 0.0)
        values.Set(14, observation.offsetInOut * millimetres);
    if (observation.offsetLeftRight > 0.0)
        values.Set(15, observation.offsetLeftRight * millimetres);
    if (observation.offsetInOut < 0.0)
        values.Set(16, -observation.offsetInOut * millimetres);
    if (observation.offsetLeftRight < 0.0)
        values.Set(17, -observation.offsetLeftRight * millimetres);
    if (listPass)
        return;
    const QString target = KxLandXMLFile::WideText(observation.targetName);
    if (observation.offsetUpDown != 0.0)
        m_log.Warn(7422, {source.GetName(), observation.offsetUpDown, target});
    // Slots 14 and 16 exclude each other, as do 15 and 17, so the count reaches 2 at most, when
    // both an in/out and a left/right offset are given. The observation is then written without
    // any eccentricity.
    int set = 0;
    for (int slot = 14; slot <= 17; ++slot)
        set += values.flag[slot] > 0 ? 1 : 0;
    if (set > 1) {
        m_log.Warn(7423, {source.GetName(), target});
        for (int slot = 14; slot <= 17; ++slot)
            values.flag[slot] = 0;
    }
}

KxLandXMLPpm KxRawLandXMLConverter::CorrectionOf(const KxLandXMLRawObservation& observation) const
{
    KxLandXMLPpm ppm;
    // A reference in the observation decides alone. If it is not found, the four values stay 0 and
    // the Hexagon data is not tried.
    if (!observation.correctionRef.empty()) {
        const auto found = m_tables.corrections.find(observation.correctionRef);
        if (found != m_tables.corrections.end())
            ppm = {found->second.atmosphericPPM, found->second.projectionPPM, found->second.heightReductionPPM,
                   found->second.individualPPM};
        return ppm;
    }
    // Without a reference the path leads from the set-up to the observation of the same point and
    // on to its correction. A gap at any step gives zeros, which leave the distance uncorrected.
    const auto setup = m_tables.hexagon.find(observation.setupID);
    if (setup == m_tables.hexagon.end())
        return ppm;
    const auto hexObservation = setup->second.observations.find(observation.pntRef);
    if (hexObservation == setup->second.observations.end())
        return ppm;
    const auto correction = setup->second.corrections.find(hexObservation->second.tpsCorrectionRef);
    if (correction != setup->second.corrections.end())
        ppm = {correction->second.atmosphericPPM, correction->second.projectionPPM,
               correction->second.heightReductionPPM, correction->second.individualPPM};
    return ppm;
}

double KxRawLandXMLConverter::CorrectedSlope(double s, double c, double hd, double u, double z, bool withZenith,
                                             const KxLandXMLPpm& ppm, bool leica, double& applied)
{
    // Without a zenith angle there is nothing to compare with, so the atmospheric correction is
    // applied as given.
    applied = ppm.atmospheric;
    if (withZenith) {
        const double slope = (s + c) * u;
        // The horizontal distance is freed of its three other corrections, since the slope
        // distance it is compared with does not contain them.
        const double h = u * hd / (1.0 + ppm.heightReduction * 1e-6) / (1.0 + ppm.projection * 1e-6)
                         / (1.0 + ppm.individual * 1e-6);
        const double r = z / kLandXmlConvGonPerRadian;
        // This is the slope distance that the horizontal distance implies. At 100 gon it equals h;
        // at 50 gon and h = 100 m it is 141.421 m plus about 1.7 mm from the curvature term. For
        // the test below, 1000 m with 20 ppm allows 10 mm: a smaller difference means already
        // corrected, while one of 20 mm keeps the correction.
        const double fromHorizontal =
            h / ((1.0 - std::cos(r) * h * kLandXmlConvCurvature * kLandXmlConvEarthRadiusInverse) * std::sin(r));
        // The document's distance is taken as corrected when it agrees with its horizontal distance.
        if (!leica || slope * applied * 1e-6 * 0.5 >= std::fabs(fromHorizontal - slope))
            applied = 0.0;
    }
    // The ppm scales the measured part and not the prism constant: s = 1000, c = 0.034 and 20 ppm
    // give 1000.054 for u = 1.
    return ((1.0 + applied * 1e-6) * s + c) * u;
}

void KxRawLandXMLConverter::SetSlope(const KxLandXMLInstrumentSetup& setup,
                                     const KxLandXMLRawObservation& observation, bool listPass)
{
    const double u = m_units.LinearFactor();
    const double s = observation.slopeDistance;
    // This asks whether the document offers any source of corrections, not whether one was found
    // for this observation. Without a source the distance is still converted, with a warning
    // outside the list pass.
    const bool corrected = !observation.correctionRef.empty() || !m_tables.hexagon.empty();
    const KxLandXMLPpm ppm = CorrectionOf(observation);
    if (!corrected && !listPass)
        m_log.Warn(7426, {KxLandXMLFile::WideText(setup.stationName), KxLandXMLFile::WideText(observation.targetName),
                          s * u});
    double applied = 0.0;
    const double slope = CorrectedSlope(s, observation.prismConstant, observation.horizDistance, u,
                                        m_state.values.value[32], m_state.values.flag[32] > 0, ppm, m_leica, applied);
    m_state.values.Set(30, slope);
    KxReports* reports = Reports();
    // The rows below belong to the list pass; the writing pass needs nothing beyond slot 30.
    if (!listPass || !reports)
        return;
    reports->SetListValue(QStringLiteral("$NAME1"), KxLandXMLFile::WideText(setup.stationName));
    reports->SetListValue(QStringLiteral("$NAME2"), KxLandXMLFile::WideText(observation.targetName));
    reports->SetListValue(QStringLiteral("DIST1"), s * u + observation.prismConstant);
    // An empty text shows that no correction was applied, as opposed to a number in the column.
    reports->SetListValue(QStringLiteral("PPM"), applied == 0.0 ? QString() : FormatDouble(applied, 8));
    reports->SetListValue(QStringLiteral("KORR"), applied * s * 1e-6 * u);
    reports->SetListValue(QStringLiteral("DIST2"), slope);
}

void KxRawLandXMLConverter::ReportPrismConstant(const KxLandXMLRawObservation& observation, bool listPass)
{
    const double constant = observation.prismConstant;
    const bool known = IsValidDouble(m_lastPrismConstant);
    // Changes up to 0.00001 count as the same constant. As m_lastPrismConstant moves on at a
    // report and not before, small steps add up: two of 0.000008 exceed the limit together and are
    // reported.
    if (known && std::fabs(m_lastPrismConstant - constant) <= 1e-5)
        return;
    const double old = known ? m_lastPrismConstant * 1000.0 : 0.0;
    const QString reflector = KxLandXMLFile::WideText(observation.reflectorName);
    m_target.SetRemark(kxw::Format(kxw::LoadString(7425), old, constant * 1000.0, reflector));
    KxReports* reports = Reports();
    if (!listPass && m_options.list == 1 && reports) {
        reports->SetListValue(QStringLiteral("LINE"), observation.line + 1);
        reports->SetListValue(QStringLiteral("$SNAME"), m_state.stationName);
        reports->SetListValue(QStringLiteral("$TNAME"), m_state.targetName);
        reports->SetListValue(QStringLiteral("ADDOLD"), old);
        reports->SetListValue(QStringLiteral("ADD"), constant * 1000.0);
        reports->SetListValue(QStringLiteral("$TRGNAME"), reflector);
    }
    m_lastPrismConstant = constant;
}

void KxRawLandXMLConverter::AssignXMLLineInfo(tag_LINEINFO& info, const KxLandXMLRawObservation& observation,
                                              const KxLandXMLPoint& point, const KxHeXMLPoint& hexagon,
                                              bool convert) const
{
    KxObjectTypes* types = ObjectTypes();
    const QString code = KxLandXMLFile::WideText(point.code).trimmed();
    info.pObjType = types ? types->GetObjectType(code, 1, convert ? 1 : 0) : nullptr;
    // The structure is reused from one observation to the next, so values of the previous target
    // would otherwise remain in fields that this one does not fill.
    info.attributes.clear();
    info.lineCode.clear();
    const int attributeCount = KxObjectTypes::GetMaxAtt();
    const KxLandXMLFeatures* sources[] = {&point.properties, &hexagon.infos, &observation.properties};
    for (const QString& ticked : m_options.attributes) {
        // A number of 0, or one above the count of attribute fields, receives nothing.
        const int field = LandXmlConvAttributeNumber(ticked) - 1;
        if (field < 0 || field >= attributeCount)
            continue;
        const QString key = LandXmlConvKey(ticked);
        for (const KxLandXMLFeatures* properties : sources) {
            for (const auto& [name, value] : *properties) {
                if (name != key)
                    continue;
                // Values for the same field are collected in the order point, Hexagon point,
                // observation: "A" from the point and "B" from the observation give "A>B". Two
                // ticked properties with the same number share a field in the same way.
                QString text = StrPart(info.attributes, field, u'|');
                if (!text.isEmpty())
                    text += u'>';
                text += value;
                StrSetPart(info.attributes, field, text, u'|');
            }
        }
    }
    const int method = types ? types->GetLinkMethod(nullptr, nullptr, nullptr) : 0;
    if (method >= 1 && method <= 3 && !m_options.lineAttribute.isEmpty()) {
        // The first source with a value wins, so a property of the point comes before the Hexagon
        // data, and that before the observation.
        for (const KxLandXMLFeatures* properties : sources) {
            const QString value = LandXmlConvLabelled(*properties, m_options.lineAttribute);
            if (!value.isEmpty()) {
                info.lineCode = value;
                break;
            }
        }
    }
}
