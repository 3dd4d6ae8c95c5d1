#pragma once
// KxEPSGDetailLayout: what the EPSG detail dialogs share: a read-only field row with its label, and the extent
// block (name and the four bounds, 25019 to 25023) with its display to 6 decimals.

#include "epsg/KxEpsgObjectQueries.h"

#include <QString>

class KxDialog;
namespace kxw
{
class Dlg;
}

class KxEPSGDetailLayout
{
public:
    enum : int
    {
        kExtent = 25019,
        kNorth = 25020,
        kWest = 25021,
        kEast = 25022,
        kSouth = 25023,
    };
    /// A label and a read-only edit on the row at y.
    static void Field(kxw::Dlg& d, int y, const char16_t* label, int id);
    /// The extent name and its bounds from y on (four rows).
    static void Extent(kxw::Dlg& d, int y);
    static void ShowExtent(KxDialog& dialog, const EpsgExtent& extent);
};
