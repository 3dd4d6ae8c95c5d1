// KxPlanDialog: the four terrain kinds - terrain-model lines, contours, height steps and shading - with their option
// dialogs, their summaries and what the run takes of them. Each is offered only while the project has a valid
// terrain model.

#include "plangen/ui/KxPlanDialog.h"

#include "api/KxDtm.h"
#include "coorbase/KxCoorBase.h"
#include "plangen/KxPlanTexts.h"
#include "plangen/ui/KxContourDialog.h"
#include "plangen/ui/KxPlanDtmLineDlg.h"
#include "plangen/ui/KxShadingPage.h"
#include "plangen/ui/KxStepsPage.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"

#include <optional>
#include <vector>

namespace kxplandialogterrain
{
/// Triangle numbers count in the summary from this text height (mm).
constexpr double kNumbersFrom = 1e-4;
/// The project's view items of the contours and the height steps (their sizes are the density factors).
constexpr unsigned kContoursItem = 9;
constexpr unsigned kStepsItem = 10;
// Unscoped, so that the values convert to the int type that ShowContourSheet and KxContourDialog
// are given to choose the sheet.
enum SheetType
{
    Smoothing = 0,
    Contours = 1,
    Steps = 2,
    Shading = 3
};
} // namespace kxplandialogterrain

// The common gate of the terrain kinds. It returns null without a project, without a model or with
// an invalid one. A non-null result therefore also proves that m_pBase is set, and the callers
// rely on that when they use m_pBase unchecked.
KxDtm* KxPlanDialog::ValidDtm() const
{
    KxDtm* dtm = m_pBase ? m_pBase->GetDtm(0) : nullptr;
    return dtm && dtm->IsValid() ? dtm : nullptr;
}

// Reads the four ticks into the members that FillTerrainRequest hands to the run, then rebuilds
// the summaries and the enabled states from the current model.
void KxPlanDialog::RefreshTerrainSummaries()
{
    using namespace kxplandialogterrain;
    KxDtm* dtm = ValidDtm();
    m_dtmLines = IsDlgButtonChecked(kDtmLinesCheck) == 1 ? 1 : 0;
    m_contours = IsDlgButtonChecked(kContoursCheck) == 1 ? 1 : 0;
    m_steps = IsDlgButtonChecked(kStepsCheck) == 1 ? 1 : 0;
    m_shading = IsDlgButtonChecked(kShadingCheck) == 1 ? 1 : 0;
    QString lines;
    if (dtm) {
        // The dialog is not shown; it only supplies the stored line options. Without a valid model
        // m_dtmLineParams keeps its previous values, which FillTerrainRequest does not pass on in
        // that case.
        KxPlanDtmLineDlg options(dtm, nullptr, this, *m_pFeedback);
        options.LoadSettings();
        m_dtmLineParams = options.Params();
        const auto& show = m_dtmLineParams.show;
        // Only the first four kinds are lines to be counted; the triangle numbers are added to the
        // text separately below.
        const int enable[4] = {show[0], show[1], show[2], show[3]};
        const std::int64_t count = dtm->CountLines(enable);
        if (count > 0) lines = kxw::Format(kxw::LoadString(kxplantexts::kDtmLinesSummary), count);
        if (m_dtmLineParams.TriangleHeight() > kNumbersFrom) {
            // The comma is added only after a line count, so a model with triangle numbers alone
            // gets a summary without a leading comma.
            if (!lines.isEmpty()) lines += QStringLiteral(", ");
            lines += kxw::LoadString(kxplantexts::kTriangleNumbersSummary);
        }
    }
    // m_pBase is used only when dtm is set, which ValidDtm ties to an existing project.
    const std::vector<double> heights =
        dtm ? dtm->GetContourHeights(m_pBase->GetSizeOfItem(kContoursItem)) : std::vector<double>();
    const QString contours =
        heights.empty() ? QString()
                        : kxw::Format(kxw::LoadString(kxplantexts::kContoursSummary), std::int64_t(heights.size()));
    const struct
    {
        int check;
        int options;
        int summary;
        int ticked;
        bool checkable;
        QString text;
    } kinds[] = {
        {kDtmLinesCheck, kDtmLinesOptions, kDtmLinesSummary, m_dtmLines, dtm != nullptr, lines},
        {kContoursCheck, kContoursOptions, kContoursSummary, m_contours, !heights.empty(), contours},
        {kStepsCheck, kStepsOptions, kStepsSummary, m_steps, dtm != nullptr,
         dtm ? KxStepsPage::FormatInfo(*m_pBase, false) : QString()},
        {kShadingCheck, kShadingOptions, kShadingSummary, m_shading, dtm != nullptr,
         dtm ? KxShadingPage::FormatInfo(*m_pBase, false) : QString()},
    };
    for (const auto& kind : kinds) {
        if (kxw::Wnd* check = GetDlgItem(kind.check)) check->EnableWindow(kind.checkable);
        // The options need only a valid model, while the contours check box also needs heights.
        // With an empty height list the user can thus still open the contours options and define
        // some.
        if (kxw::Wnd* options = GetDlgItem(kind.options)) options->EnableWindow(dtm != nullptr);
        kxw::Wnd* summary = GetDlgItem(kind.summary);
        if (!summary) continue;
        summary->SetWindowText(kind.text);
        summary->EnableWindow(!kind.text.isEmpty() && kind.ticked);
    }
}

