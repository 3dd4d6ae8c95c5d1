#pragma once
// KxPointTransfer: the conversion of single points between grid coordinates and earth-centred (mode 1) or geographic
// (mode 2, sexagesimal as the files keep it) coordinates through the project's reference system, as the point and
// line files read and write them; other modes keep the point as it is.

#include <cstdint>

class KxDatum;

class KxPointTransfer
{
public:
    /// The validity bits of a position with a height.
    static constexpr std::uint32_t kPositionAndHeight = 7;

    /// Converts one point read from a file into grid coordinates; 0 rejects it (messageId then 11405).
    static std::uint32_t TransPointLoad(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                        double* y, double* z, int wgs, int keepHeight, int useHeight,
                                        unsigned* messageId);
    /// Converts one project point for writing; 0: the point is not written.
    static std::uint32_t TransPointSave(unsigned mode, const KxDatum* datum, std::uint32_t validity, double* x,
                                        double* y, double* z, int wgs, int keepHeight, int useHeight);
};
