#pragma once
// KxHorizonChoice: the way from the profile plans to the user's choice of a horizon or an Elling position and its
// project. The plans ask here; the user interface installs the chooser when it registers its resources (the
// dialog KxHorizonDialog), so that a plan never includes a dialog. Without a chooser nothing is chosen.
//
//     KxHorizonChoice::Request request{axis, KxProfile::kCrossSection, KxHorizonUsage::kHorizons, number};
//     if (KxProject* project = KxHorizonChoice::Select(request, &number)) ...
//
// UI thread only.

class KxAxis;
class KxProject;
class QPoint;
namespace kxw
{
class Wnd;
}

class KxHorizonChoice
{
public:
    /// What the choice is offered for: the alignment (borrowed), the profile type (1 detail points, 2 long sections,
    /// 3 cross sections), the mode (0 horizons, 1 Elling positions), the number to preset (above 0), its project
    /// (null: the last one chosen), new mode (every open project and a new one are offered), the window's top-left
    /// corner on the screen (null: where it was) and the parent window.
    struct Request
    {
        const KxAxis* axis = nullptr;
        int profileType = 0;
        int mode = 0;
        int number = 0;
        KxProject* project = nullptr;
        int newMode = 0;
        const QPoint* position = nullptr;
        kxw::Wnd* parent = nullptr;
    };
    /// Lets the user choose; the project chosen and its number into *number, null when nothing was chosen.
    using Chooser = KxProject* (*)(const Request& request, int* number);

    /// Installs the chooser (null: none).
    static void SetChooser(Chooser chooser) { Current() = chooser; }
    /// The user's choice; null without a chooser or when the user chose nothing (*number then unchanged).
    static KxProject* Select(const Request& request, int* number)
    {
        return Current() ? Current()(request, number) : nullptr;
    }

private:
    static Chooser& Current()
    {
        static Chooser chooser = nullptr;
        return chooser;
    }
};
