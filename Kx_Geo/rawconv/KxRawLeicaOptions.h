#pragma once
// KxRawLeicaOptions: what the Leica option sheet hands to the GSI converter: for each of the 39 value slots a
// word code (WI.ssee, 0 = the slot is not read) and a condition over the line's words, and three switches.

#include <QString>
#include <array>

struct KxRawLeicaOptions
{
    std::array<double, 39> wordCodes{};
    std::array<QString, 39> conditions;
    int showConstants = 0;   ///< "Add.konstante / ppm anzeigen": changes of ppm and addition constant as remarks
    int resetAttributes = 0; ///< a new point type resets the attributes
    int codeBlockAfter = 0;  ///< "&Codeblock nach Messdatensatz registriert": code lines follow the measurement

    /// The measurement words of the sheet: 31 slope distance, 21 direction, 22 zenith angle, 32 horizontal
    /// distance, 33 height difference, columns 07-23 (GSI-16) or 07-15 (GSI-8).
    void SetMeasurementWords(int rawType)
    {
        const double columns = rawType == 3 ? 0.0723 : 0.0715;
        const int words[5] = {31, 21, 22, 32, 33};
        for (int i = 0; i < 5; ++i)
            wordCodes[30 + i] = words[i] + columns;
    }
};
