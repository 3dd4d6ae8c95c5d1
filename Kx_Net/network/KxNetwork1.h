#pragma once
// KxNetwork1: the vertical (levelling) network - one height unknown per network point, control heights and
// levelled and other height differences, set up from the project through the set-up block of its wizard.
//
// Set-up block (64-bit words; P network points, C control points; doubles stored as their bits):
// 0..P-1 store indices of the network points; P: C; P+1..P+C store indices of the control points; P+C+1 standard
// error of control heights (micrometres, sign ignored); P+C+2 levelling mode word; P+C+3 selector of levelled height
// differences (-1 all, 0 none, n > 0; replaced by the number loaded), P+C+4 their option word, P+C+5 their rule,
// P+C+6..P+C+8 their parameters; P+C+9 selector of other height differences, P+C+10 option, P+C+11 rule,
// P+C+12..P+C+15 parameters; P+C+16..P+C+21 height reduction parameters (the first -1 when none).

#include "network/KxNetwork.h"

class KxNetwork1 : public KxNetwork
{
public:
    explicit KxNetwork1(KxProject& project);
    ~KxNetwork1() override;

    using KxNetwork::Setup;
    /// Builds the table from the project: the control records, then the height differences; the base's checks.
    /// 1 on success, 0 when the block is malformed or a load fails. value is not used.
    int Setup(std::vector<std::int64_t>& block, std::int64_t points, int value, KxFeedback& feedback,
              int report) override;
};
