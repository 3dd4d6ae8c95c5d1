/*
 * Answers three separate questions about a format code by searching a fixed list for each; a code
 * in none of them, such as 2000, gets false every time.
 */
#include "axis/KxAxisFormats.h"

#include <algorithm>
#include <iterator>

namespace kxaxisformats
{
bool IsOneOf(int format, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), format) != codes.end();
}
} // namespace kxaxisformats

bool KxAxisFormats::ReadsOneFile(int format)
{
    return kxaxisformats::IsOneOf(format, {2001, 2004, 2006, 2007, 2008, 2009, 2012, 2013, 2014, 2019});
}

bool KxAxisFormats::IsLoadOnly(int format)
{
    return kxaxisformats::IsOneOf(format, {2001, 2006, 2010, 2014, 2016, 2017, 2019});
}

bool KxAxisFormats::HoldsOneAxis(int format)
{
    // The lists overlap: 2004 is here and in ReadsOneFile, 2003 only here.
    return kxaxisformats::IsOneOf(format, {2003, 2004, 2005, 2008, 2009, 2011, 2012, 2013});
}
