#pragma once
// KxProfInterpolation: the intermediate cross sections between a start and an end cross section of one alignment.
// Interpolation lines join a point of the start line (distance 1, height 1) with a point of the end line (distance
// 2, height 2) of one profile line (a horizon, or an Elling line of a position and sub-number); at a station e
// between the start station s1 and the end station s2 every line gives the point
//
//     distance = distance 1 + (distance 2 - distance 1) t,  height = height 1 + (height 2 - height 1) t,
//     t = (e - s1) / (s2 - s1).
//
// In height reference 1 ("Über Gradiente") the heights of the lines are read above the gradient of the start
// plan's best alignment, and a point's height is the gradient's height at e plus the interpolated value; where the
// alignment has no gradient height the gradient height is interpolated between those at s1 and s2.
//
// The interpolation dialog (KxProfInterDialog) keeps the lines as list rows; this class computes from them and
// changes nothing outside the profiles it makes. The work is linear in the number of stations times the number of
// lines: the lines are put into the order of the start line's points once, not per station.
//
// UI thread only (the profiles' object types are the application's).

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxLineAxis;
class KxProfile;

class KxProfInterpolation
{
public:
    /// A requested station must lie this much (m) inside the start and the end station.
    static constexpr double kStationMargin = 1e-4;
    /// A crossing of two lines in plan counts when it lies farther (m) from both ends of the first one.
    static constexpr double kCrossingEndDistance = 0.001;
    /// Keys of a line: start point index times this plus end point index.
    static constexpr std::int64_t kKeyFactor = 10000;
    /// The key of a line typed in by hand.
    static constexpr std::int64_t kNoKey = -1;

    /// One interpolation line: the start point (distance, height) and the end point, heights as listed (absolute,
    /// or above the gradient in height reference 1), and its key.
    struct Line
    {
        double dist1 = 0.0;
        double height1 = 0.0;
        double dist2 = 0.0;
        double height2 = 0.0;
        std::int64_t key = kNoKey;
    };

    /// Between the start and the end cross section (both of one project; the end one may be null until chosen) on
    /// the line (line number: horizon, or minus the Elling position; sub-number of an Elling line).
    KxProfInterpolation(KxProfile* start, KxProfile* end, int lineNo, int lineSub);

    /// Height reference 0 absolute, 1 above the gradient of the alignment (may be null: none) whose heights at the
    /// start and end station are given.
    void SetHeightReference(int reference, const KxLineAxis* gradient, double startGradient, double endGradient);
    int GetHeightReference() const { return m_heightRef; }
    /// The object info that every new point takes (the line's point type).
    void SetPointInfo(const tag_OBJINFO& info) { m_pointInfo = info; }

    double GetStartStation() const { return m_startStation; }
    double GetEndStation() const { return m_endStation; }
    KxProfile* GetStartProfile() const { return m_pStart; }
    KxProfile* GetEndProfile() const { return m_pEnd; }
    int GetLineNo() const { return m_lineNo; }
    int GetLineSub() const { return m_lineSub; }
    bool IsElling() const { return m_lineNo < 0; }

    /// The stations of the text (separated by ";", each read as a number such as "1+050.000"), in their order,
    /// that lie strictly inside the start and end station by kStationMargin.
    static std::vector<double> ParseStations(const QString& text, double start, double end);
    std::vector<double> ParseStations(const QString& text) const;
    /// The stations of the list that lie below the start or above the end station.
    std::vector<double> OutsideStations(const std::vector<double>& stations) const;

    /// The gradient height at the station: the alignment's, else interpolated between the start and end gradient
    /// heights; 0 in height reference 0.
    double GradientAt(double station) const;
    /// The point of the line at the station: x the distance, y the absolute height.
    void Interpolate(const Line& line, double station, double& distance, double& height) const;

    /// The lines in the order of the start line's points: per point of the start line, in the profile's order,
    /// the lines whose key starts at that point; the lines typed in by hand come with the first point of the line
    /// (all of them when the start line has no point).
    std::vector<const Line*> OrderLines(const std::vector<Line>& lines) const;
    /// One cross section per station of the list that lies strictly between start and end station and yields a
    /// point, in list order; empty without end profile, lines or stations.
    std::vector<std::unique_ptr<KxProfile>> Calc(const std::vector<Line>& lines,
                                                 const std::vector<double>& stations) const;
    /// The cross section at the station from the ordered lines; null when it gets no point.
    std::unique_ptr<KxProfile> CalcAt(const std::vector<const Line*>& ordered, double station) const;

    /// The crossings in plan of the lines, each placed from its start distance at the start station to its end
    /// distance at the end station on the alignment (a line without positions is skipped): pairs i < j whose
    /// segments meet within both farther than kCrossingEndDistance from both ends of segment i. The number of
    /// crossings, with the first line in one into *firstLine (-1 for none; may be null).
    static int CountCrossings(const std::vector<Line>& lines, const KxLineAxis& axis, double startStation,
                              double endStation, int* firstLine);

private:
    KxProfile* m_pStart;
    KxProfile* m_pEnd;
    int m_lineNo;
    int m_lineSub;
    double m_startStation = 0.0;
    double m_endStation = 0.0;
    int m_heightRef = 0;
    const KxLineAxis* m_pGradient = nullptr;
    double m_startGradient = 0.0;
    double m_endGradient = 0.0;
    tag_OBJINFO m_pointInfo;
};
