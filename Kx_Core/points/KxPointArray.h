#pragma once
// KxPointArray: the point store of the suite. Every project owns one; computations and file readers
// build temporary ones.
//
// Points live in fixed-size blocks in storage order; the real index of a point is its 0-based place
// in that order. Beside it the store keeps the name order, a permutation of the real indices that
// makes lookup by name a binary search (equal names stand in ascending real index), and on demand a
// key order by x, y, z or object type. Names have at most 16 characters and are kept right-justified
// and blank-padded. Name comparison follows the core settings NOCASE, COMPLEFT and COMPALPHA; the
// store remembers the rule its name order was built under and rebuilds the order before the next
// lookup when the settings have changed since.
//
// Validity word: 0x1 and 0x2 together a valid position, 0x1 alone a provisional one, 0x4 a valid
// height, 0x80 terrain-model point, 0x100 network point, 0x2000 a working mark; 0 marks a deleted
// slot until the next compression. Coordinates are metres (x east, y north, z height).
//
// Tolerances: the core services' (GetTolerance(0, 0) for positions, (1, 0) for heights), 0.001 m
// for a store made outside a suite application.
//
// Members that take a feedback report their progress and ask their questions through it; the default is
// the program's (KxFeedback::Default()). AddPoint asks on a name clash through the store's feedback
// (SetFeedback; the program's when none is set).
//
// UI thread only; no locks.
//
// Where the families of the store live:
//   points, blocks, places, reading, lookup, iteration  KxPointArray (KxPointArray.cpp, the block memory in
//                                                       KxPointArrayPool.cpp)
//   adding and merging, the clash questions             KxPointArray (KxPointArrayAdd.cpp, KxPointArrayAsk.cpp)
//   fast load, name and key orders, extent              KxPointArray (KxPointArrayLoad.cpp)
//   the check after a load, unique names                KxPointLoadCheck (KxPointLoadCheck.h/.cpp)
//   deleting, replacing, bulk coordinate edits          KxPointArray (KxPointArrayDelete.cpp, KxPointArrayEdit.cpp)
//   name rules, renaming, square names, name index      KxPointArray (KxPointArrayNames.cpp)
//   the name order under single edits                   KxPointNameOrder (KxPointNameOrder.h/.cpp)
//   many points appended, one look-up per name          KxPointAppendBatch (KxPointAppendBatch.h/.cpp)
//   user slots, terrain-model and network subsets       KxPointArray (KxPointArraySubsets.cpp), KxPointDtmSubset,
//                                                       KxPointNetSubset
//   two stores: merging, pairing, attaching             KxPointMatch (KxPointMatch.h/.cpp; the entries in
//                                                       KxPointArrayMatch.cpp)
//   nearest point                                       KxPointNearestSearch (KxPointNearestSearch.h/.cpp)
//   points in rectangles                                KxPointRectGrid (KxPointRectGrid.h/.cpp)
//   coordinate texts                                    KxPointCoordTexts (KxPointCoordTexts.h/.cpp), a base
//   reports over the points                             KxPointReports (KxPointReports.h/.cpp)

#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectTypes.h"
#include "points/KxCoorRecord.h"
#include "utilities/KxLargePageBlock.h"
#include "points/KxPointCoordTexts.h"
#include "points/KxPointDtmSubset.h"
#include "points/KxPointNameOrder.h"
#include "points/KxPointNearestSearch.h"
#include "points/KxPointNetSubset.h"
#include "points/KxPointRectGrid.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class KxCoreServices;
class KxIntArray;
class KxReports;
class KxStringList;
class KxTransformation;

/// One point copied out of or into a store.
struct tagPTITEM
{
    char16_t name[17] = {};
    tag_OBJINFO info;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::uint32_t validity = 0;
    std::uint64_t userSlots[6] = {};
};

class KxPointArray : public KxPointCoordTexts
{
public:
    static constexpr int kNameLength = 16;
    static constexpr std::uint32_t kPosition = 0x3;
    static constexpr std::uint32_t kHeight = 0x4;
    static constexpr std::uint32_t kDtmPoint = 0x80;
    static constexpr std::uint32_t kNetPoint = 0x100;
    static constexpr std::uint32_t kWorkMark = 0x2000;

    /// An empty store; the block size is the number of points per block (callers pass 1000).
    KxPointArray(std::int64_t blockSize, std::int64_t reserved);
    virtual ~KxPointArray();
    KxPointArray(const KxPointArray&) = delete;
    KxPointArray& operator=(const KxPointArray&) = delete;

    /// Frees all points; block size, ask-unique-names flag and square-name mode stay.
    void Empty();
    /// The point count; counts[0] position without height, [1] height without position, [2] both.
    std::int64_t GetCount(std::int64_t counts[3] = nullptr) const;
    void AskUniqueNames(int on) { m_askUniqueNames = on ? 1u : 0u; }

    // ---- Reading by real index (outside the store: 0, empty or unset) ----------------------------

    /// 17 characters: the name (MAX8 applied) and a terminating 0.
    int GetName(std::int64_t index, char16_t* name) const;
    QString GetName(std::int64_t index) const;
    int GetInfo(std::int64_t index, tag_OBJINFO* info) const;
    /// One display line: 1 name, 2 east, 3 north, 4 height, 5 layer.
    QString GetInfo(std::int64_t index, int kind) const;
    int GetPoint(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                 tag_OBJINFO* info) const;
    std::uint32_t GetPoint(std::int64_t index, double* x, double* y, double* z) const;
    std::uint32_t GetPoint(std::int64_t index, KxPoint* position, double* z) const;
    /// The whole record with the full name (no MAX8).
    int GetPoint(std::int64_t index, tagPTITEM* item) const;
    KxPoint GetPoint(std::int64_t index, char16_t* name) const;
    std::uint32_t GetValidity(std::int64_t index) const;
    using KxPointCoordTexts::GetValidity;
    std::int64_t IsSelPoint(std::int64_t index) const;
    std::int64_t GetSelCount() const;
    QString GetToolTip(std::int64_t index) const;
    static QString GetToolTip(const char16_t* name, double z, const tag_OBJINFO& info, int showName, int showHeight,
                              int typeText, int showLayer, int attributes, std::uint32_t validity,
                              const QString* layerText);
    void SetPointCode(std::int64_t index, KxObjectType* type);
    void SetPointCode(std::int64_t index, const tag_OBJINFO* info);

