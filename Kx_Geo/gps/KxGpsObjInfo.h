#pragma once
// KxGpsObjInfo: the object information of GNSS stations and baselines, held as its text (the object-type code, then
// the attributes, separated by "|"), completed from another one as the object types complete theirs: an info whose
// type is the default type takes the other's type, and each of its empty attributes (of the first MAXATT) the
// other's value. The types are looked up in the application's table without creating any; without a table (or for
// a code it does not hold) an empty code is the default type.

#include <QString>

class KxGpsObjInfo
{
public:
    /// Completes `info` from `other`; true when anything changed.
    static bool Complete(QString& info, const QString& other);
};
