// KxRailTrack: measured points grouped into profiles by their distances (three points 1.436 m apart make one
// profile, a second contact point near the first joins and is refused, the grid's result equals the scan over all
// profiles on a shuffled, crowded track); the reference distance and name mask checks; a whole computation with
// names from the masks "*_A" and an incremented "A100", types and attributes, a dropped profile and the list; the
// take-over adds the new points in one undo group and selects the measured points.

#include "rail/KxRailTrack.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmTargetProject.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace kxrailtracktest
{
using P = KxRailProfile;

/// A project that records its selection, its undo groups and the points added to it.
class KxRailProject : public KxDtmTargetProject
{
public:
    int IsSelPoint(std::int64_t index) const override { return selected.count(index) ? 1 : 0; }
    // Returns 1 when the flag changes the state and 0 when the point already had it, so a repeated
    // call with the same flag changes nothing and reports 0.
    int SetPointSel(std::int64_t index, int flag) override
    {
        // The earlier state is read before the set changes, because the return value compares it
        // with the new flag.
        const bool was = selected.count(index) > 0;
        if (flag)
            selected.insert(index);
        else
            selected.erase(index);
        return was != (flag != 0) ? 1 : 0;
    }
    // The two counters serve different checks: groups keeps rising, so a test can tell one group
    // from several, while openGroups falls again on closing and shows whether each start had its
    // close.
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return ++openGroups, ++groups, 1; }
    int CloseUndoGroup() override { return --openGroups, 1; }
    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO& info, int*, KxFeedback&) override
    {
        // A point is refused unless exactly one undo group is open. A take-over that added points
        // outside a group, or inside nested ones, would therefore leave the point count short and
        // fail the test.
        if (openGroups != 1) return -1;
        const std::u16string text = name.toStdU16String();
        return points.AddPoint(text.c_str(), validity, point.x, point.y, point.z, &info, nullptr, -1, nullptr, 1);
    }
    std::set<std::int64_t> selected;
    int openGroups = 0;
    int groups = 0;
};

class KxRailTrackTest : public dtmlistfile::Fixture
{
protected:
    // Fills the type table anew for each test. The pointers are looked up after the last type was
    // handed over, and a failed assertion here ends the set-up before a test can use a null type.
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxObjectTypes& types = *app.GetObjectTypes();
        for (const char* code : {"100", "101", "102", "AX"}) {
            std::unique_ptr<KxObjectType> type = types.CreateNewObjectType(QString::fromLatin1(code));
            // The computed points get this type. Its three attributes are added in the order that
            // the attribute indices "0|1|2" refer to later, so a changed order here would put the
            // values in the wrong places.
            if (QLatin1String(code) == QLatin1String("AX")) {
                type->AddAttribute(QStringLiteral("PROFIL"), 0);
                type->AddAttribute(QStringLiteral("UEBERH"), 0);
                type->AddAttribute(QStringLiteral("RICHTUNG"), 0);
            }
            ASSERT_TRUE(types.AddObjectType(std::move(type), 3));
        }
        axisType = types.GetObjectType(QStringLiteral("100"), 0, 1);
        contactType = types.GetObjectType(QStringLiteral("101"), 0, 1);
        counterType = types.GetObjectType(QStringLiteral("102"), 0, 1);
        newType = types.GetObjectType(QStringLiteral("AX"), 0, 1);
        ASSERT_TRUE(axisType && contactType && counterType && newType);
    }

    // Returns the index of the new point in the project. Indices count from 0 in the order of the
    // calls, and the tests rely on this when they expect fixed numbers.
    std::int64_t Add(const QString& name, KxObjectType* type, double x, double y, double z, std::uint32_t validity = 7)
    {
        tag_OBJINFO info;
        info.pObjType = type;
        const std::u16string text = name.toStdU16String();
        return project.points.AddPoint(text.c_str(), validity, x, y, z, &info, nullptr, -1, nullptr, 1);
    }

    /// A level profile across a track heading north: contact point at (x, y), counter point 1.436 m east, axis
    /// point in the middle; the prisms stand 0.16 m above the rails.
    void AddProfile(const QString& name, double x, double y, bool axis = true, double length = 1.436)
    {
        // The order is contact, counter, axis, so a full profile takes three consecutive indices
        // and one without an axis point takes two. The names differ by the suffixes G and M; the
        // contact point has the bare name.
        Add(name, contactType, x, y, 100.16);
        Add(name + u'G', counterType, x + length, y, 100.16);
        if (axis) Add(name + u'M', axisType, x + length / 2.0, y, 100.16);
    }

    // Gives the settings shared by the computations. The mask, the increment flag and the distance
    // keep their defaults here; a test that needs others sets them on its own copy. The result is
    // a fresh object because Compute can write the mask back.
    KxRailTrack::Options Options() const
    {
        KxRailTrack::Options options;
        options.contactType = contactType;
        options.counterType = counterType;
        options.axisType = axisType;
        options.newInfo.pObjType = newType;
        options.referenceText = QStringLiteral("Mittel beider Schienen");
        options.reference = P::kMeanRail;
        return options;
    }

    KxRailProject project;
    KxRecordingFeedback feedback;
    KxObjectType* axisType = nullptr;
    KxObjectType* contactType = nullptr;
    KxObjectType* counterType = nullptr;
    KxObjectType* newType = nullptr;
};

