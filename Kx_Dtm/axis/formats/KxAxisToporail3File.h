#pragma once
// KxAxisToporail3File: the alignments of a Toporail 3 file (format code 2014, load only): tab-separated records,
// first line "@XTRA", one section per track from its header ("N" identifier, text, track type; or "@KILB" text
// before the first "N" section) to the next "N" header, an empty line or the end of the file. Section records:
// "D", "C", "R" horizontal elements (exactly six tabs: x, y, direction, length, R1, R2 from the running station;
// else station, -, -, -, x, y, direction, length, R1, R2), "/" a station gap before the next element with a
// station, "d", "c" gradient records (station, length, grade per mille, radius, elevation; rebuilt into
// intersection points by KxAxisGradeChain), "Q" superelevation stretches (start station, length, values at the
// start and the end in mm, signed); a section whose first record is "W" is not read.
//
// Names: "N": the first 9 characters of the text + "_" + the identifier (description: the whole text + "_" +
// identifier); "@KILB": the text. A name that an earlier section has gets "_01", "_02", ... (the first free one).
// The file is read once, in one pass; a section without horizontal element, or whose gradient has an element that
// the model refuses, is left out. The chosen sections (KxAxisTopo3Decision: the list of dialog 18045 with in-place
// renaming) are appended after their join check, each with its pavement book (half track width 0.55 m for the
// types "M", "3S", "4S", "S", else 0.75 m; rotated about the axis) and its station equations (TakeExtras).
//
// Units: metres, gon, grades per mille, superelevations mm in the file and m in the book. UI thread only.

#include "axis/KxAxesFacade.h"
#include "axis/formats/KxAxisLoadExtras.h"

#include <QString>

#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxReports;

class KxAxisToporail3File
{
public:
    /// Where the alignments' checks write their findings (not owned; null: nowhere).
    void SetReports(KxReports* reports) { m_reports = reports; }

    static constexpr int kCode = 2014;
    static constexpr int kGradientCode = 2111;

    /// One section that was read.
    struct Section
    {
        std::unique_ptr<KxAxis> axis;
        std::vector<KxAxesFacade::StationGap> gaps;
        KxAxisLoadExtras::SuperElevations superElevations;
        QString name;
        QString description;
        QString trackType;
    };

    /// The dispatch's entry: the check (18047), the sections, the choice; the chosen alignments appended to `axes`
    /// in list order (their gaps and pavement books kept for TakeExtras). 1 when the choice was confirmed (also
    /// with no row checked), 0 when refused or cancelled. The options are not used (may be null).
    int Read(const QString& path, const int options[3], KxFeedback& feedback,
             std::vector<std::unique_ptr<KxAxis>>& axes);
    /// Hands the gaps and pavement books of the last read alignments over.
    void TakeExtras(KxAxisLoadExtras& extras);

    // ---- The parts ------------------------------------------------------------------------------------------

    /// Whether the first field of the file's first line is "@XTRA"; false after 18047 ("AxisFile") when it is not,
    /// false without message when the file cannot be opened. An empty file passes.
    static bool CheckFile(const QString& path, KxFeedback& feedback);
    /// Every section of the file that gives an alignment, in file order, names made unique.
    static std::vector<Section> ReadSections(const QString& path);
    /// The half track width of a track type (m).
    static double HalfWidth(const QString& trackType);
    /// Gives every later section of a name that an earlier one has the first free suffix "_01", "_02", ...
    static void MakeNamesUnique(std::vector<Section>& sections);

private:
    KxAxisLoadExtras m_extras;
    KxReports* m_reports = nullptr;
};