    // ---- Lookup ------------------------------------------------------------------------------------

    /// Without range: the real index of the last point of the name; with range: of the first, and
    /// range[0..1] the sort positions of the first and the last. -1 when absent.
    std::int64_t GetIndex(const char16_t* name, std::int64_t range[2] = nullptr);
    /// GetIndex(names[k]) into indices[k] for every k below count. The reads of the lookups a few names ahead
    /// start early, so that a batch of lookups in a large store does not wait on memory one lookup at a time.
    void GetIndices(const char16_t* const* names, std::int64_t count, std::int64_t* indices);
    /// The point of the name at that position (IsEqualPos), searched from the last one backwards.
    std::int64_t GetIndex(const char16_t* name, double x, double y, double z, std::uint32_t validity);
    std::int64_t GetIndex(const char16_t* name, const KxPoint& position, double z, std::uint32_t validity);
    /// key 0: the real index at a sort position of the name order; other keys: of that key order.
    std::int64_t GetRealIndex(std::uint64_t sortPosition, int key);
    std::int64_t GetSortIndex(std::uint64_t realIndex, int key);
    /// The nearest point within maxDistance (m), preferring one with a height within
    /// maxHeightDifference; -1 when none.
    std::int64_t GetNearestPoint(double x, double y, double z, double maxDistance, double maxHeightDifference,
                                 bool exact);
    std::int64_t GetNearestPoint(double x, double y, double maxDistance, bool exact);
    /// The project's position tolerance (m) that GetNearestPoint adds unless exact.
    double GetNearestTolerance() const { return PositionTolerance(0); }
    /// The project's height tolerance (m) that GetNearestPoint adds unless exact.
    double GetNearestHeightTolerance() const { return HeightTolerance(0); }

    // ---- Comparisons --------------------------------------------------------------------------------

    /// Order of two names of n characters under the running application's name settings.
    static int CompareName(const char16_t* a, const char16_t* b, int n);
    static int CompareName(const QString& a, const QString& b);
    static int IsEqualPos(double x1, double y1, double z1, std::uint32_t validity1, double x2, double y2, double z2,
                          std::uint32_t validity2);
    /// IsEqualPos with the position and height tolerances (m) given.
    static int IsEqualPosWithin(double x1, double y1, double z1, std::uint32_t validity1, double x2, double y2,
                                double z2, std::uint32_t validity2, double positionTolerance, double heightTolerance);
    static int IsEqual(const tagPTITEM* a, const tagPTITEM* b, int withSlots, int ignoreProvisional);
    static int FindName(const QString& text, const QString& pattern, int wildcards, int start);
    static int MatchName(const QString& pattern, const QString& text);
    static std::int64_t SeekName(char16_t* table, std::int64_t max, std::int64_t* count, const char16_t* name,
                                 std::uint32_t mode, int width);
    /// 0 without a digit, 1 with digits and a bracket, 2 with digits and no bracket.
    static int GetValiFlag(const QString& text);
    static void CopyPoint(tagPTITEM* destination, const tagPTITEM* source);
    static tagPTITEM* CopyPoint(const tagPTITEM* source);
    /// The stored form of a name: its first 16 characters (a zero character or a null name ends it
    /// early, the rest counts as blank) normalised by AdaptName without keeping it empty.
    static void NormaliseName(const char16_t* name, char16_t out[16]);
    /// The name rule of the point store and the point files, on 16 characters: control characters and "*,;?"
    /// become blanks, the name is right-justified; an empty name becomes "NN" unless keepEmpty is set.
    static void AdaptName(char16_t* name, int keepEmpty);
    /// What a blank in a point name is, for every part of the suite that looks a name up: the blank itself, the
    /// control characters (0 to 31) and "*,;?". Every other character belongs to the name, U+00A0 and the
    /// other Unicode spaces too, so that a name that begins with one is a name of its own.
    static bool IsNameBlank(char16_t c) { return c <= u' ' || c == u'*' || c == u',' || c == u';' || c == u'?'; }
    /// The name without the blanks of IsNameBlank at either end.
    static QStringView TrimName(QStringView name);
    /// ToUpper of one character (without a code page), inline for the hashes over names that a look-up computes
    /// for every name.
    static char16_t FoldedCharacter(char16_t c)
    {
        return (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE) ? static_cast<char16_t>(c - 0x20) : c;
    }

    // ---- Iteration in storage order ---------------------------------------------------------------

    void ResetPosition();
    std::uint32_t GetFirstPoint(double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info);
    std::uint32_t GetNextPoint(double* x, double* y, double* z, char16_t* name, tag_OBJINFO* info);
    std::int64_t GetCurrentPos() const { return m_iterPos; }
    void SetCurrentPos(std::int64_t position);

    // ---- Adding and merging -------------------------------------------------------------------------

    /// Adds one point at `position` (-1 appends) keeping the name order; merges into a point of the
    /// same name that does not contradict it unless noMerge. The real index of the new, merged or kept
    /// point; -1 on cancel.
    std::int64_t AddPoint(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                          const tag_OBJINFO* info, const std::uint64_t* userSlots, std::int64_t position, int* mode,
                          int noMerge);
    std::int64_t AddPoint(const char16_t* name, std::uint32_t validity, const KxPoint& position, double z,
                          const tag_OBJINFO* info, const std::uint64_t* userSlots, std::int64_t insertAt, int* mode,
                          int noMerge);
    std::int64_t AddPoint(const tagPTITEM* item, std::int64_t position, int* mode, int noMerge);
    /// The same for a record as the readers hand it out (its text is not stored), without user slots.
    std::int64_t AddPoint(const KxCoorRecord& record, std::int64_t position, int* mode, int noMerge);
    /// The feedback of the questions that AddPoint asks on a name clash (not owned; null: the program's).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    KxFeedback& Feedback() const;
    /// The clash decision: -1 cancel, 0 keep the old point, 1 add, 2 write the values into the old one.
    int DecideOldNew(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity, tag_OBJINFO* info,
                     int* mode);
    std::int64_t GetMergePoint(tagPTITEM* item, int* identical);
    int MergePoint(tagPTITEM* item, std::int64_t index, double maxDistance, double maxHeightDifference,
                   double* positionCount, double* heightCount, int requireFull);

