// KxPointArray: the subset counts of a store filled by appends.

#include "points/KxPointArray.h"

void KxPointArray::CountAppendedSubsets()
{
    CountSubsets();
}
