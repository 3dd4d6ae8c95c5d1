#pragma once
// KxPipePlans: the drawing of the single-pipe displacement diagrams onto new sheets of the sheet target: for a pipe
// row and a data type the chosen plan kinds - kind 0 one sheet per chosen epoch, kinds 1 to 5 one sheet with a curve
// per epoch - each with its grid, displacement and length axes, curves, legend and the plan head copied on. Beside
// it the checks and the plan count of a run, the colouring of the curve layers after it and the automatic plan head.
//
// The sheet's world is x = the value in the display unit and y = minus the length along the pipe (m); the drawing
// store is in sheet cm, y up from the lower edge. UI thread only.

#include "pipecomp/KxPipeDiagramSettings.h"
#include "pipecomp/KxPipeFrameParams.h"
#include "pipecomp/KxPipePlanLayout.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class KxDrawBase;
class KxFeedback;
class KxLayers;
class KxNetSheetTarget;
class KxPipeFace;
class KxPipeTable;
class KxProject;
struct tagDRAWDESC;

class KxPipePlans
{
public:
    /// The checked rows of the four lists: pipe rows, epoch positions in the table, data types 0-8, plan kinds 0-5.
    struct Selection
    {
        std::vector<int> pipes;
        std::vector<int> epochs;
        std::vector<int> types;
        std::vector<int> kinds;
    };
    /// Resolves the placeholders of a copied head text on the sheet for the named pipe of the epoch's project with
    /// the head's texts and numbers; may replace the text.
    using HeadText = std::function<void(tagDRAWDESC** text, KxDrawBase& sheet, KxProject& project, const QString& pipe,
                                        const QStringList& texts, const std::vector<double>& numbers)>;

    /// Over the table and its projects (epochs in table order), drawing onto the target; all must outlive this.
    KxPipePlans(const KxPipeTable& table, const std::vector<KxProject*>& projects, KxNetSheetTarget& sheets,
                const KxPipeDiagramSettings& settings, const KxPipeFrameParams::Values& frame, Selection selection);

    /// The plan head copied onto every sheet (cm relative to the head anchor; may be null) and its text resolver.
    void SetHead(const KxDrawBase* head, HeadText resolve);
    /// Whether the epochs' times are shown with their time of day.
    void SetWithTimes(bool withTimes) { m_withTimes = withTimes; }

    /// The sheets of the chosen plan kinds of the pipe row and data type; progress start + span x i / n after the
    /// i-th of n kinds. 0 when the user stopped, else 1.
    int DrawPipePlans(int row, int type, double start, double span, KxFeedback& feedback);
    /// Kind 0: a sheet per chosen epoch that has the pipe with values; false without a sheet to draw on.
    bool DrawEpochPlans(int row, int type, KxFeedback& feedback);
    /// Kinds 1-5: one sheet over the chosen epochs; false when there is nothing to draw or no sheet.
    bool DrawComparisonPlan(int row, int type, int kind, KxFeedback& feedback);
    /// The curve layers used so far, sorted, each once.
    const QStringList& GetLayerNames() const { return m_layerNames; }

    /// "Observations", "Difference (l)", "Distortion (v)", ... of the plan kind 0-5.
    static QString GetKindText(int kind);
    /// The mode text of the plan kind: "Displacement to zero observation", ...
    static QString GetModeText(int kind);
    /// The unit of the plan kind's values (short: "mm", "mm/mt/m"; long: "Millimeters / Meters").
    QString GetUnitText(int kind, bool shortForm) const;
    /// The head's placeholder texts of the plan kind and data type: data, dimension, unit, mode, average.
    QStringList GetHeadTexts(int kind, int type) const;

    /// The number of sheets of a selection: n x d x c for kind 0, n x d for each other kind.
    static int CountPlans(const Selection& selection);
    /// The checks before a run, each with its message: an empty list, chosen epochs without a date (undated of
    /// them, when more than one is chosen), a sheet size that the frame does not fix, and more than 50 plans (asked).
    static bool CheckRun(const Selection& selection, int undated, const KxPipeFrameParams::Values& frame,
                         KxFeedback& feedback);
    /// Gives each named layer that has no colour yet weight 5 and the next colour of the pipe epoch cycle, and the
    /// grid layer its grey when it has none.
    static void ColourLayers(KxLayers& layers, const QStringList& names);
    /// Replaces the head's elements by the automatic plan head: the window border, name and mode texts above it and
    /// the scale text below its right corner.
    static void BuildAutomaticHead(KxDrawBase& head, const KxPipeFrameParams::Values& frame);

private:
    struct SheetFrame;
    KxDrawBase* BeginSheet(const QString& title, int kind, int type, KxPipePlanLayout::Extent& extent,
                           SheetFrame& frame);
    void DrawGrid(KxDrawBase& sheet, const SheetFrame& frame) const;
    void DrawDisplacementAxis(KxDrawBase& sheet, const SheetFrame& frame, int kind, int type) const;
    void DrawLengthAxis(KxDrawBase& sheet, const SheetFrame& frame) const;
    void DrawCurve(KxDrawBase& sheet, const SheetFrame& frame, const KxPipePlanLayout::Curve& curve,
                   const QString& layer);
    void DrawLegendEntry(KxDrawBase& sheet, const QString& layer, double x, double y, const QString& date) const;
    void CopyHead(KxDrawBase& sheet, int epoch, KxPipeFace& pipe, int kind, int type) const;
    std::array<double, 2> LegendColumns(const SheetFrame& frame) const;
    QString LayerName(bool second, int type, double time) const;
    QString LegendDate(double time) const;

    const KxPipeTable& m_table;
    const std::vector<KxProject*>& m_projects;
    KxNetSheetTarget& m_sheets;
    const KxPipeDiagramSettings& m_settings;
    KxPipeFrameParams::Values m_frame;
    Selection m_selection;
    const KxDrawBase* m_head = nullptr;
    HeadText m_resolve;
    bool m_withTimes = false;
    QStringList m_layerNames;
};
