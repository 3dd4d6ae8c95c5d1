// KxProfilesFacade: drawing the profiles and pavement books into the project view, their tool tips and selection,
// the type texts of profiles, the slope text and whether the profile overview can be drawn.

#include "profile/KxProfilesFacade.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxRect.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfViewChoice.h"
#include "surface/KxSurface.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <cmath>

namespace kxprofilesfacadedraw
{
/// "Kleinpunkte|Längsprofil|Querprofil".
constexpr unsigned kTypeTexts = 18354;
/// The pen style of a highlighted profile and of the pavement books.
constexpr Qt::PenStyle kDotted = Qt::DotLine;
/// A rise at most this share of the distance is no slope; below the other one it is given in percent.
constexpr double kLevel = 1e-5;
constexpr double kPercentLimit = 0.3;

// The colour is packed with red in the lowest byte, then green, then blue, so 0x0000FF is pure red
// and 0xFF0000 pure blue. A fourth byte, if set, is dropped.
QColor FromColourRef(std::uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

/// The view parameters of the alignment in the project's alignments; null when they are not there.
const KxAxisViewParams* AxisView(KxAxes* axes, const KxAxis* axis)
{
    // The cast gives null both for a null pointer and for alignments that are not a KxAxesFacade,
    // so one test covers both cases.
    auto* facade = dynamic_cast<KxAxesFacade*>(axes);
    if (!facade || !axis) return nullptr;
    const KxAxesEntry* entry = facade->GetEntry(facade->GetAxis(axis));
    // The pointer leads into the entry itself and is not a copy, so it must not outlive the entry.
    // LookOf reads it at once and keeps only values.
    return entry ? &entry->draw.GetViewParameters() : nullptr;
}

/// Whether the alignment shows and its colour: the alignment's own under colour mode 1 (its caller colour: the
/// profile colour), else the profile colour.
struct Look
{
    bool visible = true;
    std::uint32_t colour = 0;
};

// Starts from visible with the profile colour and lets the alignment change that only under mode
// 1. An alignment without view parameters therefore still has its profile drawn, in the profile
// colour.
Look LookOf(KxAxes* axes, const KxAxis* axis, std::uint32_t profileColour, int colourMode)
{
    Look look{true, profileColour};
    if (colourMode != 1) return look;
    const KxAxisViewParams* view = AxisView(axes, axis);
    if (!view) return look;
    // Visibility and colour are taken separately: an alignment with the caller colour can still
    // hide its profiles.
    look.visible = view->shown != 0;
    if (view->colour != KxAxisViewParams::kCallerColour) look.colour = view->colour;
    return look;
}

// Without a layer table the colour passes through unchanged, so drawing goes on without the
// contrast step.
std::uint32_t Contrast(std::uint32_t colour, const KxLayers* layers)
{
    return layers ? layers->GetContrast(colour) : colour;
}

// With highlight set, the result does not depend on the colour passed in; without it, the layer
// table derives the active colour from that colour.
std::uint32_t Emphasis(std::uint32_t colour, int highlight, KxLayers* layers)
{
    if (!layers) return colour;
    return highlight ? layers->GetPrevColor() : layers->GetActiveColor(colour);
}

QString Number(double value, int decimals)
{
    return FormatDouble(value, decimals, 0, 1);
}

// A count of 0 gives 100 instead of a division by zero. Otherwise 1 of 4 steps done gives 25.
double Percent(std::int64_t done, std::int64_t count)
{
    return count > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(count) : 100.0;
}
} // namespace kxprofilesfacadedraw

KXW_REGISTER_RESOURCES(KxProfilesFacadeDraw)
{
    // GetProfileTypeDesc picks a part by position, so the order here must follow the type numbers
    // 1 to 3. The text goes through fromUtf8 because of its umlaut.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(kxprofilesfacadedraw::kTypeTexts),
                QString::fromUtf8("Kleinpunkte|Längsprofil|Querprofil"));
}

// Only stores the values; Draw reads them on its next run. Of the colour modes, only 1 is told
// apart from the others there.
void KxProfilesFacade::SetViewParameters(std::uint32_t colour, int showStations, int colourMode)
{
    m_profileColour = colour;
    m_showStations = showStations;
    m_colourMode = colourMode;
}

// A caller passes null for each value it does not want.
void KxProfilesFacade::GetViewParameters(std::uint32_t* colour, int* showStations, int* colourMode) const
{
    if (colour) *colour = m_profileColour;
    if (showStations) *showStations = m_showStations;
    if (colourMode) *colourMode = m_colourMode;
}

