#pragma once
// KxHzParams: the band set of a profile layout - a KxParams of kind 1, 20 bands of 46 items each. An axis set reads
// the foot-line heights of its bands (KxParams::SetHzParams).

#include "sheet/KxParams.h"

class KxHzParams : public KxParams
{
public:
    KxHzParams() : KxParams(kBands) {}
};
