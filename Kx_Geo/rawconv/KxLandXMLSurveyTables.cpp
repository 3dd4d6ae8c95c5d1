/*
 * Fills the lookup tables of the conversion by walking child elements in open and close pairs,
 * with recursion for nested groups. ReadXMLInstrumentSetup appends its set-up before it reads the
 * children, so that ReadObservation can already find it by id. Observations in groups take the
 * same path and may go to any set-up read since ClearSurvey. The target set-ups last until the
 * next instrument set-up begins, so observations read after a set-up still see its targets.
 */
#include "rawconv/KxLandXMLSurveyTables.h"

#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLReader.h"

#include <stdexcept>

KxLandXMLSurveyTables::KxLandXMLSurveyTables(const KxLandXMLUnits* units)
    : m_units(units)
{
}

bool KxLandXMLSurveyTables::ReadXMLCgPoints(KxXMLReader& reader, KxFeedback* progress)
{
    // Points are held back until the group ends, because a Feature or time stamp that applies to
    // them may follow them in the document.
    std::vector<KxLandXMLPoint> group;
    std::map<std::string, std::string> stamps;
    KxLandXMLFeatures properties;
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "CgPoint")
            group.push_back(ReadPoint(reader, stamps));
        else if (name == "CgPoints")
            going = ReadXMLCgPoints(reader, progress);
        else if (name == "Feature")
            KxLandXMLFile::ReadXMLFeature(reader, properties, std::string());
        // The child is closed even after a stop, which leaves the reader on the group itself for
        // the caller's eClose.
        reader.eClose();
        going = going && KxLandXMLFile::ShowProgress(reader, progress);
    }
    // A stop drops the points collected here; nested groups that had already ended remain stored.
    if (!going)
        return false;
    for (KxLandXMLPoint& point : group) {
        point.properties = properties;
        // Stamps are looked up by point name, so if a name occurs twice in the group, both points
        // get the stamp read last for it.
        const auto stamp = stamps.find(point.name);
        point.properties.emplace_back(QStringLiteral(".|timeStamp|"),
                                      stamp == stamps.end() ? QString() : KxLandXMLFile::WideText(stamp->second));
        points[point.name] = std::move(point);
    }
    return true;
}

KxLandXMLPoint KxLandXMLSurveyTables::ReadPoint(KxXMLReader& reader, std::map<std::string, std::string>& stamps) const
{
    KxLandXMLPoint point;
    point.name = reader.eAttribute("name");
    point.oID = reader.eAttribute("oID");
    point.code = reader.eAttribute("code");
    const std::string stamp = reader.eAttribute("timeStamp");
    // A point without a stamp leaves an earlier one of the same name in place.
    if (!stamp.empty())
        stamps[point.name] = stamp;
    point.stakedOut = reader.eAttribute("role") == "staked out";
    if (point.stakedOut) {
        point.eastingStdError = KxLandXMLFile::LeadingNumber(reader.eAttribute("eastingStdError"));
        point.northingStdError = KxLandXMLFile::LeadingNumber(reader.eAttribute("northingStdError"));
        point.elevationStdError = KxLandXMLFile::LeadingNumber(reader.eAttribute("elevationStdError"));
    }
    point.validity = KxLandXMLFile::ReadXMLCoords(reader, &point.easting, &point.northing, &point.elevation, m_units);
    return point;
}

void KxLandXMLSurveyTables::ReadXMLCorrections(KxXMLReader& reader)
{
    // The element itself stands for a single correction when it holds no feature of one.
    const KxLandXMLTPSCorrection own(reader, false);
    // Set only by a feature coded "TPSCorrection"; other children are closed unread and do not
    // prevent the single record.
    bool found = false;
    while (reader.eOpenToEnd()) {
        if (reader.eName() == "Feature" && reader.eAttribute("code") == "TPSCorrection") {
            KxLandXMLTPSCorrection correction(reader, true);
            corrections[correction.id] = correction;
            found = true;
        }
        reader.eClose();
    }
    // This record has read only the refraction coefficient, so its id is still the default one and
    // serves as the key.
    if (!found)
        corrections[own.id] = own;
}

