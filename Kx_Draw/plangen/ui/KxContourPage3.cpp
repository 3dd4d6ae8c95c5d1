/*
 * Shows a preview of the contours on a small built-in terrain, using the settings as they
 * currently stand. The sample is filled and triangulated once when the dialog is initialised; each
 * activation of the page then fetches the parameters through the callback and draws a guide line
 * and the contours on a new sheet. If the control or the terrain model could not be set up, the
 * page still opens and only the drawing is left out.
 */
#include "plangen/ui/KxContourPage3.h"

#include "api/KxDtm.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "engine/ui/KxDrawCtrl.h"
#include "objects/KxObjectType.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectTypes.h"
#include "drawing/KxDrawDesc.h"
#include "plangen/KxPlanBuild.h"
#include "plangen/KxPlanContoursBuilder.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <vector>

namespace kxcontourpage3
{
struct SamplePoint
{
    const char* name;
    double east;
    double north;
    double height;
};

// The points fill a rectangle of 250 by 200 with points 27, 36, 9 and 47 at its corners; heights
// run from 0.6 to 61.77. The breaklines below are given by line number in the triangulation of
// exactly these points, so a changed, added or reordered point can make those numbers mean other
// lines.
constexpr SamplePoint kSample[30] = {
    {"1", 111.6, 12.4, 22.15},   {"2", 242, 162.3, 2.83},     {"4", 198.5, 107.2, 7.97},  {"5", 103.5, 41.1, 22.33},
    {"7", 197.2, 13.9, 16.83},   {"9", 0, 200, 34.6},         {"10", 208.7, 200, 5.74},   {"13", 199.9, 46.2, 14.72},
    {"15", 102.8, 151.6, 21.59}, {"16", 45.1, 200, 15.61},    {"19", 0, 44.8, 61.77},     {"21", 167, 196.5, 6.31},
    {"22", 60.8, 45.8, 35.74},   {"24", 250, 118.7, 4.4},     {"25", 149, 31.2, 21.7},    {"27", 0, 0, 58.2},
    {"28", 96.6, 200, 4.73},     {"30", 52.2, 146.6, 40.36},  {"31", 117.7, 104.7, 13.62}, {"33", 151, 171.9, 12.57},
    {"34", 250, 38.7, 8.74},     {"36", 250, 0, 12},          {"39", 145.9, 87.1, 14.81}, {"40", 152, 0, 21.6},
    {"42", 52.3, 107.2, 26.5},   {"44", 21.4, 150.3, 53.1},   {"45", 5.1, 83.7, 49.43},   {"47", 250, 200, 0.6},
    {"49", 216.7, 143.6, 5.52},  {"50", 33.1, 1.3, 44.08},
};
/// The model lines of the sample's triangulation that are breaklines.
constexpr std::int64_t kBreaklines[4] = {14, 23, 35, 52};
/// Validity of the sample points: position and height.
constexpr std::uint32_t kPositionAndHeight = 7;
/// Info word of a breakline.
constexpr std::int64_t kBreaklineInfo = 2;
/// The sheet: origin (0, 0), 0.05 cm of plan per metre on both axes (1:2000), 12.5 cm x 10 cm.
constexpr double kSheetParams[8] = {0.0, 0.0, 0.05, 0.0, 0.0, 0.05, 12.5, 10.0};
/// The same plan as the contours builder sees it: the sample rectangle at 1:2000.
const KxPlanGeometry kGeometry{0.0, 0.0, 250.0, 200.0, 0.0, 0.0005};
constexpr std::uint32_t kGuidePen = 44;
constexpr int kGuideStyle = 2;
constexpr std::uint32_t kWhite = 0xFFFFFF;
} // namespace kxcontourpage3

KXW_REGISTER_RESOURCES(KxContourPage3)
{
    using namespace kxw;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxContourPage3::kTemplateId, u"Vorschau").font(u"Microsoft Sans Serif", 8)
                    .placeholder(KxContourPage3::kPreviewId, Kind::Picture)
                    .at(7, 7, 236, 150));
}

// The callback may be empty; the preview then uses default-constructed parameters.
KxContourPage3::KxContourPage3(std::function<void(KxPlanContourParams&)> contourParams)
    : KxPropertyPage(kTemplateId), m_contourParams(std::move(contourParams))
{
}

KxContourPage3::~KxContourPage3() = default;

