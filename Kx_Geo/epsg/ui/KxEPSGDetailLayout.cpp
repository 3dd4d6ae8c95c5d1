/*
 * Builds the rows that the EPSG detail dialogs have in common and fills the extent block. Field
 * and Extent run while a template is described, ShowExtent later on the live dialog, and the
 * control ids of the enum link the two.
 */
#include "epsg/ui/KxEPSGDetailLayout.h"

#include "framework/ui/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxWnd.h"
#include "utilities/KxNumbers.h"

void KxEPSGDetailLayout::Field(kxw::Dlg& d, int y, const char16_t* label, int id)
{
    // Sits 2 units lower than the edit so that the text lines up with the content of the 12-unit
    // field.
    d.label(-1, label).at(7, y + 2, 80, 8);
    d.edit(id, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(90, y, 132, 12);
}

void KxEPSGDetailLayout::Extent(kxw::Dlg& d, int y)
{
    d.label(-1, u"&Extent").at(7, y + 2, 80, 8);
    d.edit(kExtent, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(90, y, 132, 12);
    d.label(-1, u"N").at(90, y + 18, 8, 8);
    d.edit(kNorth, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(100, y + 16, 50, 12);
    d.label(-1, u"S").at(160, y + 18, 8, 8);
    d.edit(kSouth, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(170, y + 16, 50, 12);
    d.label(-1, u"W").at(90, y + 32, 8, 8);
    d.edit(kWest, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(100, y + 30, 50, 12);
    d.label(-1, u"E").at(160, y + 32, 8, 8);
    d.edit(kEast, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).at(170, y + 30, 50, 12);
}

void KxEPSGDetailLayout::ShowExtent(KxDialog& dialog, const EpsgExtent& extent)
{
    const auto show = [&dialog](int id, const QString& text) {
        // A dialog whose template lacks one of the five controls is passed over without an error.
        if (kxw::Wnd* item = dialog.GetDlgItem(id)) item->SetWindowText(text);
    };
    show(kExtent, extent.name);
    show(kNorth, FormatDouble(extent.north, 6));
    show(kWest, FormatDouble(extent.west, 6));
    show(kEast, FormatDouble(extent.east, 6));
    show(kSouth, FormatDouble(extent.south, 6));
}
