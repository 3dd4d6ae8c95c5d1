#pragma once
// KxAxisGndFile: the alignments of a GND-Edit railway track database (format code 2006; load only), read through
// the database reader KxGNDFile. For every track and every direction 0 to 5 that has main points, one alignment
// per connected part: "%s_%d" (track, direction) for the first part, "%s_%d_%d" (track, direction, part) for the
// others, with horizontal elements, gradient and, where the database holds superelevations, a pavement book
// (KxAxisLoadAddition, mode 0, lane width 0.75). The user chooses the horizontal and the height system first
// (KxAxisGndDecision).
//
// Horizontal type codes: 3 S-shaped transition, 4 and 8 Bloss curve, 7 alternately the first and the second half
// of an S-shaped transition, 6 a station equation, every other a curvature-linear element (code 5 from curvature
// 0). Stations run on from 0 but in direction 3, which keeps the database's. A gradient and the superelevations
// are stationed from their first point that lies on the alignment (within 0.1 m); a gradient none of whose points
// lies on it is skipped with a note in the error file. A vertical curve moves the vertex to its middle with half
// its length as rounding on both sides; a gradient that ends in a curve gets its second half. The lists
// "Axis.LoadGND_Hz", "Axis.LoadGND_Vt" and "Axis.LoadGND_Se" show what was read.
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxGNDFile;
class KxReports;
struct KxAxisLoadAddition;
struct tagALIGNMENT;

class KxAxisGndFile
{
public:
    static constexpr int kCode = 2006;

    /// The error file and lists the reader writes to (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// Whether a database reader is installed (KxGNDFile::SetMaker).
    static bool Available();
    /// The dispatch's entry: the alignments of the database appended to `axes`, their station equations and
    /// pavement books in `additions`; 1, or 0 (the database unreadable or without tracks, the systems not chosen,
    /// a cancel, or nothing loaded).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes, std::vector<KxAxisLoadAddition>& additions);

    // ---- The parts ----------------------------------------------------------------------------------------------

    /// One part of the record into the alignment: horizontal elements, gradient and superelevations. 1, or 0.
    int LoadGND(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part,
                KxAxisLoadAddition& addition);
    /// The horizontal elements of the part; station equations appended as triples (x, y, station). 1.
    int LoadGNDHz(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part,
                  std::vector<double>& equations);
    /// The gradient of the part. 1.
    int LoadGNDVt(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part);
    /// The positions in the record's element list of the part's elements: [first, last).
    static void PartRange(const tagALIGNMENT& record, std::int64_t part, std::int64_t& first, std::int64_t& last);

private:
    void LoadGNDSe(KxAxis& axis, KxGNDFile& database, const tagALIGNMENT& record, std::int64_t part,
                   KxAxisLoadAddition& addition);
    /// The station of the point on the alignment (window widened by half its range, offsets -0.1 to 0.1 m);
    /// false when it lies off it.
    static bool StationOnAxis(const KxAxis& axis, double x, double y, double& station);

    KxReports* m_reports = nullptr;
    QString m_fileName;
};
