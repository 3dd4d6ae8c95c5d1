/*
 * Runs a property sheet for the smoothing of a terrain model, alone or together with contours,
 * height steps or shading, and turns its settings into the parameter sets for drawing. The type
 * picks the title, the pages and the stored keys; the pages work on the shared m_params and
 * m_kinds. Settings are loaded once, by whichever comes first, opening the sheet or asking for
 * parameters, so the getters also work without showing it. OK lets the active page finish, hands
 * edited contours back to the caller and saves. A handler for form decisions opens the plain
 * smoothing sheet.
 */
#include "plangen/ui/KxContourDialog.h"

#include "api/KxDtm.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "coorbase/KxDtmFormDecision.h"
#include "platform/KxBeep.h"
#include "utilities/KxFeedback.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>

namespace kxcontourdialog
{
// Indexed by the sheet type 0 to 3, in step with kTitleTexts; a new type needs an entry in both
// and a wider clamp in the constructor.
constexpr unsigned kTitles[] = {10680, 10681, 10690, 10700};
const char16_t* const kTitleTexts[] = {u"DGM-Glättung", u"Höhenlinien definieren", u"Höhenstufen und Glättung",
                                       u"Schattierung und Glättung"};
const QString kSection = QStringLiteral("PlanContourDialog");
/// Section scope of the settings.
constexpr int kScope = 1;
/// The layer of every category on a sheet that does not define contours.
const QString kNoContourLayer = QStringLiteral("Test");

/// The surface left as the triangles are: no sub-triangles, no smoothing.
void Unsmoothed(std::array<double, 8>& form)
{
    form[0] = 1.0;
    form[1] = 0.0;
}
} // namespace kxcontourdialog

KXW_REGISTER_RESOURCES(KxContourDialog)
{
    for (int i = 0; i < 4; ++i)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), kxcontourdialog::kTitles[i],
                    QString::fromUtf16(kxcontourdialog::kTitleTexts[i]));
}

KxContourDialog::KxContourDialog(KxCoorBase& project, int type, std::optional<QPoint> position, kxw::Wnd* parent)
    : KxContourDialog(project, type, position, parent, KxFeedback::Default())
{}

