#pragma once
// KxNivProfileTable: the profile points of a levelling file - the intermediate sights of kind 28 that give an axis,
// a station and an offset instead of a point name - ordered by axis, then station, then offset, and named in that
// order: eight blanks, "P-", the profile number (three digits) ".", the point number (two digits). A new profile
// starts wherever the station differs from the previous point's by more than 1 mm. Each point gets its height from
// the evaluation of its section (KxNivPart::EvaluateProfile); -9999.99 until then.
//
// KxNivProfiles builds the cross sections (one per axis and station, kept when it has more than one point) and, for
// points closer to the axis than a distance, the longitudinal profile of each axis from the table.
//
// The members of the levelling data and sections that work on profile points (KxNivData::NameProfileSights,
// ImportProfiles, GetProfileSightCount; KxNivPart::EvaluateProfile, NameProfileSight, GetProfileSightInfo) are
// defined in KxNivProfile.cpp. Lengths in metres.

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxAxes;
class KxNivData;
class KxNivPart;
class KxProfile;
class KxReports;

struct KxNivProfilePoint
{
    QString name; ///< the generated name, 16 characters
    QString axis; ///< 16 characters
    double station = 0;
    double offset = 0; ///< across the axis, positive right
    double height = -9999.99;
    QString info; ///< the sight's point code and attributes
};

class KxNivProfileTable
{
public:
    static constexpr double kNoHeight = -9999.99;
    /// Stations closer than this belong to one profile (m).
    static constexpr double kSameStation = 0.001;

    /// The table of every kind-28 sight of the data's lines (in file order), ordered and named.
    static KxNivProfileTable FromData(const KxNivData& data);
    /// The points given, ordered and named (their names are replaced).
    explicit KxNivProfileTable(std::vector<KxNivProfilePoint> points = {});

    /// Eight blanks, "P-", profile and point number ("        P-001.01").
    static QString ProfileName(int profile, int point);

    std::int64_t GetCount() const { return std::int64_t(m_points.size()); }
    const std::vector<KxNivProfilePoint>& GetPoints() const { return m_points; }
    KxNivProfilePoint& GetPoint(std::int64_t i) { return m_points[std::size_t(i)]; }
    /// The first entry of that 16-character name, -1 when none.
    std::int64_t Find(const QString& name) const;

private:
    void Order();
    void Name();

    std::vector<KxNivProfilePoint> m_points;
    QHash<QString, std::int64_t> m_byName;
};

class KxNivProfiles
{
public:
    /// Evaluates one section with profile points into the list ("Niv.EvaluateProf1" to "Niv.EvaluateProf4") and
    /// writes the heights of its profile points into the table (may be null). The start and end heights and their
    /// levels go in (a section's own known heights of a higher level replace them) and come out, an unknown end
    /// computed from the known one. With both ends known the misclosure is distributed by levelled distance when
    /// it is within the tolerance (m), else message 22413 and no correction. 1, or 0 when "Niv.EvaluateProf2" is
    /// missing.
    static int Evaluate(KxNivPart& part, KxReports& reports, KxNivProfileTable* table, double& startHeight,
                        int& startLevel, double& endHeight, int& endLevel, double tolerance);
    /// The cross sections (type 3) and, with axisDist above 1e-4, the longitudinal profiles (type 2) of the
    /// table's points, in table order; profiles of a single point are dropped. `axes` goes to every profile (may
    /// be null). The point codes are read with `types` (null: the points go without a code). Empty when a point
    /// cannot be added.
    static std::vector<std::unique_ptr<KxProfile>> Build(const KxNivProfileTable& table, KxAxes* axes, double axisDist,
                                                         KxObjectTypes* types = nullptr);
};
