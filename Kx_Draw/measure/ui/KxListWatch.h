#pragma once
// KxListWatch: the preview of a dimensioning task follows the entry highlighted in one of its open drop lists
// (symbols, patterns): opening the list starts a timer of the dialog that looks every 100 ms, closing the list
// stops it. UI thread only.

#include <QString>

namespace kxw
{
class ComboBox;
class Wnd;
}

class KxListWatch
{
public:
    static constexpr unsigned kTimer = 1;
    static constexpr unsigned kIntervalMs = 100;

    static void Start(kxw::Wnd& dialog);
    static void Stop(kxw::Wnd& dialog);
    /// Whether the box has a highlighted entry whose text is not `chosen`.
    static bool TextDiffers(const kxw::ComboBox* box, const QString& chosen);
};
