#pragma once
// KxFramePlanAreasDialog: "Rahmen von Blattschnitten", the modeless task of the plan view's command 33093 that frames
// several sheet cuts of a sheet-cut table (".PA") in one run. The list offers every cut of the table that names a
// frame parameter file and has the plan's scale (or none); OK makes one new frame sheet per checked cut, named after
// it, with the frame built from the cut's own parameter file and the plan seen through a viewport. The shown cut is
// previewed as its frame, the others as their trapezoids with their names (solid when checked, dotted when not).
//
// A cut whose frame cannot be made (its parameter file does not load, the frame fails a check or the builder) stops
// the run with its message: the frames made so far stay, the failed one leaves no sheet behind, and the task stays
// open. A frame parameter file "1" stands for the default parameters.
//
// Mended: the frame's border starts at its placement point and measures its other corners from there, while a cut's
// trapezoid starts its indentation LU along the bottom edge from its rectangle's corner; the frame is placed at
// that first corner of the trapezoid, so that its viewport shows exactly the cut (it was shifted by LU).
//
// Sources: KxFramePlanAreasDialog.cpp (template, start, loading the table, choosing a cut),
// KxFramePlanAreasDialogBuild.cpp (preview and OK). Settings section "PlanFrameDialog" (scope 2), shared with the plan
// frame task: WIDTH, HEIGHT, FACTOR, PANAME, TOLOAD, LAYER, NAME; section "PlanAreas": LASTFILE.
//
// UI thread only.

#include "geometry/KxPoint.h"
#include "sheet/KxPlanAreasFile.h"
#include "sheet/ui/KxFrameDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxFramePlanAreasDialog : public KxFrameDialog
{
public:
    static constexpr unsigned kTemplateId = 12660;
    static constexpr unsigned kTaskId = 33093;
    // ---- Controls -------------------------------------------------------------------------------------------
    static constexpr unsigned kCutFileButton = 12527;
    static constexpr unsigned kCutFileEdit = 12528;
    static constexpr unsigned kLayerLabel = 12508;

    /// One loadable sheet cut of the table: its name, frame parameter file, scale number (0: any) and the nine
    /// numbers of its line - corner x, y (world m), rotation (gon), width, height (cm at 1 : N), LO, LU, RO, RU.
    struct SheetCut
    {
        QString name;
        QString frameFile;
        double scaleNumber = 0.0;
        double numbers[9] = {};
    };

    /// The task on the plan sheet; tells hint 12522 (through the feedback) on a plan whose scales differ, then
    /// makes the window.
    KxFramePlanAreasDialog(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan, KxFeedback& feedback);
    ~KxFramePlanAreasDialog() override;

    /// The plan view's command 33093; null without a plan or when the window cannot be made.
    static std::unique_ptr<KxFramePlanAreasDialog> Start(kxw::Wnd* view, KxDrawDoc* document, KxDrawSheet* plan,
                                                         KxFeedback& feedback);

    const std::vector<SheetCut>& GetSheetCuts() const { return m_sets; }
    int GetCurrentKey() const { return m_nKey; }
    int HasNoGrid() const { return m_bNoGrid; }

    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;
    KXW_DECLARE_MAP();

    // ---- Handlers -------------------------------------------------------------------------------------------
    void OnFile();
    void OnRowSelected();

    /// Fills the list from a sheet-cut table; with `report` the table's faults are told. 1 when loaded.
    int LoadSheetCuts(const QString& path, int report);
    /// Makes the stored cut `key` the one shown: its placement, its frame parameters and the preview. False when
    /// its frame parameter file does not load (nothing else changed then).
    bool SelectSheetCut(int key);

private:
    void AddBands();
    void CreateList();
    /// The sheet cuts of the scanned table into the list and the stored cuts; the number of lines not offered.
    int FillList(const std::vector<KxPlanAreasFile::Record>& records);
    /// The cut's rectangle and insets on the plan (plan cm) into the placement; false for a degenerate cut.
    bool PlaceSheetCut(const SheetCut& cut);
    /// The cut's frame parameters into the set: the defaults, or those of its file; false when the file fails.
    bool LoadCutParams(const SheetCut& cut);
    /// The corners of the cut's bounding rectangle on the plan (plan cm), counter-clockwise from its lower-left one.
    std::vector<KxPoint> PlanCorners(const SheetCut& cut) const;
    /// The corners of the cut's trapezoid on the plan (plan cm), counter-clockwise from the first one.
    std::vector<KxPoint> PlanTrapezoid(const SheetCut& cut) const;
    /// The point `along` and `across` cm on paper from the lower-left corner of the cut's rectangle, along its
    /// bottom edge and upwards, on the plan (plan cm).
    KxPoint PlanPoint(const SheetCut& cut, double along, double across) const;
    int CheckedCount() const;
    /// The first check the frame of the shown cut fails, told; false then.
    bool CheckFrame();
    /// A frame sheet for every checked cut in list order; false at the first cut that fails (told).
    bool MakeFrames();
    /// The new sheet zoomed to its contents and made the document's current one.
    void ShowFrameSheet(KxDrawSheet* frame);

    std::vector<SheetCut> m_sets;
    int m_nKey = -1;
    int m_nChecked = -1;
    QString m_strToLoad;
    bool m_bReady = false;
};