// Distances are taken in plan. Point 2 lies half the staff length from point 1, and point 3 a
// whole one. Point 4 is a contact point 0.688 m from the axis point, 0.03 m off the half length,
// so it belongs to the first profile, whose contact place is taken. Point 5 has no type and is
// passed over. Point 6 fits nothing and opens the second profile.
TEST_F(KxRailTrackTest, PointsAtTheStaffLengthAndItsHalfFormOneProfile)
{
    Add(QStringLiteral("1"), contactType, 0.0, 0.0, 10.0);
    Add(QStringLiteral("2"), axisType, 0.718, 0.0, 10.0);
    Add(QStringLiteral("3"), counterType, 1.436, 0.0, 10.0);
    Add(QStringLiteral("4"), contactType, 0.03, 0.0, 10.0);
    Add(QStringLiteral("5"), nullptr, 0.5, 0.0, 10.0);
    Add(QStringLiteral("6"), counterType, 6.0, 0.0, 10.0);
    KxRailTrack track(project, feedback, KxCoreServices::Get());
    // The staff length is given in millimetres while the coordinates are in metres.
    ASSERT_EQ(track.Group(contactType, counterType, axisType, 1436.0), 2u);
    const KxRailProfile& first = *track.Profiles()[0];
    EXPECT_EQ(first.GetPointIndex(P::kContact), 0);
    EXPECT_EQ(first.GetPointIndex(P::kAxis), 1);
    EXPECT_EQ(first.GetPointIndex(P::kCounter), 2);
    // Index 5 is the sixth point: the refused and the untyped point still use up indices of the
    // project.
    EXPECT_EQ(track.Profiles()[1]->GetPointIndex(P::kCounter), 5);
    EXPECT_EQ(feedback.Notes(), QStringList(QStringLiteral("RailDlgs: Der Anlegepunkt (Punktname 4) wurde mehrfach "
                                                           "gemessen. Gleiche Messpunkte sollten vorher gemittelt "
                                                           "werden.")));
}