void KxPlanDialog::OnDtmLinesOptions()
{
    KxDtm* dtm = ValidDtm();
    if (!dtm) return;
    const QPoint corner = GetCtrlCorner(kDtmLinesCheck);
    KxPlanDtmLineDlg options(dtm, &corner, this, *m_pFeedback);
    if (options.DoModal() != IDOK) return;
    m_dtmLineParams = options.Params();
    CheckDlgButton(kDtmLinesCheck, 1);
    RefreshSummaries();
}

// Works on copies of the model's heights and categories. Both lists are written back together, and
// only after OK; on Cancel SetContourHeights is not reached.
void KxPlanDialog::OnContoursOptions()
{
    KxDtm* dtm = ValidDtm();
    if (!dtm) return;
    std::vector<double> heights = dtm->GetContourHeights(m_pBase->GetSizeOfItem(kxplandialogterrain::kContoursItem));
    std::vector<std::uint32_t> categories = dtm->GetContourCategories();
    double lowest = 0.0;
    double highest = 0.0;
    dtm->GetMinMaxHeight(&lowest, &highest);
    KxContourDialog sheet(*m_pBase, heights, categories, lowest, highest, GetCtrlCorner(kContoursCheck), this,
                          *m_pFeedback);
    if (sheet.DoModal() != IDOK) return;
    dtm->SetContourHeights(heights, categories);
    CheckDlgButton(kContoursCheck, 1);
    RefreshSummaries();
}

void KxPlanDialog::OnStepsOptions()
{
    if (ValidDtm()) ShowContourSheet(kxplandialogterrain::Steps, kStepsCheck);
}

void KxPlanDialog::OnShadingOptions()
{
    if (ValidDtm()) ShowContourSheet(kxplandialogterrain::Shading, kShadingCheck);
}

// Shared by height steps and shading. It uses m_pBase unchecked, so callers have to test ValidDtm
// first, as both do. OK always ticks the kind whose options were opened.
void KxPlanDialog::ShowContourSheet(int type, int check)
{
    KxContourDialog sheet(*m_pBase, type, GetCtrlCorner(check), this, *m_pFeedback);
    if (sheet.DoModal() != IDOK) return;
    CheckDlgButton(check, 1);
    RefreshSummaries();
}

// The ticks are handed over in any case, the parameters only with a valid model and only for the
// kinds that are ticked.
void KxPlanDialog::FillTerrainRequest(KxPlanRun::Request& request)
{
    using namespace kxplandialogterrain;
    request.checks[KxPlanRun::DtmLines] = m_dtmLines;
    request.checks[KxPlanRun::Contours] = m_contours;
    request.checks[KxPlanRun::HeightSteps] = m_steps;
    request.checks[KxPlanRun::Shading] = m_shading;
    if (!ValidDtm()) return;
    request.dtmLines = m_dtmLineParams;
    // The form parameters are common to contours, steps and shading. With only the terrain lines
    // ticked, nothing further is needed and no sheet is built.
    if (!(m_contours || m_steps || m_shading)) return;
    // Each sheet here is a temporary without a corner that is not shown and lives only for its
    // statement; the type selects the settings it is asked for.
    KxContourDialog(*m_pBase, Smoothing, std::nullopt, this).GetFormParams(request.form.data());
    if (m_contours) KxContourDialog(*m_pBase, Contours, std::nullopt, this).GetContourParams(request.contours);
    if (m_steps) {
        KxContourDialog(*m_pBase, Steps, std::nullopt, this).GetStepsParams(request.steps);
        // The density comes from the project's view item, not from the sheet. It is set after
        // GetStepsParams so that this value is the one that stays.
        request.steps.density = m_pBase->GetSizeOfItem(kStepsItem);
    }
    if (m_shading) KxContourDialog(*m_pBase, Shading, std::nullopt, this).GetShadingParams(request.shading);
}
