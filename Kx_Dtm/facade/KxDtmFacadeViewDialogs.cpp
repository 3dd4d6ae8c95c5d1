// KxDtmFacade: the four view dialogs of the model (lines, contours, gradient, slope shading), asked through the
// feedback as decisions, the slope list after its classes were asked, and the colours the VIS-All export takes of
// the view.

#include "facade/KxDtmFacade.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"

#include "display/KxDtmContours.h"
#include "display/KxDtmGradient.h"
#include "display/KxDtmViewDecision.h"
#include "utilities/KxFeedback.h"

#include "model/KxDtmBase.h"

#include <algorithm>

namespace kxdtmfacadeviewdialogs
{
// Filled by CheckColorGradient in this order: the spacing asked for, the density factor it is cut
// to, and the spacing that results. With a step of 0.5 m, a density of 10 and a thinned density of
// 2 the values are 0.0500, 2.0 and 0.2500.
const char16_t* const kTooDense = u"Die Höhenstufen sind mit %.4fm für eine sinnvolle Darstellungsgeschwindigkeit zu "
                                  u"dicht.\n\nDie Der Faktor für die Höhenstufen wird auf %.1f gesetzt, so dass sich "
                                  u"ein Abstand von %.4fm ergibt.";
} // namespace kxdtmfacadeviewdialogs

// Needs no valid model, because only line colours and visibility flags of the view are exchanged.
// The decision works on its own settings, and m_view is written after acceptance only, so a
// refused dialog leaves the view as it was.
int KxDtmFacade::AskViewColors(KxFeedback& feedback)
{
    KxDtmLineViewDecision decision(QStringLiteral("Ansicht der DGM-Linien"), m_view, 0.0, m_view.fastDraw);
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    const KxDtmViewSettings& chosen = decision.settings;
    std::copy(std::begin(chosen.lineColor), std::end(chosen.lineColor), m_view.lineColor);
    std::copy(std::begin(chosen.lineShown), std::end(chosen.lineShown), m_view.lineShown);
    // The decision was given the current fastDraw; accepting it switches the flag off, whatever
    // its value was.
    m_view.fastDraw = 0;
    m_view.lineViewLoaded = 1;
    return 1;
}

// The caller's density goes in as the proposal and is overwritten only on acceptance. Both caches
// are emptied last, after the new interval, flags and levels are in the view.
int KxDtmFacade::AskContourColors(double& density, KxFeedback& feedback)
{
    if (!IsValid()) return 0;
    // A negative interval means none was set yet; zero is left alone here, unlike the gradient
    // step below. The automatic value goes straight into the view, so it stays there even when the
    // dialog is then refused.
    if (m_view.contourInterval < 0.0)
        m_view.contourInterval = KxDtmContours::GetAutoInterval(*m_pBase, 1.0, nullptr, nullptr, nullptr);
    KxDtmContourViewDecision decision(QStringLiteral("DGM-Höhenlinien"), m_view, density, 0);
    m_pBase->GetMinMaxElevation(&decision.lowest, &decision.highest);
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    const KxDtmViewSettings& chosen = decision.settings;
    m_view.contourFlags = chosen.contourFlags;
    m_view.contourInterval = chosen.contourInterval;
    m_view.equidistantColor = chosen.equidistantColor;
    m_view.individualColor = chosen.individualColor;
    m_view.individualLevels = chosen.individualLevels;
    density = decision.density;
    // The levels of plan generation follow the new settings.
    m_contourCache.clear();
    m_categories.clear();
    return 1;
}

// Runs like the contour dialog, but the accepted density still passes through CheckColorGradient,
// so the caller can get back a smaller one than the user entered.
int KxDtmFacade::AskGradientColors(double& density, KxFeedback& feedback)
{
    if (!IsValid()) return 0;
    if (m_view.gradientStep <= 0.0)
        m_view.gradientStep = KxDtmContours::GetAutoInterval(*m_pBase, 1.0, nullptr, nullptr, nullptr);
    KxDtmGradientViewDecision decision(QStringLiteral("DGM-Höhenstufen"), m_view, density, 0);
    m_pBase->GetMinMaxElevation(&decision.lowest, &decision.highest);
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    const KxDtmViewSettings& chosen = decision.settings;
    m_view.gradientStep = chosen.gradientStep;
    m_view.gradientColor = chosen.gradientColor;
    m_view.gradientTableMode = chosen.gradientTableMode;
    m_view.gradientLevels = chosen.gradientLevels;
    m_view.gradientColors = chosen.gradientColors;
    // This dialog knows two states only: mode 2 is kept and every other value becomes 0. The slope
    // dialog writes the same field unfiltered, so whichever of the two was accepted last decides
    // the shading.
    m_view.shadingMode = chosen.shadingMode == 2 ? 2 : 0;
    // Has to follow the assignments above, since the check reads the step and the table mode from
    // m_view and not from the decision.
    density = CheckColorGradient(decision.density, 1, feedback);
    return 1;
}

