#pragma once
// KxNivHeightsPart: what the height computation of levelling lines shares: the point code of a sight as the
// computed point list keeps it, and the adding of a computed height to that list (validity 4, plan position 0;
// a name may occur there several times), and the look-up of a height there.

#include "objects/KxObjectType.h"

#include <QString>

class KxObjectTypes;
class KxPointArray;
struct NIVSIGHT;

class KxNivHeightsPart
{
public:
    /// The point code of the sight's object-type text (none without `types` or when they cannot read it).
    static tag_OBJINFO InfoOf(const NIVSIGHT& sight, KxObjectTypes* types);
    /// Adds the sight's point with the height and its code (read with `types`, may be null) to the list; false when
    /// the list refused it.
    static bool AddHeight(KxPointArray& list, const NIVSIGHT& sight, double height, KxObjectTypes* types);
    /// The height of the name in the list: of the last point of the name that has one; false when none has.
    static bool ListHeight(KxPointArray& list, const QString& name, double& height);
};
