#pragma once
// KxLineBuilder: builds lines from the line marks of the points of a store (one KxLineMark per point, by
// real index); the store gives the object-type codes, the names and the lookup of connecting points.
// The line list owns one KxIntArray per line with the point indices in order; -1 stands before and after
// an arc point (line codes only). A line is stored only with two entries or more and never ends with a
// marker.
//
// File readers and KxStdFile's MakeLinesFrom... operations keep the marks in the user slots of the store
// while it loads (merges carry them along): slot 1 the mark, slots 2 to 5 the name of the connecting
// point, slot 2 the used mark (line numbers and line codes); slot 0 receives 1 for every point that stands
// in a stored line. BuildFromUserSlots hands those slots to the builder and writes its results back.
//
// Every method works on groups and maps built once (indices by line number or point code, endpoints
// of the lines being joined, positive marks by code), so a store of 10^6 points with 10^5 line numbers
// is handled without a pass over all points per number.
//
// Mended faults: with "equal" the line-code method scans each point-code group once; a later
// reference point of a group already scanned would store that group's lines a second time. A line
// number of the smallest 64-bit value is taken by its magnitude without overflow.

#include "stdfile/KxLineMark.h"

#include <QString>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class KxIntArray;
class KxPointArray;

class KxLineBuilder
{
public:
    using LineList = std::vector<KxIntArray*>;

    /// Any pointer may be null, and the marks must hold one entry per point of the store: otherwise the
    /// builders do nothing.
    KxLineBuilder(KxPointArray* points, std::vector<KxLineMark>* marks, LineList* lines);

    /// Connecting point: mark nonzero, connectingName the name of the point this one connects to.
    void FromPoints(int divide);
    /// Line number as mark; a negative number ends its line.
    void FromNumber(int equal, int divide);
    /// Line codes 1 to 6 and 9 as mark (TransformLinecode).
    void FromCode(int equal, int divide);
    /// Signed point code as mark (-1 minus sign, +1 otherwise); forward 1: a negative point connects
    /// to the next one, 0: a line begins at a positive point and a negative one connects to the previous.
    void FromPtCode(int equal, int divide, int forward);
    /// The builder of a line method: 1 points, 2 numbers, 3 line codes, 4 point codes forward, 5 point codes
    /// backward; any other method builds nothing.
    void Build(int method, int equal, int divide);

    /// The line code (1 to 6, 9) of the first of the seven line-code texts that the code matches, by
    /// text or by integer value; 0 when none matches.
    static int TransformLinecode(const QString& code, const std::vector<QString>& lineCodes);
    /// Deletes every line array of the list; the list itself stays as it is. Null does nothing.
    static void ReleaseLines(LineList* lines);

    /// The marks kept in the user slots of the store (slot 1 the mark, slots 2 to 5 the connecting name,
    /// slot 2 nonzero used).
    static std::vector<KxLineMark> ReadUserSlots(const KxPointArray& points);
    /// Writes what a build by `method` (as Build) made of the marks back into the user slots: slot 0 the
    /// line points; line numbers: 1 in slot 2 of the points newly used; line codes: slot 2 the used mark;
    /// point codes: slot 1 the marks.
    static void WriteUserSlots(KxPointArray& points, const std::vector<KxLineMark>& marks, int method);
    /// Build by `method` from the marks in the user slots, with the results written back to them; nothing
    /// when a pointer is null.
    static void BuildFromUserSlots(KxPointArray* points, LineList* lines, int method, int equal, int divide);

private:
    using Line = std::vector<std::int64_t>;
    /// A connection: the connecting point, then the point.
    using Segment = std::pair<std::int64_t, std::int64_t>;

    struct CodeScan;

    std::int64_t Count() const;
    std::int64_t Mark(std::int64_t index) const;
    KxLineMark& MarkOf(std::int64_t index) const;
    void LoadCodes();
    bool SameCode(std::int64_t a, std::int64_t b) const;
    void Store(const Line& line);
    /// The same, taking the line's storage.
    void Store(Line&& line);
    static void StoreInto(LineList& lines, Line&& line);
    void IndicateLinePoints();
    /// 1 for each point that stands in one of the lines, 0 for the others.
    static std::vector<std::uint8_t> LinePoints(const LineList& lines, size_t count);
    void Warn(const QString& text) const;

    // Connecting points
    static void ConnectFromUserSlots(KxPointArray& points, LineList& lines);
    std::vector<Segment> ConnectingLines();
    static void AddConnecting(std::int64_t index, const char16_t* connecting, std::vector<std::int64_t>& marked,
                              std::vector<const char16_t*>& names);
    /// The lines of the marked points to the points of their connecting names, looked up in one batch.
    static std::vector<Segment> Segments(KxPointArray& points, const std::vector<std::int64_t>& marked,
                                         const std::vector<const char16_t*>& names);
    static bool IsBlankName(const char16_t* name);
    std::vector<Line> JoinChains(const std::vector<Segment>& segments, int divide);

    // Line numbers
    void WarnNegativeNumbers();
    void NumberGroup(std::vector<std::int64_t> pending, int equal, int divide);

    // Line codes
    void ScanCodes(const std::vector<std::int64_t>& visit, int divide, bool markUsed);
    void CodeEnd(CodeScan& scan, std::int64_t index, std::int64_t code);
    void CodeStart(CodeScan& scan, std::int64_t index, std::int64_t code);
    void CodeContinue(CodeScan& scan, std::int64_t index, std::int64_t code, int divide);

    // Signed point codes
    bool PtCodePass(std::vector<std::int64_t>& marks, int equal, int divide, int forward);
    std::set<std::int64_t>& Positives(std::int64_t index, int equal);

    KxPointArray* m_pPoints;
    std::vector<KxLineMark>* m_pMarks;
    LineList* m_pLines;
    std::vector<int> m_codes;
    std::unordered_map<int, std::set<std::int64_t>> m_positives;
};
