#pragma once
// KxEqualListLink: the list-only form of the equal-point tasks as the project database reaches it. The tasks stand
// above the database (they commit through it), so the database finds them through this link, which their family
// installs when the drawing library registers its computations; without it the lists are not written.

class KxCoorBase;
class KxFeedback;

class KxEqualListLink
{
public:
    KxEqualListLink() = default;
    virtual ~KxEqualListLink() = default;
    KxEqualListLink(const KxEqualListLink&) = delete;
    KxEqualListLink& operator=(const KxEqualListLink&) = delete;

    /// The report of the groups of equal names (positions 0) or equal positions (1, tolerances asked through the
    /// feedback) into the list file, shown. 1 when written.
    virtual int ListEqualPoints(KxCoorBase& project, int positions, KxFeedback& feedback) = 0;

    /// The installed link, or null.
    static KxEqualListLink* Get();
    /// Installs `link` (null: none); answers the previous one.
    static KxEqualListLink* Install(KxEqualListLink* link);
};
