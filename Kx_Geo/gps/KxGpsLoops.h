#pragma once
// KxGpsLoops: the loop closures of a project's GNSS baselines. Baselines measured more than once between the same
// two points are compared with the member at the weighted median of their lengths (each weighed by its standard
// error), the remaining baselines are searched for independent loops (a cycle basis of the baseline graph, or the
// project's closed polylines), each loop is walked from a vertex and its misclosure summed, and a constant and a length-proportional accuracy are fitted to all
// misclosures by least squares. Components are WGS 84 geocentric (output 0) or east, north, height of the
// project's reference system (output 1), metres.
//
// The project's closed polylines come in as vertex name lists (a closed line repeats its first vertex at its end);
// the listing's lines come back as rows for the report writer.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class KxFeedback;
class KxGpsData;
class KxReports;

/// A polyline of the project by the names of its vertices.
struct KxGpsPolyline
{
    QString name;
    QStringList vertices;
    bool closed = false;
};

/// One line of a repeat group or of a loop.
struct KxGpsLoopLine
{
    QString name1;
    QString name2;
    std::array<double, 3> d{}; ///< DX, DY, DZ (WGS or local components, m)
    bool reference = false;    ///< the reference of a repeat group (DIFF empty)
    double diff = 0;           ///< repeat: DIFF (WGS 3D, or local 3D with output 1)
    double diffHz = 0;         ///< repeat with output 1: DIFFHZ
    double length = 0;         ///< loop: LENGTH (WGS length, or local 3D length with output 1)
};

struct KxGpsLoop
{
    int number = 0;
    QList<KxGpsLoopLine> lines;
    std::array<double, 3> sum{}; ///< SUMDX, SUMDY, SUMDZ
    double diff = 0;             ///< their 3D length
    double diffHz = 0;           ///< with output 1 their horizontal length
};

/// The accuracy estimate of the summary ("Gps.ListClosures6").
struct KxGpsLoopSummary
{
    int repeats = 0;      ///< DCOUNT
    int loops = 0;        ///< LCOUNT
    double sigma0 = 0;    ///< SIGMA0: the constant part (mm)
    double sigma1 = 0;    ///< SIGMA1: the length-proportional part (ppm)
    bool written = false; ///< loops plus repeats exceed 1
};

class KxGpsLoops
{
public:
    struct Options
    {
        int loopMode = 0; ///< 0 all loops automatically, 1 loops = closed polylines
        int output = 0;   ///< 0 WGS, 1 local components
    };
    /// The running sums of the misclosure samples |w| over lengths L (m).
    struct Samples
    {
        double n = 0, sumL = 0, sumL2 = 0, sumWL = 0, sumW = 0;
        void Add(double w, double length);
    };

    KxGpsLoops(const KxGpsData& data, KxFeedback& feedback);

    void SetPolylines(QList<KxGpsPolyline> lines) { m_lines = std::move(lines); }
    /// True when a and b are consecutive vertices (either order) of a closed polyline.
    bool IsLineSegment(const QString& a, const QString& b) const;

    /// Compares the repeats, searches and sums the loops; true when a loop was found. Without one message 21319
    /// goes to the feedback.
    bool Run(const Options& options);

    /// The listing into the reports ("Gps.ListClosures1" to "6", the "a" forms with output 1): Run, then the
    /// repeat groups, the loops and the accuracy estimate. False without the head template or without a loop.
    bool List(KxReports& reports, const Options& options);

    const QList<QList<KxGpsLoopLine>>& GetRepeatGroups() const { return m_groups; }
    const QList<KxGpsLoop>& GetLoops() const { return m_loops; }
    const KxGpsLoopSummary& GetSummary() const { return m_summary; }

    /// The loops along closed polylines: per loop the signed 1-based numbers of the baselines (+ from the reference
    /// point to the rover as the polyline runs, − against it), the first baseline of a pair in baseline order. A
    /// polyline with a pair no baseline joins is dropped with 21317; with any dropped 21318 is asked.
    static QList<QList<std::int64_t>> BuildLoopsFromLines(const QList<KxGpsPolyline>& lines, const QStringList& names,
                                                          const QList<std::int64_t>& from,
                                                          const QList<std::int64_t>& to, KxFeedback& feedback);
    /// Fits |w| = a + b·L by least squares with the clamps a ≥ 0 and b ≥ 0; a in mm, b in ppm.
    static void FitAccuracy(const Samples& samples, double& sigma0, double& sigma1);

private:
    struct Entry
    {
        std::int64_t from = 0, to = 0; ///< positions in the name list; complemented when consumed as a repeat
        std::array<double, 3> d{}, s{}, local{};
    };

    void CollectEntries(const Options& options);
    void CompareRepeats(const Options& options);
    QList<QList<std::int64_t>> SearchLoops(const Options& options, const QList<std::int64_t>& kept) const;
    void WriteRepeats(KxReports& reports, const Options& options, bool& head) const;
    void WriteLoops(KxReports& reports, const Options& options, bool& head) const;
    void SumLoop(const QList<std::int64_t>& loop, const QList<std::int64_t>& kept, const Options& options);

    const KxGpsData& m_data;
    KxFeedback& m_feedback;
    QList<KxGpsPolyline> m_lines;
    QStringList m_names;
    QList<Entry> m_entries;
    Samples m_samples;
    QList<QList<KxGpsLoopLine>> m_groups;
    QList<KxGpsLoop> m_loops;
    KxGpsLoopSummary m_summary;
};
