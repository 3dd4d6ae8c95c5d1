/*
 * Maps int to int; Inline adds the quoted brace's character code, which opens no block.
 */
#pragma once

class KxPlantedLong
{
public:
    int AtTheLimit(int start);
    int OverTheLimit(int start);
    int Inline(int start)
    {
        return start + '{';
    }
};
