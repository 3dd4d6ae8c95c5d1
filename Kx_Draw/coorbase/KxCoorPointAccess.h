#pragma once
// KxCoorPointAccess: the point and line access of the project database: reading points (names right-aligned in
// 16 characters, coordinates in metres, attributes), checking new points (name, automatic names, coordinate
// range), the nearest point, reads of the line table and the clip test of the output pass. It works on the
// automatic names of the project's store and reads its points, polylines, presentation table, the clip rectangles
// of the output pass and the application's services; it uses the presentation table and the undo parts, and what
// it needs of the rest of the database (the edit lock, the visible point count, the line count, the shown item
// kinds) it is handed.

#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAttrExchangeRows;
class KxCoorLine;
class KxCoorObjTypes;
class KxCoorProjectUndo;
class KxCoreServices;
class KxFeedback;
class KxObjectTypePro;
class KxPointArray;
class KxRect;
struct tag_OBJINFO;

class KxCoorPointAccess
{
public:
    /// The allowed coordinate range of new points (east and north; height).
    static constexpr double kMinPosition = -9000000.0;
    static constexpr double kMaxPosition = 90000000.0;
    static constexpr double kMinHeight = -100000.0;
    static constexpr double kMaxHeight = 100000.0;
    /// The members of the project's store the access changes: the automatic names of new points.
    struct State
    {
        /// 1 once the user accepted a point outside the coordinate range: later points are accepted too.
        int& acceptRange;
        /// The counter of the automatic names.
        std::int64_t& autoName;
        /// The counter ran past the longest number a name holds; automatic names then skip taken numbers.
        int& autoNameWrapped;
    };
    /// The members of the project's store the access reads.
    struct Reads
    {
        const std::unique_ptr<KxPointArray>& points;
        const std::vector<KxCoorLine*>& lines;
        const std::vector<KxObjectTypePro*>& objTypes;
        /// The clip rectangles of the output pass.
        const int& clip;
        const KxRect& clipRect;
        const KxRect* const& clipRect2;
        KxCoreServices* const& app;
    };
    /// The parts of the database the access uses.
    struct Parts
    {
        KxCoorObjTypes& objTypes;
        KxCoorProjectUndo& undo;
    };
    /// What the access asks of the rest of the database.
    struct Calls
    {
        /// Sets the edit lock; the previous value.
        std::function<int(int)> lockEdit;
        /// The visible point count.
        std::function<std::int64_t()> pointCount;
        /// The polylines of the line table.
        std::function<std::int64_t()> lineCount;
        /// Whether the item kind is shown.
        std::function<int(unsigned)> showOfItem;
    };

    KxCoorPointAccess(State state, Reads reads, Parts parts, Calls calls);
    KxCoorPointAccess(const KxCoorPointAccess&) = delete;
    KxCoorPointAccess& operator=(const KxCoorPointAccess&) = delete;

    /// Points whose name occurs more than once.
    std::int64_t GetMultiPointCount() const;
    /// Name (17 characters, stored form), x east, y north, z height (m; 0 without height) and information of the
    /// point; its validity word, 0 without a store or point (the outputs untouched then).
    std::uint32_t GetPoint(std::int64_t index, char16_t* name, double* x, double* y, double* z,
                           tag_OBJINFO* info) const;
    /// East and north as stored whatever the validity; unset (1e100) without a point.
    KxPoint GetPoint(std::int64_t index) const;
    void GetPointInfo(std::int64_t index, tag_OBJINFO* info) const;
    /// The attribute text of the point ("|"-separated).
    QString GetPointInfo(std::int64_t index) const;
    QString GetPointCode(std::int64_t index) const;
    /// Attribute n (from 1) of the point.
    QString GetPointAttribute(std::int64_t index, int n) const;
    void SetPointAttribute(std::int64_t index, int n, const QString& value);
    /// Swaps attribute n (from 1) of the point with the text: the point takes the text and the text the old
    /// value, so that undoing and redoing an attribute exchange (kind 46) are the same call.
    void ExchangeAttribute(std::int64_t index, int n, QString& text);
    /// The attribute exchange of the object types between the list and the project's points (KxObjectTypes::
    /// ExchangeAttribute); values stored in the points are recorded as one undo group (kind 46 records). 0 when
    /// cancelled, 1 when only the list changed, 2 when points changed.
    int ExchangeAttribute(KxAttrExchangeRows& rows, int attributeType, KxFeedback& feedback);
    /// Position in an order (0 names) to point index, and back; -1 without a store.
    std::int64_t GetRealPointIndex(std::int64_t position, int order) const;
    std::int64_t GetSortPointIndex(std::int64_t index, int order) const;
    /// The point's presentation entry (into entry) and its record; KxInvalidArgument outside the table.
    KxObjectTypePro* GetPointObjType(std::int64_t index, int* entry);
    /// 1 while RGB colours are shown, for a point without entry, else its entry's visibility.
    int IsVisiblePoint(std::int64_t index);
    /// 1 for a point of the presentation entry while RGB colours are not shown: for no entry (negative), else the
    /// entry's visibility.
    int IsVisibleEntry(int entry);
    int HasInvisiblePoints();
    /// The gate for new points: an empty name (16 characters) gets the next automatic number, the store checks
    /// the name, east and north must lie in -9000000 ... 90000000 and the height in -100000 ... 100000 (m).
    /// Outside the range, with ask, the user may go on ("&Weiter"), which accepts every later point. 1 when the
    /// point may be added.
    int CheckPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t validity, int ask,
                   KxFeedback& feedback);
    /// The nearest visible point to (x, y) (m) in store order from start: with start < 0 the nearest of all
    /// (the first of equal distances), else the first strictly nearer than maxDistance. Its distance (1e20 when
    /// none) into distance; -1 when none or when no point item kind is shown.
    std::int64_t GetNearestPoint(double x, double y, double* distance, std::int64_t start, double maxDistance);
    /// The store's nearest point within the tolerance (m, widened by the position tolerance) when it is visible.
    std::int64_t GetNearestPoint(double x, double y, double tolerance);
    /// 1 when the output iteration does not clip or (x, y) lies in one of its clip rectangles.
    int DrawIt(double x, double y) const;
    /// KxInvalidArgument outside the table.
    KxCoorLine* GetLine(std::int64_t index) const;
    int IsVisibleLine(std::int64_t index);
    int HasInvisibleLines();

private:
    State m_state;
    Reads m_reads;
    Parts m_parts;
    Calls m_calls;

    /// The start value of the automatic names: 10 to the power of the length of the last all-digit name.
    std::int64_t AutoNameStart() const;
    /// True when the number fits the name length in use (16 digits, 8 under MAX8).
    static bool AutoNameFits(std::int64_t number);
    /// Writes the next automatic name into the buffer; false when no number fits any more.
    bool NextAutoName(char16_t* name);
    /// Moves the counter to the first number from its value on that no point carries; false when none fits.
    bool SkipTakenAutoNames();
    int IsInRange(double x, double y, double z, std::uint32_t validity) const;
    bool ShowsAnyPointItem();
};
