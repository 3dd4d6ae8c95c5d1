#pragma once
// kxw::DevMode, kxw::DevNames, kxw::PrinterInfo: the printer selection as plain data (the roles of
// the platform's device-mode and device-names blocks and of the spooler's printer description).
//
// DevMode keeps only the fields the suite reads and changes: orientation, paper number, a
// user-defined paper length and width, the duplex mode and the field mask saying which of them the
// printer supports or which are set. DevNames keeps the three names and the default flag. The
// printer description adds what a device context of that printer will answer: its resolution, its
// sheet size and the margins it cannot print on.

#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace kxw
{
// Field mask bits of DevMode::fields.
inline constexpr unsigned DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8,
                          DM_DUPLEX = 0x1000;
// Orientation values.
inline constexpr short DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
// Duplex values.
inline constexpr short DMDUP_SIMPLEX = 1, DMDUP_VERTICAL = 2, DMDUP_HORIZONTAL = 3;
// Paper numbers the suite meets (DEVMODE's dmPaperSize); 256 and above are the driver's own sizes.
inline constexpr short DMPAPER_LETTER = 1, DMPAPER_A3 = 8, DMPAPER_A4 = 9, DMPAPER_A5 = 11, DMPAPER_USER = 256;

struct DevMode
{
    unsigned fields = DM_ORIENTATION | DM_PAPERSIZE;
    short orientation = DMORIENT_PORTRAIT;
    short paperSize = DMPAPER_A4;
    short paperLength = 0;      ///< tenths of a millimetre, valid with DM_PAPERLENGTH
    short paperWidth = 0;       ///< tenths of a millimetre, valid with DM_PAPERWIDTH
    short duplex = DMDUP_SIMPLEX;

    /// The printer offers duplex printing.
    bool SupportsDuplex() const { return (fields & DM_DUPLEX) != 0; }
    bool operator==(const DevMode&) const = default;
};

struct DevNames
{
    QString driver;
    QString device;             ///< the printer name
    QString port;               ///< the output port (a queue's device URI, a PDF printer's file)
    int isDefault = 0;          ///< 1 when the names came from the system's default printer
    bool operator==(const DevNames&) const = default;
};

struct PrinterInfo
{
    QString name;
    QString port;
    QString driver;
    DevMode devMode;            ///< the printer's own settings (what a fresh selection starts from)
    int dpiX = 600;             ///< device pixels per inch, horizontally
    int dpiY = 600;             ///< device pixels per inch, vertically
    QMarginsF unprintableMm;    ///< margins the printer cannot print on (millimetres)
    QSizeF maxPaperMm;          ///< the largest paper the printer takes (millimetres); empty when it gives none
};

/// The sheet size of a paper number in millimetres (portrait); A4 for numbers it does not know.
/// A device mode with DM_PAPERLENGTH and DM_PAPERWIDTH set gives its own size instead.
QSizeF PaperSizeMm(const DevMode& mode);
} // namespace kxw
