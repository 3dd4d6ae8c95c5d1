/*
 * Sets up the dialog and passes the chosen points and kinds, the type of time axis and the scale
 * to the wizard. The selection itself is left to KxDeformaChoicePage; the overrides here supply
 * the kinds, switch the two settings on and off and pack the result. The scale is kept as typed
 * text and becomes a number only in Store.
 */
#include "deformation/ui/KxDeformaPage5.h"

#include "deformation/ui/KxDeformaDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

KXW_REGISTER_RESOURCES(KxDeformaPage5)
{
    using Page = KxDeformaPage5;
    kxw::Dlg d(Page::kTemplate, u"&Time-Distance");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kPoints, kxw::Kind::ListView).at(7, 7, 98, 120);
    d.placeholder(Page::kKinds, kxw::Kind::ListView).at(112, 7, 98, 120);
    d.check(Page::kLogarithmic, u"&Time axis logarithmic").at(7, 134, 100, 10);
    d.label(-1, u"&Scale of distances  1 : ").at(7, 150, 80, 8);
    d.edit(Page::kScale).at(90, 148, 40, 12);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kKindNames,
                QStringLiteral("Easting (single)|Northing (single)|Elevation (single)|2D distance (single)|3D distance "
                               "(single)|Easting (all selected)|Northing (all selected)|Elevation (all selected)|2D "
                               "distance (all selected)|3D distance (all selected)"));
    r.AddDialog(module, d);
}

// The last five entries repeat the masks of the first five with "all selected" set. Easting,
// northing and elevation are the bits 1, 2 and 4, so 2D distance is 1 + 2 = 3 and 3D distance is
// 7. The order must match kKindNames: entry 8, counted from 0, is "2D distance (all selected)".
const std::vector<KxDeformaChoicePage::Kind>& KxDeformaPage5::TimeDistKinds()
{
    static const std::vector<Kind> kinds = {
        {1, false, false}, {2, false, false}, {4, false, false}, {3, false, false}, {7, false, false},
        {1, true, false},  {2, true, false},  {4, true, false},  {3, true, false},  {7, true, false},
    };
    return kinds;
}

KxDeformaPage5::KxDeformaPage5(KxDeformaDialog& wizard) : KxDeformaChoicePage(kTemplate, kPoints, kKinds, wizard) {}

void KxDeformaPage5::DoDataExchange(kxw::DataExchange& dx)
{
    KxDeformaChoicePage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kLogarithmic, logarithmic);
    kxw::DDX_Text(dx, kScale, scale);
}

void KxDeformaPage5::EnableSettings(bool on)
{
    for (unsigned id : {kLogarithmic, kScale})
        if (kxw::Wnd* box = GetDlgItem(id)) box->EnableWindow(on);
}

bool KxDeformaPage5::Store(std::vector<std::int64_t> rows, std::vector<int> kinds)
{
    KxDeformaDialog::TimeDistSettings settings;
    settings.rows = std::move(rows);
    settings.kinds = std::move(kinds);
    settings.logarithmic = logarithmic != 0;
    settings.scale = GetDouble(scale);
    // Only a 1 from the wizard counts as stored; any other result is reported to the caller as
    // false.
    return Wizard().SetTimeDistSettings(std::move(settings)) == 1;
}