int KxProfilesFacade::AskProfileColors()
{
    // The dialog works on a copy, so a refused choice leaves all three settings as they were and
    // answers 0.
    KxProfViewChoice::Values values{m_profileColour, m_showStations, m_colourMode};
    if (!KxProfViewChoice::Ask(values)) return 0;
    SetViewParameters(values.colour, values.showStations, values.colourMode);
    return 1;
}

// A negative index draws all profiles and then the pavement books; an index from 0 draws that one
// profile in its emphasised colour and no books. The answer is 0 when the feedback stops the
// drawing.
int KxProfilesFacade::Draw(kxw::DC& dc, double scaleX, double x0, double scaleY, double y0, const KxRect* clip,
                           std::int64_t only, double size, int highlight, double textHeight, KxFeedback& feedback)
{
    using namespace kxprofilesfacadedraw;
    const QPen previousPen = dc.GetPen();
    const QColor previousText = dc.GetTextColor();
    // The total for the progress must match the steps made below: 3 profiles and 2 books give 5
    // steps of 20 percent. For a single profile the loop still passes over all profiles, so their
    // full count stands, without the books.
    const std::int64_t count = GetCount() + (only < 0 ? GetSurfaceCount() : 0);
    // The layer table gives the colours against the background; it is made only when something is drawn.
    KxLayers* layers = count > 0 ? Services().GetLayers() : nullptr;
    int result = 1;
    for (std::int64_t i = 0; i < GetCount() && result; ++i) {
        KxProfile& profile = *m_profiles[static_cast<std::size_t>(i)];
        const Look look = LookOf(GetAxes(), profile.GetAxis(), m_profileColour, m_colourMode);
        const std::uint32_t colour = Contrast(look.colour, layers);
        const bool all = only < 0;
        const QColor shown = FromColourRef(all ? colour : Emphasis(colour, highlight, layers));
        // Highlighting matters only for a single profile; when all are drawn the lines stay solid.
        dc.SelectPen(QPen(shown, 1, all || !highlight ? Qt::SolidLine : kDotted));
        dc.SetTextColor(shown);
        if (look.visible && (all || only == i))
            profile.Draw(dc, scaleX, x0, scaleY, y0, clip, size, m_showStations, textHeight);
        // Progress is reported for profiles that were passed over too, so hidden ones leave no gap
        // in the percentage.
        result = feedback.Progress(Percent(i + 1, count)) ? 1 : 0;
    }
    if (only < 0) {
        // The pavement book draws with the transform of its reference corner: put that corner at the origin.
        const KxRect origin(x0, y0, x0, y0);
        for (std::int64_t i = 0; i < GetSurfaceCount() && result; ++i) {
            const KxSurface& surface = *m_surfaces[static_cast<std::size_t>(i)];
            const Look look = LookOf(GetAxes(), surface.GetAxis(), m_profileColour, m_colourMode);
            dc.SelectPen(QPen(FromColourRef(Contrast(look.colour, layers)), 1, kDotted));
            surface.Draw(dc, 0.0, 0.0, scaleX, scaleY, origin, size);
            // The books count on from the profiles: with 3 profiles and 2 books, the first book
            // reports 4 of 5, which is 80 percent.
            result = feedback.Progress(Percent(GetCount() + i + 1, count)) ? 1 : 0;
        }
    }
    // A stop ends the loops by their condition and not by a return, so the old text colour and pen
    // come back in that case too.
    dc.SetTextColor(previousText);
    dc.SelectPen(previousPen);
    return result;
}

// Unlike Draw, this ignores the visibility of the alignments and leaves pen and text colour to the
// profiles. An empty collection answers 1 without reporting progress.
int KxProfilesFacade::DrawPoints(kxw::DC& dc, double scaleX, double x0, double scaleY, double y0, const KxRect* clip,
                                 KxFeedback& feedback)
{
    for (std::int64_t i = 0; i < GetCount(); ++i) {
        m_profiles[static_cast<std::size_t>(i)]->DrawPoints(dc, scaleX, x0, scaleY, y0, clip);
        if (!feedback.Progress(kxprofilesfacadedraw::Percent(i + 1, GetCount()))) return 0;
    }
    return 1;
}

// The answer tells whether there are profiles, not whether the box was filled: when no profile
// gives an extent, it is 1 with an empty box.
int KxProfilesFacade::GetMinMaxBox(KxRect& box) const
{
    box.SetRectEmpty();
    for (const auto& profile : m_profiles) {
        KxRect extent;
        if (!profile->GetMinMaxBox(extent)) continue;
        // The first extent replaces the empty box instead of being united with it, so the emptied
        // corners cannot widen the result.
        if (box.IsRectEmpty())
            box = extent;
        else
            box.AddRect(extent);
    }
    return m_profiles.empty() ? 0 : 1;
}

