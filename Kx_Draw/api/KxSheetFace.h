#pragma once
// KxSheetFace: what the upper libraries may do with a drawing sheet of a project - read its elements through the
// element store of Kx_Core, put changed copies in their places (with undo), draw a slope's hachures again and read
// and store its reference system. The drawing sheet implements it; the geodetic library's sheet transformation
// works on it.

#include <QString>

class KxDrawBase;
struct tagDRAWDESC;

class KxSheetFace
{
public:
    virtual ~KxSheetFace() = default;

    /// The sheet's element store: the element list, copies, the plan and world coordinates, the sheet's name.
    virtual KxDrawBase& SheetElements() = 0;
    /// Puts `put` in the place of `taken` (which follows `before`, null at the head). With `record` the taken
    /// element goes into the sheet's undo memory, else the caller frees it.
    virtual void ReplaceSheetElement(tagDRAWDESC* before, tagDRAWDESC* taken, tagDRAWDESC* put, int record) = 0;
    /// A new slope element (the caller owns it) with the hachures drawn again between the edge lines of
    /// `slope`; null when it cannot be made.
    virtual tagDRAWDESC* RebuildSheetSlope(const tagDRAWDESC* slope) = 0;
    /// The sheet's reference system as its definition text with the geoid text into *geoid; both empty for a sheet
    /// without one.
    virtual QString GetSheetDatum(QString* geoid)
    {
        if (geoid) geoid->clear();
        return QString();
    }
    /// Gives the sheet the reference system (definition and geoid texts); with record the change goes into the
    /// sheet's undo memory. A sheet that holds no reference system ignores it.
    virtual void SetSheetDatum(const QString& /*definition*/, const QString& /*geoid*/, int /*record*/) {}
};
