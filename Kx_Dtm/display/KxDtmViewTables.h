#pragma once
// KxDtmViewTables: the texts in which the view dialogs show and take the lists of the view settings - the
// individual contour levels ("%.3f" each, separated by "; "), the gradient table (one line per entry: level and
// colour) and the slope classes (one line per class: inclination text, description and colour, separated by
// ";"). A colour is written "#RRGGBB", or "-" for none (-1). Readers take blanks, ";" and line breaks between
// levels, a "," as decimal sign, and give false at the first entry they cannot read.

#include "display/KxDtmViewSettings.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxDtmViewTables
{
public:
    /// "#RRGGBB" of a colour 0x00BBGGRR; "-" for a negative one.
    static QString ColorText(std::int32_t color);
    /// The colour of "#RRGGBB" (or "RRGGBB"), -1 for "-"; false for any other text.
    static bool ParseColor(const QString& text, std::int32_t& color);

    static QString LevelsText(const std::vector<double>& levels);
    static bool ParseLevels(const QString& text, std::vector<double>& levels);

    /// "level colour" per line, for the entries of the table.
    static QString GradientText(const std::vector<double>& levels, const std::vector<std::int32_t>& colors);
    /// The lines with a level and a colour each (empty lines are skipped): levels ascending, a colour after the
    /// first line, at most the entries the view keeps.
    static bool ParseGradient(const QString& text, std::vector<double>& levels, std::vector<std::int32_t>& colors);

    /// "inclination;description;colour" per line.
    static QString SlopeClassesText(const std::vector<KxDtmSlopeClass>& classes);
    /// The classes of the lines (empty lines are skipped); an inclination text is required, the inclination is
    /// its value (KxDtmViewSettings::GetInclination).
    static bool ParseSlopeClasses(const QString& text, std::vector<KxDtmSlopeClass>& classes);
};
