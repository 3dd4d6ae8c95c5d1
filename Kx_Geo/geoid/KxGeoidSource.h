#pragma once
// KxGeoidSource: where the undulations of a geoid come from before they are sampled on its support grid (the
// built-in model, a grid file of a surveying agency). A source answers the undulation at a geographic position in
// the geoid's own reference system.

class KxGeoidSource
{
public:
    virtual ~KxGeoidSource() = default;
    /// The undulation (m) at longitude and latitude (degrees); false where the source has no value.
    virtual bool GetUndulation(double longitude, double latitude, double* undulation) = 0;
};
