#pragma once
// KxSelEqualNames: adds points to the project's selection by their names - every point whose name occurs more
// than once in the project, or every point whose name also occurs in another project. The selection is only ever
// extended. When no point was newly selected the nothing-done message (1004, module tag "NameDlg") goes through
// the feedback handed to the constructor.

#include <cstdint>

class KxCoorBase;
class KxFeedback;

class KxSelEqualNames
{
public:
    KxSelEqualNames(KxCoorBase& project, KxFeedback& feedback);

    /// Walks the points in name order and selects both points of every pair of neighbours with equal names
    /// (KxPointArray::CompareName over 16 characters). The number of points newly selected.
    std::int64_t SelectMultipleNames();
    /// Selects every point (storage order) whose name the other project holds. The number newly selected.
    std::int64_t SelectNamesIn(KxCoorBase& other);

private:
    std::int64_t Select(std::int64_t index);
    std::int64_t Done(std::int64_t count);

    KxCoorBase& m_project;
    KxFeedback& m_feedback;
};