    // ---- Fast load, sorting, extent -----------------------------------------------------------------

    void InitFastLoad();
    /// Appends without lookup or merge; the name order is meaningless until the next SortNames.
    std::int64_t AddPoint(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                          const tag_OBJINFO* info, const std::uint64_t* userSlots);
    /// The same for a record as the readers hand it out (its text is not stored), without user slots.
    std::int64_t AddPoint(const KxCoorRecord& record);
    /// Sorts the names, merges equal points and, where names must be unique, asks how to resolve doubles.
    void FinishFastLoad(KxFeedback& feedback);
    std::int64_t SortNames();
    /// The extent of the points with a position, enlarged by 0.001 m; 0 for an empty store.
    int GetMinMaxBox(KxRect* box, int recompute);
    std::int64_t GetMinMaxHeight(double* minimum, double* maximum);
    /// After loading: with chooseZone and points in several zones (x * 1e-6), the user keeps one zone
    /// (ChooseZone; the others' real indices go to `removed`); height points without position are
    /// placed in a grid beside the others; with report the load is summed up in the error file and,
    /// with core setting EQUAL, critical points (3 cm in plan, 6 cm in height) are noted. The point
    /// count afterwards.
    std::int64_t CheckAfterLoad(int report, int chooseZone, std::vector<std::int64_t>* removed, unsigned helpId,
                                KxFeedback& feedback, double progressStart, double progressSpan);

    // ---- Deleting and replacing ---------------------------------------------------------------------

    int DeletePoint(std::int64_t index);
    void DeletePoints(const std::int64_t* indices, std::int64_t n);
    std::int64_t DeletePoints(std::uint64_t value, int slot);
    std::int64_t Replace(std::int64_t index, const tagPTITEM* item, int* mode);
    std::int64_t ReplaceCoords(std::int64_t index, double x, double y, double z);
    void SetPointPos(std::int64_t index, const double position[3], std::uint32_t validity);

    // ---- Names ------------------------------------------------------------------------------------

    static int GetNameMaxLen();
    static int CheckName(const char16_t name[16], int report, KxFeedback& feedback);
    static int CheckName(const QString& name, int report, KxFeedback& feedback);
    static void RemoveLeadingZeros(char16_t* name, std::int64_t length);
    int HasAlphaNames();
    int HasBlankInNames();
    int HasLongNames(int limit) const;
    std::int64_t GetMultipleNames(std::int64_t* indices);
    /// The real indices of all points in name order (GetRealIndex of every position) into realIndices, and into
    /// repeats 1 where the name at a position equals the first name of the run before it (CompareName of the names
    /// GetName gives), else 0 (the position starts a run): the runs of equal names in one pass over the order.
    void GetNameRuns(std::vector<std::int64_t>& realIndices, std::vector<std::uint8_t>& repeats);
    static int ShiftName(char16_t name[16], double shift);
    int ShiftNames(double shift, const std::int64_t* indices, std::int64_t count, int report);
    int SetNames(const char16_t* names, const std::int64_t* indices, std::int64_t count);
    void SetSquareMode(int mode) { m_squareMode = static_cast<std::uint32_t>(mode); }
    void GetSquareName(std::int64_t index, char16_t square[10]) const;
    static void GetSquareRect(const char16_t* square, KxRect* rect);
    static int GetNameFromSquare(const char16_t* square, std::int64_t number, char16_t name[16], int mode);
    /// Renames the given points square by square: square k (10 characters each in `squares`) numbers its
    /// points, in the order given, from first[k] on; last[k] only enters the protocol.
    int SquareNames(const char16_t* squares, const std::int64_t* first, const std::int64_t* last,
                    std::int64_t squareCount, const std::int64_t* indices, std::int64_t count, int report);

    // ---- Terrain-model subset (validity 0x80) and network subset (validity 0x100) ----------------------

    KxPointDtmSubset& DtmSubset() { return m_dtmSubset; }
    const KxPointDtmSubset& DtmSubset() const { return m_dtmSubset; }
    KxPointNetSubset& NetSubset() { return m_netSubset; }
    const KxPointNetSubset& NetSubset() const { return m_netSubset; }

    // ---- User slots 0..5 and object summaries ------------------------------------------------------
    // Index -1 in the readers means the point at the current iteration position.

    void SetUserData(std::int64_t index, std::uint64_t value, int slot);
    std::uint64_t GetUserData(std::int64_t index, int slot) const;
    /// Position, validity and user slot 0 of a point in one look-up, for walks over all points (GetPoint and
    /// GetUserData(index, 0) in one); 0 and nothing written outside the store.
    std::uint32_t GetPositionAndSlot0(std::int64_t index, double* x, double* y, std::uint64_t* slot0) const;
    /// GetPositionAndSlot0 for the points first .. first + count - 1 in one walk over their blocks, with the
    /// height (as GetPoint gives it) when z is given: entry k of each array for point first + k. The number of
    /// points written (fewer where the store ends).
    std::int64_t GetPositionsAndSlot0(std::int64_t first, std::int64_t count, double* x, double* y, double* z,
                                      std::uint32_t* validity, std::uint64_t* slot0) const;
    void SetUserDouble(std::int64_t index, double value, int slot);
    double GetUserDouble(std::int64_t index, int slot) const;
    /// The slots from `slot` to 5 as a character buffer; bytes receives its size, (6 - slot) * 8.
    char16_t* GetUserBuff(std::int64_t index, int slot, std::int64_t* bytes);
    void SetUserSlot(std::uint64_t value, int slot);
    /// Copies slot `from` into `to` in every point and clears `from`; the number of points whose
    /// slot `from` was not 0.
    std::int64_t MoveUserSlot(int from, int to);
    /// The largest number of used attributes over all points.
    int GetMaxUsedAttribs();
    /// Adds the object-type code of each point whose validity has every bit of the mask, once each.
    void GetUsedObjCodes(KxStringList* codes, unsigned mask);