QString KxProfilesFacade::GetTipText(double x, double y, double tolerance, int level) const
{
    const std::int64_t index = GetNearestProfile(x, y, tolerance, -1);
    // A negative index means that no profile lies within the tolerance; the null text then stands
    // for no tool tip.
    if (index < 0) return QString();
    return GetProfile(index)->GetTipText(x, y, tolerance, level);
}

void KxProfilesFacade::ClearSel()
{
    for (const auto& profile : m_profiles)
        profile->Select(0);
}

std::int64_t KxProfilesFacade::GetSelCount() const
{
    std::int64_t count = 0;
    for (const auto& profile : m_profiles)
        count += profile->IsSelected() ? 1 : 0;
    return count;
}

void KxProfilesFacade::UpdateDrawings(KxProfile* old, KxProfile* replacement)
{
    // Without a document link there are no drawings to tell, and the call does nothing.
    if (KxProfilesDocLink* link = GetDocLink()) link->UpdateProfiles(old, replacement);
}

int KxProfilesFacade::DrawPlan(std::int64_t index)
{
    // The profile plans of the drawing document are not in the program yet: no profile can be opened as one.
    GetProfile(index);
    return 0;
}

QString KxProfilesFacade::GetProfileTypeDesc(const KxProfile* profile)
{
    if (!profile) return QString();
    const int type = static_cast<int>(profile->GetType());
    // Types count from 1 and the text parts from 0, so the cross section, type 3, takes part 2,
    // "Querprofil". Its station is added below, since cross sections of one alignment differ by
    // it.
    QString text = StrPart(kxw::LoadString(kxprofilesfacadedraw::kTypeTexts), type - 1, u'|');
    if (profile->GetType() == KxProfile::kCrossSection)
        text += QLatin1Char(' ') + KxAxisTexts::FormatStation(profile->GetStation(), 3, 1);
    return text;
}

QString KxProfilesFacade::GetProfileTypeDesc(std::int64_t index) const
{
    return GetProfileTypeDesc(GetProfile(index));
}

// Unit 1 forces percent, any other unit but 0 forces per mille, and 0 chooses the form by
// steepness in the tests below, whose order matters.
QString KxProfilesFacade::FormatGradient(double distance, double rise, int decimals, int unit)
{
    using kxprofilesfacadedraw::Number;
    if (unit == 1) return Number(rise * 100.0 / distance, decimals) + QStringLiteral(" %");
    if (unit != 0) return Number(rise * 1000.0 / distance, decimals) + QStringLiteral(" ") + QChar(0x2030);
    // Distance and rise both 0 also end here, before any division.
    if (std::fabs(rise) <= std::fabs(distance) * kxprofilesfacadedraw::kLevel) return QStringLiteral("0 %");
    // Percent keeps the sign: a rise of -2 over 10 gives -20.
    if (std::fabs(rise) < kxprofilesfacadedraw::kPercentLimit * std::fabs(distance))
        return Number(rise * 100.0 / distance, decimals) + QStringLiteral(" %");
    // Ratios carry no sign and put the 1 on the shorter side: a rise of 4 over 10 gives 1 : 2.5, a
    // rise of 20 over 10 gives 2 : 1.
    if (std::fabs(distance) >= std::fabs(rise))
        return QStringLiteral("1 : ") + Number(std::fabs(distance / rise), decimals);
    return Number(std::fabs(rise / distance), decimals) + QStringLiteral(" : 1");
}

// Runs the same check with the silent feedback, for callers that only want the answer.
int KxProfilesFacade::CanOverview(int allProjects) const
{
    return CanOverview(allProjects, KxFeedback::Silent());
}

int KxProfilesFacade::CanOverview(int allProjects, KxFeedback& feedback) const
{
    if (CountOfType(KxProfile::kCrossSection) == 0) return 0;
    if (!allProjects) return 1;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        if (project == m_pProject) continue;
        const auto* other = dynamic_cast<const KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles));
        // A project without cross sections adds nothing to the overview, so its alignment names
        // are not checked.
        if (!other || other->CountOfType(KxProfile::kCrossSection) == 0) continue;
        const auto* axes = dynamic_cast<const KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes));
        // The first project whose name check answers nonzero rules out the overview for all
        // projects.
        if (axes && axes->CheckNames(1, feedback)) return 0;
    }
    return 1;
}

std::int64_t KxProfilesFacade::CountOfType(unsigned type) const
{
    std::int64_t count = 0;
    for (const auto& profile : m_profiles)
        count += profile->GetType() == type ? 1 : 0;
    return count;
}
