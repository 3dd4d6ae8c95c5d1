#pragma once
// The strings of the standard files' messages that are no part of a file format's own table: mixed and faulty record formats, user column formats, line-mode exports, LandXML and JobXML notes, and the line builder's warnings. Asking for one through Text keeps their registration linked.

#include <QString>

namespace kxstdfile
{
/// String `id` of the string table.
QString Text(unsigned id);
} // namespace kxstdfile