/// The grouping rule scanned over every profile in list order, as the reference of the grid's result.
std::vector<std::array<std::int64_t, 3>> ScanGroups(KxProject& project, const KxObjectType* types[3], double length)
{
    // Takes the refusals of doubly measured points, so that they don't mix with the notes of the
    // track under test. It is declared before the profiles that receive it and so outlives them.
    KxRecordingFeedback quiet;
    std::vector<std::unique_ptr<KxRailProfile>> profiles;
    KxPointArray& store = *project.GetPointArray();
    // Height is read but dropped, since the rule compares plan distances.
    const auto position = [&](std::int64_t index) {
        double x = 0, y = 0, z = 0;
        store.GetPoint(index, &x, &y, &z);
        return std::pair{x, y};
    };
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        tag_OBJINFO info;
        store.GetInfo(i, &info);
        int kind = -1;
        // The types array is indexed with the kind constants, so the caller must fill it in their
        // order. The first matching kind is kept, and a point of another type is skipped below.
        for (int k : {P::kContact, P::kCounter, P::kAxis})
            if (kind < 0 && info.pObjType == types[k]) kind = k;
        if (kind < 0) continue;
        const auto [x, y] = position(i);
        KxRailProfile* chosen = nullptr;
        for (const auto& profile : profiles) {
            // The start value matches none of the three distances. A profile that holds just a
            // point of the same kind therefore doesn't attract the new one, and two contact points
            // measured before their counter point open two profiles.
            double d = 1e20;
            for (int k : {P::kContact, P::kCounter, P::kAxis}) {
                if (k == kind || profile->GetPointIndex(k) < 0) continue;
                const auto [px, py] = position(profile->GetPointIndex(k));
                // A later kind overwrites an earlier one, so with both other kinds present the
                // distance that counts is the one to the last of them in the loop order. The grid
                // has to follow the same choice.
                d = std::hypot(x - px, y - py);
            }
            // Three distances count, each within 5 cm: the same place, the staff length and its
            // half. With a length of 1.436 a distance of 1.466 still fits, being 0.030 off, while
            // the 1.60 m from a contact point to the counter point 0.7 m further along the track
            // misses by 0.16.
            if (d < 0.05 || std::fabs(d - length) < 0.05 || std::fabs(d - length / 2) < 0.05) {
                // The first fitting profile in list order wins, even if a later one fits better or
                // its place for this kind is taken. This makes the result depend on the order of
                // the points.
                chosen = profile.get();
                break;
            }
        }
        if (!chosen) {
            profiles.push_back(std::make_unique<KxRailProfile>(project, quiet));
            chosen = profiles.back().get();
        }
        chosen->SetPoint(i, kind);
    }
    std::vector<std::array<std::int64_t, 3>> groups;
    for (const auto& profile : profiles)
        groups.push_back({profile->GetPointIndex(0), profile->GetPointIndex(1), profile->GetPointIndex(2)});
    return groups;
}

