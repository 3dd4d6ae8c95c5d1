#pragma once
// KxAxisLandXmlReader: the alignments of the Alignments section of a LandXML file (format code 2007) and the
// gradient of one alignment (gradient code 2105). Through the suite's XML reader, which fetches no external entity
// and expands no declared one: a file that refers to such an entity is refused whole (nothing is read).
//
// An Alignment is read when an entry of the selection names it ("alignment|gradient", see KxAxisLandXmlDecision):
// its CoordGeom into horizontal elements chained from staStart (the elements' own staStart is not read), its
// StaEquation elements into station gaps, and the ProfAlign of the entry's gradient (the first one without a name
// when the entry names none) into its gradient (KxAxisLandXmlGradient). Every length is turned into metres by the
// factor of the file's Units (feet: 0.3048). Points are northing, then easting; every direction comes from
// coordinates (no angle attribute is read):
//  - Line: Start to End.
//  - IrregularLine: a straight per segment of Start, PntList2D, End (Start and End only where they lie more than
//    1 mm off the list's ends).
//  - Curve: radius and start direction from Center to Start, rot "ccw" turning left; the length attribute, else from
//    the angle Center-Start to Center-End; start point, length and radius rounded to 4 decimals.
//  - Spiral: the curvature law of spiType ("clothoid", "biquadraticParabola", "bloss", "cubicParabola"; any other is
//    read as a clothoid with a warning), radiusStart and radiusEnd ("INF" straight), the start direction from Start
//    to PI, the length attribute (a Spiral without one is refused).
// An incomplete element is left out with a warning and the next one starts at the same station. Station equations
// (staInternal in the chained stationing, staAhead the station from there on) make the stationing jump there again:
// at a start, the whole alignment starts at staAhead; inside, the elements from that point on are stationed from
// staAhead (an equation inside a transition element of another law than the linear one is not applied, with a
// note). An alignment without horizontal element is not taken. A second alignment of a name already read that
// equals the first (positions 1e-4 m, directions 5e-4 gon, tangents 5e-6) is dropped; one that differs is asked
// about (18434: overwrite, rename, cancel).
//
// Warnings go to the feedback's notes (sender "Axis"): 16071 unknown transition type, 16072 incomplete element, and
// the gradient's 16073 to 16076; the join checks of the loaded alignment (KxAxis::CheckLoaded) write to the error
// file. Progress: text 18000 "Achsen laden" and percent of the file read; a stop ends the walk after the current
// alignment, keeping what was read.
//
// UI thread only.

#include "stdfile/KxLandXMLUnits.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;
class KxXMLReader;

/// What the pre-scan of a LandXML file found.
struct KxAxisLandXmlScan
{
    /// The name of every Alignment of the Alignments section, in file order.
    QStringList axes;
    /// For every ProfAlign of an alignment's Profile: "alignment|gradient", in file order.
    QStringList gradients;
};

/// One station equation of an alignment: the station in the chained stationing and the station from there on (m).
struct KxAxisLandXmlEquation
{
    double internal = 0.0;
    double ahead = 0.0;
};

class KxAxisLandXmlReader
{
public:
    /// Where the alignments' checks write their findings (not owned; null: nowhere).
    void SetReports(KxReports* reports) { m_reports = reports; }

    /// Module tags of the questions (the collection's) and of the warnings (the alignment's).
    static const QString& Module();
    static const QString& AxisModule();

