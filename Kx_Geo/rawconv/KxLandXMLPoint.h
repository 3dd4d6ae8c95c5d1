#pragma once
// KxLandXMLPoint: one CgPoint of a LandXML raw measurement document as the raw conversion keeps it in its point
// table: the position in metres, the standard errors of a staked-out point (as written), the validity bits of the
// coordinates, the names and the feature properties of its group with its time stamp.

#include "stdfile/KxLandXMLFile.h"

#include <cstdint>
#include <string>

struct KxLandXMLPoint
{
    double easting = 0.0;
    double northing = 0.0;
    double elevation = 0.0;
    double eastingStdError = 0.0;     ///< only for a staked-out point
    double northingStdError = 0.0;
    double elevationStdError = 0.0;
    std::uint32_t validity = 0;       ///< 1 easting, 2 northing, 4 elevation read
    std::string name;
    std::string code;
    std::string oID;
    bool stakedOut = false;           ///< role "staked out"
    KxLandXMLFeatures properties;     ///< the group's feature properties, then ".|timeStamp|"
};
