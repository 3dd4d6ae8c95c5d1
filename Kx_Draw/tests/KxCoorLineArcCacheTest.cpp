// KxCoorLine: the interpolated arc points of the coordinate cache, pinned bit for bit. They feed the picture,
// lengths and snapping, so a cheaper way of building the cache must give exactly the same doubles.
// The expected figures were recorded from the cache as it was built with sin and cos per point; each row
// holds the point count, the first and last interpolated point as hexadecimal doubles and an FNV-1a digest
// of the bits of every cached position.

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "app/KxCoreServices.h"
#include "testsupport/KxRecordingBeep.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;

namespace
{
// Rows fill this struct by position, so a field added or moved here has to be moved in every row
// of kArcCacheCases too. All rows share the start point; just the end, radius, kind and tolerances
// vary.
struct ArcCacheCase
{
    const char* what;
    double ex, ey;   ///< end of the arc (m); it starts at 1000, 2000
    double radius;   ///< m, positive clockwise
    unsigned kind;   ///< 0 short arc, 1 long arc
    int precision;   ///< 0 standard, 1 laboratory tolerances
    // Interpolated points only, without the two ends of the arc. A row of 104 therefore stands for
    // a cache of 106 positions, and the digest runs over all 106.
    std::int64_t points;
    double firstX, firstY, lastX, lastY;
    std::uint64_t digest;
};

// The digest depends on the order of the positions and on x coming before y, so swapped points
// change it as surely as altered ones. The ends of the arc are included.
std::uint64_t ArcCacheDigest(const KxCoorLine& line)
{
    std::uint64_t digest = 14695981039346656037ull;
    const auto mix = [&digest](double value) {
        // Hashing the bits instead of the value also tells 0.0 from -0.0, which compare equal as
        // doubles.
        std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        // Shifting takes the low byte first whatever the byte order of the machine, so the
        // recorded digests hold on each platform with the same double format.
        for (int b = 0; b < 8; ++b, bits >>= 8)
            digest = (digest ^ (bits & 0xffu)) * 1099511628211ull;
    };
    for (std::int64_t i = 0; i < line.GetCoordCount(); ++i) {
        mix(line.GetCoordPoint(i).x);
        mix(line.GetCoordPoint(i).y);
    }
    return digest;
}

// Sets the precision level for one scope. The level sits in the shared core services, so it has to
// be put back even when an ASSERT leaves the test early; the destructor does that.
class CoorLineArcPrecision
{
public:
    explicit CoorLineArcPrecision(int level) : m_kept(KxCoreServices::Get().GetPrecision())
    {
        KxCoreServices::Get().SetPrecision(level);
    }
    ~CoorLineArcPrecision() { KxCoreServices::Get().SetPrecision(m_kept); }
    // A copy would restore the kept level a second time, possibly after another scope had set its
    // own.
    CoorLineArcPrecision(const CoorLineArcPrecision&) = delete;
    CoorLineArcPrecision& operator=(const CoorLineArcPrecision&) = delete;

private:
    int m_kept;
};

// Hexadecimal doubles are exact, with no decimal rounding between the record and the comparison.
// The two short-chord rows show why the level belongs to a row: the same arc gets 10 points at
// standard and 97 at laboratory tolerances. In two rows the chord exceeds the diameter, for
// instance 10.05 m against 10 m, and points are still expected.
const ArcCacheCase kArcCacheCases[] = {
    {"short clockwise", 1012.0, 2000.0, 10.0, 0, 0,
     104, 0x1.f40c9968c5c59p+9, 0x1.f404acb549fcdp+10, 0x1.f9f366973a3a7p+9, 0x1.f404acb549fcdp+10, 0x9ec04b71713e14d3ull},
    {"short counter-clockwise", 1012.0, 2000.0, -10.0, 0, 0,
     104, 0x1.f40c9968c5c59p+9, 0x1.f3fb534ab6033p+10, 0x1.f9f366973a3a7p+9, 0x1.f3fb534ab6033p+10, 0x2402d2462b7ec44ull},
    {"long clockwise", 1012.0, 2000.0, 10.0, 1, 0,
     104, 0x1.f3d0024fc8d02p+9, 0x1.f412c05661cc6p+10, 0x1.fa2ffdb04ab5cp+9, 0x1.f412c05669df6p+10, 0xcb2b18444d49f4a4ull},
    {"long counter-clockwise", 1012.0, 2000.0, -10.0, 1, 0,
     104, 0x1.f3d0024fc8d02p+9, 0x1.f3ed3fa99e33ap+10, 0x1.fa2ffdb04ab5bp+9, 0x1.f3ed3fa99620ap+10, 0xd7663a41e92fe44eull},
    {"flat, two points", 1001.0, 2000.0, 1000.0, 0, 0,
     2, 0x1.f42aaaaa9a18cp+9, 0x1.f40001f8deb57p+10, 0x1.f455555565e74p+9, 0x1.f40001f8deb57p+10, 0x598763291cca31d8ull},
    {"north-west, large radius", 953.25, 2071.5, 250.0, 0, 0,
     120, 0x1.f3c21fd9dacffp+9, 0x1.f4213ca1755efp+10, 0x1.dcc414652e84ep+9, 0x1.02db2a399326cp+11, 0x9c0e4a9bc622bbfcull},
    {"south, laboratory", 1003.5, 1960.25, -180.5, 0, 1,
     120, 0x1.f3ff0fe1cc80ep+9, 0x1.f3eadb189f231p+10, 0x1.f5b7afcfc746cp+9, 0x1.ea24bca385f63p+10, 0x7db0b92c903b2024ull},
    {"south, long, laboratory", 1003.5, 1960.25, -180.5, 1, 1,
     120, 0x1.f30405659443p+9, 0x1.f634d6625a3aap+10, 0x1.f58d4ddb77f79p+9, 0x1.e7cdd65590341p+10, 0x3175d2404740f01eull},
    {"chord within 1 % over the diameter", 1010.05, 2000.0, 5.0, 0, 0,
     120, 0x1.f4002e3fc858ep+9, 0x1.f408597361e7bp+10, 0x1.f90638269de33p+9, 0x1.f408597365162p+10, 0xa4018f7a96c65873ull},
    {"short chord, standard", 1002.0, 2001.0, 40.0, 0, 0,
     10, 0x1.f416f7a3ac2ddp+9, 0x1.f4061e1e44eb3p+10, 0x1.f4e86e6d5d9f7p+9, 0x1.f43a7bd0b1479p+10, 0x1f75ea6aee51cffcull},
    {"short chord, laboratory", 1002.0, 2001.0, 40.0, 0, 1,
     97, 0x1.f402934c1c60cp+9, 0x1.f400b068a97dap+10, 0x1.f4fd5a2adfc9cp+9, 0x1.f43f62205a57ep+10, 0xad7d94ea2b1fd94dull},
    {"chord far over the diameter", 3500.0, 1200.0, 250.0, 0, 0,
     120, 0x1.f95e336cb2e46p+9, 0x1.fc15c765290e7p+10, 0x1.b6c11479da2d1p+11, 0x1.342428ee88dd1p+10, 0x82bef00eaf8e6de2ull},
};
} // namespace