    /// The dispatch's entry (format 2007): pre-scans the file, lets the user choose alignments and gradients
    /// (KxAxisLandXmlDecision, mode 0) and reads them into `axes`. 1 when alignments were chosen and the file read
    /// (also when a renaming was cancelled after some were read, which are kept), 0 for a refused file (message
    /// 7402), a cancelled choice or nothing chosen. The options are not used.
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Reads the alignments of the selection from the file; 1 when the file was read to its end or the reading was
    /// stopped, 0 when it is refused (message 7402, nothing appended) or a renaming was cancelled (what was read
    /// before stays).
    int LoadLandXMLAxes(const QString& path, const QStringList& selection, KxFeedback& feedback,
                        std::vector<std::unique_ptr<KxAxis>>& axes);
    /// The same over a document in memory (tests, fuzzing).
    int LoadLandXMLAxesText(const std::string& text, const QStringList& selection, KxFeedback& feedback,
                            std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Reads the Alignment element at which the reader stands (open) into the empty alignment: name is the
    /// file's name of the alignment (for messages), gradientName the wanted ProfAlign, startStation its staStart in
    /// metres; the station equations are collected into `equations`. The element stays open for the caller to close.
    /// The result of KxAxis::CheckLoaded(0): 0 when no horizontal element was read.
    int LoadLandXML(KxXMLReader& reader, KxAxis& axis, const QString& name, const QString& gradientName,
                    double startStation, std::vector<KxAxisLandXmlEquation>& equations, KxFeedback& feedback);

    /// The gradient of one alignment (gradient code 2105): the user chooses one entry of the file's gradients
    /// (KxAxisLandXmlDecision, mode 1, the alignment's name preselected); its ProfAlign is added to the alignment.
    /// 1 when an entry was chosen and the file read, 0 otherwise (the alignment unchanged).
    int LoadLandXMLVt(const QString& path, KxAxis& axis, KxFeedback& feedback);
    /// The same with the entry given ("alignment|gradient") over a document in memory.
    int LoadLandXMLVtText(const std::string& text, const QString& entry, KxAxis& axis, KxFeedback& feedback);

    /// The alignments and gradients of the file; false when it is no readable LandXML file (the reason in
    /// `reason`).
    static bool PreScan(const QString& path, KxAxisLandXmlScan& scan, QString& reason);
    static bool PreScanText(const std::string& text, KxAxisLandXmlScan& scan, QString& reason);
    /// The well-formedness check of the pre-scan alone (the whole file read once, every text and tag); false when it
    /// is no readable LandXML file (the reason in `reason`). For readers that note the alignments on their own walk.
    static bool CheckFile(const QString& path, QString& reason);
    /// Reads the rest of the open element as CheckFile reads a file, every text and tag of it and of its children,
    /// and closes it; an XML error is thrown. A walk that closes with it each element it does not read on, and reads
    /// on only through element openings and texts, has read the file as CheckFile does when it ends at the root's
    /// end.
    static void CheckedClose(KxXMLReader& reader);
    /// The entries of the choice: for every alignment in file order its gradient entries, or "name|" without one.
    static QStringList Entries(const KxAxisLandXmlScan& scan);
    /// Tells the feedback that the file cannot be read as LandXML, with the reason (7402, sender "LandXML").
    static void TellRefused(KxFeedback& feedback, const QString& path, const QString& reason);

    /// Applies the station equations to the chained stationing of the alignment (see above).
    static void ApplyEquations(KxAxis& axis, const std::vector<KxAxisLandXmlEquation>& equations, KxFeedback& feedback);

private:
    int ReadDocument(KxXMLReader& reader, const QString& path, const QStringList& selection, KxFeedback& feedback,
                     std::vector<std::unique_ptr<KxAxis>>& axes);
    int ReadGradientDocument(KxXMLReader& reader, const QString& path, const QString& entry, KxAxis& axis,
                             KxFeedback& feedback);
    /// Reads one selected Alignment (open) and files it among `axes`; false when a renaming was cancelled.
    bool ReadAlignment(KxXMLReader& reader, const QString& entry, KxFeedback& feedback,
                       std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Files the new alignment among the ones read (dropped when equal to one of its name, else asked); false when
    /// a renaming was cancelled.
    bool File(std::unique_ptr<KxAxis> axis, KxFeedback& feedback, std::vector<std::unique_ptr<KxAxis>>& axes);

    KxLandXMLUnits m_units;
    /// The alignments read so far by name: the index of the first of each name.
    QHash<QString, std::size_t> m_byName;
    KxReports* m_reports = nullptr;
};
