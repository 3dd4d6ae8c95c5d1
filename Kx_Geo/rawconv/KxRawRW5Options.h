#pragma once
// KxRawRW5Options: what the RW5 option sheet hands to the RW5 conversion: the attribute keys ticked with their
// attribute numbers ("group|name|number"), whether descriptions carry line control words (LineCode), whether the
// observations get the line status for building lines (LoadLines), the three control words, and the number of
// attribute slots of the object types.

#include "instruments/KxRW5Records.h"

struct KxRawRW5Options
{
    KxRW5Records::KeySet keys;
    int lineCode = 0;
    int loadLines = 0;
    KxRW5Records::LineWords words;
    int maxAttributes = 0;
};
