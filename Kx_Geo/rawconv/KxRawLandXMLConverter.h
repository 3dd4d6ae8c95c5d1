#pragma once
// KxRawLandXMLConverter: converts one LandXML raw measurement document (raw type 23) into records of the native
// raw file. A first pass reads the head (units, project, application, date and time), the points of the CgPoints
// groups and the Hexagon extension; then every Survey is read whole into its set-ups, observations and TPS
// corrections (KxLandXMLSurveyTables) and written set-up by set-up: the station with its instrument height (mm),
// each observation with its direction and zenith angle (gon), its slope distance (m, with the atmospheric
// correction where the document calls for it), its target height reduced by the vertical offset (mm) and one
// horizontal offset as eccentricity (mm). Every observation starts without eccentricities and control direction;
// the target height carries over to observations without a zenith angle.
//
// The list pass writes nothing: it fills the rows of the list of distance corrections ("Raw.ConvertLandXML1").
// An observation of an unknown set-up (7421) and an XML error end the file and the run with 6427; what was written
// before stays. A date shorter than 8 or a time shorter than 3 characters gives the warning 7427 and no date record.

#include "rawconv/KxLandXMLSurveyTables.h"
#include "rawconv/KxRawConverter.h"
#include "stdfile/KxHeXMLPoint.h"
#include "stdfile/KxLandXMLUnits.h"

#include <QString>

#include <set>
#include <string>

class KxFeedback;
class KxFile;
class KxReports;
class KxXMLFileReader;

/// What the option sheet gives the conversion.
struct KxRawLandXMLOptions
{
    /// The ticked properties, each "group|label|number" (the point attribute from 1 that receives the value).
    std::set<QString> attributes;
    /// The label of the property that gives the line code (link methods 1 to 3).
    QString lineAttribute;
    /// "Prismenkonstante anzeigen": a change of the prism constant becomes a remark of the Z-file.
    int prismConstants = 0;
    /// "&Protokoll erstellen": the changes of the prism constant are listed ("Raw.ConvertLandXML").
    int list = 0;
    /// The raw type's description, for the head of the lists.
    QString description;
};

/// The four ppm corrections of a slope distance.
struct KxLandXMLPpm
{
    double atmospheric = 0.0;
    double projection = 0.0;
    double heightReduction = 0.0;
    double individual = 0.0;
};

class KxRawLandXMLConverter : public KxRawConverter
{
public:
    static constexpr int kRawType = 23;
    /// Result of Reformat that ends the run after this file; what was written stays.
    static constexpr int kStopRun = -1;

    KxRawLandXMLConverter(KxRawFile& target, KxRawConvLog& log, KxFeedback* progress = nullptr)
        : KxRawConverter(target, log), m_progress(progress)
    {
    }

    /// Converts the source's document; 1 when it went through, kStopRun after 7421 or an XML error (6427 written).
    int Reformat(KxFile& source, const KxRawLandXMLOptions& options, bool listPass);

    /// The slope distance of slot 30 (m) from the distance s held without the prism constant c (document units),
    /// the horizontal distance hd, the linear factor u (m per unit) and the zenith angle z (gon; `withZenith`
    /// false: none). The atmospheric correction `ppm.atmospheric` is dropped when the zenith angle is given and
    /// either the document is no Leica export or s already agrees with hd (reduced by the other three ppm, with the
    /// earth's curvature over 6370 km times 1.065) within half the correction. `applied` receives the
    /// atmospheric ppm used.
    static double CorrectedSlope(double s, double c, double hd, double u, double z, bool withZenith,
                                 const KxLandXMLPpm& ppm, bool leica, double& applied);
    /// The object type of the point's code and the ticked properties of the point, the Hexagon point and the
    /// observation in the attribute fields, several values of one field joined by ">"; the line code from the
    /// property labelled `lineAttribute` for link methods 1 to 3. `convert`: the code is converted (methods 4, 5).
    void AssignXMLLineInfo(tag_LINEINFO& info, const KxLandXMLRawObservation& observation,
                           const KxLandXMLPoint& point, const KxHeXMLPoint& hexagon, bool convert) const;

private:
    /// The head, the points and the Hexagon extension; false when stopped.
    bool ReadHead(KxXMLFileReader& reader);
    void ReadHexagon(KxXMLFileReader& reader);
    /// The lists' templates; false when the list pass has none.
    bool StartLists(bool listPass);
    /// The end of the file: the list of prism constants out, the file's row of the reformat report.
    void EndLists(bool listPass, KxFile& source);
    /// 6427 with `reason`; the run ends after this file.
    int Stop(bool listPass, KxFile& source, const QString& reason);
    /// One Survey: read, then written; false when stopped.
    bool ConvertXMLSurvey(KxXMLFileReader& reader, bool listPass, KxFile& source);
    bool ReadSurvey(KxXMLFileReader& reader);
    void TakeHeader(bool listPass, KxFile& source);
    void StartStation(const KxLandXMLInstrumentSetup& setup);
    void ConvertObservation(const KxLandXMLInstrumentSetup& setup, const KxLandXMLRawObservation& observation,
                            bool listPass, KxFile& source);
    void SetEccentricities(const KxLandXMLRawObservation& observation, bool listPass, KxFile& source);
    void SetSlope(const KxLandXMLInstrumentSetup& setup, const KxLandXMLRawObservation& observation, bool listPass);
    KxLandXMLPpm CorrectionOf(const KxLandXMLRawObservation& observation) const;
    void ReportPrismConstant(const KxLandXMLRawObservation& observation, bool listPass);
    double Angle(double value) const;
    KxReports* Reports() const;

    KxFeedback* m_progress;
    KxRawLandXMLOptions m_options;
    KxLandXMLUnits m_units;
    KxLandXMLSurveyTables m_tables{&m_units};
    KxHeXMLPointMap m_hexagonPoints;
    std::string m_project;
    std::string m_application;
    std::string m_date;
    std::string m_time;
    bool m_leica = false;
    double m_lastPrismConstant = 1e100;
};
