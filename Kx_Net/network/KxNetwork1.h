#pragma once
// KxNetwork1: the vertical (levelling) network - one height unknown per network point, control heights and
// levelled and other height differences, set up from the project through the set-up block of its wizard.
//
// Set-up block (64-bit words; P network points, C control points; doubles stored as their bits):
// 0..P-1 store indices of the network points; P: C; P+1..P+C store indices of the control points; P+C+1 standard
// error of control heights (micrometres, sign ignored); P+C+2 levelling mode word; P+C+3 selector of levelled height
// differences (-1 all, 0 none, n > 0; replaced by the number loaded), P+C+4 their option word, P+C+5 their rule,
// P+C+6..P+C+8 their parameters; P+C+9 selector of other height differences, P+C+10 option, P+C+11 rule,
// P+C+12..P+C+15 parameters; P+C+16..P+C+21 height reduction parameters (the first -1 when none).
//
// After an adjustment it arranges its height differences into section lines for the section plans of the network
// plan: the lines with the heights of the point store and the adjusted ones, the proposed horizontal scale and the
// section file that the plan reads ("!DA!.TMP" in a folder of this network's own).

#include "network/KxNetSectionLines.h"
#include "network/KxNetwork.h"

#include <QTemporaryDir>
#include <functional>

class KxNetPlot;
class KxNetSheetTarget;

class KxNetwork1 : public KxNetwork
{
public:
    KxNetwork1(KxProject& project, KxCoreServices& services);
    ~KxNetwork1() override;

    using KxNetwork::Setup;
    /// Builds the table from the project: the control records, then the height differences; the base's checks.
    /// 1 on success, 0 when the block is malformed or a load fails. value is not used.
    int Setup(std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
              int report) override;

    // ---- Section lines ---------------------------------------------------------------------------------------

    /// The section lines of the levelled, then the other height differences over the adjusted positions, with the
    /// point store's and the adjusted heights of that moment; false without adjusted coordinates.
    bool PrepareSectionData();
    /// The section data afresh, the proposed scale and the section file: per line its 33-character header (first
    /// point, "-", last point) and one 74-character record per point (name, point mark, running distance, leg mark,
    /// the two heights, easting, northing). The number of lines written; -1 with fewer than two points in lines
    /// (nothing written), 0 when the file cannot be written.
    std::int64_t PrepareSectionPlan(const std::vector<bool>* pointMarks, const std::vector<bool>* legMarks) override;
    void FreeSectionLines() override;
    /// The prognosis of the planned network; the vertical network then prepares its section plans.
    int Predict(const PredictOptions& options, KxFeedback& feedback) override;
    const std::vector<KxNetSectionLines::Line>& GetSectionLines() const { return m_sectionLines; }
    std::int64_t GetSectionCount() const { return m_sectionCount; }
    /// Per line written "-" and its header.
    const QString& GetSectionList() const { return m_sectionList; }
    double GetSectionScale() const { return m_sectionScale; }
    /// The section file last written; empty before.
    QString GetSectionFile() const;

    /// A section line kept as a polyline until it is handed to the project: its name and its store indices.
    struct SavedLine
    {
        QString name;
        std::vector<std::int64_t> points;
    };
    /// The section lines from the polylines of the network's project, or of `other` when it has none: the network
    /// points of every polyline in order, lines of fewer than two dropped; a vertex outside the network is noted in
    /// the error file (and counted in a message). False when no line remains (nothing replaced).
    bool LoadSectionLines(const KxProject* other);
    /// The section lines as polylines "HN_L0001", "HN_L0002", ... in the saved list (the previous ones dropped);
    /// a message with their count.
    bool SaveSectionLines();
    /// The saved polylines handed to the project (each one undoable insertion); the saved list emptied.
    bool CommitSectionLines();
    const std::vector<SavedLine>& GetSavedSectionLines() const { return m_savedLines; }

    // ---- Network plan ----------------------------------------------------------------------------------------

    /// What the plan page asks for: scales, sizes (mm), the level marks (mm), the arrow mode (+1 arrows towards the
    /// rise, -1 towards the fall, 0 none), the height mode (0 provisional height with its change, 1 adjusted height
    /// with its standard error), the section list with "+" at the slot of every line wanted and the layer switches.
    struct PlotRequest
    {
        double overviewScale = 0;      ///< paper : ground of the overview map; 0 for none
        double horizontalScale = 0.001; ///< of the section plans
        double verticalFactor = 1;     ///< paper metres per metre of height change
        double symbolSize = 0;
        double nameHeight = 0;
        double labelHeight = 0;
        int decimals = 3;
        double levelledMark = 0;
        double crossingLength = 0;
        double arrowLength = 0;
        int arrowMode = 0;
        int heightMode = 0;
        QString sectionList;
        std::int64_t selected = 0;
        std::vector<bool> switches;
    };
    /// Shown before each point and each section plan; false cancels the plan.
    using PlotProgress = std::function<bool(const QString&)>;
    /// The section plans of the selected lines read from the section file, each a sheet of the target. False when
    /// the file cannot be read, a sheet fails or the progress cancels (sheets made stay).
    bool BuildPlot(KxNetSheetTarget& target, const PlotRequest& request, const PlotProgress& progress);
    /// The extent at the overview scale with the height figures at the reciprocal of the vertical factor; false
    /// before an overview was asked for.
    bool GetPlotExtent(KxRect& extent) const override;
    /// The length of every section line over its legs from the adjusted positions (m); the number of lines.
    std::int64_t GetSectionLengths(std::vector<double>& lengths) const;

private:
    /// The lengths of the lines from the point store's positions; the proposed scale.
    double ProposeSectionScale() const;
    bool WriteSectionFile(const QString& path, const std::vector<bool>* pointMarks, const std::vector<bool>* legMarks);
    /// The heights of the section data when prepared, else of the point store and the adjustment.
    double ProvisionalHeight(std::int64_t i) const;
    double AdjustedHeight(std::int64_t i) const;
    /// The overview map of the last request: the plot sheet with the height figures, the height labels and the
    /// section lines (or all height differences), and its legend page.
    bool BuildOverview(KxNetSheetTarget& target, const PlotProgress& progress);
    void PlotHeightLabels(KxNetPlot& plot);
    bool PlotSectionLines(KxNetPlot& plot, const PlotProgress& progress);
    void PlotHeightDifferences(KxNetPlot& plot);

    std::vector<KxNetSectionLines::Line> m_sectionLines;
    std::vector<double> m_storeHeights;    // by network index, when the lines were prepared
    std::vector<double> m_adjustedHeights; // by network index
    QString m_sectionList;
    std::int64_t m_sectionCount = 0;
    double m_sectionScale = 0.001;
    std::unique_ptr<QTemporaryDir> m_sectionFolder;
    PlotRequest m_plot; // the last plan request
    std::vector<SavedLine> m_savedLines;
    bool m_loadedLines = false; // the lines came from polylines: the section plan keeps them
};
