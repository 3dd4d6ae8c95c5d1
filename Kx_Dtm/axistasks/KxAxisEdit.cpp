/*
 * Prepares a new working alignment for the editor and brings an edited one into the collection.
 * Commit works directly on the panel's alignment: it writes the texts and start station, drops an
 * unfinished element, adjusts the stations, carries the old gradient over if needed and then
 * stores. Each step may refuse and leave the dialog open, and what was already written to the
 * working alignment then stays there. ChangeKind compares the working alignment with the stored
 * one and is used twice, before and after the gradient is carried over.
 */
#include "axistasks/KxAxisEdit.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axistasks/KxAxisPanel.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxaxisedit
{
constexpr unsigned kStopPicture = 1075;
constexpr unsigned kWarningPicture = 1085;
/// A start station shift below this (m) leaves the gradient alone.
constexpr double kShiftTolerance = 1e-4;
/// The tolerances of an unchanged alignment: position (m), direction (gon), tangent.
constexpr double kSamePosition = 1e-4;
constexpr double kSameDirection = 5e-6;
constexpr double kSameTangent = 5e-7;
/// Where a new alignment starts in a project without extent (m), and its length (m).
constexpr double kNoExtentStart = 1000.0;
constexpr double kNewLength = 100.0;
/// Heading east (gon).
constexpr double kEast = 100.0;
} // namespace kxaxisedit

KXW_REGISTER_RESOURCES(KxAxisEdit)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxAxisEdit::kNotBuiltText,
                QString::fromUtf8("Das Achselement konnte nicht berechnet werden.\n\nBitte prüfen Sie alle "
                                  "Elementangaben noch einmal."));
    r.AddString(module, KxAxisEdit::kGradientShiftText,
                QString::fromUtf8("Die Anfangsstation wurde um %.3f m verschoben. Soll diese Verschiebung auch auf "
                                  "die Gradiente angewendet werden?|&Ja|&Nein|&Abbrechen"));
}

const QString& KxAxisEdit::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

bool KxAxisEdit::ProjectExtent(const KxProject* project, const KxAxesFacade* axes, KxRect& extent)
{
    extent.SetRectEmpty();
    bool any = axes && axes->GetMinMaxBox(extent) != 0;
    if (!project) return any;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
        // Both position bits must be set; a point with just one of them would bring an undefined
        // coordinate into the extent.
        if ((project->GetPointValidity(i) & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        // The last argument is 1 only for the first point taken while no alignment has supplied a
        // box; later points extend what is there.
        extent.AddPoint(p.x, p.y, any ? 0 : 1);
        any = true;
    }
    return any;
}

std::unique_ptr<KxAxis> KxAxisEdit::NewAxis(const QString& name, const KxRect* extent)
{
    using namespace kxaxisedit;
    // The start lies a third of the way in from the left: an extent from 0 to 300 gives x = 100.
    const double x = extent ? (2.0 * extent->left + extent->right) / 3.0 : kNoExtentStart;
    const double y = extent ? (extent->bottom + extent->top) / 2.0 : kNoExtentStart;
    auto axis = std::make_unique<KxAxis>(name);
    axis->AddHzElement(x, y, kEast, 0.0, kNewLength, 0.0, 0.0, kHzLinear);
    return axis;
}

void KxAxisEdit::TellNotBuilt(KxFeedback& feedback)
{
    feedback.Ask(Module(), kHelpId, kxaxisedit::kWarningPicture, 0, kNotBuiltText);
}

int KxAxisEdit::ChangeKind(const KxAxesFacade& axes, std::int64_t index, const KxAxis& axis, double* shift)
{
    using namespace kxaxisedit;
    if (shift) *shift = 0.0;
    // A negative index and an index without an alignment both count as new, and the shift then
    // stays 0.
    const KxAxis* old = index >= 0 ? axes.GetAxis(index) : nullptr;
    if (!old) return KxAxesFacade::kChangeNew;
    double oldFirst = 0.0, newFirst = 0.0, last = 0.0;
    old->GetMinMaxStation(&oldFirst, &last, 1);
    axis.GetMinMaxStation(&newFirst, &last, 1);
    if (shift) *shift = newFirst - oldFirst;
    return axis.IsEqual(*old, 1, kSamePosition, kSameDirection, kSameTangent) ? KxAxesFacade::kChangeElsewhere
                                                                              : KxAxesFacade::kChangeEdit;
}

KxAxisEdit::Result KxAxisEdit::Commit(KxAxesFacade& axes, std::int64_t index, KxAxisPanel& panel, const QString& name,
                                      const QString& description, KxFeedback& feedback)
{
    using namespace kxaxisedit;
    KxAxis& axis = panel.Axis();
    axis.SetName(name);
    axis.SetDescription(description);
    axis.SetFeedback(&feedback);
    // The panel's alignment outlives this call, so the destructor takes the feedback away on every
    // return path, the early refusals included.
    struct FeedbackReset
    {
        KxAxis& axis;
        ~FeedbackReset() { axis.SetFeedback(nullptr); }
    } reset{axis};
    if (!axis.SetStartStation(KxAxisTexts::ReadStation(panel.StartStationText()))) return kStayOpen;
    if (!panel.DropUnfinished()) {
        TellNotBuilt(feedback);
        return kStayOpen;
    }
    if (!axis.AdjustStations()) return kStayOpen;
    const KxAxis* old = index >= 0 ? axes.GetAxis(index) : nullptr;
    double shift = 0.0;
    // Only the shift is wanted here; the kind is ignored because the gradient may still be missing
    // from the working alignment.
    ChangeKind(axes, index, axis, &shift);
    // A working alignment that already has vertical elements keeps them, and no question is asked.
    if (old && old->GetVtElementCount() > 0 && axis.GetVtElementCount() == 0) {
        double gradientShift = 0.0;
        if (std::fabs(shift) > kShiftTolerance) {
            const std::int64_t answer = feedback.Ask(Module(), kHelpId, kStopPicture, 0, kGradientShiftText, shift);
            // Answer 1 moves the gradient by the shift and -2 carries it over unmoved; anything
            // else cancels before the collection is touched. A shift of 0.00005 m is below the
            // tolerance, so the gradient is carried over unmoved without asking.
            if (answer != 1 && answer != -2) return kStayOpen;
            gradientShift = answer == 1 ? shift : 0.0;
        }
        axis.AddGradientOf(*old, gradientShift);
    }
    // The kind is decided with the gradient carried over, so that an unchanged alignment with a gradient counts
    // as unchanged.
    const int kind = ChangeKind(axes, index, axis, nullptr);
    // The full start station shift is passed on even when the user left the gradient unmoved; a
    // new alignment passes 0. Only a negative result keeps the dialog open, so 0 counts as
    // committed.
    const int done = axes.ReplaceAxes(kind, index, &axis, -1, 1, nullptr, old ? shift : 0.0, feedback);
    return done < 0 ? kStayOpen : kCommitted;
}
