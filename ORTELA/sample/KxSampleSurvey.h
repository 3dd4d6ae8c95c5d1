#pragma once
// KxSampleSurvey: the field data of the sample job, computed from true coordinates and the generator's noise.
//
// - A traverse along the village street from control point 100 (orientation 101) over the new points 201, 202 and
//   203 to control point 102 (orientation 103), with polar points to house corners of the village from 201, 202
//   and 203, and the set-ups of a small plan network on its new points 301 to 304, tied to 100 and 102:
//   the native raw file ("Musterhausen.Z", through the raw file writer) and the same set-ups as Leica GSI-16
//   ("Musterhausen.GSI"), and their reduced values (horizontal distance, direction, height difference) in the
//   project's polar observations.
// - A levelling line from benchmark 100 over the new benchmarks 401 and 402 to benchmark 102: the native levelling
//   file ("Musterhausen-Niv.Z", through the levelling file writer) and its section height differences in the
//   project's observations.
// - GNSS baselines from the reference station 100 to 102 and the new points 301 to 304, 401 and 402 (KxSampleGnss).
// - The plan network and the height network over them (KxSampleNetworks).
//
// The new points 301 to 304, 401 and 402 are stored in the project with provisional coordinates (a few
// centimetres off the true ones), as a surveyor would have them before the adjustment; 201 to 203 are not stored:
// the traverse computes them.
//
// Noise (uniform within the amplitude): directions and zenith angles ±0.3 mgon, slope distances ±(1 mm + 1 ppm),
// levelling readings ±0.3 mm, GNSS baseline components ±3 mm. Lengths in metres, angles in gon.

#include <QString>
#include <functional>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxGeoFacade;

class KxSampleSurvey
{
public:
    /// The noise: a deterministic value within ±amplitude for each call.
    using Noise = std::function<double(double amplitude)>;

    /// A true point of the survey (metres).
    struct TruePoint
    {
        const char16_t* name;
        double x;
        double y;
        double z;
    };
    /// One measured set-up: the station and its targets in the order of measurement.
    struct SetUp
    {
        const char16_t* station;
        double instrumentHeight;
        std::vector<const char16_t*> targets;
    };

    KxSampleSurvey(KxCoorBase& project, Noise noise);

    /// Writes the files of the survey into the folder and puts the observations and networks into the project
    /// (saved with it); 1 on success, 0 when a file could not be written (the message is printed).
    int Write(const QString& folder, KxFeedback& feedback);

private:
    /// One reading of a set-up: the values as the instrument gives them and as they are reduced.
    struct Reading
    {
        QString target;
        double hz;         ///< direction (gon)
        double zenith;     ///< zenith angle (gon)
        double slope;      ///< slope distance (m)
        double targetHeight;
        double distance;   ///< horizontal distance (m)
        double heightDiff; ///< ground mark to ground mark (m)
    };
    struct Station
    {
        QString name;
        double instrumentHeight;
        std::vector<Reading> readings;
    };
    /// One levelling section between two benchmarks: its readings (back, fore per set-up) and sight lengths.
    struct Section
    {
        QString from;
        QString to;
        std::vector<double> back;
        std::vector<double> fore;
        double sight;
    };

    void AddPoints();
    void Measure();
    void Level();
    bool WriteRawFile(const QString& path, KxFeedback& feedback) const;
    bool WriteGsiFile(const QString& path) const;
    bool WriteLevellingFile(const QString& path, KxFeedback& feedback) const;
    void AddPolarObservations(KxGeoFacade& geo) const;
    void AddLevellingObservations(KxGeoFacade& geo) const;
    TruePoint Truth(const QString& name) const;

    KxCoorBase& m_project;
    Noise m_noise;
    std::vector<TruePoint> m_truth;
    std::vector<Station> m_stations;
    std::vector<Section> m_sections;
};
