#pragma once
// KxColorScheme: the colour-scheme files of the terrain model's colour display, text files of one record per line
// with fields separated by "|":
//   ".CLG" (elevation classes): "!" comment lines (empty lines and lines beginning with "|" are skipped too), the
//          first data line "level|-1", then "level|colour" per band, levels ascending ("%.5f|%d"); the colour
//          above the last level is not stored.
//   ".CLS" (slope classes): "!" comment lines (and empty lines), then "limit text|description|colour" per class
//          in list order.
// Files are written through a temporary file beside the target that replaces it only after a complete write
// (KxFile). The readers take at most 1500 levels or classes and lines of at most 1000 characters; what lies
// beyond is not read and the user is told so. Colours are 0x00BBGGRR, -1 for none.

#include "display/KxDtmViewSettings.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxFeedback;

class KxColorScheme
{
public:
    static constexpr int kMaxEntries = 1500;
    static constexpr int kMaxLineLength = 1000;

    /// What an elevation scheme holds as read.
    struct Elevations
    {
        std::vector<double> levels;
        std::vector<std::int32_t> colors;
        /// The first colour is not -1 or a level is lower than the one before it.
        bool irregular = false;
        /// Reading stopped at the 1500th level or at a line too long.
        bool cut = false;
    };

    /// The data lines of an elevation scheme; false when the file cannot be opened or holds no level.
    static bool ReadElevations(const QString& path, Elevations& scheme);
    /// Writes the class list (levels and colours, the last entry the top entry, which is not written) with the
    /// header naming the path; the first level goes with -1. False (and told by the file) when the file could
    /// not be written; an old file then stays as it was.
    static bool WriteElevations(const QString& path, const std::vector<double>& levels,
                                const std::vector<std::int32_t>& colors, KxFeedback& feedback);
    /// Loads an elevation scheme for a model from min to max: the warning 18294 for a scheme that breaks the
    /// rules or was cut (loading goes on), the question 18293 when its range is more than 3 % off the model's
    /// ("&Anpassen" maps the levels onto the model's range, "&Abbrechen" loads nothing). True with the levels
    /// and colours read (without a top entry); false leaves both lists unchanged.
    static bool LoadElevations(const QString& path, double min, double max, std::vector<double>& levels,
                               std::vector<std::int32_t>& colors, KxFeedback& feedback);

    /// The classes of a slope scheme in file order, their inclinations from their limit texts; false when the
    /// file cannot be opened or holds no class. cut (may be null): reading stopped at the 1500th class or at a line
    /// too long.
    static bool ReadSlopes(const QString& path, std::vector<KxDtmSlopeClass>& classes, bool* cut);
    /// Writes the classes with the header naming the path. False when the file could not be written, or (told,
    /// the file untouched) when a class would not read back: a CR in its text or description, or a text
    /// beginning with "!".
    static bool WriteSlopes(const QString& path, const std::vector<KxDtmSlopeClass>& classes, KxFeedback& feedback);
    /// ReadSlopes, and a message when reading stopped early; false leaves the classes unchanged.
    static bool LoadSlopes(const QString& path, std::vector<KxDtmSlopeClass>& classes, KxFeedback& feedback);
};