    // ---- Bulk coordinate edits (given real indices in the order given) ------------------------------
    // The callers keep the values they need to undo an edit and put them back with the same calls.

    /// Swaps x and y (mode 0), z and x (1) or z and y (2) of the given points, of all with count 0.
    /// Modes 1 and 2 need a height on every point involved: otherwise message 5410 and 0, nothing
    /// changed. 1 when done.
    int ExchangeCoords(int mode, const std::int64_t* indices, std::int64_t count,
                       KxFeedback& feedback);
    /// x (y, z) of point i += factor * deltas[i] (m); z only where the point has a height.
    void CorrectXvalues(const std::int64_t* indices, const double* deltas, std::int64_t count, double factor);
    void CorrectYvalues(const std::int64_t* indices, const double* deltas, std::int64_t count, double factor);
    void CorrectZvalues(const std::int64_t* indices, const double* deltas, std::int64_t count, double factor);
    /// remove: full positions become provisional, rounded to 0.1 m; else (xs[i], ys[i]) becomes the full
    /// position again.
    void RemovePosition(const std::int64_t* indices, const double* xs, const double* ys, std::int64_t count,
                        int remove);
    /// remove: the height goes (z = 0; a point left without any coordinate keeps a provisional
    /// position); else zs[i] becomes the height again.
    void RemoveElevation(const std::int64_t* indices, const double* zs, std::int64_t count, int remove);
    /// one: every point gets zs[0]; else point i gets zs[i], or loses its height when zs[i] <= -1e10.
    void SetElevation(const std::int64_t* indices, const double* zs, std::int64_t count, int one);
    /// x and y of every point times the factor; heights stay.
    void Scale(double factor);
    static void Scale(double* x, double* y, double factor);
    /// Signed radius (m) of the circle through first, middle and last: positive when the arc from first
    /// over middle to last turns clockwise, 0 for collinear points. The flags receive 1 when the arc from
    /// first to middle (middle to last) is longer than a half circle.
    double CalculateRadius(std::int64_t first, std::int64_t last, std::int64_t middle, unsigned* firstLarge,
                           unsigned* lastLarge) const;

    // ---- Two stores ------------------------------------------------------------------------------------

    /// A new store in which each set of same-named points that agree within the tolerances (m; a
    /// negative height tolerance ignores heights) is one point at their mean; null for an empty store.
    std::unique_ptr<KxPointArray> CopyAndMerge(double hzTolerance, double vtTolerance);
    /// Merges the other store in by position: matched points complete this store's points, the others
    /// with a position are added. Slot 3 of every point of the other store receives its index here
    /// (-1 for a height point without match). 1 on success, 0 when cancelled or adding fails.
    int MergeArray(KxPointArray* other, KxFeedback& feedback, double progressStart, double progressRange);
    /// Pairs same-named points usable for kind 3 (positions), 4 (heights) or 7 (either); the pair count.
    std::int64_t FindControlPoints(KxPointArray* other, KxIntArray* thisIndices, KxIntArray* otherIndices,
                                   unsigned kind);
    /// Mean position of the other store's paired points and mean offset this - other; the pair count.
    std::int64_t DetectOffset(KxPointArray* other, double* meanX, double* meanY, double* offsetX, double* offsetY);
    /// Links the points of the other store to points of this one through the user slot: by name (mode 0
    /// first of a name, 1 nearest of a name) or by position (2 and more). 1 when complete, 0 cancelled.
    int AttachPoints(KxPointArray* other, int slot, int mode, double hzTolerance, double vtTolerance,
                     KxFeedback& feedback, double progressStart, double progressRange);
    // IdentifyPoints and the members that transform the coordinates live beside the transformations
    // (transform/KxPointArrayTransform.cpp), which stand above the point store.

    /// Finds, without names, the largest set of points of both stores that a similarity transformation
    /// with the given scale (this to other; 1 when null) maps onto each other within hzTolerance (m) in
    /// plan and, unless vtTolerance is negative, within vtTolerance (m) in height. With selectedOnly a
    /// store that has selected points takes part with those only. With three or more congruent points
    /// `matches` receives per point of this store the real index of its partner (-1 for none) and the
    /// transformation the mapping (with the height shift when vtTolerance > 0). The congruent count.
    std::int64_t IdentifyPoints(KxPointArray* other, KxIntArray* matches, KxTransformation* transformation,
                                double hzTolerance, double vtTolerance, const double* scale, int selectedOnly,
                                KxFeedback& feedback, double progressStart, double progressRange);

    // ---- Transforming the coordinates -----------------------------------------------------------------

    /// Plane transformation of the given points (of all with count 0); heights through the height part.
    void TransCoords(const KxTransformation& transformation, const std::int64_t* indices, std::int64_t count);
    /// Spatial transformation of the given points (of all with count 0) that have position and height.
    void TransSpatial(const KxTransformation& transformation, const std::int64_t* indices, std::int64_t count);
    /// The transformed plan position of one point (as stored without a transformation); an unset KxPoint
    /// outside the store.
    KxPoint GetTransPoint(const KxTransformation* transformation, std::int64_t index) const;

    // ---- Rectangle query (the grid of KxPointRectGrid) --------------------------------------------------

    /// Grows with every change of the points (added, removed, moved, renumbered); caches keep the value they
    /// were built at.
    std::uint64_t GetChangeStamp() const { return m_changeStamp; }
    /// The real indices, ascending and once each, of the points whose position lies in one of the `count`
    /// rectangles (edges included), and of the points whose position is not a number (no comparison excludes
    /// them). Empty for an empty store.
    std::vector<std::int64_t> GetPointsInRects(const KxRect* rects, int count);
    /// The smallest rectangle holding every point's position, provisional and unset ones included; false for an
    /// empty store or one with a position that is not a number.
    bool GetPositionExtent(KxRect* extent);
    /// Counts the terrain-model and network points anew, as finishing a load does, without the name sort: the
    /// counts of a store filled by appends (AddPoint during a fast load) only.
    void CountAppendedSubsets();
    /// Makes room for `rows` more points with user slots of their own, so that a load that gives each of many
    /// points its slots writes their rows once instead of moving them as they grow.
    void ReserveSlotRows(std::int64_t rows);

private:
    friend class KxPointAppendBatch;
    friend class KxPointDtmSubset;
    friend class KxPointLoadCheck;
    friend class KxPointMatch;
    friend class KxPointNearestSearch;
    friend class KxPointNetSubset;
    friend class KxPointRectGrid;
    friend class KxPointReports;

