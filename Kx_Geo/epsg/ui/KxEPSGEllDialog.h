#pragma once
// KxEPSGEllDialog: dialog 25050 "Datum", the datum of the row chosen in the EPSG selection with its ellipsoid (axes,
// flattening, eccentricities), prime meridian and extent. It only displays; "Zurück" closes it.

#include "epsg/KxEpsgObjectQueries.h"
#include "framework/ui/KxDialog.h"

class KxEllipsoid;

class KxEPSGEllDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 25050;
    enum : int
    {
        kMajorAxis = 25050,
        kMinorAxis = 25051,
        kFlattening = 25052,
        kInverseFlattening = 25053,
        kFirstEcc = 25054,
        kSecondEcc = 25055,
        kCode = 25057,
        kName = 25058,
        kMeridian = 25059,
        kExtent = 25019,
        kNorth = 25020,
        kWest = 25021,
        kEast = 25022,
        kSouth = 25023,
    };

    KxEPSGEllDialog(const KxEllipsoid& ellipsoid, const QString& datumCode, const QString& ellipsoidName,
                    const QString& primeMeridian, const EpsgExtent& extent, kxw::Wnd* parent);

    bool OnInitDialog() override;

private:
    const KxEllipsoid& m_ellipsoid;
    QString m_code, m_name, m_meridian;
    EpsgExtent m_extent;
};
