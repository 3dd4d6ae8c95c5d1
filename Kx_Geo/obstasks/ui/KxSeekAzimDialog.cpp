#include "obstasks/ui/KxSeekAzimDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxSeekAzimDialog)
{
    kxw::Dlg d(KxSeekAzimDialog::kTemplate, u"Suche in Richtung");
    KxSeekPairDialog::AddControls(d, KxSeekAzimDialog::kValue, u"&Richtungswinkel", u"&Querabweichung (m)",
                                  u"&Standpunkt");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxSeekAzimDialog::KxSeekAzimDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxSeekPairDialog({kTemplate, kValue, "SeekAzimuthDialog", nullptr, "0.0000", "0.500", 3, 22431, 2, true},
                       KxObsSearchReport::kDirection, parent, base)
{
    Create(kTemplate, parent);
}

QList<KxObsPointSearch::Match> KxSeekAzimDialog::Seek(const KxObsPointSearch& search, double value, double tolerance,
                                                      std::int64_t reference, KxFeedback& feedback) const
{
    return search.SeekDirection(reference, value, tolerance, feedback);
}
