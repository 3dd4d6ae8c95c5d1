/*
 * Registers the dialog template and passes the height difference, tolerance and reference point to
 * SeekHeightDifference; fields, list, report and drawing are handled by the base dialog.
 */
#include "obstasks/ui/KxSeekHeightDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxSeekHeightDialog)
{
    kxw::Dlg d(KxSeekHeightDialog::kTemplate, u"Suche Höhenunterschied");
    KxSeekPairDialog::AddControls(d, KxSeekHeightDialog::kValue, u"&Höhenunterschied (m)");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The validity mask 4 asks for a height alone, so CheckReference accepts a reference point without
// a position. The last argument makes Draw use dotted rows.
KxSeekHeightDialog::KxSeekHeightDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxSeekPairDialog({kTemplate, kValue, "SeekHeightDialog", "HEIGHT", "15.0", "0.005", 4, 22462, 4, false, "TOL",
                        kTolerance, true},
                       KxObsSearchReport::kHeight, parent, base)
{
    Create(kTemplate, parent);
}

QList<KxObsPointSearch::Match> KxSeekHeightDialog::Seek(const KxObsPointSearch& search, double value, double tolerance,
                                                        std::int64_t reference, KxFeedback& feedback) const
{
    return search.SeekHeightDifference(value, tolerance, reference, feedback);
}
