/*
 * Adds the hidden anchors to the page templates and the bands that refer to them by id, so that
 * the pages resize alike. The two sides must match: a page that calls AddGrowAndButton needs
 * AddAnchors with a positive growTop, while 0 goes with AddButton alone.
 */
#include "profile_plans/ui/KxProfPageBands.h"

#include "framework/ui/KxSizeBandSet.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"

void KxProfPageBands::AddAnchors(kxw::Dlg& dialog, int growTop)
{
    if (growTop > 0) dialog.label(kGrowAnchor, u"", kxw::tpl::Hidden).at(6, growTop, 1, 1);
    dialog.label(kButtonAnchor, u"", kxw::tpl::Hidden).at(6, 150, 1, 1);
}

void KxProfPageBands::AddRow(KxSizeBandSet& bands, std::initializer_list<std::pair<int, int>> controls)
{
    const int row = bands.AddResizingBand(0);
    for (const auto& [id, mode] : controls) bands.AddResizingCtrl(row, static_cast<unsigned>(id), mode);
}

void KxProfPageBands::AddGrowAndButton(KxSizeBandSet& bands)
{
    bands.AddResizingCtrl(bands.AddResizingBand(2), kGrowAnchor, 0);
    AddButton(bands);
}

void KxProfPageBands::AddButton(KxSizeBandSet& bands)
{
    const int row = bands.AddResizingBand(0);
    bands.AddResizingCtrl(row, kButtonAnchor, 2);
    bands.AddResizingCtrl(row, IDOK, 0);
}
