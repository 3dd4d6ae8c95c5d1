#pragma once
// KxWmsBackground: a map-service image (element type 6) on a drawing sheet, as the map-service dialog places and
// reopens it. The element's text is the image file, "|", the GetMap address and, when the credentials are kept,
// "|" and the user name; the password then lives in the credential store under the service's host and the user
// name, never in the text. Texts of older drawings may hold the password as a fourth field; it is still read.
//
// Placement: data 0, 1 the plan point of the extent's upper-left corner, data 2 the size of one image pixel in plan
// units, data 3 the rotation in degrees (0 when north points up on the sheet), data 6 the opacity (0 .. 1).

#include "wms/KxWmsCapabilities.h"
#include "wms/KxWmsMapRequest.h"

#include <QString>
#include <QStringList>

class KxCredentialStore;
class KxDrawSheet;
class KxRect;
struct tagDRAWDESC;

class KxWmsBackground
{
public:
    using Extent = KxWmsMapRequest::Extent;

    /// What the element holds for the dialog that reopens it.
    struct Reopened
    {
        QString server;                               ///< the GetMap address up to its "?", with the address's
                                                      ///< own parameters after the request's
        KxWmsCapabilities::Credentials credentials;   ///< kept when both user name and password are known
        QStringList layers;                           ///< the names of LAYERS=, decoded
        QString crs;                                  ///< the identifier of the third parameter, decoded
        bool axisXY = false;
        Extent extent;                                ///< from BBOX= in the element's axis order
        QString pixelSize;                            ///< ground pixel size (m) as the dialog's field shows it
        int opacity = 100;                            ///< percent
    };

    /// Reads a map-service element; the password of a kept user comes from the store when the text has none.
    static Reopened Reopen(const tagDRAWDESC* element, const KxDrawSheet& sheet, KxCredentialStore& store);

    /// The smallest world extent that holds the four corners of the plan rectangle.
    static Extent PlanToWorldRect(const KxDrawSheet& sheet, const KxRect& plan);

    /// Places the element's image over the extent with the ground pixel size (m) and the opacity (percent).
    static void Place(tagDRAWDESC* element, const KxDrawSheet& sheet, const Extent& extent, double pixelSize,
                      int opacity);

    /// The opacity in percent, limited to 0 .. 100.
    static int ClampOpacity(int percent);

    /// Keeps the password of the user for the service of the address in the store (replacing an older one);
    /// false when there is no user or the store cannot take it (nothing is kept elsewhere then).
    static bool KeepPassword(const QString& address, const QString& user, const QString& password,
                             KxCredentialStore& store);
};
