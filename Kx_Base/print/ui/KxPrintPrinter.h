#pragma once
// KxPrintPrinter: what the print dialogs ask of the application's printer selection (KxWinApp), in one
// place: its name, orientation and duplex setting, a device context, and the printer set-up dialog.
//
// Every call answers 0 or empty when no application runs. UI thread only.

#include <QSizeF>
#include <QString>
#include <memory>

namespace kxw
{
class PrinterDC;
}

class KxPrintPrinter
{
public:
    /// The selected printer's name; empty without one.
    static QString Name();
    /// 1 portrait, 2 landscape; 0 without a printer.
    static int Orientation();
    /// 0 no duplex support, 1 simplex, 2 vertical, 3 horizontal.
    static int Duplex();
    /// Duplex on (with `direction`) or off (simplex); nothing for a printer without duplex.
    static void SetDuplex(int on, int direction);
    /// Selects the printer of that name with the orientation and the duplex setting.
    static void Select(const QString& name, int orientation, int duplexOn, int direction);
    /// Selects the printer of that name only (an empty name changes nothing).
    static void SelectName(const QString& name);
    /// The application's printer set-up; `fromPrintSheet` keeps the application from refreshing its
    /// documents (the sheet refreshes itself).
    static void Setup(bool fromPrintSheet);
    /// A device context of the selected printer; null when none can be made.
    static std::unique_ptr<kxw::PrinterDC> CreateDC();
    /// The printable size of a device context in millimetres (width, height); empty without one.
    static QSizeF PrintableMm(const kxw::PrinterDC* dc);
};
