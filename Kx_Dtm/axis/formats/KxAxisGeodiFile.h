#pragma once
// KxAxisGeodiFile: the horizontal geometry of one alignment as a Geodimeter label file (format code 2005, "*.ARE",
// "*.JOB"): lines of a label number, "=" and a value (at most 80 characters a line; a comma is a decimal point).
// Label 80 (station) opens a record, 37 and 38 give its point (north, east), 64 the radius of an arc that begins
// there, 81 the parameter of a transition that begins there (not used in reading); other labels are ignored. A
// record describes the start of the element that runs to the next one.
//
// Reading builds straights from both points, arcs from the radius and the chord (the short arc) and transitions
// from the curvatures around them (the end curvature of the element before, the radius of the next record) in two
// passes: first with direction 0, then turned by the angle between the given and the computed chord. Fewer than
// three complete records (80, 37, 38) give no alignment, so a single straight does not load.
//
// Writing goes through a working copy (PrepareGeodi): 1 mm straights before a first and after a last element that
// are no straights, arcs of more than 90 % of a half circle split in two, transitions whose curvature changes sign
// split at zero curvature and 2 mm prefixes of constant curvature before transitions whose start curvature the
// reader could not find. Every line is "%d=%.3f"; the file goes through a temporary file and a rename (KxFile). The
// gradient is not written (the save warning says so).
//
// Units: metres, gon (clockwise from north), curvature 1/m (positive: curving to the right). UI thread only.

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxFile;
class KxHzElement;
class KxReports;

class KxAxisGeodiFile
{
public:
    /// Where the alignments' checks write their findings (not owned; null: nowhere).
    void SetReports(KxReports* reports) { m_reports = reports; }

    static constexpr int kCode = 2005;
    /// The name of the alignment read.
    static QString AxisName() { return QStringLiteral("Geodi_Ax"); }

    /// The dispatch's entry: the alignment of the file appended to `axes`. 0 without a message when the file does
    /// not exist or is empty, 0 after "nothing done" when it gives no element.
    int Read(const QString& path, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Writes the alignment (the first one given: the format holds one); 1, or 0 when no working copy could be
    /// made or a write failed (the old file kept).
    int Write(const QString& path, const std::vector<const KxAxis*>& axes, KxFeedback& feedback);

    /// Reads the file into the axis; the result of KxAxis::CheckLoaded(0), 0 when the file cannot be opened.
    static int LoadGeodi(KxAxis& axis, const QString& path);
    /// Writes the records of the axis into the open file; 1, or 0 when no working copy or a line failed.
    static int SaveGeodi(const KxAxis& axis, KxFile& file);
    /// The label of the line (0 without "=" within its first 80 characters) and its value.
    static int LoadGeodiLabel(const QString& line, double& value);
    /// The working copy that the writer writes; null when an element of it cannot be made.
    static std::unique_ptr<KxAxis> PrepareGeodi(const KxAxis& axis);
    /// The 2 mm prefix of constant curvature to put before the transition (its start moved behind it), or null
    /// when the transition needs none.
    static std::unique_ptr<KxHzElement> PrefixGeodi(KxHzElement& transition, const KxHzElement* before);

private:
    KxReports* m_reports = nullptr;
};
