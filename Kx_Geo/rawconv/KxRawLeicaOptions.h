#pragma once
// KxRawLeicaOptions: what the Leica option sheet hands to the GSI converter: for each of the 39 value slots a
// word code (WI.ssee, 0 = the slot is not read) and a condition over the line's words, and three switches. The
// rows of slots 0 to 29 are written "WI.ff-ll|condition" (word index, first and last column inside the word); a
// fresh sheet starts with the rows of DefaultRow, so that a file in the usual code-block layout reads as it is.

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
    void SetMeasurementWords(int rawType);

    /// Slot `slot` read through the position text `where` ("42.08-23") and `condition`.
    void SetRow(int slot, const QString& where, const QString& condition);

    /// The preset row "where|condition" of slot 0 to 29 for raw type 3 (GSI-16) or 4 (GSI-8); "|" for a slot
    /// without one.
    static const char* DefaultRow(int rawType, int slot);

    /// The options of a fresh sheet: every row preset, the measurement words, the switches off.
    static KxRawLeicaOptions Defaults(int rawType);
};
