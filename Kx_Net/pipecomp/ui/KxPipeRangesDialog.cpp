/*
 * Lays out five rows of minimum and maximum fields and exchanges them with an array of ten texts.
 * Layout and exchange share one numbering: control kFirstEdit + n belongs to element n, the even
 * ones being minima and the odd ones maxima. Changing the rows therefore means changing both loops
 * and the array size together.
 */
#include "pipecomp/ui/KxPipeRangesDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxPipeRangesDialog)
{
    using D = KxPipeRangesDialog;
    kxw::Dlg d(D::kTemplate, u"Data Extents");
    d.font(u"Microsoft Sans Serif", 8).size(186, 118);
    d.label(-1, u"Min.").at(90, 7, 40, 8);
    d.label(-1, u"Max.").at(138, 7, 40, 8);
    const char16_t* rows[5] = {u"&Pipe length", u"&Displacement", u"&Displacement rate", u"&Distortion",
                               u"&Distortion rate"};
    for (int k = 0; k < 5; ++k) {
        const int y = 19 + 16 * k;
        d.label(-1, rows[k]).at(7, y + 2, 80, 8);
        // Row 2, the displacement rate, gets controls 29115 and 29116, which are elements 4 and 5
        // of the extents.
        d.edit(static_cast<int>(D::kFirstEdit) + 2 * k).at(90, y, 44, 12);
        d.edit(static_cast<int>(D::kFirstEdit) + 2 * k + 1).at(138, y, 44, 12);
    }
    d.defButton(IDOK, u"OK").at(64, 99, 55, 14);
    d.button(IDCANCEL, u"Cancel").at(124, 99, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxPipeRangesDialog::KxPipeRangesDialog(const Texts& extents, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_extents(extents)
{
}

void KxPipeRangesDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int k = 0; k < 10; ++k)
        kxw::DDX_Text(dx, static_cast<int>(kFirstEdit) + k, m_extents[static_cast<std::size_t>(k)]);
}