void KxContourPage3::BuildSample()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    tag_OBJINFO info{};
    info.pObjType = types ? types->GetDefObjectType(1) : nullptr;
    std::vector<std::int64_t> indices;
    for (const kxcontourpage3::SamplePoint& p : kxcontourpage3::kSample) {
        // Names right-aligned in the 16-character field.
        const QString name = QString::fromLatin1(p.name).rightJustified(16);
        // One element more than the 16 copied, so the field stays zero-terminated. Name "1"
        // becomes 15 blanks and the digit.
        char16_t field[17] = {};
        std::copy(name.utf16(), name.utf16() + 16, field);
        const std::int64_t index = m_pSample->AddNewPoint(field, p.east, p.north, p.height,
                                                          kxcontourpage3::kPositionAndHeight, info, 0, nullptr, 0,
                                                          KxFeedback::Silent());
        // Points that could not be added return a negative index and are kept out of the
        // triangulation.
        if (index >= 0) indices.push_back(index);
    }
    KxDtm* dtm = m_pSample->GetDtm(1);
    // On failure the breaklines are skipped; DrawPreview checks the model again before using it.
    if (!dtm || !dtm->Triangulate(indices.data(), static_cast<std::int64_t>(indices.size()), 1, KxFeedback::Silent()))
        return;
    // Possible only now, since the line numbers refer to lines made by the triangulation.
    for (const std::int64_t line : kxcontourpage3::kBreaklines) dtm->SetLineInfo(line, kxcontourpage3::kBreaklineInfo, 0);
}

bool KxContourPage3::OnInitDialog()
{
    m_pSample = std::make_unique<KxCoorBase>();
    const bool result = KxPropertyPage::OnInitDialog();
    auto control = std::make_unique<KxDrawCtrl>();
    // The control is kept only if it was initialised. Otherwise m_pControl stays null and
    // DrawPreview returns 0.
    if (control->Initialize(kPreviewId, this, 0, 1, 0)) {
        control->SetBkColor(kxcontourpage3::kWhite);
        m_pControl = std::move(control);
    }
    BuildSample();
    return result;
}

bool KxContourPage3::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    // Drawn on each activation because the settings may have been edited on other pages since the
    // last one.
    DrawPreview();
    return result;
}

// Returns the number of polylines on the sheet, or 0 when nothing could be drawn.
int KxContourPage3::DrawPreview()
{
    KxDtm* dtm = m_pSample ? m_pSample->GetDtm(0) : nullptr;
    if (!m_pControl || !dtm || !dtm->IsValid()) return 0;
    KxPlanContourParams params;
    if (m_contourParams) m_contourParams(params);
    KxDrawSheet* sheet = m_pControl->StartSheet(kxcontourpage3::kSheetParams, 0, 1);
    if (!sheet) return 0;
    DrawGuide(*sheet, *dtm);
    std::vector<PlanPointType> pointTypes;
    std::vector<PlanLineType> lineTypes;
    // The sheet parameters and this geometry must describe the same plan: 0.0005 is 0.05 cm per
    // metre, so 250 m by 200 m fill the 12.5 cm by 10 cm sheet.
    KxPlanBuild build{*m_pSample,           *sheet,       kxcontourpage3::kGeometry, kxcontourpage3::kGeometry.PlanRect(),
                      KxPlanSettings(),     pointTypes,   lineTypes,                 QStringList(),
                      QString(),            KxFeedback::Silent()};
    const std::vector<double> heights(kLevels.begin(), kLevels.end());
    const std::vector<std::uint32_t> categories(kCategories.begin(), kCategories.end());
    // The range 0 to 100 encloses all sample heights.
    KxPlanContoursBuilder(build, *dtm, params).Draw(heights, categories, 0.0, 100.0);
    sheet->AddNewPolyLine();
    int drawn = 0;
    // Counts over the whole sheet, so a guide line drawn before the contours is included.
    for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
        drawn += e->nType == kDrawPolyline ? 1 : 0;
    // No return lies between the successful StartSheet and this call; an early exit added there
    // would leave the sheet open.
    m_pControl->CloseSheet();
    m_pControl->Invalidate();
    return drawn;
}

// Joins the model points listed in kGuide into one line. The first point is passed with 0 and the
// later ones with 1; a point that cannot be read or added ends the line early, keeping what was
// gathered so far.
void KxContourPage3::DrawGuide(KxDrawSheet& sheet, const KxDtm& dtm)
{
    using namespace kxcontourpage3;
    sheet.SetLayer(KxLayer::GetDefaultName(0), 0);
    sheet.SetPen(kGuidePen);
    sheet.SetLineStyle(kGuideStyle, 1.0);
    for (std::size_t k = 0; k < kGuide.size(); ++k) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if (!dtm.GetModelPoint(kGuide[k], &x, &y, &z)) break;
        const KxPoint plan = sheet.UtmToPlan(x, y);
        if (!sheet.AddToLine(plan.x, plan.y, k == 0 ? 0 : 1, z)) break;
    }
    sheet.AddNewPolyLine();
}
