#pragma once
// KxProfViewChoice: how the profile collection asks the user for its view values (the profile colour, whether
// stations are shown, the colour mode) without knowing the dialog: the user interface installs the asker (the view
// dialog of the profiles) when it registers; without one nothing is asked.

#include <cstdint>

class KxProfViewChoice
{
public:
    /// The view values: profile colour (0x00BBGGRR), stations shown, colour mode (0 uniform, 1 from the alignment).
    struct Values
    {
        std::uint32_t colour = 0;
        int showStations = 0;
        int colourMode = 0;
    };
    /// Shows the values and lets the user change them; true when confirmed (the values then hold the choice).
    using Asker = bool (*)(Values& values);

    static void SetAsker(Asker asker);
    /// false without an asker.
    static bool Ask(Values& values);
};
