#pragma once
// KxPageStrings: the page strings of the print sheet, without any window.
//
// A page string lists laid-out pages (counted from 1) and ranges ("3-7"), separated by any character
// that is neither a digit nor "-"; "Leerseite" (string 1452) marks a blank back page and "+" joins it,
// both without meaning when the string is read. A range needs both ends: without its end it selects
// nothing, without its start only its end page.

#include <QString>

#include <cstdint>

class KxPageStrings
{
public:
    /// The first-pass and second-pass strings of all pageCount pages for the output mode (0, 1
    /// single-sided, 2 duplex by the printer, 3 manual duplex 2,4,6, 4 manual duplex 6,4,2).
    static void Make(std::int64_t pageCount, int outputMode, QString& firstPass, QString& secondPass);
    /// Whether the page of that index (from 0) is listed in the string.
    static bool Contains(const QString& pages, std::int64_t pageIndex);
};