// The density comes back unchanged when there is nothing to thin: no valid model, table mode 1, no
// positive step or no height range. The ask flag governs the message alone; the thinned value is
// returned with or without it.
double KxDtmFacade::CheckColorGradient(double density, int ask, KxFeedback& feedback)
{
    const double step = m_view.gradientStep;
    double low = 0.0;
    double high = 0.0;
    // Written as a negated comparison so that a NaN step is turned away along with zero and
    // negative ones.
    if (!IsValid() || m_view.gradientTableMode == 1 || !(step > 0.0) || !m_pBase->GetMinMaxElevation(&low, &high))
        return density;
    const double thinned = KxDtmGradient::ThinnedDensity(low, high, step, density);
    if (thinned != density && ask)
        feedback.Ask(QStringLiteral("Dtm"), 18214, 0, 1050, QString::fromUtf16(kxdtmfacadeviewdialogs::kTooDense),
                     step / density, thinned, step / thinned);
    return thinned;
}

// Like AskViewColors it touches the view only and therefore runs without a valid model. The slope
// classes stored here are the same ones that ListSlopes edits.
int KxDtmFacade::AskSlopeColors(KxFeedback& feedback)
{
    KxDtmSlopeViewDecision decision(QStringLiteral("DGM-Neigungsschatten"), m_view, 0.0, 0);
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    m_view.slopeColor = decision.settings.slopeColor;
    m_view.shadingMode = decision.settings.shadingMode;
    m_view.slopeClasses = decision.settings.slopeClasses;
    return 1;
}

int KxDtmFacade::ListSlopes(KxReports& reports, KxFeedback& feedback)
{
    if (!IsValid()) return 0;
    KxDtmSlopeListDecision decision(QStringLiteral("DGM-Neigungsklassen"), m_view, 0.0, 0);
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    // Accepting the list also changes the classes of the view, and they are stored before either
    // list is written. Report mode 1 gives the detailed list, any other value the short one.
    m_view.slopeClasses = decision.settings.slopeClasses;
    if (decision.reportMode == 1)
        ListSlopesDetailed(reports);
    else
        ListSlopesShort(reports);
    return 1;
}

int KxDtmFacade::ListSlopes(KxFeedback& feedback)
{
    // The reports are fetched before anything is asked, so no dialog appears when there is nowhere
    // to write. The report is shown only after the inner overload returned 1, that is, after an
    // accepted decision.
    KxReports* reports = Services().GetReports(1);
    if (!reports || !ListSlopes(*reports, feedback)) return 0;
    reports->ShowListReport();
    return 1;
}

// Contour colours go through the contrast function, while the line colours of kinds 0 and 3 are
// handed out exactly as stored, without a look at lineShown. A contour set that is switched off
// and an unknown kind both give 0.
std::uint32_t KxDtmFacade::GetVISAllColor(unsigned kind,
                                          const std::function<std::uint32_t(std::uint32_t)>& contrast) const
{
    // An empty function is allowed and leaves the colour unchanged; calling it without this test
    // would throw.
    const auto shown = [&contrast](std::int32_t color) {
        const auto stored = static_cast<std::uint32_t>(color);
        return contrast ? contrast(stored) : stored;
    };
    switch (kind) {
    case 0:
        return static_cast<std::uint32_t>(m_view.lineColor[KxDtmViewSettings::kOtherLines]);
    case 1:
        return (m_view.contourFlags & KxDtmContours::kEquidistant) ? shown(m_view.equidistantColor) : 0;
    case 2:
        return (m_view.contourFlags & KxDtmContours::kIndividual) ? shown(m_view.individualColor) : 0;
    case 3:
        return static_cast<std::uint32_t>(m_view.lineColor[KxDtmViewSettings::kBreaklines]);
    default:
        return 0;
    }
}
