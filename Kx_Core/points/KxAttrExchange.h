#pragma once
// KxAttrExchange: the exchange of one attribute type (0 to 9: "Frei", "Durchmesser", ... "Schwerewert") between the
// value column of a point list and the attribute texts of the points.
//
//  - The slots: for each object type of the listed points (in the order of first appearance) that has attributes of
//    the type, one entry per such slot (1-based), the first of each type chosen.
//  - Loading ("Attribute laden"): a point whose type has a chosen slot gives the list its value (an empty value only
//    with `empty`); with `check` exactly those points get ticked. 1 when the list changed.
//  - Storing ("Attribute speichern"): the list's non-empty values go into the chosen slots of the points (with
//    `check` only of ticked rows); each stored value's old text, point and slot are collected for undo. 2 when points
//    changed.
// The count is the number of points with a chosen slot that were visited.

#include "objects/KxAttrExchangeChanges.h"
#include "objects/KxAttrExchangeRows.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxObjectType;
struct tag_OBJINFO;
class KxPointArray;

class KxAttrExchange
{
public:
    struct Slot
    {
        KxObjectType* type = nullptr;
        int position = 0; ///< 1-based slot of the object type
        QString name;
        bool chosen = false;
    };
    KxAttrExchange(KxPointArray& points, KxAttrExchangeRows& rows, int attributeType);

    /// The name of the attribute type (text 6958).
    static QString TypeName(int attributeType);
    /// The slots of the type among the listed points' object types.
    std::vector<Slot> CollectSlots() const;
    /// The index of the first object type chosen twice in the choices; -1 when none is.
    static int FindDoubleChoice(const std::vector<Slot>& choices);
    static bool HasChoice(const std::vector<Slot>& choices);
    /// Whether every row of the list is ticked.
    bool AllRowsChecked() const;
    /// Whether a row with an empty value has an object type with a chosen slot.
    bool HasEmptyValueToLoad(const std::vector<Slot>& choices) const;

    /// 1 when the list changed, else 0.
    int Load(const std::vector<Slot>& choices, bool check, bool empty, std::int64_t* count);
    /// 2 when points changed, else 0; `changes` (may be null) collects what was stored.
    int Store(const std::vector<Slot>& choices, bool check, std::int64_t* count, KxAttrExchangeChanges* changes);

private:
    /// The chosen slot (0-based) of the row's point, -1 when its type has none; `info` gets the point's information.
    int ChosenSlot(const std::vector<Slot>& choices, int row, tag_OBJINFO* info) const;

    KxPointArray& m_points;
    KxAttrExchangeRows& m_rows;
    int m_type;
};
