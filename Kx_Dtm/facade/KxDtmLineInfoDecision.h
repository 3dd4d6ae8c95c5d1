#pragma once
// KxDtmLineInfoDecision: the kind of one model line as the user edits it (dialog 16270 "DGM Linie"): whether it is
// a border - an outer border or a hole - and whether it is a breakline. The decision carries the row's info word and
// the names of its two points in; the answer is the new word, in which only the border and breakline bits can
// differ (the hidden bits stay). A decision that nobody takes changes nothing (accepted stays false).

#include "utilities/KxDecision.h"

#include <cstdint>

class KxDtmLineInfoDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 16270;
    /// The bits the dialog edits.
    static constexpr std::int64_t kBreakline = 2;
    static constexpr std::int64_t kHole = 4;
    static constexpr std::int64_t kOuterBorder = 8;

    KxDtmLineInfoDecision(std::int64_t info, QString from, QString to)
        : KxDecision(kDialogId, QStringLiteral("DGM Linie")), from(std::move(from)), to(std::move(to)), info(info),
          newInfo(info)
    {}

    /// The word with the border (hole: a hole, else an outer border) and breakline chosen: the old word without the
    /// bits 2, 4 and 8, plus 8 or 4 for a border, plus 2 for a breakline.
    static std::int64_t NewInfo(std::int64_t info, bool border, bool hole, bool breakline)
    {
        std::int64_t word = info & ~(kBreakline | kHole | kOuterBorder);
        if (border) word |= hole ? kHole : kOuterBorder;
        if (breakline) word |= kBreakline;
        return word;
    }

    const QString from;
    const QString to;
    /// The row's word as it stands.
    const std::int64_t info;
    /// The answer: true when the user confirmed, with the new word.
    bool accepted = false;
    std::int64_t newInfo;
};
