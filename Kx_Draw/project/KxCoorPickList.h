#pragma once
// KxCoorPickList: the objects of a project near a click that the object pick list offers: the search in the order of
// KxCoorBase::FindNextItem (points, polylines, terrain-model lines, alignments, profiles, 3D objects, each by
// index) restricted to the wanted kinds, and the texts of their rows.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxCoorBase;

class KxCoorPickList
{
public:
    /// The wanted bits of the kinds: point, polyline, alignment, profile, 3D object; all of them also take
    /// terrain-model lines.
    static constexpr unsigned kAllKinds = 0x1F;

    /// One object found: its kind (KxCoorBase::ActiveKind) and index.
    struct Candidate
    {
        unsigned kind = 0;
        std::int64_t index = -1;
    };

    /// 1 when an object of the kind is wanted by the bits.
    static int IsWanted(unsigned kind, unsigned wanted);
    /// The objects within the catch distance (m) around (x, y) that are wanted, in the order found. Clears the
    /// project's activation.
    static std::vector<Candidate> Search(KxCoorBase& base, double x, double y, double distance, unsigned wanted);
    /// 1 when the list shows two columns (name, object type): the wanted bits are 0 or a single kind.
    static int IsTwoColumns(unsigned wanted);
    /// The caption: "Objektauswahl", or for a single wanted kind its part of string 11073.
    static QString Caption(unsigned wanted);
    /// The columns of the object's row: (kind label,) name, last column.
    static QStringList RowColumns(KxCoorBase& base, const Candidate& candidate, unsigned wanted);
};
