/*
 * Searches point pairs by distance through SeekDistance and adds circles to the base dialog's
 * drawing, so that the view shows where a partner of the centre point can lie.
 */
#include "obstasks/ui/KxSeekHzDistDialog.h"

#include "api/KxProject.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

#include <QPen>
#include <algorithm>

KXW_REGISTER_RESOURCES(KxSeekHzDistDialog)
{
    kxw::Dlg d(KxSeekHzDistDialog::kTemplate, u"Suche Hz-Entfernung");
    KxSeekPairDialog::AddControls(d, KxSeekHzDistDialog::kValue, u"&Abstand (m)");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSeekHzDistDialog::KxSeekHzDistDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxSeekPairDialog({kTemplate, kValue, "SeekDistanceDialog", "DIST", "100.0", "0.050", 3, 22442, 2},
                       KxObsSearchReport::kDistance, parent, base)
{
    Create(kTemplate, parent);
}

QList<KxObsPointSearch::Match> KxSeekHzDistDialog::Seek(const KxObsPointSearch& search, double value, double tolerance,
                                                        std::int64_t reference, KxFeedback& feedback) const
{
    return search.SeekDistance(value, tolerance, false, reference, feedback);
}

void KxSeekHzDistDialog::DrawMore(kxw::DC& dc, const ToView& toView, std::uint32_t colour) const
{
    const KxProject* project = GetProject();
    // Index 0 is a valid point, so the tests are against negative values; with neither a reference
    // nor a selected row there is no centre.
    const std::int64_t centre = GetReference() >= 0 ? GetReference() : GetSelectedFirst();
    if (!project || centre < 0) return;
    const KxPoint3D c = project->GetPoint3D(centre);
    // The box runs from the upper left to the lower right plan corner; equal start and end points
    // make the arc a full ellipse, as in GDI.
    const auto circle = [&](double radius) {
        if (radius <= 0) return;
        const QPoint corner = toView(c.x - radius, c.y + radius);
        dc.Arc(QRect(corner, toView(c.x + radius, c.y - radius)), corner, corner);
    };
    const double distance = GetValue(), tolerance = GetTolerance();
    circle(distance);
    const QPen previous = dc.SelectPen(QPen(ViewColour(colour), 1, Qt::DotLine));
    // For 100.0 and 0.050 the dotted rings have radii 99.95 and 100.05. A tolerance of at least
    // the distance gives radius 0, and circle skips it.
    circle(std::max(0.0, distance - tolerance));
    circle(distance + tolerance);
    dc.SelectPen(previous);
}
