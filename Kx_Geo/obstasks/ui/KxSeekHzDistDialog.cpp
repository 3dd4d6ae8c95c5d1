#include "obstasks/ui/KxSeekHzDistDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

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
