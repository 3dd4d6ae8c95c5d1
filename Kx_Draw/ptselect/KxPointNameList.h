#pragma once
// KxPointNameList: the points a line of names stands for, as the name-entry dialogs take it: entries separated by
// semicolons, each a single name ("101"), a wildcard mask ("3???", "A*") or a range of names ("200-2600" or
// "200,2600"), e.g. "200-2600; 101; 3???".
//
// Rules, in this order: an entry holding a comma is a range split at the first comma; else one holding "?" or "*"
// is a mask (KxPointArray::MatchName on the trimmed names); else the name of an existing point names that point;
// else one holding a hyphen is a range split at the first hyphen; anything else names nothing. Range ends are
// trimmed and cut to 16 characters; an empty end or two equal ends name nothing. A range names the points whose
// names lie between its ends inclusive in the project's name order (KxPointArray::CompareName), ascending from
// the first end, or descending when the first end sorts above the second; the ends need not exist. Ends of one
// prefix with a letter followed by a number ("R1-R11") count as a surveyor numbers points: the range names the points
// of that prefix and a number between the two, by number from the first end (R1, R2, ..., R11), where the name
// order with names compared from the left would put R10 and R11 before R2. Masks list their points in name order.
// Nothing is de-duplicated.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class KxCoorBase;

class KxPointNameList
{
public:
    explicit KxPointNameList(const KxCoorBase& project);

    /// The indices of every entry of the text, in the order of the text; an entry that names nothing adds none.
    std::vector<std::int64_t> GetIndices(const QString& text) const;
    /// Appends the indices that one entry names; 0 when a range end is empty, else 1.
    int AddEntry(const QString& entry, std::vector<std::int64_t>& indices) const;
    /// 1 when the entry names at least one point.
    int IsValidEntry(const QString& entry) const;

    /// The text after a clicked point's name replaced the selection [start, end) of the entry field: a ";" goes
    /// after the name when the selection ends more than one character before the end and not at ",", "-" or ";",
    /// and before it when the selection does not start the text and follows none of them.
    static QString InsertName(const QString& text, int start, int end, const QString& name);

private:
    void AddRange(const QString& first, const QString& second, std::vector<std::int64_t>& indices) const;
    /// The range of two numbered ends of one prefix; false (nothing added) when the ends are not of that form.
    bool AddNumberedRange(const QString& first, const QString& second, std::vector<std::int64_t>& indices) const;
    void AddMask(const QString& mask, std::vector<std::int64_t>& indices) const;
    /// The first name-order position whose name has reached the bound (the test holds from there to the end).
    std::int64_t FirstPosition(const std::function<bool(const QString&)>& reached) const;

    const KxCoorBase& m_project;
};