    /// 104 bytes: user slot 0 (the presentation entry of a project's points) is kept in the record, the other
    /// slots in a row beside it (see "User slot rows") that the point gets when one of them is first set.
    struct Point
    {
        char16_t name[kNameLength];
        tag_OBJINFO info;
        double x, y, z;
        std::uint32_t validity;
        /// 0: slots 1 to 5 are 0 and slot 0 is slot0; else all six slots stand in row slotRow - 1.
        std::uint32_t slotRow;
        std::uint64_t slot0;
    };
    /// The memory of the blocks (KxPointArrayPool.cpp). A large store gets its blocks carved from slabs
    /// aligned to and advised for large pages (KxLargeMemory), so that the first write of a load does not
    /// fault page by page; a small store and blocks of another size take plain heap memory. The slabs go
    /// back when the store's last block in them has gone, and are kept (a bounded amount for the process)
    /// for the next large store.
    class BlockPool
    {
    public:
        explicit BlockPool(std::size_t blockBytes) : m_blockBytes(blockBytes) {}
        ~BlockPool();
        BlockPool(const BlockPool&) = delete;
        BlockPool& operator=(const BlockPool&) = delete;
        void* Take(std::size_t bytes);
        void Give(void* memory, std::size_t bytes);

    private:
        void* TakeFromSlab();
        void ReleaseSlabs();
        std::size_t m_blockBytes;
        /// Bytes of the plain blocks in use; blocks come from slabs once these would pass 4 MB.
        std::size_t m_plainBytes = 0;
        std::vector<char*> m_slabs;
        std::size_t m_slabBytes = 0;
        /// Place of the next unused block in the last slab.
        std::size_t m_slabUsed = 0;
        std::vector<void*> m_freeBlocks;
        /// Blocks of the slabs in use; at 0 the slabs go back.
        std::size_t m_slabBlocksTaken = 0;
    };
    template <class T>
    struct BlockAllocator
    {
        using value_type = T;
        BlockPool* pool;
        explicit BlockAllocator(BlockPool* blockPool) : pool(blockPool) {}
        template <class U>
        BlockAllocator(const BlockAllocator<U>& other) : pool(other.pool)
        {
        }
        T* allocate(std::size_t n) { return static_cast<T*>(pool->Take(n * sizeof(T))); }
        void deallocate(T* memory, std::size_t n) { pool->Give(memory, n * sizeof(T)); }
        bool operator==(const BlockAllocator& other) const { return pool == other.pool; }
    };
    using PointVector = std::vector<Point, BlockAllocator<Point>>;
    struct Block
    {
        explicit Block(BlockPool* pool) : points(BlockAllocator<Point>(pool)) {}
        PointVector points;
    };
    struct Place
    {
        std::int32_t block;
        std::int32_t slot;
    };
    /// The three switches of the name comparison.
    struct NameRule
    {
        int caseSensitive = 0;
        int numericFirst = 1;
        int skipLeadingBlanks = 0;
        bool operator==(const NameRule&) const = default;
    };

    static NameRule CurrentNameRule();
    static int CompareName(const char16_t* a, const char16_t* b, int n, const NameRule& rule);
    /// The core services the store was made under while they are still installed; null otherwise.
    KxCoreServices* CoreServices() const;
    /// The installed core services of a running application, or null.
    static KxCoreServices* RunningCoreServices();
    KxReports* Reports() const;
    double PositionTolerance(int tenth) const;
    double HeightTolerance(int tenth) const;
    int Setting(unsigned index, int outside) const;
    void ApplyMax8(char16_t* name) const;

    bool Contains(std::int64_t index) const { return index >= 0 && index < m_count; }
    Point& At(std::int64_t index);
    const Point& At(std::int64_t index) const;
    void BuildPlaceTable() const;
    /// Rebuilds m_blockStarts where it does not stand beside the blocks.
    void BuildBlockStarts() const;
    /// The block holding the real index (0 <= index < m_count) by m_blockStarts: the last one starting at or
    /// before it (an empty block starts where the next one does).
    std::size_t BlockHolding(std::int64_t index) const;
    /// Marks the place table and the blocks' first real indices stale: points moved between places.
    void PlacesMoved() const;
    /// One point entered (step 1) or left (step -1) the block: the place table goes stale, the first real
    /// indices of the later blocks move by the step where they stand beside the blocks.
    void BlockResized(std::size_t block, std::int64_t step) const;
    /// The record as its move assignment leaves it, with the name copied in one piece: shifting the points of
    /// a block moves hundreds of them.
    static void TakePointOver(Point& to, Point& from);
    /// Erases (inserts) the point at a slot of a block, the later points moving down (up) by one.
    static void ErasePointAt(PointVector& points, std::size_t slot);
    static void InsertPointAt(PointVector& points, std::size_t slot, Point&& point);
    /// The place of a real index: from the place table, or while that is stale by a search of the blocks.
    Place PlaceOf(std::int64_t index) const;
    /// The place of a real index while the blocks are uniform (m_uniformBlock): block and slot by division.
    Place UniformPlace(std::int64_t index) const;
    /// Sets m_uniformBlock from the blocks' sizes.
    void CheckUniformBlocks() const;
    /// Loads the name of the point at the place into the caches.
    void PrefetchName(const Place& place) const;
    Place PlaceForInsert(std::int64_t position);
    Block* AppendBlock();
    /// A new empty block at that place among the blocks.
    Block* InsertBlock(std::size_t at);
    /// Makes room in a full block: its last point goes to the front of the next block, or of a new block behind
    /// it where the next one is full too.
    void ShiftUp(std::size_t block);
    std::int64_t StoreAt(std::int64_t position, Point&& point);
    /// AddPoint's new point (name already normalised) at `position` with the store's counts and caches brought up
    /// to date, all but its entry in the name order; its real index.
    std::int64_t StoreNewPoint(const char16_t adapted[kNameLength], std::uint32_t validity, double x, double y,
                               double z, const tag_OBJINFO* info, const std::uint64_t* userSlots,
                               std::int64_t position);
    /// Clears a record that is not yet in the store (its slots without a row).
    static void ClearPoint(Point& point);
    /// Sets a record's object information (when given), position, validity and user slots (when given).
    void AssignPoint(Point& point, std::uint32_t validity, double x, double y, double z, const tag_OBJINFO* info,
                     const std::uint64_t* userSlots);
    void FillPoint(Point& point, const char16_t name[16], std::uint32_t validity, double x, double y, double z,
                   const tag_OBJINFO* info, const std::uint64_t* userSlots);
    /// The fast load's append: the point built in place behind all others, the name normalised.
    std::int64_t AppendLoaded(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                              const tag_OBJINFO* info, const std::uint64_t* userSlots);

