// A map-service image on a sheet as the map-service dialog reopens and places it: the request's layers, system and
// extent in both axis orders, pixel size and opacity, the credentials from the text or the store, the world extent
// of a plan rectangle, the placement fields, and the password kept only in the store.

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxMemoryCredentialStore.h"
#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxWmsBackground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kxwmsbackgroundtest
{
const QString kRequest = QStringLiteral(
    "http://karten.example:8080/wms?LAYERS=a,Flur%20st%C3%BCcke&STYLES=&CRS=EPSG:25832&FORMAT=image/png&SERVICE=WMS&"
    "VERSION=1.3.0&REQUEST=GetMap&BBOX=600.0,500.0,800.0,1000.0&WIDTH=10&HEIGHT=25&MAP_RESOLUTION=90&TRANSPARENT=TRUE&");

/// A site plan at 1:1000 with its origin at (1000, 2000).
class WmsBackgroundSheet
{
public:
    WmsBackgroundSheet() : sheet(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Karte"))
    {
        const double params[8] = {1000.0, 2000.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.SetLayers(KxCoreServices::Get().GetLayers());
        sheet.Start(params, 0, 0, 1);
    }
    /// A map-service element of the sheet with the text, the axis order and the opacity (0 .. 1); pixel 2 plan units.
    tagDRAWDESC* Add(const QString& text, bool axisXY, double opacity = 1.0)
    {
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawWMS, text.size());
        char16_t* target = KxDrawBase::GetPointersOfElement(e, nullptr);
        std::copy(text.utf16(), text.utf16() + text.size(), target);
        target[text.size()] = 0;
        e->nInfo = axisXY ? kWMSAxisXY : 0u;
        double* data = KxDrawDesc::Slots(e);
        data[2] = 2.0;
        data[6] = opacity;
        sheet.AddElement(e, 0);
        return e;
    }

    KxDrawSheet sheet;
};

/// A store that cannot be reached.
class WmsUnreachableStore : public KxCredentialStore
{
public:
    bool Read(const QString&, const QString&, QString&) override { return false; }
    bool Write(const QString&, const QString&, const QString&) override { return false; }
};

TEST(KxWmsBackgroundTest, ReopenedRequestInBothAxisOrders)
{
    struct Case
    {
        bool axisXY;
        KxWmsBackground::Extent extent;
    };
    const Case cases[] = {{true, {500.0, 600.0, 1000.0, 800.0}}, {false, {600.0, 500.0, 800.0, 1000.0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axisXY);
        WmsBackgroundSheet fixture;
        KxMemoryCredentialStore store;
        const KxWmsBackground::Reopened r =
            KxWmsBackground::Reopen(fixture.Add(QStringLiteral("WMS_1000.png|") + kRequest, c.axisXY, 0.35),
                                    fixture.sheet, store);
        EXPECT_EQ(r.server, QStringLiteral("http://karten.example:8080/wms"));
        EXPECT_EQ(r.layers, QStringList({QStringLiteral("a"), QString::fromUtf8("Flur stücke")}));
        EXPECT_EQ(r.crs, QStringLiteral("EPSG:25832"));
        EXPECT_EQ(r.axisXY, c.axisXY);
        EXPECT_EQ(r.extent.eastMin, c.extent.eastMin);
        EXPECT_EQ(r.extent.northMin, c.extent.northMin);
        EXPECT_EQ(r.extent.eastMax, c.extent.eastMax);
        EXPECT_EQ(r.extent.northMax, c.extent.northMax);
        EXPECT_EQ(r.opacity, 35);
        EXPECT_EQ(r.pixelSize, QStringLiteral("20.")) << "2 plan units at 1:1000";
        EXPECT_EQ(r.credentials.keep, 0);
        EXPECT_TRUE(r.credentials.user.isEmpty());
    }
}

// The password: from an older drawing's fourth field, else from the store for the service's host and the user;
// kept only when both are known.
TEST(KxWmsBackgroundTest, CredentialsFromTheTextOrTheStore)
{
    struct Case
    {
        const char* what;
        QString tail;
        bool stored;
        QString password;
        int keep;
    };
    const Case cases[] = {
        {"no user", QString(), true, QString(), 0},
        {"user with a stored password", QStringLiteral("|anna"), true, QStringLiteral("geheim"), 1},
        {"user without a stored password", QStringLiteral("|anna"), false, QString(), 0},
        {"older drawing with the password", QStringLiteral("|anna|alt"), true, QStringLiteral("alt"), 1},
        {"older drawing with an empty password", QStringLiteral("|anna|"), true, QStringLiteral("geheim"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WmsBackgroundSheet fixture;
        KxMemoryCredentialStore store;
        if (c.stored) store.Write(QStringLiteral("karten.example:8080"), QStringLiteral("anna"), QStringLiteral("geheim"));
        const KxWmsBackground::Reopened r = KxWmsBackground::Reopen(
            fixture.Add(QStringLiteral("WMS_1000.png|") + kRequest + c.tail, true), fixture.sheet, store);
        EXPECT_EQ(r.credentials.user, c.tail.isEmpty() ? QString() : QStringLiteral("anna"));
        EXPECT_EQ(r.credentials.password, c.password);
        EXPECT_EQ(r.credentials.keep, c.keep);
    }
}

// The whole plan of a north-up sheet as world extent, and an image placed over it: its upper-left corner at the
// plan's upper-left corner, 20 m pixels as 2 cm on the paper, no rotation, the opacity limited to 0 .. 100.
TEST(KxWmsBackgroundTest, PlanExtentAndPlacement)
{
    WmsBackgroundSheet fixture;
    const KxWmsBackground::Extent extent =
        KxWmsBackground::PlanToWorldRect(fixture.sheet, KxRect(0.0, 0.0, 40.0, 20.0));
    EXPECT_NEAR(extent.eastMin, 1000.0, 1e-9);
    EXPECT_NEAR(extent.eastMax, 1400.0, 1e-9);
    EXPECT_NEAR(extent.northMin, 2000.0, 1e-9);
    EXPECT_NEAR(extent.northMax, 2200.0, 1e-9);

    struct Case
    {
        int opacity;
        double stored;
    };
    for (const Case& c : {Case{35, 0.35}, Case{-5, 0.0}, Case{250, 1.0}}) {
        tagDRAWDESC* e = fixture.Add(QStringLiteral("WMS_1000.png|") + kRequest, true);
        KxWmsBackground::Place(e, fixture.sheet, extent, 20.0, c.opacity);
        const double* data = KxDrawDesc::Slots(e);
        EXPECT_NEAR(data[0], 0.0, 1e-9);
        EXPECT_NEAR(data[1], 20.0, 1e-9);
        EXPECT_NEAR(data[2], 2.0, 1e-12);
        EXPECT_NEAR(data[3], 0.0, 1e-6);
        EXPECT_NEAR(data[6], c.stored, 1e-12) << c.opacity;
    }
}

// On a sheet turned by 45 degrees the world extent of a 40 x 20 cm plan rectangle holds all four corners: 60 cm
// times cos 45 at 1:1000 in both directions.
TEST(KxWmsBackgroundTest, WorldExtentOfATurnedSheet)
{
    KxDrawSheet sheet(42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("gedreht"));
    const double r = 0.1 * std::sqrt(0.5);
    const double params[8] = {1000.0, 2000.0, r, -r, r, r, 42.0, 29.7};
    sheet.Start(params, 0, 0, 1);
    const KxWmsBackground::Extent extent = KxWmsBackground::PlanToWorldRect(sheet, KxRect(0.0, 0.0, 40.0, 20.0));
    EXPECT_NEAR(extent.eastMax - extent.eastMin, 600.0 * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(extent.northMax - extent.northMin, 600.0 * std::sqrt(0.5), 1e-6);
}

// The password of a kept user goes to the store under the host and port of the address; without a user, or with a store
// that cannot take it, nothing is kept.
TEST(KxWmsBackgroundTest, PasswordKeptOnlyInTheStore)
{
    KxMemoryCredentialStore store;
    EXPECT_TRUE(KxWmsBackground::KeepPassword(kRequest, QStringLiteral("anna"), QStringLiteral("neu"), store));
    QString password;
    EXPECT_TRUE(store.Read(QStringLiteral("karten.example:8080"), QStringLiteral("anna"), password));
    EXPECT_EQ(password, QStringLiteral("neu"));
    EXPECT_FALSE(KxWmsBackground::KeepPassword(kRequest, QString(), QStringLiteral("neu"), store));
    EXPECT_EQ(store.GetCount(), 1u);
    WmsUnreachableStore unreachable;
    EXPECT_FALSE(KxWmsBackground::KeepPassword(kRequest, QStringLiteral("anna"), QStringLiteral("neu"), unreachable));
}

// The address's own parameters stand after the twelve of the request; reopening gives them back to the address, so
// that a service that needs them (a map file) is connected again with them.
TEST(KxWmsBackgroundTest, TheAddressOwnParametersComeBackForTheReconnection)
{
    WmsBackgroundSheet fixture;
    KxMemoryCredentialStore store;
    const KxWmsBackground::Reopened r = KxWmsBackground::Reopen(
        fixture.Add(QStringLiteral("WMS_1000.png|") + kRequest + QStringLiteral("map=/data/x.map&lang=de"), true),
        fixture.sheet, store);
    EXPECT_EQ(r.server, QStringLiteral("http://karten.example:8080/wms?map=/data/x.map&lang=de"));
    EXPECT_EQ(r.crs, QStringLiteral("EPSG:25832"));
}
} // namespace kxwmsbackgroundtest
