#pragma once
// KxAxisVermesnFile: one alignment in the two binary files of Verm.esn (format code 2016, load only; gradient code
// 2113): "*.TRA" records of 78 bytes, "*.GRA" records of 36 bytes, little-endian, the first record of each a header
// that gives the number of records after it. The counts are bounded by the file: records beyond its end are not
// there, and the reader says so (a warning in the error file) and reads those that are.
//
// TRA record: R1, R2, x, y, bearing (radians), station (doubles at 0, 8, 16, 24, 32, 40), type (int16 at 48; in
// record 1 the count n), length (double at 50), superelevations at the start and end (doubles at 58, 66, mm; beyond
// ±100000 counted as 0), track offset (float at 74). Types: 0, 5 straight; 1, 2 by their radii; 3, 7 S-shaped; 4,
// 8 Bloss; 11 cubic parabola; 6 a station gap (x, y, station + length; the stations after it shift by the
// length); others refused (16034). Elements follow each other from the station of the first; each built one adds
// a superelevation stretch (side 1 when R1 > 0, else R2 > 0, else -1), which becomes the pavement book (mode 0,
// 0.75 m). GRA record: station (in record 1 the count m), elevation, rounding radius (its sign ignored), tangent
// length (more than 999.99: a station jump after the vertex) as doubles, and in record 1 the number of track
// crossovers (int32 at 32, 16037: not loaded). A gradient may be stationed along another alignment of the project
// (KxAxisReferenceDecision); a vertex off it is skipped. A vertex not beyond the one before gives 16038.
//
// Each record is written to the report lists "Axis.LoadVermESN_Hz" and "Axis.LoadVermESN_Vt". The findings go to
// the error file; the load command closes its summary with 16039 when any were written (ClosingText).
//
// Units: metres, gon (the file's radians converted), superelevations m in the book. UI thread only.

#include "axis/KxAxesFacade.h"
#include "axis/formats/KxAxisLoadExtras.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisVermesnFile
{
public:
    static constexpr int kCode = 2016;
    static constexpr int kGradientCode = 2113;
    static constexpr int kHzRecord = 78;
    static constexpr int kVtRecord = 36;
    /// "Beim Einlesen der Achse im Verm.esn-Format wurden Fehler gemeldet."
    static constexpr unsigned kClosingText = 16039;

    /// The alignments of the project, from which a gradient's reference alignment is chosen (none: not asked).
    void SetProjectAxes(const KxAxesFacade* axes) { m_axes = axes; }
    /// The error file and the report lists (not owned; null: none).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// The dispatch's entry: reads TRA and GRA of the path into one alignment named after the file (16
    /// characters) appended to `axes`; its gaps and pavement book are kept for TakeExtras. 1, or 0 (nothing without
    /// a TRA file or with an empty one; 1004 when the files give no alignment).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    void TakeExtras(KxAxisLoadExtras& extras);

    /// Reads both files into the empty alignment: gaps (x, y, station ahead) and the superelevation table; 1, or 0
    /// when the TRA file cannot be read, the gradient file cannot be read or the join check fails.
    int LoadVermesn(KxAxis& axis, const QString& traPath, const QString& graPath,
                    std::vector<KxAxesFacade::StationGap>& gaps, KxAxisLoadExtras::SuperElevations& table,
                    KxFeedback& feedback);
    /// The gradient of a GRA file into the alignment (also gradient code 2113); 1 when the file was read.
    int LoadVermesnVt(KxAxis& axis, const QString& graPath, KxFeedback& feedback);

private:
    const KxAxesFacade* m_axes = nullptr;
    KxReports* m_reports = nullptr;
    KxAxisLoadExtras m_extras;
};
