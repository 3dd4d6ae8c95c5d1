/*
 * Specialises the pair search for slope distances: the constructor gives the base its template,
 * value field and settings names, and Seek forwards the entered values to the point search.
 */
#include "obstasks/ui/KxSeekDist3dDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxSeekDist3dDialog)
{
    kxw::Dlg d(KxSeekDist3dDialog::kTemplate, u"Suche Schrägdistanz");
    KxSeekPairDialog::AddControls(d, KxSeekDist3dDialog::kValue, u"&Abstand (m)");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSeekDist3dDialog::KxSeekDist3dDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxSeekPairDialog({kTemplate, kValue, "SeekDistanceDialog", "DIST", "100.0", "0.050", 7, 22442, 2},
                       KxObsSearchReport::kSlopeDistance, parent, base)
{
    Create(kTemplate, parent);
}

QList<KxObsPointSearch::Match> KxSeekDist3dDialog::Seek(const KxObsPointSearch& search, double value, double tolerance,
                                                        std::int64_t reference, KxFeedback& feedback) const
{
    // The reference comes after the value and the tolerance here, whereas SeekDirection takes it
    // first.
    return search.SeekDistance(value, tolerance, true, reference, feedback);
}
