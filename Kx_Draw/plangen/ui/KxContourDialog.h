#pragma once
// KxContourDialog: the contour option sheet of plan generation. Its type chooses the title - 0 10680
// "DGM-Glättung", 1 10681 "Höhenlinien definieren", 2 10690 "Höhenstufen und Glättung", 3 10700 "Schattierung und
// Glättung" - and the display mode of the parameters page (0 for type 0, else 1); the pages are the height steps
// (KxStepsPage, type 2) or the shading (KxShadingPage, type 3), then the parameters (KxContourPage2) and the preview
// (KxContourPage3). The contour sheet made on the model's contour heights opens with the heights page
// (KxContourPage1) and shows every parameter; it edits working copies of the heights, which OK hands back (an empty
// list keeps the sheet open on the heights page with a beep). The sheet is the settings object too: the getters
// load section "PlanContourDialog" (the keys of its type and the common ones) once per sheet, whether it is shown or
// not, and derive the form parameters from the current texts; the layer names are taken as the layer table spells
// them. A terrain model with ridge lines opens the sheet with breaklines considered. OK lets the active page leave,
// stores the settings and ends with IDOK; Cancel stores nothing.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "plangen/KxContourFormParams.h"
#include "plangen/KxContourKindParams.h"
#include "plangen/KxPlanTerrainParams.h"
#include "plangen/ui/KxContourPage1.h"
#include "plangen/ui/KxContourPage2.h"
#include "plangen/ui/KxContourPage3.h"
#include "plangen/ui/KxShadingPage.h"
#include "plangen/ui/KxStepsPage.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxContourDialog : public KxPropertySheet
{
public:
    static constexpr unsigned kSmoothingTitle = 10680;

    static constexpr unsigned kContoursTitle = 10681;

    /// The sheet of the type over the project, its top left corner at the screen position when given; the
    /// feedback takes the layer choices of its pages (the program's without one).
    KxContourDialog(KxCoorBase& project, int type, std::optional<QPoint> position, kxw::Wnd* parent);
    KxContourDialog(KxCoorBase& project, int type, std::optional<QPoint> position, kxw::Wnd* parent,
                    KxFeedback& feedback);
    /// The contour sheet with its heights page on the model's contour heights and categories (one per height),
    /// which OK replaces by the edited ones, and the model's height range; the heights page asks the feedback.
    KxContourDialog(KxCoorBase& project, std::vector<double>& heights, std::vector<std::uint32_t>& categories,
                    double lowest, double highest, std::optional<QPoint> position, kxw::Wnd* parent,
                    KxFeedback& feedback);
    ~KxContourDialog() override;

    /// The eight form parameters (KxContourFormParams) of the settings as they stand.
    void GetFormParams(double params[8]);
    /// The contours builder's options: the form parameters and per category its layer, label size and spacing;
    /// a sheet of another type than 1 gives layer "Test" without labels for all three.
    void GetContourParams(KxPlanContourParams& params);
    /// The height steps' options: without smoothing no sub-triangles and no smoothing (slots 0 and 1 at 1 and 0),
    /// whole triangles coloured give slot 7 -1; the layer.
    void GetStepsParams(KxPlanStepsParams& params);
    /// The shading's options as the steps' (slot 7 as the surface's), the layers and the slope-label size; the
    /// result is whether flow arrows are drawn.
    int GetShadingParams(KxPlanShadingParams& params);
    const KxContourKindParams& GetKindParams() const { return m_kinds; }
    int GetType() const { return m_type; }
    KxContourPage2& GetParamsPage() { return m_page2; }
    /// The heights page (null without the caller's lists).
    KxContourPage1* GetHeightsPage() { return m_page1.get(); }
    KxStepsPage& GetStepsPage() { return m_stepsPage; }
    KxShadingPage& GetShadingPage() { return m_shadingPage; }
    KxContourPage3& GetPreviewPage() { return m_page3; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    /// Registers the keys of the sheet's type and reads the section, once.
    void LoadSettings();
    void RegisterKindKeys();
    /// The stored layer names of the type as the layer table names them.
    void NormaliseLayers();

    KxCoorBase& m_project;
    int m_type;
    std::optional<QPoint> m_position;
    KxContourFormParams m_params;
    KxContourKindParams m_kinds;
    /// The caller's lists (or null) and the working copies the heights page edits.
    std::vector<double>* m_pHeights = nullptr;
    std::vector<std::uint32_t>* m_pCategories = nullptr;
    std::vector<double> m_workHeights;
    std::vector<std::uint32_t> m_workCategories;
    std::unique_ptr<KxContourPage1> m_page1;
    KxStepsPage m_stepsPage;
    KxShadingPage m_shadingPage;
    KxContourPage2 m_page2;
    KxContourPage3 m_page3;
    bool m_loaded = false;
};
