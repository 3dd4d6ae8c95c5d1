#pragma once
// KxNetSectionPlan: the section plan of one section line of a levelling network - a drawing sheet that plots,
// along the running distance of the line, the change of every point between its provisional and its adjusted height
// at a strong vertical exaggeration, with a millimetre scale, the height profile below and a title box. Also the
// reader of the section file that the levelling network writes (headers of 33 characters, point records of 74).
//
// The sheet's plan units are the running distance (m) across and the height change (m) upwards: paper centimetres
// X = (distance - d0) x o + 3 and Y = change x r + 12.5, with o and r the horizontal and vertical paper factors.

#include <QString>
#include <vector>

class KxDrawBase;
class KxNetSheetTarget;

class KxNetSectionPlan
{
public:
    struct Record
    {
        QString name;
        bool pointMark = false;
        double distance = 0; ///< running distance along the line (m)
        bool legMark = false; ///< the leg arriving at the point
        double provisional = 0;
        double adjusted = 0;
    };
    struct Section
    {
        QString header; ///< the 33 header characters
        std::vector<Record> records;
        /// The header without blanks: the name of the sheet.
        QString Name() const;
    };
    struct Settings
    {
        double horizontalScale = 0.001; ///< paper : ground
        double stretch = 1;
        double verticalFactor = 1; ///< paper metres per metre of height change
        double nameHeight = 0;     ///< cm
        double labelHeight = 0;    ///< cm, the height labels and the profile
        int decimals = 3;
        bool temporaryMode = false; ///< the changes are deformations
        QString title;              ///< the network's title
    };

    /// The sections of a section file in file order; false when it cannot be opened.
    static bool ReadFile(const QString& path, std::vector<Section>& sections);
    /// The sheet of a section, named after it; nothing for a section without a name or with fewer than two
    /// points. False when the target gives no sheet or the sheet refused an element; with height labels also false,
    /// before any sheet, when the metre scale cannot draw the provisional heights: a height beyond the whole
    /// numbers of its labels (not finite, or over 2147483647 m either way), or heights spread so far that no step
    /// of 1000 m or less is 0.6 cm long on the profile (more than about 9583 m).
    static bool Draw(KxNetSheetTarget& target, const Section& section, const Settings& settings);
};
