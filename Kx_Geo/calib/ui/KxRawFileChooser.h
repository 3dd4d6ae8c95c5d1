#pragma once
// KxRawFileChooser: the file dialog that picks the native raw Z-file of an index correction or a calibration.

#include <QString>

namespace kxw
{
class Wnd;
}

class KxRawFileChooser
{
public:
    /// The chosen path; empty when the user cancelled.
    static QString Choose(kxw::Wnd* parent);
};
