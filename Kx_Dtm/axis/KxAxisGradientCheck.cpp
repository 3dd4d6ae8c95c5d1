// KxAxisGradient::CheckGradient: the check of a loaded gradient. Each finding goes to the error file (module
// "Axis"); station jumps, elevation jumps, overlapping roundings on inner elements and inconsistent radii are errors
// and are summed up in one question. A vertex without rounding is only noted: a gradient may have kinks.
// Differences are the later element's start minus the earlier one's end, so a gap forward is positive.

#include "axis/KxAxisGradient.h"

#include "app/KxReports.h"
#include "axis/KxVtElement.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxaxisgradientcheck
{
// Walks the table once, testing each element by itself and against the one before it, and writes
// and counts what it finds. The counts then decide whether the summary question is put and whether
// the result is 0. A last step compares the station range of the gradient with that of the
// horizontal alignment; it writes a message but leaves counts and result alone.
const QString kModule = QStringLiteral("Axis");
// In these texts the first placeholder is the axis name, which Write puts in front of the caller's
// arguments. The order of the remaining placeholders must match the arguments at the call.
const char16_t* const kStationJump = u"Achse %s: Stationssprung %.3f in der Gradiente bei Station %.3f";
const char16_t* const kElevationJump = u"Achse %s: Höhensprung %.3f in der Gradiente bei Station %.3f";
const char16_t* const kOverlap =
    u"Achse %s: Überschneidende Tangentenlängen t1 = %.3f und t2 = %.3f im Gradientenelement zwischen Station %.3f "
    u"und %.3f (Element zu kurz oder Radien zu groß)";
const char16_t* const kNoRounding = u"Achse %s: Keine Ausrundung der Gradiente in Station %.3f";
const char16_t* const kInconsistent =
    u"Achse %s: Inkonsistente Gradienten-Ausrundung bei Station %.3f (Radius 1 = %.3f, Radius 2 = %.3f)";
// Takes the five counts in the order in which Counts declares them, missing roundings included.
const char16_t* const kSummary =
    u"Achse %s: Es wurden Fehler in der Gradiente gefunden:\n\n%Id Stationssprünge\n%Id Höhensprünge\n%Id Stellen "
    u"mit zu großer Ausrundung\n%Id Fehlende Ausrundungen\n%Id Unerlaubte Radienwechsel\n\nBeachten Sie die Einträge "
    u"in der ERR-Datei und korrigieren Sie die Mängel.";
const char16_t* const kStationing = u"Die Lage- und Höhen-Stationierung der Achse %s weicht erheblich voneinander ab.";

/// The findings of one check.
struct Counts
{
    std::int64_t stationJumps = 0;
    std::int64_t elevationJumps = 0;
    std::int64_t overlaps = 0;
    std::int64_t missingRoundings = 0;
    std::int64_t inconsistentRadii = 0;

    // missingRoundings is left out, so a gradient whose only findings are kinks raises no question
    // and passes even with stopOnError.
    std::int64_t Errors() const { return stationJumps + elevationJumps + overlaps + inconsistentRadii; }
};

// Without an error file nothing is formatted. Callers count for themselves, so the result of the
// check does not depend on whether there is one.
template <class... A> void Write(const KxAxisGradientCheck& axis, int level, const char16_t* format, const A&... args)
{
    if (axis.reports)
        axis.reports->WriteError(level, kModule, kxw::Format(QString::fromUtf16(format), axis.axisName, args...));
}
} // namespace kxaxisgradientcheck

int KxAxisGradient::CheckGradient(int stopOnError, int ask, const KxAxisGradientCheck& axis) const
{
    using namespace kxaxisgradientcheck;
    // Must come before size() - 1 below, which would wrap for an empty table.
    if (m_elements.empty()) return 1;
    Counts counts;
    const std::size_t last = m_elements.size() - 1;
    for (std::size_t j = 0; j <= last; ++j) {
        const KxVtElement& element = *m_elements[j];
        double h1 = 0.0, h2 = 0.0, t1 = 0.0, t2 = 0.0, k2 = 0.0;
        const double s1 = element.GetStart(&h1, &t1, nullptr);
        const double s2 = element.GetEnd(&h2, &t2, &k2);
        const KxVtElement* previous = j > 0 ? m_elements[j - 1].get() : nullptr;
        if (previous) {
            double previousH2 = 0.0;
            const double previousS2 = previous->GetEnd(&previousH2, nullptr, nullptr);
            if (std::fabs(s1 - previousS2) > 0.001) {
                Write(axis, 2, kStationJump, s1 - previousS2, s1);
                ++counts.stationJumps;
            }
            if (std::fabs(h1 - previousH2) > 0.001) {
                Write(axis, 2, kElevationJump, h1 - previousH2, s1);
                ++counts.elevationJumps;
            }
        }
        // The two tangent lengths may exceed the element by up to 1 cm. From 100 to 150 with t1 =
        // 30 and t2 = 25 the rest is 50 - 55 = -5, so the overlap is written.
        if (s2 - s1 - t1 - t2 < -0.01) {
            Write(axis, 2, kOverlap, t1, t2, s1, s2);
            // On the first and last element the overlap is written at the same level but not
            // counted, so by itself it neither raises the question nor stops.
            if (j > 0 && j < last) ++counts.overlaps;
        }
        // The last element is skipped because no vertex to a following element lies at its end.
        if (j < last && element.GetEndCurvature() < KxVtElement::kNoCurvature) {
            Write(axis, 1, kNoRounding, s2);
            ++counts.missingRoundings;
        }
        // The rounding at a vertex is stored twice, as the end of one element and the start of the
        // next; this compares the two copies.
        if (previous && std::fabs(element.GetStartRadius() - previous->GetEndRadius()) > 0.001) {
            Write(axis, 2, kInconsistent, s1, previous->GetEndRadius(), element.GetStartRadius());
            ++counts.inconsistentRadii;
        }
    }
    if (counts.Errors() > 0) {
        if (ask) {
            KxFeedback& feedback = axis.feedback ? *axis.feedback : KxFeedback::Silent();
            // The answer is not used: only stopOnError decides whether the check fails.
            feedback.Ask(kModule, 18000u, 1085u, 0u, QString::fromUtf16(kSummary), axis.axisName, counts.stationJumps,
                         counts.elevationJumps, counts.overlaps, counts.missingRoundings, counts.inconsistentRadii);
        }
        // Leaves before the stationing comparison, so that message is not written for a gradient
        // stopped here.
        if (stopOnError) return 0;
    }
    if (axis.hasHzStations) {
        double vtFirst = 0.0, vtLast = 0.0;
        m_elements.front()->GetStations(&vtFirst, nullptr);
        m_elements.back()->GetStations(nullptr, &vtLast);
        // The later start lying beyond the earlier end means that the ranges do not meet.
        // Horizontal 0 to 500 and gradient 600 to 900 give 600 > 500 and a message; a gradient
        // from 400 to 900 gives none.
        if (std::max(axis.hzFirst, vtFirst) > std::min(axis.hzLast, vtLast)) Write(axis, 2, kStationing);
    }
    return 1;
}