    /// Rebuilds the name order when the name settings changed since it was built.
    void EnsureNameOrder();
    void RemoveFromNameOrder(std::int64_t realIndex);
    void SortPoints(int key);

    int MergeInto(Point& stored, std::uint32_t validity, double x, double y, double z, const tag_OBJINFO* info,
                  const std::uint64_t* userSlots);
    void OverwritePoint(std::int64_t index, std::uint32_t validity, double x, double y, double z,
                        const tag_OBJINFO& info);
    void ReportMergedPoint(const char16_t* name, const tagPTITEM* first, const tagPTITEM* second,
                           const tagPTITEM& result);
    void SetReportPointFields(const tagPTITEM& item, const QString& suffix);
    int ReportSwitch() const;
    /// The clash decision of DecideOldNew through the feedback (KxPointClashDecision), renaming included;
    /// `old` is the clashing point, the outputs receive the decided name and values. -1 cancel or not
    /// decided, else as DecideOldNew.
    int AskOldNew(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity, tag_OBJINFO* info,
                  int* mode, const tagPTITEM& old);
    void ItemFromPoint(const Point& point, tagPTITEM* item) const;
    /// GetMergePoint over the points of the item's name, given by their real indices in name order.
    std::int64_t MergePointOfRun(tagPTITEM* item, int* identical, const std::vector<std::int64_t>& run);
    int MergeEqualNames();
    void CountSubsets();
    std::int64_t RemoveGaps();
    int Compress();
    void DeleteAt(std::int64_t index);
    void MarkDeleted(Point& point);
    void InvalidateCaches();
    void WriteRenameFields(const QString& oldName, std::int64_t index);

    /// Marks the terrain-model and network tables stale; every change of the points calls it.
    void InvalidateSubsetTables();
    Point* UserPoint(std::int64_t index);
    const Point* UserPoint(std::int64_t index) const;
    /// Extent of the points carrying the validity bit, from (1e20, 1e20, -1e20, -1e20).
    void SubsetExtent(KxRect* rect, std::uint32_t bit) const;
    int RemoveNeighbor(Point& p, Point& q, int usePriority, double heightTolerance);
    /// Marks the caches stale after coordinates changed in place.
    void CoordinatesEdited(bool dtmPointMoved);
    void CorrectPlanValues(const std::int64_t* indices, const double* deltas, std::int64_t count, double factor,
                           double Point::*coordinate);
    /// Sets or clears a subset bit of one point, keeping the subset count; 0 outside the store.
    int SetSubsetFlag(std::int64_t index, int on, std::uint32_t bit, std::int64_t& subsetCount);
    void ClearSubsetFlags(std::uint32_t bit);
    /// Clears the working mark (validity 0x2000) of every point.
    void ClearReserved();

    // ---- Name index: the names' number readings in name order and a hash table over the runs of equal names ----
    // (KxPointArrayNames.cpp; the sorts in KxPointArrayLoad.cpp). The names themselves are read from the points.
    // Memory: 8 bytes per point for the readings, 4 bytes per table slot with two slots per run (8 bytes per
    // point when the names are unique).

