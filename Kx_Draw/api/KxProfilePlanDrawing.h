#pragma once
// KxProfilePlanDrawing: what the profile plan wizards need of the program's drawing document - its window and
// document, throw-away plans for proposals, the plans made and drawn on sheets through the profile pool, and the
// sheet list's selection. The program installs it while its drawing document can be made; without it no plan is
// made. The plans are KxProfileSet objects of the drawing side; the wizards only hand them back here.
//
// UI thread only.

#include <QString>

class KxDrawBase;
class KxDrawSheet;
class KxFeedback;
class KxProfileSet;
struct tagPROFBAND;
struct tag_OBJINFO;

/// One plan as the wizards ask for it: the alignment name, plan type (1 line profile, 2 longitudinal, 3 cross
/// sections) and position (station or axis distance, m), the layout file (empty: standard output), the title, the
/// 23 layout values, the 20 bands, the TS, zero and water types (each may be null), the point order and the series
/// identifier (null: none).
struct KxProfilePlanRequest
{
    QString axisName;
    unsigned type = 0;
    double position = 0.0;
    QString controlFile;
    QString title;
    const double* values = nullptr;
    tagPROFBAND** bands = nullptr;
    const tag_OBJINFO* tsType = nullptr;
    const tag_OBJINFO* zeroType = nullptr;
    const tag_OBJINFO* waterType = nullptr;
    int pointOrder = 0;
    long* seriesId = nullptr;
};

class KxProfilePlanDrawing
{
public:
    virtual ~KxProfilePlanDrawing() = default;

    /// 1 when the drawing window (with open: made when missing) and the drawing document are there.
    virtual int HasDrawing(int open) = 0;
    /// An undrawn plan outside the pool; the caller deletes it with DeletePlan. Null when it cannot be made.
    virtual KxProfileSet* InitPlan(const KxProfilePlanRequest& request) = 0;
    /// Deletes a plan of InitPlan.
    virtual void DeletePlan(KxProfileSet* plan) = 0;
    /// The proposed reference height (m) of the plan, with the lowest and highest fitting value.
    virtual double GetRefHeight(KxProfileSet* plan, double* lowest, double* highest) = 0;
    /// The plan type (1, 2, 3) of the plan.
    virtual unsigned GetPlanType(const KxProfileSet* plan) = 0;
    /// The first and last station (m) the plan's layout shows.
    virtual void GetLayoutMinMaxSt(const KxProfileSet* plan, double* first, double* last) = 0;

    /// The layout's answers for the layout page: the highest band number of the layout file's band items (0 for
    /// the standard layout: empty file); 1 when its water-line item (profile item 56) is set; the axis-gradient
    /// switches (profile item 0 bits 0 and 1; axis-plot items 50, 70, 84 and 97) into switches[6].
    virtual int GetLayoutBands(const QString& file) = 0;
    virtual int HasWaterLine(const QString& file) = 0;
    virtual void GetAxisOptions(const QString& file, int switches[6]) = 0;

    /// A new series identifier for a run of plans.
    virtual long NewSeriesId() = 0;
    /// Clears the selection of the sheet list.
    virtual void ClearSheetSelection() = 0;
    /// The pool loads its layouts again.
    virtual void ReloadLayouts() = 0;
    /// Makes the plan in the pool and draws it on a sheet; null when it cannot be made.
    virtual KxProfileSet* DrawPlan(const KxProfilePlanRequest& request, KxFeedback& feedback) = 0;
    /// Marks the plan's sheet selected in the sheet list; its index, -1 when none.
    virtual int SelectSheetOf(const KxProfileSet* plan) = 0;
    /// The plan's sheet keeps the drawing as plain elements; the pool deletes the plan.
    virtual void DetachPlan(KxProfileSet* plan) = 0;
    /// The drawing window comes up maximized with the sheet of the index current.
    virtual void ShowSheet(int index) = 0;
    /// The sheet that shows the plan, into which its annotations go; null when none does.
    virtual KxDrawSheet* GetProfileSheet(const KxProfileSet* /*plan*/) { return nullptr; }
    /// The plan held by the sheet that shows this plan; null when no sheet shows it.
    KxProfileSet* GetShownProfileSet(const KxProfileSet* plan);
    /// The number of sheets of the drawing; 0 without one.
    virtual int GetSheetCount() { return 0; }
    /// Deletes every sheet of the drawing.
    virtual void DeleteAllSheets() {}
    /// Saves the drawing document with its own save operation (asking for a name when it has none); 1 when saved.
    virtual int SaveDrawing() { return 0; }
    /// Sheets first <= index < end are selected in the sheet list, every other sheet not.
    virtual void SetSheetSelection(int /*first*/, int /*end*/) {}
    /// Begins a new sheet (cm, origin 0, 0, unit axes) of the size, type and name, marked modified; its element
    /// store, null when none can be made. EndSheet adds it to the drawing.
    virtual KxDrawBase* StartSheet(double /*width*/, double /*height*/, unsigned /*type*/, const QString& /*name*/)
    {
        return nullptr;
    }
    virtual void EndSheet() {}
    /// Fills a plan in pointer mode with the projects' profiles at its place; 1 when filled.
    virtual int FillProfileSet(KxProfileSet* /*plan*/) { return 0; }

    /// The program's drawing; null without it.
    static KxProfilePlanDrawing* Get() { return Current(); }
    static void Set(KxProfilePlanDrawing* drawing) { Current() = drawing; }

private:
    static KxProfilePlanDrawing*& Current()
    {
        static KxProfilePlanDrawing* drawing = nullptr;
        return drawing;
    }
};
