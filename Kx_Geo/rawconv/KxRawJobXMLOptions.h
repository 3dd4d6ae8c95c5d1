#pragma once
// KxRawJobXMLOptions: what the option sheet of the JobXML raw conversion decides (settings of section
// "JobXMLParameters") and what the recognition of the field books found for it: the attribute keys met in the files,
// and whether dual-prism or distance-offset records are there (the sheet offers their boxes only then).

#include <QString>

#include <set>

struct KxRawJobXMLOptions
{
    /// Dual-prism records are converted from their prism A and B observations, under prism number `dualPrismName`.
    int processDualPrism = 1;
    int dualPrismName = 99;
    /// Distance-offset records are converted from their raw observation with the eccentricity.
    int processDistOffset = 1;
    /// Check points are converted as ordinary observations.
    int processCheckPoints = 0;
    /// The prism-constant and start-of-set remarks are written.
    int listPrisms = 0;
    /// Only the part after the last blank of a line-code value is used.
    int lastPartOnly = 0;
    /// The attribute keys the sheet lists ("feature|attribute", the recognition's); after the sheet the ticked ones,
    /// each "feature|attribute|number".
    std::set<QString> attributes;
    /// The attribute whose value becomes a target's line code.
    QString lineAttribute;
    /// Found by the recognition.
    bool hasDualPrism = false;
    bool hasDistanceOffset = false;
};
