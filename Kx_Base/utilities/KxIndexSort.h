#pragma once
// Index sorts: the suite keeps tables as parallel arrays and sorts them by computing an index
// permutation once (SortCI, SortUI, SortDI, qsort) and applying it to every array (SortID, SortIU,
// SortIC, SortIS). Index arrays hold 64-bit positions 0..n-1; the sorts trust them and their counts.
//
// The key sorts are stable with respect to the initial order: entries with equal keys end in ascending
// order of their index values. A NaN key is never less and never equal. Every sort recurses only into
// the smaller part of a partition and loops over the larger one, so the stack depth stays O(log n).
// Reentrant; qsort with a progress object runs on the UI thread.

#include "utilities/KxArrays.h"

#include <QString>
#include <cstdint>

/// Progress of a long sort: the wait pane's position (percent 0..100) and its progress call, which
/// answers 0 once the user has cancelled.
class KxSortProgress
{
public:
    virtual ~KxSortProgress() = default;
    virtual double GetPercent() const = 0;
    virtual int ShowProcess(double percent) = 0;
};

/// Index of a table of fixed-width texts (entry i: `width` characters at i * width, no terminators),
/// ordered by StrCompare with case, no numeric order, leading blanks significant.
void SortCI(const char16_t* table, int64_t width, int64_t* index, int64_t count);
/// Index of unsigned keys in ascending order.
void SortUI(const uint64_t* keys, int64_t* index, int64_t count);
/// Index of double keys in ascending order.
void SortDI(const double* keys, int64_t* index, int64_t count);
/// Moves the entry at `position` of a sorted index to its place after its key changed.
void SortDM(const double* keys, int64_t* index, int64_t count, int64_t position);

/// Apply functions: element k becomes the element that stood at index[k]. Every caller passes flag 0;
/// other values behave the same.
void SortID(double* values, const int64_t* index, int64_t count, int flag);
void SortIU(uint64_t* values, const int64_t* index, int64_t count, int flag);
/// Swaps whole entries of `width` characters.
void SortIC(char16_t* table, int64_t width, const int64_t* index, int64_t count, int flag);
void SortIS(QString* strings, const int64_t* index, int64_t count, int flag);

/// Sorts the array in place (StrCompare with case).
void SortStrArray(KxStringArray& strings);
/// Sorts the array ascending in place.
void SortUIntArray(KxUIntArray& values);
/// 1 when an element equals the text exactly.
int IsStrInArray(const QString& text, const KxStringArray& strings);
/// 1 when an element equals the value.
int IsUIntInArray(uint64_t value, const KxUIntArray& values);

/// Sorts index[first..last] by the texts they point to: with `fileNameOrder` by StrCompareFileNames (the
/// suite's file-name order), else by StrCompare with case; the order of equal texts is not kept. Shows progress on `pane`
/// (may be null) every 500 comparisons of one partition. 1 when sorted, 0 when the user cancelled (the
/// index is then partly sorted). An index value outside the array throws kx::InvalidArgument.
int qsort(int64_t* index, int64_t first, int64_t last, const KxStringArray& strings, int fileNameOrder,
          KxSortProgress* pane);
