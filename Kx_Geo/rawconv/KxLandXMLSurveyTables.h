#pragma once
// KxLandXMLSurveyTables: what the LandXML raw conversion reads of a document before it writes raw records: the
// points of its CgPoints groups by name, the set-ups of the current Survey with their observations, the target
// set-ups of the current set-up, the TPS corrections of the Survey and the set-ups of the Hexagon extension.
//
// Readers stand on the opened element and leave it open for the caller's eClose. Progress (and a stop) goes
// through the feedback handed in, which may be null. An observation whose set-up id names no set-up read in the
// Survey throws std::runtime_error with the text 7421; XML errors pass to the caller.

#include "rawconv/KxLandXMLInstrumentSetup.h"
#include "rawconv/KxLandXMLPoint.h"
#include "rawconv/KxLandXMLTPSCorrection.h"
#include "rawconv/KxLandXMLTargetSetup.h"
#include "stdfile/KxHeXMLInstrumentSetup.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class KxFeedback;
class KxLandXMLUnits;
class KxXMLReader;

class KxLandXMLSurveyTables
{
public:
    /// `units` convert the coordinates of the points (null: metres); kept, not owned.
    explicit KxLandXMLSurveyTables(const KxLandXMLUnits* units = nullptr);

    /// Stores the points of the open CgPoints group, nested groups first; a later point of a name replaces the
    /// earlier. False (nothing of the group stored) when the progress said stop.
    bool ReadXMLCgPoints(KxXMLReader& reader, KxFeedback* progress);
    /// Stores the TPS corrections of the open Corrections element by id (the later of an id wins); without a
    /// feature coded "TPSCorrection", one record of the element itself.
    void ReadXMLCorrections(KxXMLReader& reader);
    /// Appends the open InstrumentSetup with its observations; false when the progress said stop.
    bool ReadXMLInstrumentSetup(KxXMLReader& reader, KxFeedback* progress);
    /// Appends the observations of the open ObservationGroup to their set-ups; false when the progress said stop.
    bool ReadXMLObservationGroup(KxXMLReader& reader, KxFeedback* progress);
    /// Empties the set-ups and corrections at the start of a Survey.
    void ClearSurvey();

    std::map<std::string, KxLandXMLPoint> points;
    std::vector<KxLandXMLInstrumentSetup> setups;
    std::map<std::string, KxLandXMLTargetSetup> targets;
    std::map<std::string, KxLandXMLTPSCorrection> corrections;
    KxHeXMLSetups hexagon;

private:
    KxLandXMLPoint ReadPoint(KxXMLReader& reader, std::map<std::string, std::string>& stamps) const;
    void ReadObservation(KxXMLReader& reader);

    const KxLandXMLUnits* m_units;
    /// The first set-up of each id read through ReadXMLInstrumentSetup, so that an observation finds its set-up
    /// without a walk over all set-ups of the Survey.
    std::unordered_map<std::string, std::size_t> m_firstSetup;
};
