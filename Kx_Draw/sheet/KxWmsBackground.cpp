/*
 * Turns a map-service image element into the values a dialog edits, and such values back into the
 * element's placement. Reopen splits the element's text, reads the request address by parameter
 * position and asks the credential store for a password the text lacks. Place writes the same
 * pixel size and opacity slots that Reopen reads, so slot numbers and unit factors must change on
 * both sides together. KeepPassword files a password under the host and user that Reopen looks up.
 * All functions are static and keep nothing between calls.
 */
#include "sheet/KxWmsBackground.h"

#include "drawing/KxCredentialStore.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace
{
/// Parameters of the GetMap address by position (from 0): the layers, the coordinate system, the extent.
constexpr qsizetype kWmsLayersParameter = 0;
// The parameter is found by its place alone; the name before its "=" is not checked, so the order
// of the request's parameters must stay fixed.
constexpr qsizetype kWmsCrsParameter = 2;
constexpr qsizetype kWmsBoxParameter = 7;
/// The request's own parameters: the address's extra parameters follow them.
constexpr qsizetype kWmsRequestParameters = 12;
/// Slots of the element's placement.
constexpr int kWmsCornerX = 0;
constexpr int kWmsCornerY = 1;
constexpr int kWmsPixel = 2;
constexpr int kWmsRotation = 3;
constexpr int kWmsOpacity = 6;
/// Plan units (cm) per paper metre.
constexpr double kWmsPlanPerMetre = 100.0;

QString WmsValueOf(const QString& parameter)
{
    // Only the first "=" separates, so further ones stay in the value. A parameter without "="
    // reads like one with an empty value.
    const qsizetype equals = parameter.indexOf(u'=');
    return equals < 0 ? QString() : parameter.mid(equals + 1);
}

QString WmsDecoded(const QString& value)
{
    return QUrl::fromPercentEncoding(value.toUtf8());
}

/// The four numbers of BBOX= in the element's axis order; false unless there are four numbers.
bool WmsReadBox(const QString& value, bool axisXY, KxWmsBackground::Extent& extent)
{
    const QStringList parts = value.split(u',');
    // Empty parts are kept by the split, so "1,,3,4" passes this count and fails at the number
    // conversion instead.
    if (parts.size() != 4) return false;
    double n[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        n[i] = parts[i].toDouble(&ok);
        if (!ok) return false;
    }
    // With the flag set the address names north before east, so 1,2,3,4 is stored as 2,1,4,3. The
    // extent is assigned only after all four numbers were read; otherwise it keeps its defaults.
    extent = axisXY ? KxWmsBackground::Extent{n[1], n[0], n[3], n[2]} : KxWmsBackground::Extent{n[0], n[1], n[2], n[3]};
    return true;
}

void WmsReadRequest(const QString& address, KxWmsBackground::Reopened& reopened)
{
    const qsizetype question = address.indexOf(u'?');
    reopened.server = question < 0 ? address : address.left(question);
    if (question < 0) return;
    const QStringList parameters = address.mid(question + 1).split(u'&');
    // The address's own parameters (a map file of the service, say) are needed to connect again.
    const QString extra = parameters.mid(kWmsRequestParameters).join(u'&');
    // With 14 parameters, those at positions 12 and 13 go back behind the server's "?"; with 12 or
    // fewer there is nothing to add.
    if (!extra.isEmpty()) reopened.server += u'?' + extra;
    const QString layers = WmsValueOf(parameters.value(kWmsLayersParameter));
    // The list is split before decoding, so an encoded comma inside a layer name does not break it
    // in two.
    for (const QString& name : layers.split(u',', Qt::SkipEmptyParts))
        reopened.layers << WmsDecoded(name);
    reopened.crs = WmsDecoded(WmsValueOf(parameters.value(kWmsCrsParameter)));
    WmsReadBox(WmsValueOf(parameters.value(kWmsBoxParameter)), reopened.axisXY, reopened.extent);
}
} // namespace