TEST(KxCoorLineArcCacheTest, ArcPointsKeepTheirBits)
{
    kxw::RecordingBeep beep;
    // The second point is a placeholder; each row moves it to the end of its arc.
    auto store = MakeStore({{1000.0, 2000.0}, {0.0, 0.0}});
    for (const ArcCacheCase& c : kArcCacheCases) {
        // Has to stand before UpdatePoints, which picks the number of points by this level. It
        // lives to the end of the loop body, so the next row starts from the original level.
        const CoorLineArcPrecision precision(c.precision);
        const double end[3] = {c.ex, c.ey, 0.0};
        store->SetPointPos(1, end, 7);
        auto line = MakeLine(store.get(), {At(0), Arc(c.radius, c.kind), At(1)});
        ASSERT_EQ(line->UpdatePoints(-1, 0), 1) << c.what;
        const std::int64_t count = line->GetCoordCount();
        // Guards the indexes below: the flattest row has 2 interpolated points, hence 4 positions,
        // with the first at 1 and the last at 2.
        ASSERT_GE(count, 4) << c.what;
        const KxPoint first = line->GetCoordPoint(1), last = line->GetCoordPoint(count - 2);
        // After the update the arc's entry, at index 1 between the two point entries, holds the
        // negated number of interpolated points, so -104 for a row of 104.
        EXPECT_EQ(-line->GetValueInArray(1), c.points) << c.what;
        EXPECT_EQ(count, c.points + 2) << c.what;
        // Plain equality on purpose: EXPECT_DOUBLE_EQ would let a difference of a few last bits
        // pass.
        EXPECT_EQ(first.x, c.firstX) << c.what;
        EXPECT_EQ(first.y, c.firstY) << c.what;
        EXPECT_EQ(last.x, c.lastX) << c.what;
        EXPECT_EQ(last.y, c.lastY) << c.what;
        EXPECT_EQ(ArcCacheDigest(*line), c.digest) << c.what;
    }
}

TEST(KxCoorLineArcCacheTest, RefilledCacheEqualsAFreshOneWhenTheArcGainsOrLosesPoints)
{
    // A moved point refills the cache in place; a nearly flat arc of 2 points becomes one of 120 and back.
    auto store = MakeStore({{0.0, 0.0}, {1.0, 0.0}, {30.0, 5.0}, {40.0, 5.0}});
    // The second arc lies behind the one that grows and shrinks, so its points must move within
    // the cache each time. A stale offset or leftover point would show in the count or the digest.
    auto line = MakeLine(store.get(), {At(0), Arc(1000.0), At(1), At(2), Arc(-20.0, 1), At(3)});
    ASSERT_EQ(line->UpdatePoints(-1, 0), 1);
    const double positions[][3] = {{400.0, 300.0, 0.0}, {1.0, 0.0, 0.0}, {-5.0, 2.0, 0.0}};
    for (const auto& position : positions) {
        store->SetPointPos(1, position, 7);
        ASSERT_EQ(line->UpdatePoints(-1, 0), 1) << position[0];
        auto fresh = MakeLine(store.get(), {At(0), Arc(1000.0), At(1), At(2), Arc(-20.0, 1), At(3)});
        ASSERT_EQ(fresh->UpdatePoints(-1, 0), 1) << position[0];
        ASSERT_EQ(line->GetCoordCount(), fresh->GetCoordCount()) << position[0];
        EXPECT_EQ(ArcCacheDigest(*line), ArcCacheDigest(*fresh)) << position[0];
        // The box is compared as well, because equal positions alone do not prove that it was
        // renewed along with them.
        KxRect box, freshBox;
        ASSERT_EQ(line->GetMinMaxBox(&box), 1);
        ASSERT_EQ(fresh->GetMinMaxBox(&freshBox), 1);
        EXPECT_EQ(box.left, freshBox.left) << position[0];
        EXPECT_EQ(box.top, freshBox.top) << position[0];
        EXPECT_EQ(box.right, freshBox.right) << position[0];
        EXPECT_EQ(box.bottom, freshBox.bottom) << position[0];
    }
}
