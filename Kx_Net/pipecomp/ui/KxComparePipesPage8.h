#pragma once
// KxComparePipesPage8: "&Sections", the page of the pipe comparison that relates the displacements to alignments:
// one corridor record per alignment of the reference epoch's project (a left and a right offset and the point-table
// rows and pipes that lie in it, each with its check), the views (plan, section), the scales, the symbol and label
// sizes, and through "Further options..." which displacement values are drawn and how the pipes' displacement line
// is formed. A row of the alignment list (or a click at an alignment in the view) makes its record current: its
// corridor is drawn in the view and its points and pipes are listed; a record is filled when it first becomes
// current, with the project's selection as the first checks. An offset changed anew empties the record and fills it
// again. "&Next" refuses alignments without views, views without alignments and a missing scale, and stores the
// section order.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxAxes;
class KxComparePipesDialog;
class KxLineAxis;
class KxListCtrl;

namespace kxw
{
class DC;
}

class KxComparePipesPage8 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29020,
        kAlignments = 28961,
        kPoints = 28991,
        kPipes = 29021,
        kDiagrams = 28992,
        kOptions = 29024,
        kLeft = 29022,
        kRight = 29023,
        kPlanScale = 28971,
        kVectorScale = 28972,
        kSymbolSize = 28973,
        kLengthText = 28974,
        kAlignmentTitle = 29020,
        kTypeTexts = 29021,
        kNoDiagrams = 29022,
        kNoAlignments = 29023,
        kRightOfLeft = 29024,
        kModeSummary = 29032,
        kLineSummary = 29034,
    };
    /// One alignment's corridor: its index in the reference epoch's project, the offsets (m), and its point rows
    /// and pipe rows with their checks, each list filled when first needed.
    struct Record
    {
        struct Entry
        {
            int row = 0;
            bool checked = false;
        };
        std::int64_t axis = -1;
        double left = -1;
        double right = 1;
        bool pointsFilled = false;
        bool pipesFilled = false;
        std::vector<Entry> points;
        std::vector<Entry> pipes;
    };

    explicit KxComparePipesPage8(KxComparePipesDialog& wizard);
    ~KxComparePipesPage8() override;

    KxListCtrl* List(unsigned id) const;
    const std::vector<Record>& Records() const { return m_records; }
    const Record* Current() const;
    /// The views the dimension mask offers: 0 plan view with plan positions, 1 section view in the spatial case.
    static std::vector<int> OfferedTypes(int mask);
    /// The text of "Further options...": the mode's and the line type's short names.
    static QString OptionsSummary(int mode, int lineType);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    kxw::LRESULT OnListCheck(kxw::ListCheck check, kxw::LPARAM list);
    /// An offset field lost the focus: a valid pair empties the current record and fills it anew.
    void OnOffsetChanged();
    void OnOptions();
    /// The alignment of the index in the current project becomes current; 0 for a negative index, else 1.
    int CatchAxis(std::int64_t index);
    /// The alignment nearest to the click becomes current; 1 without alignments, 0 when none is near.
    int CatchCoords(double x, double y);
    /// The current corridor's parallels at both offsets, two pixels wide in the colour (red in the lowest byte).
    void DrawCorridor(kxw::DC& dc, const double transform[4], std::uint32_t colour) const;

    KXW_DECLARE_MAP();

private:
    KxAxes* ReferenceAxes() const;
    std::unique_ptr<KxLineAxis> AxisOf(const Record& record) const;
    void RebuildAlignments();
    void FillTypes();
    void MakeCurrent(int record);
    void FillPoints(Record& record) const;
    void FillPipes(Record& record) const;
    void ListEntries();
    void ChecksChanged();
    void UpdateSettings();

    KxComparePipesDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_lists[4];
    std::vector<Record> m_records;
    int m_current = -1;
    /// Off while the page writes the offset fields itself.
    bool m_offsetsArmed = false;
};
