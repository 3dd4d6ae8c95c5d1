#include "wizard/ui/KxSetupPageBands.h"

#include "platform/KxDialogTemplate.h"

void KxSetupPageBands::AddRow(KxSizeBandSet& bands, int kind,
                              std::initializer_list<std::pair<unsigned, int>> controls)
{
    const int band = bands.AddResizingBand(kind);
    for (const auto& [id, mode] : controls) bands.AddResizingCtrl(band, id, mode);
}

void KxSetupPageBands::AddMarker(kxw::Dlg& dialog, unsigned id, int top)
{
    dialog.label(static_cast<int>(id), u"", kxw::tpl::Hidden).at(6, top, 1, 1);
}