// A type outside 0 to 3 is clamped, for the title as well as for m_type: 7 becomes 3. Type 1 gets
// no height page here, so m_page1 stays null and the later tests on it skip the handling of
// heights.
KxContourDialog::KxContourDialog(KxCoorBase& project, int type, std::optional<QPoint> position, kxw::Wnd* parent,
                                 KxFeedback& feedback)
    : KxPropertySheet(parent, kxcontourdialog::kTitles[std::clamp(type, 0, 3)]), m_project(project),
      m_type(std::clamp(type, 0, 3)), m_position(position), m_stepsPage(project, m_kinds, feedback),
      m_shadingPage(project, m_kinds, feedback), m_page2(m_params), m_page3([this](KxPlanContourParams& params) { GetContourParams(params); })
{
    m_page2.SetMode(m_type == 0 ? 0 : 1);
    if (m_type == 2) AddPage(&m_stepsPage);
    if (m_type == 3) AddPage(&m_shadingPage);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

// The page edits copies; the caller's vectors are kept by pointer, must outlive the sheet and are
// written only in OnOK(), so cancelling leaves them as they were.
KxContourDialog::KxContourDialog(KxCoorBase& project, std::vector<double>& heights,
                                 std::vector<std::uint32_t>& categories, double lowest, double highest,
                                 std::optional<QPoint> position, kxw::Wnd* parent, KxFeedback& feedback)
    : KxPropertySheet(parent, kContoursTitle), m_project(project), m_type(1), m_position(position),
      m_pHeights(&heights), m_pCategories(&categories), m_stepsPage(project, m_kinds, feedback),
      m_shadingPage(project, m_kinds, feedback),
      m_page2(m_params), m_page3([this](KxPlanContourParams& params) { GetContourParams(params); })
{
    // Heights and categories belong together by index, so the longer list is cut: 5 heights with 3
    // categories give 3 pairs.
    const std::size_t pairs = std::min(heights.size(), categories.size());
    m_workHeights.assign(heights.begin(), heights.begin() + std::ptrdiff_t(pairs));
    m_workCategories.assign(categories.begin(), categories.begin() + std::ptrdiff_t(pairs));
    m_page1 = std::make_unique<KxContourPage1>(m_workHeights, m_workCategories, m_kinds, lowest, highest, feedback);
    m_page2.SetMode(2);
    AddPage(m_page1.get());
    AddPage(&m_page2);
    AddPage(&m_page3);
}

KxContourDialog::~KxContourDialog() = default;

void KxContourDialog::LoadSettings()
{
    // The getters call this again after the sheet was shown; a second load would replace the
    // user's entries by the stored ones.
    if (m_loaded) return;
    m_loaded = true;
    RegisterKindKeys();
    LoadINI(QStringLiteral("PAR1"), &m_params.subTriangles);
    LoadINI(QStringLiteral("PAR2"), &m_params.smoothing);
    LoadINI(QStringLiteral("PAR3"), &m_params.curvature);
    LoadINI(QStringLiteral("PAR4"), &m_params.invisibleWeight);
    LoadINI(QStringLiteral("PAR6"), &m_params.minSagitta);
    LoadINI(QStringLiteral("PAR7"), &m_params.breaklines);
    LoadINI(QStringLiteral("MINLEN"), &m_params.minLength);
    // Comes after the keys are tied to their members, and before NormaliseLayers(), which has to
    // work on the stored layer names.
    LoadINI(kxcontourdialog::kScope, kxcontourdialog::kSection);
    NormaliseLayers();
}

// Only the keys of the sheet's own type are tied; the members of the other kinds keep their
// defaults. Type 0 has none of its own.
void KxContourDialog::RegisterKindKeys()
{
    if (m_type == 1) {
        for (int i = 0; i < 3; ++i) {
            const std::size_t c = std::size_t(i);
            // Keys count from 1 and the arrays from 0: category 0 is stored under LAYER1, EVERY1
            // and SIZE1.
            LoadINI(QStringLiteral("LAYER%1").arg(i + 1), &m_kinds.layers[c]);
            LoadINI(QStringLiteral("EVERY%1").arg(i + 1), &m_kinds.spacings[c]);
            LoadINI(QStringLiteral("SIZE%1").arg(i + 1), &m_kinds.sizes[c]);
        }
    } else if (m_type == 2) {
        LoadINI(QStringLiteral("GLAYER"), &m_kinds.stepsLayer);
        LoadINI(QStringLiteral("EXACT"), &m_kinds.exact);
        LoadINI(QStringLiteral("SMOOTH"), &m_kinds.smooth);
    } else if (m_type == 3) {
        LoadINI(QStringLiteral("SLAYER"), &m_kinds.shadingLayer);
        LoadINI(QStringLiteral("FLAYER"), &m_kinds.arrowLayer);
        LoadINI(QStringLiteral("SHADE"), &m_kinds.shade);
        LoadINI(QStringLiteral("FLOW"), &m_kinds.flow);
        LoadINI(QStringLiteral("ISIZE"), &m_kinds.arrowTextSize);
    }
}

void KxContourDialog::NormaliseLayers()
{
    using kxplanterrain::TableLayerName;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (m_type == 1)
        for (QString& layer : m_kinds.layers)
            layer = TableLayerName(layer, layers);
    if (m_type == 2) m_kinds.stepsLayer = TableLayerName(m_kinds.stepsLayer, layers);
    if (m_type == 3) {
        m_kinds.shadingLayer = TableLayerName(m_kinds.shadingLayer, layers);
        m_kinds.arrowLayer = TableLayerName(m_kinds.arrowLayer, layers);
    }
}

// Also serves the third page, which fetches the current values through the callback given in the
// constructors. For a type other than 1 the three categories get the substitute layer and zero
// sizes and spacings.
void KxContourDialog::GetContourParams(KxPlanContourParams& params)
{
    LoadSettings();
    params.form = m_params.Derive();
    for (std::size_t c = 0; c < 3; ++c) {
        params.layers[c] = m_type == 1 ? m_kinds.layers[c] : kxcontourdialog::kNoContourLayer;
        params.sizes[c] = m_type == 1 ? m_kinds.sizes[c] : 0.0;
        params.spacings[c] = m_type == 1 ? m_kinds.spacings[c] : 0.0;
    }
}

void KxContourDialog::GetStepsParams(KxPlanStepsParams& params)
{
    LoadSettings();
    params.form = m_params.Derive();
    // Whole triangles are never smoothed, whatever a stored SMOOTH says (the page clears it with them).
    if (!m_kinds.smooth || !m_kinds.exact) kxcontourdialog::Unsmoothed(params.form);
    // With SMOOTH 1 and EXACT 0 the form ends with 1 in [0], 0 in [1] and -1 in [7]; with both at
    // 1 the derived values stay as they are.
    if (!m_kinds.exact) params.form[7] = -1.0;
    params.layer = m_kinds.stepsLayer;
}

int KxContourDialog::GetShadingParams(KxPlanShadingParams& params)
{
    LoadSettings();
    params.form = m_params.Derive();
    if (!m_kinds.shade) kxcontourdialog::Unsmoothed(params.form);
    // The size is kept as the text of its field and becomes a number only here.
    params.labelSize = GetDouble(m_kinds.arrowTextSize, 0, 0, 1);
    params.layer = m_kinds.shadingLayer;
    params.arrowLayer = m_kinds.arrowLayer;
    params.flow = m_kinds.flow;
    return params.flow;
}

// The array must have room for the eight derived values; unlike the steps and shading getters this
// one passes them on unchanged.
void KxContourDialog::GetFormParams(double params[8])
{
    LoadSettings();
    const auto derived = m_params.Derive();
    std::copy(derived.begin(), derived.end(), params);
}

bool KxContourDialog::OnInitDialog()
{
    LoadSettings();
    // Has to follow LoadSettings(), whose stored PAR7 would otherwise undo it. A project without a
    // terrain model keeps the stored value.
    if (const KxDtm* dtm = m_project.GetDtm(0); dtm && dtm->HasRidges()) m_params.breaklines = 1;
    const bool result = KxPropertySheet::OnInitDialog();
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    if (m_position) {
        QRect rect = GetWindowRect();
        rect.moveTopLeft(*m_position);
        MoveWindow(rect);
    }
    const unsigned title = kxcontourdialog::kTitles[m_type];
    SetWindowText(kxframework::Text(title, QString::fromUtf16(kxcontourdialog::kTitleTexts[m_type])));
    if (m_page1) m_page1->SetSpacingCheck(true);
    return result;
}

void KxContourDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    // The active page has not been left by a page change, so it is asked here to finish its
    // entries; if it refuses, the sheet stays open.
    if (page && !page->OnKillActive()) return;
    // Contours without a single height are not accepted: the sheet goes back to the height page,
    // puts the focus on its add button and beeps. The caller's lists are still untouched at this
    // point.
    if (m_page1 && m_workHeights.empty()) {
        SetActivePage(m_page1.get());
        if (kxw::Wnd* add = m_page1->GetDlgItem(KxContourPage1::kAddId)) add->SetFocus();
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    if (m_page1) {
        *m_pHeights = m_workHeights;
        *m_pCategories = m_workCategories;
    }
    // Reached only when the checks have passed, so a refused OK stores nothing.
    SaveINI(1);
    EndDialog(IDOK);
}

/// Shows the smoothing sheet for every KxDtmFormDecision of a dialog feedback.
void KxDrawInstallContourDialog()
{
    KxDecisionDialogs::Install<KxDtmFormDecision>([](KxDtmFormDecision& decision) {
        // The sheet outlives DoModal(), so its settings can still be read below. The decision's
        // parameters are filled only after OK; otherwise they stay as they were and the handler
        // returns false.
        KxContourDialog sheet(decision.project, 0, decision.position, nullptr);
        if (sheet.DoModal() != IDOK) return false;
        sheet.GetFormParams(decision.params.data());
        return true;
    });
}
