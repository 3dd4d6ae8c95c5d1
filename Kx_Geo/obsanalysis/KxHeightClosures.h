#pragma once
// KxHeightClosures: the gross-error check of height differences before a height network is adjusted - repeated
// observations of one leg against each other, and the misclosures of the independent loops of the connection graph.
// One kind at a time: levelled differences (sigma E below -0.5) or the others (above -0.5). Results are rows as the
// closure list shows them; w in m, lengths in m, SIGMA = sqrt(w^2 / L * 1000).
// The repeated observations of a leg are compared with their median member, the one whose differences to the
// others add up least (KxObsSet::GetMedian, every member weighing the same), the earliest of equal ones.
//
// A loop of the graph is walked from the start point of its earliest connection (in input order), in that
// connection's input direction, always taking the first unused connection of the loop at the current point, so the
// sign of its misclosure is fixed and repeatable. The graph's loops are a cycle basis: connections are taken in
// order into a spanning forest; each connection that closes a circle gives the loop of itself and the forest's path
// back to its start.
// Loops can instead be the project's closed polylines: only differences between neighbouring vertices of a closed
// line take part, and each line whose every side has a difference is one loop, walked from its first vertex along
// the line. A line with a side without one is noted (21285) and dropped; the dropped lines are counted (21286).
// Levelled differences can be reduced to normal heights (KxObsOrtho) before they are compared and summed.

#include "obs/KxObsOrtho.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class KxFeedback;
class KxObsData;
class KxObsPoints;

/// A closed polyline of the project by the names of its vertices (the first not repeated at the end).
struct KxClosedLine
{
    QString name; ///< without leading blanks
    QStringList vertices;
};

/// One leg of a closure list: a repeated observation against its reference, or a leg of a loop.
struct KxClosureRow
{
    QString name1;
    QString name2;
    double dh = 0;       ///< m, from name1 to name2
    double dist = 0;     ///< m: the target's distance, 100 without one
    bool hasDiff = false; ///< false for the reference of a group and the legs of a loop
    double diff = 0;     ///< reference - member (m)
    double sigma = 0;    ///< sqrt(diff^2 / L * 1000), L the two lengths
};

struct KxClosureLoop
{
    int number = 0;           ///< running number from 1
    QString lineName;         ///< the closed polyline the loop follows, empty for a loop of the graph
    QList<KxClosureRow> legs; ///< in walking order
    double sumDist = 0;       ///< m
    double diff = 0;          ///< the sum of the height differences (m)
    double sigma = 0;         ///< sqrt(diff^2 / sumDist * 1000)
};

class KxHeightClosures
{
public:
    struct Options
    {
        bool levelled = true; ///< levelled differences, else the others
        /// Loops from these closed polylines instead of the graph (null: the graph).
        const QList<KxClosedLine>* lines = nullptr;
        /// Levelled differences reduced to normal heights with these parameters (their means set) over the points.
        std::optional<KxObsOrtho::Params> ortho;
        const KxObsPoints* points = nullptr;
    };
    /// Builds the rows. Returns 1 when at least one loop was found; without loops says 21287 through the feedback
    /// and returns 0 (also when fewer than two names or two differences take part).
    int Build(const KxObsData& store, const Options& options, KxFeedback& feedback);
    /// The graph's loops of one kind, as observed.
    int Build(const KxObsData& store, bool levelled, KxFeedback& feedback);

    /// The groups of repeated observations: the reference row first, then a row per other member.
    const QList<QList<KxClosureRow>>& Differences() const { return m_differences; }
    const QList<KxClosureLoop>& Loops() const { return m_loops; }

    /// The accuracy figures of levelling in mm per square root of km, when differences and loops exceed 1: all
    /// closures, the differences, the loops (0 where a group is empty). False when there are too few.
    struct LevelAccuracy
    {
        double sigma = 0;
        double sigmaDiff = 0;
        double sigmaLoop = 0;
    };
    bool GetLevelAccuracy(LevelAccuracy& accuracy) const;

    /// The accuracy model of other height differences, |w| = c0 + c1 L + c2 L^2 fitted over differences and loops
    /// by least squares: sigma0 = c0 in mm, sigma1 = c1 in mm/km, sigma2 = c2 in mm/km^2 (per m^2 * 1e9). When c0
    /// comes out negative the model through the origin is fitted and sigma0 is 0. False when differences and loops
    /// do not exceed 1 or the normal equations are singular.
    struct OtherAccuracy
    {
        double sigma0 = 0;
        double sigma1 = 0;
        double sigma2 = 0;
    };
    bool GetOtherAccuracy(OtherAccuracy& accuracy) const;

    /// The name of the polyline made of loop `number`: "        LOOP***#" with the number's digits from the right
    /// into "#" and "*" and unused "*" as blanks.
    static QString LoopLineName(int number);

private:
    struct Connection
    {
        std::int64_t from;
        std::int64_t to;
        double dh;
        double length;
        bool consumed = false;
    };
    void PoolRepeated(QList<Connection>& connections);
    /// The reference of a group of repeated connections (positions, the first one's direction counting): the
    /// weighted median of KxObsSet, the member with the smallest sum of differences to the others (the first
    /// on a tie).
    static qsizetype MedianMember(const QList<Connection>& connections, const QList<qsizetype>& members);
    /// The independent loops as signed 1-based connection indices.
    static QList<QList<std::int64_t>> CycleBasis(const QList<Connection>& connections, std::int64_t nameCount);
    /// The closed lines whose every side has a connection, as loops with their names; notes and counts the others.
    QList<std::pair<QList<std::int64_t>, QString>> LineLoops(const QList<Connection>& connections,
                                                             const QList<KxClosedLine>& lines,
                                                             KxFeedback& feedback) const;
    /// Walks the loop from the point `start` (a name index).
    KxClosureLoop WalkLoop(const KxObsData& store, const QList<Connection>& connections,
                           const QList<std::int64_t>& loop, std::int64_t start, const Options& options) const;
    /// The height difference between the two names reduced to normal heights when the options ask for it.
    double Reduced(double dh, const QString& from, const QString& to, const Options& options) const;
    void AddLoop(KxClosureLoop loop);

    QStringList m_names;
    QList<QList<KxClosureRow>> m_differences;
    QList<KxClosureLoop> m_loops;
    double m_diffSum = 0;     ///< sum of w^2 / L * 1000 over the differences
    double m_diffHalfSum = 0; ///< sum of w^2 / (L / 2) * 1000 over the differences
    double m_loopSum = 0;     ///< sum of w^2 / L * 1000 over the loops
    /// Sums over all closures for the accuracy model: 1, L, L^2, L^3, L^4, |w|, |w| L, |w| L^2.
    double m_fit[8] = {};
    void AddToFit(double w, double length);
};
