#pragma once
// KxAxisRiver: the alignment of a river from its surveyed cross sections ("Flussachse"). A cross section is given by
// its two end points in the project, named by the river-point rule: "HM", the nominal station, and as 16th
// character 1 for the left bank or 2 for the right bank ("HM1001" and "HM1002" end the cross section at station
// 100). The computation finds every cross section of the project, builds an alignment of arcs (straights between
// parallel cross sections) that crosses each chosen one perpendicularly (KxAxis::CreateFromCrossLines), starting at
// the crossing distance from the first one's left end point, tells how far the alignment's stations fall from the
// nominal ones, writes the file of station pairs and adds the alignment to the project in one undo group.
//
// Finding: every point with a position whose name follows the rule gives its station; stations within 0.01 m of one
// found earlier count as that one (the stations are kept ascending). A station's end points are the points named
// by MakeRiverPointName from it; where the project has no point of that name, the first point (in point order) whose
// name read back to that station and side is taken, so that a station written otherwise ("HM01001", "HM100.0041")
// still finds its points. A station without both end points with a position gives no cross section.
//
// Messages (module tag "AxisDlg", help id 16850, picture 1095): 16851 fewer than two cross sections, 16854 stations
// that disagree with the spacing, 16855 banks that seem swapped; the alignment stands in the last two cases.
//
// The station-pair file: one line "%.4f  %.4f" per element of the alignment (its start station and the chosen
// nominal station of the same index) and one more with the last element's end station and the next nominal station;
// it is written beside the target and renamed over it when whole.
//
// Stations and distances in metres. UI thread only.

#include "geometry/KxLine.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxAxesFacade;
class KxAxis;
class KxFeedback;
class KxProject;
class KxReports;

/// One cross section: its nominal station, the line from the left to the right end point, and the points' indices.
struct KxRiverSection
{
    double station = 0.0;
    KxLine line;
    std::int64_t left = -1;
    std::int64_t right = -1;
};

class KxAxisRiver
{
public:
    static constexpr unsigned kHelpId = 16850;
    static constexpr unsigned kTooFewText = 16851;
    static constexpr unsigned kListTitleText = 16852;
    static constexpr unsigned kFileNameText = 16853;
    static constexpr unsigned kSpacingText = 16854;
    static constexpr unsigned kSwappedText = 16855;
    static constexpr unsigned kStopPicture = 1095;
    /// Stations closer than this are one (m).
    static constexpr double kSameStation = 0.01;
    /// The length of a point name.
    static constexpr int kNameLength = 16;
    /// The warnings of the construction.
    static constexpr int kSpacingWarning = 1;
    static constexpr int kSwappedWarning = 2;

    explicit KxAxisRiver(KxFeedback& feedback);
    ~KxAxisRiver();
    KxAxisRiver(const KxAxisRiver&) = delete;
    KxAxisRiver& operator=(const KxAxisRiver&) = delete;

    /// The side of a river point's name (1 left, 2 right) with its station (may be null); 0 when the name does not
    /// follow the rule. The name is taken right-aligned in 16 characters: "HM" at a position 0 to 14, the station
    /// from the characters after it up to position 14 (digits with at most one decimal point), the side at 15.
    static int ReadRiverPointName(const QString& name, double* station);
    /// The name of the cross section's end point on the side (1, 2) at the station, right-aligned in 16 characters:
    /// "HM", the station (whole metres without decimals, else to the millimetre without trailing zeros) and the side.
    /// 0 (name empty) for another side, a negative or unset station, or a name longer than 16 characters.
    static int MakeRiverPointName(double station, QString& name, int side);

    /// Finds the cross sections of the project, ascending by station; their number.
    std::int64_t FindCrossSections(const KxProject& project);
    const std::vector<KxRiverSection>& Sections() const { return m_sections; }
    /// Message 16851.
    void TellTooFew();

    /// Builds the alignment `name` through the chosen cross sections (indices into Sections, in their order) at the
    /// crossing distance from the first left end point, listing into `reports` (null: no list). With fewer than two
    /// chosen: message 16851, no result, 0. Otherwise 1; warnings are asked (16854, 16855) and the result stands.
    int Compute(const std::vector<std::int64_t>& chosen, double crossing, const QString& name, KxReports* reports);
    const KxAxis* Result() const { return m_result.get(); }
    /// The construction's warning of the last computation (0, kSpacingWarning, kSwappedWarning).
    int Warning() const { return m_warning; }
    /// The root mean square of the differences between the alignment's and the nominal stations (m).
    double MeanDifference() const { return m_meanDifference; }
    const std::vector<double>& ChosenStations() const { return m_chosen; }
    void DropResult();

    /// The lines of the station-pair file of the result (empty without one).
    std::vector<QString> StationPairLines() const;
    /// Writes the station-pair file (open mode 4 a new or overwritten file, 5 appended) with its comment header;
    /// false when it cannot be opened or written (the old file stays then).
    bool WriteStationFile(const QString& path, int mode) const;
    /// Adds the result to the alignments in one undo group (the edit lock released meanwhile) and hands it over;
    /// its index, -1 without a result.
    std::int64_t Store(KxProject& project, KxAxesFacade& axes);

private:
    KxFeedback& m_feedback;
    std::vector<KxRiverSection> m_sections;
    std::unique_ptr<KxAxis> m_result;
    std::vector<double> m_chosen;
    int m_warning = 0;
    double m_meanDifference = 0.0;
};
