#pragma once
// KxPrintPageStrings: the page strings of the print sheet, one per printing pass, that say which of the
// laid-out pages are printed.
//
// A page string is a list of page numbers and ranges ("2-4"), counting the laid-out pages from 1 (not
// the printed page numbers). Every character that is neither a digit nor "-" separates entries; the
// word "Leerseite" (a blank back page) and "+" are separators without meaning. A range needs both ends:
// "3-" selects nothing, "-5" only page 5.
//
// Output modes: 0 single-sided, 1 single-sided in reverse order, 2 duplex by the printer, 3 manual
// duplex with the second pass 2,4,6, 4 manual duplex with the second pass 6,4,2.
//
// No widgets; UI thread only (as the print sheet that uses it).

#include <QString>
#include <cstdint>

class KxPrintPageStrings
{
public:
    /// String 1452: the word for a blank back page.
    static QString BlankPage();

    /// The strings of both passes for `pages` laid-out pages in output `mode`; both empty without pages.
    struct Passes
    {
        QString first;
        QString second;
    };
    static Passes Generate(std::int64_t pages, int mode);

    /// Whether `text` selects the page with the 0-based index `page`.
    static bool Selects(const QString& text, std::int64_t page);

    /// The 0-based index of the first page of 0 .. pages-1 that `text` selects; -1 when none.
    static std::int64_t FirstSelected(const QString& text, std::int64_t pages);
};