    /// A name and its reading as a number under the numeric rule (NaN when it reads as none; a short name of
    /// letters, digits and blanks carries its characters in the NaN). `plain` tells a plain number: blanks, then
    /// 1 to 15 digits without a leading zero; such a name equals only itself.
    struct NameKey
    {
        char16_t name[kNameLength];
        double value;
        bool plain;
    };
    static NameKey MakeNameKey(const char16_t name[16]);
    /// The key of a name as given to a lookup (NormaliseName applied).
    static NameKey SoughtNameKey(const char16_t* name);
    /// The reading of a name as a number (NaN for none); `plain`, when not null, receives whether it is plain.
    static double ReadNameNumber(const char16_t name[16], bool* plain);
    /// Whether the name is plain, with its reading.
    static bool ReadPlainName(const char16_t name[16], double* value);
    /// The numeric step of CompareName over two readings: 0 when the text decides.
    static int CompareNameNumbers(double valueA, double valueB, const NameRule& rule);
    /// CompareName over two names with their readings, without reading the numbers again.
    static int CompareNames(const char16_t* a, double valueA, const char16_t* b, double valueB, const NameRule& rule);
    static int CompareNameKeys(const NameKey& a, const NameKey& b, const NameRule& rule);
    /// CompareNameKeys of the name at a name-order position and a sought key under the order's rule; the name
    /// is read from its point only where the readings do not decide.
    int CompareAt(std::int64_t sortPosition, const NameKey& sought) const;
    /// CompareNameKeys of the names at two name-order positions.
    int CompareNamesAt(std::int64_t first, std::int64_t second) const;
    bool SameNameAt(std::int64_t sortPosition, const NameKey& sought) const
    {
        return CompareAt(sortPosition, sought) == 0;
    }
    /// Fills in the readings of the name order where they are not valid.
    void EnsureNameKeys();
    /// The key at a position of the name order `order`, for a pass over the whole order in that order (after
    /// EnsureNameKeys and BuildPlaceTable): it loads what the positions a few ahead read.
    NameKey PassNameKey(const std::vector<std::int64_t>& order, std::size_t sortPosition) const;
    /// Binary search: the sort position of the last name equal to `sought` (or -1) and the insert position. With
    /// a skipped position (the name order as long as the store) the search runs over the name order as it would
    /// be without that entry, and answers positions in that order.
    std::int64_t FindSortPosition(const NameKey& sought, std::int64_t* insertPosition, std::int64_t skipped = -1);
    /// What the binary search over the name order's first `size` positions finds, where one comparison or none
    /// tells it (names added in ascending order, the name just added sought again): 1 the sought name sorts behind
    /// every entry, 0 its run ends with the last entry, -1 the search is needed.
    int NameOrderEnd(const NameKey& sought, std::int64_t size) const;
    /// NameOrderEnd gives 1.
    bool SortsBehindNameOrder(const NameKey& sought, std::int64_t size) const;
    /// The name-order position of a real index, -1 when the order does not hold it.
    std::int64_t SortPositionOf(std::int64_t realIndex);
    /// Replace's renaming of a point in its place: the point keeps its real index and only its entry in the
    /// name order moves, to where deleting the point and adding it under the new name at its index would put
    /// it, so no later real index moves. False, with nothing changed, where the name order is not as long as
    /// the store or does not hold the point.
    bool RenameInPlace(std::int64_t index, const tagPTITEM* item, const char16_t adapted[kNameLength]);
    /// The item's user slots, coordinates and validity into the point.
    void TakeSlotsAndPosition(Point& p, const tagPTITEM* item);
    void InsertIntoNameOrder(std::int64_t realIndex, std::int64_t sortPosition, const NameKey& key);
    /// The order of key 4 (object information); 0 for other keys, which sort over gathered keys.
    static int ComparePoints(const Point& a, const Point& b, int key);
    /// The order of a key; for key 0 `nameValues`, when not null, receives the readings in that order.
    std::vector<std::int64_t> SortedIndices(int key, std::vector<double>* nameValues);
    std::vector<std::int64_t> SortedByName(const NameRule& rule, std::vector<double>* values, bool countComparisons);
    /// Whether the storage order is already the name order by a test that proves the stable sort would keep it;
    /// then `order` receives the identity and `values`, when not null, the readings.
    bool StoredInNameOrder(const NameRule& rule, std::vector<std::int64_t>& order, std::vector<double>* values) const;
    /// Whether the name order is the order of the names' numbers by a test that proves the stable sort would give
    /// it; then `order` and `values`, when not null, receive that order and its readings.
    bool SortedByNumber(const NameRule& rule, std::vector<std::int64_t>& order, std::vector<double>* values) const;
    /// Whether the names order by the weights of their characters alone up to ties (no name a number under a
    /// numbers-first rule, every character one that KxNameKeySort weighs); then `order` and `values`, when not null,
    /// receive the order of the stable sort and its readings, found without comparing names but in ties.
    bool SortedByWeights(const NameRule& rule, std::vector<std::int64_t>& order, std::vector<double>* values) const;
    std::vector<std::int64_t> SortedByCoordinate(int key);
    /// A hash that names equal under every name rule share: of the plain number, or of the characters after
    /// leading blanks, folded.
    static std::uint64_t NameHash(const NameKey& key);
    /// The slot bits above the position: the hash fragment and the flag of a reading that tells its name.
    std::uint32_t NameSlotTag(std::uint64_t hash, bool exact) const;
    /// The slot bit of a run whose reading is a number.
    std::uint32_t NameNumberFlag() const { return 2u << m_nameTableBits; }
    /// The slot bits that NameSlotTag gives: neither the position nor the number flag.
    std::uint32_t NameTagMask() const { return ~(((1u << m_nameTableBits) - 1) | NameNumberFlag()); }
    /// Whether a sought key needs the reading at a position to be compared with the name there, beyond the number
    /// flag of its slot: a plain number or short name, or another number under a numbers-first rule.
    bool NeedsReading(const NameKey& sought) const;
    /// SameNameAt of a run found in the table that is inexact: the flag tells whether its reading is a number,
    /// realIndex is the point at the position.
    bool IsSameRun(std::int64_t sortPosition, std::int64_t realIndex, const NameKey& sought, bool number) const;
    /// Whether the name at a name-order position equals the sought one, both with readings that tell their names.
    bool IsExactMatch(std::int64_t sortPosition, const NameKey& sought) const;
    std::size_t FirstNameSlot(std::uint64_t hash) const;
    /// The sort position of the last name equal to `sought`, or -1: through the hash table where it can
    /// answer as the binary search does, else by the binary search.
    std::int64_t FindLastOfName(const NameKey& sought);
    /// The same with the sought key's NameHash given; realIndex, when not null, receives the real index at the
    /// position found (the table holds it beside the position, so the name order is not read for it).
    std::int64_t FindLastOfName(const NameKey& sought, std::uint64_t hash, std::int64_t* realIndex);
    /// A lookup of GetIndices on its way: the key, and what the stages ahead of it found.
    struct LookupAhead
    {
        NameKey sought;
        std::uint64_t hash = 0;
        std::int64_t last = -1;
        std::int64_t index = -1;
        bool hashed = false; ///< hash holds NameHash(sought)
    };
    /// FindLastOfName of the lookup's key, with the hash its stage 0 made: the real index found, or -1.
    std::int64_t FindIndexOfLookup(const LookupAhead& lookup);
    /// One stage of the reads ahead of a lookup while the hash table answers: 0 hashes the key and loads its
    /// slots, 1 the reading of the first run the slots offer where NeedsReading, and its point's name where the
    /// blocks are uniform (else its place), 2 the point's name where they are not. Changes nothing but the
    /// caches and the lookup's notes.
    void PrefetchLookup(LookupAhead& lookup, int stage) const;
    /// Hashes the last position of every run of equal names; tells whether the name order is consistent.
    void BuildNameTable();
    /// Marks the hash table stale; every change of the name order's entries or readings calls it.
    void NameKeysChanged();
    /// Open addressing by NameHash, probing forward: in the low m_nameTableBits bits the last name-order position
    /// of a run plus 1 (0 for a free slot), above them the exact flag, the number flag (NameNumberFlag) and a
    /// fragment of the hash; in the high 32 bits the real index at that position, so that a lookup reads its
    /// point without the name order's entry. The number flag lets a lookup of a name that does not read as a number compare
    /// without the run's reading, which in a large store would be one more read from memory. Each look-up reads it at
    /// random, so it lies on large pages of its own (KxLargePageBlock).
    std::vector<std::uint64_t, KxLargePageBlock::Allocator<std::uint64_t>> m_nameTable;
    /// The slots a hash chooses from; the table runs on past them by the runs pushed behind their homes.
    std::size_t m_nameTableHomes = 0;
    /// The slots looked at together; the table ends with that many free slots.
    static constexpr std::size_t kNameWindow = 4;
    int m_nameTableBits = 0;
    bool m_nameTableValid = false;
    /// The name order is sorted and its comparison transitive over the stored names (no two numbers
    /// within the numeric tolerance of each other unless equal), so a run found by hash is the one the
    /// binary search finds.
    bool m_nameTableAnswers = false;
    int m_lookupsSinceChange = 0;
    /// The runs of equal names that a pass over the name order finds, gathered for the hash table: the readings
    /// that are numbers (numbers-first rules), and each run's hash and slot entry.
    struct NameRuns
    {
        std::vector<double> numbers;
        std::vector<std::uint64_t> hashes;
        std::vector<std::uint64_t> entries;
    };
    /// Starts a build of the hash table: its position bits, whether it can answer at this size, room for the runs.
    void StartNameRuns(NameRuns& runs);
    /// The name-order position k of the pass with its key and the comparison of its name with the next one's (-1
    /// for the last); a comparison above 0 tells that the order is not consistent.
    void AddToNameRuns(NameRuns& runs, std::size_t k, const NameKey& key, int comparison);
    /// Checks the numbers for the transitive comparison and puts the runs into their slots.
    void PlaceNameRuns(NameRuns& runs);

