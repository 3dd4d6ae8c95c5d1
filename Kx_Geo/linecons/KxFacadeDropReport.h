#pragma once
// KxFacadeDropReport: the list "Geo.TransFacade" of a facade drop - the facade with its station range, the offset
// band and station range of the drop and whether stations and offsets were reduced, then per facade point the
// project point's coordinates with its station and offset.
//
// No UI; the project's thread.

#include "linecons/KxFacadeDrop.h"

#include <QString>
#include <vector>

class KxProject;
class KxReports;

class KxFacadeDropReport
{
public:
    struct Header
    {
        QString facade;
        double facadeFrom = 0.0; ///< the facade's station range
        double facadeTo = 0.0;
        KxFacadeDrop::Limits limits;
        bool reduced = false;
    };

    /// Writes the list (nothing for no points); false when the template could not be loaded.
    static bool Write(KxReports& reports, const Header& header, const KxProject& project,
                      const std::vector<KxFacadeDrop::FacadePoint>& points);
};
