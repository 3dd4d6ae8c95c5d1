#pragma once
// KxFigureDimensionDialog: the frame of the modeless tasks that label the selected polylines and areas of one or
// several plans (area, length and gradient dimensioning). It keeps the figures of the plan at hand
// (KxFigureSelection) with their count in control 12215, lists the plans that hold figures (marked where they can
// correct), takes the attributes of the first selected element, registers the attribute settings the tasks share,
// styles their labels, lays out the lower rows and the plan column of their templates, previews the labels of the
// current plan and writes the labels of each ticked plan in one undo step under the shared undo group id. Clicks
// serve only the property take-over.
//
// A derived task: its constructor calls this one with its vertex rules, registers its settings (with
// RegisterAttributeSettings) and loads them, then TakeStoredLineType, ListSelection and Create.
//
// UI thread only.

#include "measure/KxDimensionLabel.h"
#include "measure/KxFigureSelection.h"
#include "measure/ui/KxAttributeSettings.h"
#include "selection/ui/KxDrawMultiDialog.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kxw
{
class Dlg;
}

class KxFigureDimensionDialog : public KxDrawMultiDialog
{
public:
    static constexpr int kSelectionText = 12215;

    /// The lower rows of a template (dialog units from its top): the correction check box, the layer box, the pen
    /// and the font buttons; `height` is the template's, by which the plan list, its count and OK and Cancel stand
    /// in the right-hand column.
    struct FrameRows
    {
        int correction;
        int layer;
        int pen;
        int font;
        int height;
    };
    /// The text rows of a template: at `top` the label height field `height`, the decimals field `decimals` with
    /// its spin button `spin`; below them the unit list `unitBox`, `unitWidth` wide (dialog units).
    struct TextRows
    {
        int top;
        int height;
        int decimals;
        int spin;
        int unitBox;
        int unitWidth;
    };
    /// Appends the text rows with their labels "&Texthöhe (mm)", "Stellen" and "&Einheit" to `dlg`.
    static kxw::Dlg& AddTextRows(kxw::Dlg& dlg, const TextRows& rows);
    /// Appends to `dlg` the correction row with its definition button, the selection count, the layer row with the
    /// bar `layerBar`, the pen and font rows, the plan list, its count, OK and Cancel.
    static kxw::Dlg& AddFrame(kxw::Dlg& dlg, const FrameRows& rows, int layerBar);

    const std::vector<tagDRAWDESC*>& GetLines() const { return m_figures.Lines(); }
    const std::vector<tagDRAWDESC*>& GetAreas() const { return m_figures.Areas(); }

    /// A plan with a selected polyline of the task's least vertex count or a selected area; `*mark` when it can
    /// correct.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;
    /// The figures, their count, the definition button and the correction follow the shown plan.
    void ChangeSheet(KxDrawSheet* sheet) override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;

protected:
    /// `listVertices`: the least vertices of a polyline the task labels; `planVertices`: of one that lists its plan.
    KxFigureDimensionDialog(kxw::Wnd* view, KxDrawSheet* sheet, unsigned templateId, std::int64_t listVertices,
                            std::int64_t planVertices);

    /// Registers COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN and STYLE (the line type's name).
    void RegisterAttributeSettings();
    /// The line type named by the loaded settings, where the table knows it.
    void TakeStoredLineType();
    /// The figures of the sheet; the attributes of its first selected element where the task takes them over.
    void ListSelection(KxDrawSheet* sheet);
    void ShowSelection();
    /// The lines, then the areas.
    std::vector<tagDRAWDESC*> Figures() const { return m_figures.Figures(); }
    /// The layer box (with "various"), the layer of the selection, the layer bar and the correction preset.
    void InitLayersAndCorrection(unsigned layerBar);
    /// The layer box: the chosen layer, and the preview follows.
    void OnLayerBoxChanged();
    /// The text style of a figure's labels: the figure's layer where the layer is "various", its pen by the rules.
    KxDimensionLabel::Style StyleFor(const tagDRAWDESC* figure, double heightMm, int transparent) const;

    using LabelBuilder = std::function<std::vector<tagDRAWDESC*>(KxDrawSheet* sheet)>;
    /// The preview: the labels `build` makes for the current plan when it is listed, then the base's drawing.
    void DrawLabels(const LabelBuilder& build, kxw::DC* dc, const double view[5], const QPoint& origin,
                    std::uint32_t colour, const QRegion* clip);
    /// OK's work: each ticked plan's figures listed and its labels written in one undo step; false at the first plan
    /// without labels or whose step is refused.
    bool WriteLabels(const LabelBuilder& build);

private:
    KxAttributeSettings::Fields AttributeFields();

    KxFigureSelection m_figures;
    std::int64_t m_nPlanVertices;
};