    std::uint64_t m_compareCount = 0;
    mutable int m_boxValid = 0;
    KxRect m_box;
    std::int64_t m_heightCount = -1;
    double m_minHeight = 1e20;
    double m_maxHeight = -1e20;
    std::uint32_t m_squareMode = 0;
    std::int64_t m_multipleNames = -1;
    std::uint32_t m_askUniqueNames = 0;
    KxFeedback* m_pFeedback = nullptr;
    std::int32_t m_maxUsedAttributes = -1;
    std::int64_t m_blockSize;
    /// Before m_blocks: the blocks give their memory back to it.
    BlockPool m_blockPool;
    std::vector<std::unique_ptr<Block>> m_blocks;
    std::int64_t m_count = 0;
    int m_keyCriterion = -1;
    std::int64_t m_iterPos = -1;
    mutable std::vector<Place> m_placeTable;
    mutable bool m_placeTableValid = false;
    /// While the place table is valid: the size of every block but the last, which holds no more, or 0 where the
    /// blocks differ. A load fills its blocks so, and the place of a real index then follows from its value,
    /// without the table's entry, which a lookup in a large store would find only in memory. The reciprocal
    /// divides real indices below 2^31 by that size exactly.
    mutable std::uint32_t m_uniformBlock = 0;
    mutable std::uint64_t m_uniformReciprocal = 0;
    /// While the place table is stale: the real index of every block's first point (one per block while
    /// m_blockStartsValid), and the lookups made through it since points last moved.
    mutable std::vector<std::int64_t> m_blockStarts;
    mutable bool m_blockStartsValid = false;
    mutable std::int64_t m_lookupsByBlocks = 0;
    /// The block the last search through m_blockStarts found.
    mutable std::size_t m_lastBlockFound = 0;
    /// The lookups through the blocks that one entry of the place table repays.
    static constexpr std::int64_t kLookupsPerPlace = 32;
    /// The real indices in name order with the readings of their names.
    KxPointNameOrder m_nameOrder;
    std::vector<std::int64_t> m_keyOrder;
    NameRule m_nameOrderRule;
    KxPointDtmSubset m_dtmSubset{*this};
    KxPointNetSubset m_netSubset{*this};
    KxCoreServices* m_pCoreServices = nullptr;

    // ---- User slot rows (KxPointArraySubsets.cpp) -------------------------------------------------------------
    // Most points use no user slot but 0, so the record keeps slot 0 and a row index; a point gets a row of all six
    // slots when a slot other than 0 is first set to a value other than 0 (or its slots are handed out as a
    // buffer). Rows of deleted points stay unused until the store is emptied. Memory: 104 bytes per point, 48 more
    // per point with a row.

    using SlotRow = std::array<std::uint64_t, 6>;
    std::uint64_t SlotOf(const Point& point, int slot) const
    {
        return point.slotRow ? m_slotRows[point.slotRow - 1][static_cast<std::size_t>(slot)]
                             : (slot == 0 ? point.slot0 : 0);
    }
    /// Inline: a load sets the six slots of every point it appends, almost always slot 0 alone.
    void SetSlot(Point& point, int slot, std::uint64_t value)
    {
        if (!point.slotRow && (slot == 0 || value == 0)) {
            if (slot == 0)
                point.slot0 = value;
            return;
        }
        RowOf(point)[static_cast<std::size_t>(slot)] = value;
    }
    /// The point's row, made first where it has none.
    SlotRow& RowOf(Point& point);
    /// All six slots of a point.
    void SlotsOf(const Point& point, std::uint64_t out[6]) const;
    std::vector<SlotRow> m_slotRows;

    // ---- The parts that answer queries over the positions ------------------------------------------------

    KxPointNearestSearch m_nearestSearch{*this};
    KxPointRectGrid m_rectGrid{*this};
    std::uint64_t m_changeStamp = 0;
};