bool KxLandXMLSurveyTables::ReadXMLInstrumentSetup(KxXMLReader& reader, KxFeedback* progress)
{
    // Target ids count within one instrument set-up only; without this an observation could take
    // the height of a target of the previous set-up.
    targets.clear();
    KxLandXMLInstrumentSetup setup;
    setup.id = reader.eAttribute("id");
    setup.stationName = reader.eAttribute("stationName");
    setup.instrumentHeight = KxLandXMLFile::LeadingNumber(reader.eAttribute("instrumentHeight"));
    setup.instrumentDetailsID = reader.eAttribute("instrumentDetailsID");
    setup.line = reader.pos().GetLine() + 1;
    setup.column = reader.pos().GetColumn();
    // The size before the push is the index the new set-up will get. try_emplace keeps the first
    // index when an id repeats, so observations go to the first set-up of that id.
    m_firstSetup.try_emplace(setup.id, setups.size());
    // The local record is moved from here on, so the loop reaches the set-up through
    // setups.back().
    setups.push_back(std::move(setup));
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "InstrumentPoint") {
            const std::string station = reader.eAttribute("name");
            // The point's name takes precedence over the stationName attribute, but only when it
            // is not empty.
            if (!station.empty())
                setups.back().stationName = station;
            setups.back().pntRef = reader.eAttribute("pntRef");
        } else if (name == "TargetSetup") {
            const KxLandXMLTargetSetup target(reader);
            targets[target.id] = target;
        } else if (name == "RawObservation") {
            ReadObservation(reader);
        } else if (name == "ObservationGroup") {
            going = ReadXMLObservationGroup(reader, progress);
        }
        reader.eClose();
        going = going && KxLandXMLFile::ShowProgress(reader, progress);
    }
    // After a stop the set-up and the observations read so far stay in the table.
    return going;
}

void KxLandXMLSurveyTables::ClearSurvey()
{
    corrections.clear();
    setups.clear();
    // The index holds positions in `setups`, so the two have to be emptied together. Points and
    // Hexagon set-ups are kept across Surveys.
    m_firstSetup.clear();
}

bool KxLandXMLSurveyTables::ReadXMLObservationGroup(KxXMLReader& reader, KxFeedback* progress)
{
    bool going = true;
    while (going && reader.eOpenToEnd()) {
        const std::string name = reader.eName();
        if (name == "RawObservation")
            ReadObservation(reader);
        else if (name == "ObservationGroup")
            going = ReadXMLObservationGroup(reader, progress);
        reader.eClose();
        going = going && KxLandXMLFile::ShowProgress(reader, progress);
    }
    return going;
}

void KxLandXMLSurveyTables::ReadObservation(KxXMLReader& reader)
{
    KxLandXMLRawObservation observation(reader, *this);
    const auto first = m_firstSetup.find(observation.setupID);
    // `setups` is public and may have been changed by a caller, so the stored position is checked
    // for range and id before it is used.
    if (first != m_firstSetup.end() && first->second < setups.size()
        && setups[first->second].id == observation.setupID) {
        setups[first->second].observations.push_back(std::move(observation));
        return;
    }
    // A set-up that its reader did not index (appended by the caller).
    for (KxLandXMLInstrumentSetup& setup : setups) {
        if (setup.id == observation.setupID) {
            setup.observations.push_back(std::move(observation));
            return;
        }
    }
    // No set-up has the id: the text names the id and the reader's position, and the exception
    // ends the reading of the Survey's element.
    const KxXMLPos at = reader.pos();
    const QString text = kxw::Format(kxw::LoadString(7421), KxLandXMLFile::WideText(observation.setupID),
                                     at.GetLine(), at.GetColumn());
    throw std::runtime_error(text.toStdString());
}