// The expected groups are computed by the plain scan, not stored, so the test holds for whatever
// numbers the random distribution and the shuffle of the standard library in use produce.
TEST_F(KxRailTrackTest, GridGroupingEqualsTheScanOverAllProfiles)
{
    // Profiles 0.7 m apart along the track (near half the staff length), points jittered by up to 4 cm, some
    // measured twice, some missing, in shuffled order.
    struct Measured
    {
        QString name;
        KxObjectType* type;
        double x, y;
    };
    std::vector<Measured> measured;
    // The fixed seed repeats the same track on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937 random(4711);
    std::uniform_real_distribution<double> jitter(-0.04, 0.04);
    for (int i = 0; i < 400; ++i) {
        const double y = 0.7 * i;
        const QString name = QString::number(1000 + i);
        // Each kind has its own gap: no contact point at i = 3, 10, 17, no counter point at i = 5,
        // 16, 27, and axis points at even i. Every thirteenth profile, from i = 0, gets a second
        // contact point.
        if (i % 7 != 3) measured.push_back({name, contactType, jitter(random), y + jitter(random)});
        if (i % 11 != 5) measured.push_back({name + u'G', counterType, 1.436 + jitter(random), y + jitter(random)});
        if (i % 2 == 0) measured.push_back({name + u'M', axisType, 0.718 + jitter(random), y + jitter(random)});
        if (i % 13 == 0) measured.push_back({name + u'D', contactType, jitter(random), y + jitter(random)});
    }
    // After the shuffle neighbours along the track are far apart in the list, so a grouping that
    // relied on measuring order would fail.
    std::shuffle(measured.begin(), measured.end(), random);
    for (const Measured& m : measured)
        Add(m.name, m.type, m.x, m.y, 10.0);
    const KxObjectType* types[3] = {axisType, contactType, counterType};
    const auto expected = ScanGroups(project, types, 1.436);
    KxRailTrack track(project, feedback, KxCoreServices::Get());
    // The sizes must agree before the loop, which uses the expected count to index the track's
    // profiles.
    ASSERT_EQ(track.Group(contactType, counterType, axisType, 1436.0), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(track.Profiles()[i]->GetPointIndex(k), expected[i][std::size_t(k)]) << "profile " << i;
    // There are 400 places along the track, so a higher count proves that the data really contains
    // split profiles. Jitter can cause one: a contact point at +0.04 and a counter point at -0.04
    // are 1.356 m apart, 0.08 off the staff length.
    EXPECT_GT(expected.size(), 400u);
}

// The distance must be greater than the staff length and at most 1000 mm greater: 1436.0 is
// refused, 1436.1 and 2436.0 pass, 2436.1 is refused. The masks are then checked for the length of
// the resulting names and for one name shared by all foot points.
TEST_F(KxRailTrackTest, ReferenceDistanceAndMaskChecks)
{
    struct DistanceCase
    {
        double distance;
        bool accepted;
    };
    for (const DistanceCase c : {DistanceCase{1436.0, false}, DistanceCase{1436.1, true}, DistanceCase{2436.0, true},
                                 DistanceCase{2436.1, false}}) {
        // Each case gets its own recorder, so the number of questions starts at zero.
        KxRecordingFeedback asked;
        KxRailTrack track(project, asked, KxCoreServices::Get());
        EXPECT_EQ(track.CheckDistance(c.distance, 1436.0), c.accepted) << c.distance;
        ASSERT_EQ(asked.Questions().size(), c.accepted ? 0 : 1) << c.distance;
        if (c.accepted) continue;
        EXPECT_EQ(asked.Questions()[0].question.picture, 1095u);
        EXPECT_EQ(asked.Questions()[0].question.module, QStringLiteral("RailDlgs"));
        EXPECT_EQ(asked.Messages()[0], QString::asprintf("Die Schrägdistanz %.1f mm zur Berechnung der Überhöhung muss "
                                                         "zwischen  1436.0 mm (Länge der Gleismesslatte) und 2436.0 "
                                                         "mm liegen.",
                                                         c.distance));
    }

    // The contact point's name has 15 characters. The mask "*_A" makes it 17, one over the limit
    // of 16, and "*A" makes exactly 16, which is accepted.
    AddProfile(QStringLiteral("ABCDEFGHIJKLMNO"), 0.0, 0.0);
    KxCoreServices& services = KxCoreServices::Get();
    // The setting outlives this test, so its value is kept and put back at the end. The checks in
    // the mask loop are EXPECTs, which don't leave the test early and skip the restoring.
    const int unique = services.GetSetting(50);
    struct MaskCase
    {
        const char* mask;
        int uniqueNames;
        bool accepted;
        const char* message;
    };
    const MaskCase masks[] = {
        {"*_A", 0, false,
         "Die Namen der Fußpunkte haben eine Länge bis zu 17 Zeichen und übersteigen damit die zulässige Länge von "
         "16."},
        {"*A", 0, true, nullptr},
        {"A100", 0, true, nullptr},
        {"A100", 1, false,
         "Ein gleichbleibender Name für alle Fußpunkte ist nicht erlaubt. Anstelle des Platzhalters * wird der "
         "originale Punktname eingesetzt."},
    };
    for (const MaskCase& c : masks) {
        // The value comes first and the number of the setting second. With 0 the constant name
        // "A100" is accepted, with 1 it is refused.
        services.SetSetting(c.uniqueNames, 50);
        KxRecordingFeedback asked;
        KxRailTrack track(project, asked, KxCoreServices::Get());
        // Grouping comes first because the name length is checked against the names of the
        // measured profiles.
        track.Group(contactType, counterType, axisType, 1436.0);
        EXPECT_EQ(track.CheckMask(QString::fromUtf8(c.mask)), c.accepted) << c.mask;
        EXPECT_EQ(asked.Messages(), c.message ? QStringList(QString::fromUtf8(c.message)) : QStringList()) << c.mask;
    }
    services.SetSetting(unique, 50);
}

// Of three profiles the second is 30 mm too long. That is inside the 5 cm of the grouping, so it
// is formed, but the computation drops it with a note and goes on with the others.
TEST_F(KxRailTrackTest, ComputationNamesTypesAndListsTheGoodProfiles)
{
    AddProfile(QStringLiteral("4711"), 0.0, 0.0);
    AddProfile(QStringLiteral("4712"), 0.0, 10.0, false, 1.466);
    AddProfile(QStringLiteral("4713"), 0.0, 20.0, false);
    KxRailTrack track(project, feedback, KxCoreServices::Get());
    KxRailTrack::Options options = Options();
    options.writeAttributes = true;
    KxObjectTypes::BuildAttributeVector(QStringLiteral("1|Profilnummer|2|Überhöhung|3|Tangentenwinkel (gon)"),
                                        options.attributes);
    // Pairs the three chosen values with the attributes of the new type by position.
    KxObjectTypes::SetAttributeIndices(QStringLiteral("0|1|2"), options.attributes);
    KxReports& reports = *app.GetReports(1);
    ASSERT_EQ(track.Compute(options, &reports), 1);
    EXPECT_EQ(track.Dropped(), 1u);
    ASSERT_EQ(track.Profiles().size(), 2u);
    const KxPointArray& made = *track.Points();
    ASSERT_EQ(made.GetCount(), 2);
    EXPECT_EQ(made.GetName(0).trimmed(), QStringLiteral("4711_A"));
    EXPECT_EQ(made.GetName(1).trimmed(), QStringLiteral("4713_A"));
    tag_OBJINFO info;
    made.GetInfo(1, &info);
    EXPECT_EQ(info.pObjType, newType);
    // Profile 4713 was measured third but has number 2, because numbers are given to the profiles
    // that are kept. Both prisms have the same height, which gives 0.0 in the second place.
    EXPECT_EQ(info.attributes, QStringLiteral("0+002.000|0.0|200.0000"));
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(made.GetPoint(1, &x, &y, &z), 7u);
    // This profile has no axis point, so the position is the middle of its two rail points: 1.436
    // / 2 = 0.718. The height is 100.16 less the 0.16 m of the prisms.
    EXPECT_NEAR(x, 0.718, 1e-9);
    EXPECT_NEAR(y, 20.0, 1e-9);
    EXPECT_NEAR(z, 100.0, 1e-9);
    ASSERT_EQ(feedback.Notes().size(), 1);
    EXPECT_TRUE(feedback.Notes()[0].contains(QStringLiteral("um 0.030 m vom Sollwert")));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    // The list is closed before it is read back, so that the comparison sees the finished file.
    reports.CloseAllTmpLists(1);
    const QString written = Written(QStringLiteral("rail_track.lst"));
    for (const char* line : {"Gleisachse profilweise aus Messprofilen der Gleismesslatte",
                             "Höhenbezug der Achse                Mittel beider Schienen",
                             "Abstand der äußeren Prismen (mm)      1436.0", "       1  Achspunkt    4711M",
                             "       2  Anlegepunkt  4713", "Neuer Punkt  4713_A", "Code 100               Attribute"})
        EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line << "\n" << written.toStdString();
    EXPECT_EQ(track.Notes(), 1);
}

// Counting goes up before a name is given, so "A100" yields A101 and A102, and the mask comes back
// as the last name used. Blanks around the mask are ignored.
TEST_F(KxRailTrackTest, IncrementedMaskCountsOnAndComesBackAsTheLastName)
{
    AddProfile(QStringLiteral("1"), 0.0, 0.0);
    AddProfile(QStringLiteral("2"), 0.0, 10.0);
    KxRailTrack track(project, feedback, KxCoreServices::Get());
    for (int run = 0; run < 2; ++run) {
        // The options are built anew in each run because Compute changes the mask. Starting again
        // from "A100" must give the same names on the same track object.
        KxRailTrack::Options options = Options();
        options.mask = QStringLiteral(" A100 ");
        options.increment = true;
        ASSERT_EQ(track.Compute(options, nullptr), 1);
        EXPECT_EQ(options.mask, QStringLiteral("A102"));
        EXPECT_EQ(track.Points()->GetName(0).trimmed(), QStringLiteral("A101"));
        EXPECT_EQ(track.Points()->GetName(1).trimmed(), QStringLiteral("A102"));
    }
    KxRailTrack::Options numbered = Options();
    numbered.mask = QStringLiteral("P#");
    ASSERT_EQ(track.Compute(numbered, nullptr), 1);
    // The number behind "#" isn't reset between computations of one track: the first run uses P1
    // and P2, so this one has P3 and P4.
    ASSERT_EQ(track.Compute(numbered, nullptr), 1);
    EXPECT_EQ(track.Points()->GetName(0).trimmed(), QStringLiteral("P3"));
    EXPECT_EQ(track.Points()->GetName(1).trimmed(), QStringLiteral("P4"));
}

// Each case breaks one condition. The distance of 1500.0 is in range, so the first refusal can
// come from the missing points alone; in the second case the points are there and the distance is
// at the excluded limit.
TEST_F(KxRailTrackTest, RefusalsComputeNothing)
{
    struct Case
    {
        const char* what;
        bool withPoints;
        double distance;
        const char* message;
    };
    const Case cases[] = {
        {"no measured point", false, 1500.0,
         "Es wurde kein Profil angelegt.\n\nMöglicherweise kann mit der vorgegebenen Punktcodierung kein Messpunkt "
         "gefunden werden."},
        {"distance equal to the staff", true, 1436.0,
         "Die Schrägdistanz 1436.0 mm zur Berechnung der Überhöhung muss zwischen  1436.0 mm (Länge der "
         "Gleismesslatte) und 2436.0 mm liegen."},
    };
    for (const Case& c : cases) {
        project.points.Empty();
        if (c.withPoints) AddProfile(QStringLiteral("7"), 0.0, 0.0);
        KxRecordingFeedback asked;
        KxRailTrack track(project, asked, KxCoreServices::Get());
        KxRailTrack::Options options = Options();
        options.distance = c.distance;
        EXPECT_EQ(track.Compute(options, nullptr), 0) << c.what;
        EXPECT_EQ(asked.Messages(), QStringList(QString::fromUtf8(c.message))) << c.what;
        // After a refused computation there is nothing to take over, so Apply must report 0
        // points.
        EXPECT_EQ(track.Apply(), 0u) << c.what;
    }
}

// Indices 0 to 2 are the good profile, 3 and 4 the dropped one, 5 the unrelated point, and the new
// axis point becomes 6.
TEST_F(KxRailTrackTest, TakeOverAddsThePointsInOneUndoGroupAndSelectsTheMeasuredOnes)
{
    AddProfile(QStringLiteral("4711"), 0.0, 0.0);
    AddProfile(QStringLiteral("4712"), 0.0, 10.0, false, 1.466);
    const std::int64_t other = Add(QStringLiteral("99"), nullptr, 50.0, 50.0, 0.0);
    // A selection made beforehand must be replaced, not extended.
    project.selected = {other};
    KxRailTrack track(project, feedback, KxCoreServices::Get());
    KxRailTrack::Options options = Options();
    ASSERT_EQ(track.Compute(options, nullptr), 1);
    EXPECT_EQ(track.Apply(), 1u);
    EXPECT_EQ(project.groups, 1);
    EXPECT_EQ(project.openGroups, 0);
    EXPECT_EQ(project.points.GetCount(), 7);
    EXPECT_EQ(project.points.GetName(6).trimmed(), QStringLiteral("4711_A"));
    // Neither the dropped profile's points nor the new axis point are selected.
    EXPECT_EQ(project.selected, (std::set<std::int64_t>{0, 1, 2}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1055u);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral(
        "Achspunkte aus 1 Profilen wurden übernommen (1 offensichtlich fehlerhafte Profile wurden nicht verwendet).")));
}
} // namespace kxrailtracktest