KxWmsBackground::Reopened KxWmsBackground::Reopen(const tagDRAWDESC* element, const KxDrawSheet& sheet,
                                                  KxCredentialStore& store)
{
    Reopened reopened;
    if (!element || element->nType != kDrawWMS) return reopened;
    const double* data = KxDrawDesc::Slots(element);
    // Must be set before WmsReadRequest, which reads the extent in this axis order.
    reopened.axisXY = (element->nInfo & kWMSAxisXY) != 0;
    const char16_t* text = KxDrawBase::GetPointersOfElement(const_cast<tagDRAWDESC*>(element), nullptr);
    const QStringList fields = text ? QString::fromUtf16(text).split(u'|') : QStringList();
    const QString address = fields.value(1);
    WmsReadRequest(address, reopened);
    KxWmsCapabilities::Credentials& credentials = reopened.credentials;
    credentials.user = fields.value(2);
    credentials.password = fields.value(3);
    // A password in the text wins; the store is asked only for a named user without one.
    if (!credentials.user.isEmpty() && credentials.password.isEmpty())
        store.Read(KxDrawBase::WMSHostOf(address), credentials.user, credentials.password);
    credentials.keep = !credentials.user.isEmpty() && !credentials.password.isEmpty() ? 1 : 0;
    const double scale = sheet.GetScale();
    // Reverses Place: 0.05 plan units at a scale of 0.001 are 0.05 / (0.001 * 100) = 0.5 m.
    // Without a positive scale the field stays empty.
    if (scale > 0.0) reopened.pixelSize = FormatDouble(data[kWmsPixel] / (scale * kWmsPlanPerMetre), 3, 0, 2);
    // The added half rounds: 0.29 * 100 lies just below 29 in floating point and would otherwise
    // be cut to 28.
    reopened.opacity = ClampOpacity(static_cast<int>(data[kWmsOpacity] * 100.0 + 0.5));
    return reopened;
}

KxWmsBackground::Extent KxWmsBackground::PlanToWorldRect(const KxDrawSheet& sheet, const KxRect& plan)
{
    // On a rotated sheet any corner can be the outermost, so two opposite ones would not do: a
    // square of side 10 turned by 45 degrees needs an extent about 14.14 wide.
    const KxPoint corners[4] = {sheet.PlanToUtm(plan.left, plan.bottom), sheet.PlanToUtm(plan.right, plan.bottom),
                                sheet.PlanToUtm(plan.right, plan.top), sheet.PlanToUtm(plan.left, plan.top)};
    Extent extent{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const KxPoint& corner : corners) {
        extent.eastMin = std::min(extent.eastMin, corner.x);
        extent.eastMax = std::max(extent.eastMax, corner.x);
        extent.northMin = std::min(extent.northMin, corner.y);
        extent.northMax = std::max(extent.northMax, corner.y);
    }
    return extent;
}

void KxWmsBackground::Place(tagDRAWDESC* element, const KxDrawSheet& sheet, const Extent& extent, double pixelSize,
                            int opacity)
{
    double* data = KxDrawDesc::Slots(element);
    const KxPoint upperLeft = sheet.UtmToPlan(extent.eastMin, extent.northMax);
    const KxPoint lowerLeft = sheet.UtmToPlan(extent.eastMin, extent.northMin);
    data[kWmsCornerX] = upperLeft.x;
    data[kWmsCornerY] = upperLeft.y;
    data[kWmsPixel] = pixelSize * sheet.GetScale() * kWmsPlanPerMetre;
    // The left edge runs down the image: a bearing of 180 degrees on a sheet with north up.
    const double bearing = upperLeft.BearingTo(lowerLeft, 1, 1);
    // A bearing of 170 degrees gives a rotation of 10. An unset bearing counts as no rotation.
    data[kWmsRotation] = bearing >= kxUnset ? 0.0 : 180.0 - bearing;
    data[kWmsOpacity] = ClampOpacity(opacity) * 0.01;
}

int KxWmsBackground::ClampOpacity(int percent)
{
    return std::clamp(percent, 0, 100);
}

bool KxWmsBackground::KeepPassword(const QString& address, const QString& user, const QString& password,
                                   KxCredentialStore& store)
{
    if (user.isEmpty()) return false;
    return store.Write(KxDrawBase::WMSHostOf(address), user, password);
}
