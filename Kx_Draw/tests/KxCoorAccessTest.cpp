// Project database: reading points and lines, the gate for new points (automatic names, coordinate range, name
// check), the nearest visible point and the clip test.

#include "KxCoorTestSupport.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <vector>

namespace
{
/// A project whose output clip state the tests set.
class KxClipProject : public KxCoorBase
{
public:
    // The first rectangle is copied, while the second is kept as a bare pointer: the caller's
    // object must outlive each DrawIt that follows. A null pointer leaves the first rectangle
    // alone in force.
    void SetClip(int clip, const KxRect& rect, const KxRect* second)
    {
        m_bClip = clip;
        m_rcClip = rect;
        m_pClip2 = second;
    }
};

// Automatic names depend on two settings of the process-wide services, so the fixture saves both,
// runs each test with them at 0 and puts them back. A test that needs another value sets it in its
// own body.
class KxCoorAccessTest : public ::testing::Test
{
protected:
    // The initialisers read the old values before the body overwrites them; a read moved into the
    // body after the SetSetting calls would save the zeros. SetSetting takes the value first and
    // the key second.
    KxCoorAccessTest()
        : m_max8(KxCoreServices::Get().GetSetting(KxCoreServices::kMax8)),
          m_unique(KxCoreServices::Get().GetSetting(KxCoreServices::kUnique))
    {
        KxCoreServices::Get().SetSetting(0, KxCoreServices::kMax8);
        KxCoreServices::Get().SetSetting(0, KxCoreServices::kUnique);
    }
    ~KxCoorAccessTest() override
    {
        KxCoreServices::Get().SetSetting(m_max8, KxCoreServices::kMax8);
        KxCoreServices::Get().SetSetting(m_unique, KxCoreServices::kUnique);
    }

    /// CheckPoint of an unnamed point with a valid position; the name it got, trimmed ("" when refused).
    QString AutoName(KxCoorBase& project)
    {
        // Sixteen characters of name and a terminator. CheckPoint writes the name it chose into
        // this buffer, so each call starts with a fresh one; otherwise the last result would count
        // as a given name.
        char16_t name[17] = {};
        double x = 1000.0;
        double y = 2000.0;
        double z = 0.0;
        if (!project.CheckPoint(name, &x, &y, &z, 3, 0, feedback))
            return QString();
        return QString::fromUtf16(name, 16).trimmed();
    }

    // Points in the order of the names, at x = 1, 2, 3 ... so that no two share a place. That
    // order is the store order the tests rely on.
    static std::vector<kxcoortest::PointSpec> Named(const std::vector<QString>& names)
    {
        std::vector<kxcoortest::PointSpec> points;
        double x = 0.0;
        for (const QString& name : names)
            points.push_back({name, x += 1.0, 0.0, 0.0, 3, QString(), QString()});
        return points;
    }

    // Records the questions of all calls within one test; GoogleTest builds a new fixture, and so
    // a new recorder, for each test.
    KxRecordingFeedback feedback;

private:
    int m_max8;
    int m_unique;
};
} // namespace

// ---- Automatic names ----------------------------------------------------------------------------------------

TEST_F(KxCoorAccessTest, AutomaticNamesStartAfterThePowerOfTenOfTheLastNumericName)
{
    // The last numeric name is 250 with three digits, so the start value is 10^3 and the first
    // name 1001.
    std::vector<QString> oneTo250;
    for (int i = 1; i <= 250; ++i)
        oneTo250.push_back(QString::number(i));
    struct Case
    {
        const char* label;
        std::vector<QString> names;
        std::vector<QString> expected;
    };
    // Without a numeric name the length of the first one counts: A7 has two characters, 10^2 gives
    // 101. Of 12345, 7 and B the last numeric one is 7, a single digit, so 11 follows although
    // 12345 is larger. 1234 has four digits and gives 10001. With no points at all the names begin
    // at 1.
    const Case cases[] = {
        {"points 1 to 250", oneTo250, {"1001", "1002"}},
        {"only A7: length of the name at index 0", {"A7"}, {"101", "102"}},
        {"last numeric name in store order counts", {"12345", "7", "B"}, {"11", "12"}},
        {"four digits", {"ABC", "1234"}, {"10001"}},
        {"empty store", {}, {"1", "2"}},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        // The result is dropped: the call is there for the case without names, which adds no point
        // that would need the store.
        project.GetPointArray();
        kxcoortest::AddPoints(project, Named(c.names));
        // AutoName adds no point, yet the second call gives the next number: the project itself
        // remembers the last name it handed out.
        for (const QString& expected : c.expected)
            EXPECT_EQ(AutoName(project), expected) << c.label;
    }
}

TEST_F(KxCoorAccessTest, AutomaticNameIsRightAlignedInSixteenCharacters)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, Named({"1234"}));
    char16_t name[17] = {};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ASSERT_EQ(project.CheckPoint(name, &x, &y, &z, 3, 0, feedback), 1);
    // 11 blanks and the 5 digits of 10001 fill the 16 places.
    EXPECT_EQ(QString::fromUtf16(name, 16), QString(11, u' ') + QStringLiteral("10001"));
}

TEST_F(KxCoorAccessTest, AutomaticNamesThatNoLongerFitContinueWithFreeNumbers)
{
    // A 16-digit name makes the start value 10^16, which has 17 digits: the names go on with the numbers that
    // fit and that no point carries.
    KxCoorBase project;
    // 1 and 2 are held, so 3 comes first; 4 is held too, so 5 follows. 3 and 5 are never stored,
    // but are not given out again either.
    kxcoortest::AddPoints(project, Named({"1", "2", "4", "1234567890123456"}));
    EXPECT_EQ(AutoName(project), "3");
    EXPECT_EQ(AutoName(project), "5");
    EXPECT_EQ(AutoName(project), "6");
}

TEST_F(KxCoorAccessTest, AutomaticNamesUnderMax8StayWithinEightDigits)
{
    // The point store follows MAX8 only under installed core services, as in a running program.
    KxCoreServices services;
    // Install hands back the services that were in place. They must be installed again before the
    // local object ends, or the fixture's destructor would reach a dead one through Get().
    KxCoreServices* previous = KxCoreServices::Install(&services);
    // Set on the local services only, so the setting goes away with them and the values saved by
    // the fixture stay untouched.
    services.SetSetting(1, KxCoreServices::kMax8);
    {
        // The inner block ends the project while the services it was built under are still
        // installed.
        KxCoorBase project;
        // 12345678 has eight digits, so the start value 10^8 would need nine. The names fall back
        // to the free numbers: 1 is held, 2 and 3 are next.
        kxcoortest::AddPoints(project, Named({"1", "12345678"}));
        EXPECT_EQ(AutoName(project), "2");
        EXPECT_EQ(AutoName(project), "3");
    }
    KxCoreServices::Install(previous);
}

TEST_F(KxCoorAccessTest, AGivenNameIsKeptAndAForbiddenOneRefused)
{
    KxCoorBase project;
    project.GetPointArray();
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // A given name is passed right-aligned as well: 12 blanks and P100 make 16 characters.
    char16_t good[17] = u"            P100";
    EXPECT_EQ(project.CheckPoint(good, &x, &y, &z, 3, 0, feedback), 1);
    EXPECT_EQ(QString::fromUtf16(good, 16).trimmed(), "P100");
    char16_t bad[17] = u"             P;1";
    // The semicolon is what differs in kind from the accepted name; the position is the same valid
    // one.
    EXPECT_EQ(project.CheckPoint(bad, &x, &y, &z, 3, 0, feedback), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "without the ask flag nothing is asked";
}

// ---- Coordinate range -------------------------------------------------------------------------------------

TEST_F(KxCoorAccessTest, CoordinateRangeOfNewPoints)
{
    struct Case
    {
        const char* label;
        double x, y, z;
        std::uint32_t validity;
        int expected;
    };
    // The limits themselves are accepted and the first value beyond is refused. The validity picks
    // what is tested: 3 the position, 7 position and height, 4 the height alone, so 1e12 passes as
    // east of a height point and 1e9 as height of a plan point.
    const Case cases[] = {
        {"east -9000001 refused", -9000001.0, 0.0, 0.0, 3, 0},
        {"east -9000000 accepted", -9000000.0, 0.0, 0.0, 3, 1},
        {"east 90000000 accepted", 90000000.0, 0.0, 0.0, 3, 1},
        {"north 90000000.01 refused", 0.0, 90000000.01, 0.0, 3, 0},
        {"provisional east alone is tested", 1e9, 0.0, 0.0, 1, 0},
        {"height 100000 accepted", 0.0, 0.0, 100000.0, 7, 1},
        {"height -100000.5 refused", 0.0, 0.0, -100000.5, 7, 0},
        {"height point: east and north not tested", 1e12, -1e12, 5.0, 4, 1},
        {"height not tested without height bit", 0.0, 0.0, 1e9, 3, 1},
    };
    for (const Case& c : cases) {
        KxCoorBase project;
        // A given name keeps automatic naming out of the test, so a 0 can only come from the
        // coordinates.
        char16_t name[17] = u"               1";
        double x = c.x;
        double y = c.y;
        double z = c.z;
        EXPECT_EQ(project.CheckPoint(name, &x, &y, &z, c.validity, 0, feedback), c.expected) << c.label;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCoorAccessTest, OutOfRangeAsksAndContinueAcceptsAllLaterPoints)
{
    KxCoorBase project;
    char16_t name[17] = u"              P1";
    double x = -9000001.0;
    double y = 0.0;
    double z = 0.0;
    // The answer has to be queued before the call that asks. This one cancels, and the point is
    // refused just as without a question.
    feedback.AnswerNext(1); // "&Abbrechen"
    EXPECT_EQ(project.CheckPoint(name, &x, &y, &z, 3, 1, feedback), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& asked = feedback.Questions()[0].question;
    EXPECT_EQ(asked.module, "CoorBase");
    EXPECT_EQ(asked.picture, 1095u);
    EXPECT_EQ(asked.flags, 1u);
    // The name appears without its leading blanks, and the button texts follow the message, each
    // behind a bar.
    EXPECT_EQ(asked.Formatted(), QString::fromUtf8("Punkt P1 hat unzulässige Lagekoordinaten. Erlaubt sind\n\n"
                                                    "Rechtswerte -9000000 ... 90000000\n"
                                                    "Hochwerte -9000000 ... 90000000\n"
                                                    "Höhen -100000 ... 100000\n\n|&Abbrechen|&Weiter"));

    // The same point again: the refusal before left no mark, so the project asks a second time.
    feedback.AnswerNext(-2); // "&Weiter"
    EXPECT_EQ(project.CheckPoint(name, &x, &y, &z, 3, 1, feedback), 1);
    // Far beyond the limit of 90000000 and passed without the ask flag, which would be refused had
    // the user not chosen to continue. The count of 2 below shows that this call asked nothing.
    double far = 1e12;
    EXPECT_EQ(project.CheckPoint(name, &far, &y, &z, 3, 0, feedback), 1) << "accepted for the project's life";
    EXPECT_EQ(feedback.Questions().size(), 2);
}

// ---- A project without a point store -------------------------------------------------------------------------

TEST_F(KxCoorAccessTest, WithoutPointStoreEveryReaderGivesItsNeutralResult)
{
    // Nothing in this test adds a point or calls GetPointArray, so the project stays without a
    // store throughout.
    KxCoorBase project;
    char16_t name[17] = u"untouched";
    double x = 7.0;
    double y = 8.0;
    double z = 9.0;
    EXPECT_EQ(project.GetPointCount(), 0);
    // Starting at 5 shows that the counts are overwritten with zeros, whereas GetPoint leaves the
    // caller's name and coordinates as they were.
    std::int64_t counts[3] = {5, 5, 5};
    EXPECT_EQ(project.GetPointCount(counts), 0);
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 0);
    EXPECT_EQ(project.GetPoint(0, name, &x, &y, &z, nullptr), 0u);
    EXPECT_EQ(QString::fromUtf16(name), "untouched");
    EXPECT_EQ(x, 7.0);
    EXPECT_FALSE(project.GetPoint(0).Valid());
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("1")), -1);
    EXPECT_EQ(project.GetPointName(0, 0), QString());
    EXPECT_EQ(project.GetNearestPoint(0.0, 0.0, 100.0), -1);
    double distance = 0.0;
    EXPECT_EQ(project.GetNearestPoint(0.0, 0.0, &distance, -1, 0.0), -1);
    // 1e20 stands for "no point found"; the caller's 0.0 does not survive, so a distance must not
    // be read without a look at the index.
    EXPECT_EQ(distance, 1e20);
    EXPECT_EQ(project.GetRealPointIndex(0, 0), -1);
    EXPECT_EQ(project.GetMultiPointCount(), 0);
}

// ---- Reading points -----------------------------------------------------------------------------------------

TEST_F(KxCoorAccessTest, PointsAreReadByIndexInStoredAndShortForm)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    EXPECT_EQ(project.GetPointCount(), 7);
    // The index feeds the reads below, so a miss ends the test here instead of passing -1 on.
    const std::int64_t four = project.GetPointIndex(QStringLiteral("4"));
    ASSERT_GE(four, 0);
    // The flag chooses the form: 1 gives the stored 16 characters, 15 blanks and the digit, 0 the
    // name without blanks.
    EXPECT_EQ(project.GetPointName(four, 1), QString(15, u' ') + QStringLiteral("4"));
    EXPECT_EQ(project.GetPointName(four, 0), "4");
    char16_t name[17] = {};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
    EXPECT_EQ(project.GetPoint(four, name, &x, &y, &z, &info), 7u);
    EXPECT_EQ(x, 1010.0);
    EXPECT_EQ(y, 2010.0);
    EXPECT_EQ(z, 103.0);
    EXPECT_EQ(project.GetPointCode(four), "GEB");
    const std::int64_t one = project.GetPointIndex(QStringLiteral("1"));
    EXPECT_EQ(project.GetPointAttribute(one, 1), "Eiche");
    EXPECT_EQ(project.GetPointAttribute(one, 2), "0.4");
    // Writing one attribute must leave its neighbour alone, hence the second look at attribute 1.
    project.SetPointAttribute(one, 2, QStringLiteral("0.6"));
    EXPECT_EQ(project.GetPointAttribute(one, 2), "0.6");
    EXPECT_EQ(project.GetPointAttribute(one, 1), "Eiche");
}

TEST_F(KxCoorAccessTest, Point3DTakesOnlyTheCoordinatesItsValidityGives)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{QStringLiteral("H"), 5.0, 6.0, 12.5, 4, QString(), QString()},
                                    {QStringLiteral("P"), 5.0, 6.0, 12.5, 3, QString(), QString()}});
    // 1e100 marks a coordinate the point does not have. H was added with 5 and 6 as position, but
    // validity 4 gives the height only, so x and y come back as the mark.
    const KxPoint3D heightOnly = project.GetPoint3D(project.GetPointIndex(QStringLiteral("H")));
    EXPECT_EQ(heightOnly.x, 1e100);
    EXPECT_EQ(heightOnly.y, 1e100);
    EXPECT_EQ(heightOnly.z, 12.5);
    // The reverse case: the 12.5 passed as height is hidden by validity 3.
    const KxPoint3D planOnly = project.GetPoint3D(project.GetPointIndex(QStringLiteral("P")));
    EXPECT_EQ(planOnly.x, 5.0);
    EXPECT_EQ(planOnly.z, 1e100);
    std::int64_t counts[3] = {};
    EXPECT_EQ(project.GetPointCount(counts), 2);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 0);
}

TEST_F(KxCoorAccessTest, LookupByNameGivesTheRangeOfARepeatedName)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, Named({"B", "A", "C", "A"}));
    // The return value is an index in store order, the range holds positions in name order.
    // Sorted, the store B, A, C, A reads A, A, B, C: the first A is at index 1 of the store and
    // the two fill positions 0 and 1.
    std::int64_t range[2] = {-1, -1};
    const std::int64_t first = project.GetPointIndex(QStringLiteral("A"), range);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], 1) << "two points named A: positions 0 and 1 of the name order";
    // Counts the points that share a name, not the names: both A points make 2.
    EXPECT_EQ(project.GetMultiPointCount(), 2);
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("C"), range), 2);
    EXPECT_EQ(range[0], range[1]);
    EXPECT_EQ(project.GetPointIndex(QStringLiteral("D")), -1);
    // GetSortPointIndex turns a store index into a position of the name order and
    // GetRealPointIndex turns it back, so the pair must return the 2 it began with.
    EXPECT_EQ(project.GetRealPointIndex(project.GetSortPointIndex(2, 0), 0), 2);
}

TEST_F(KxCoorAccessTest, PresentationEntryOutsideTheTableThrows)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, Named({"1"}));
    // Plants an entry number that no table row answers to. GetPointObjType writes it to the caller
    // before it throws, and the two visibility queries, which need the same entry, throw as well.
    project.GetPointArray()->SetUserData(0, 999, 0);
    int entry = 0;
    EXPECT_THROW(project.GetPointObjType(0, &entry), KxInvalidArgument);
    EXPECT_EQ(entry, 999);
    EXPECT_THROW(project.IsVisiblePoint(0), KxInvalidArgument);
    EXPECT_THROW(project.HasInvisiblePoints(), KxInvalidArgument);
}

// ---- Nearest point -----------------------------------------------------------------------------------------

TEST_F(KxCoorAccessTest, NearestPointFromAStart)
{
    KxCoorBase project;
    // Store order: a at distance 5, b at 3, c at 3 (equal to b), d at 1.
    kxcoortest::AddPoints(project, {{QStringLiteral("a"), 5.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("b"), 0.0, 3.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("c"), -3.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("d"), 0.0, -1.0, 0.0, 3, QString(), QString()}});
    struct Case
    {
        const char* label;
        std::int64_t start;
        double maxDistance;
        std::int64_t expected;
        double distance;
    };
    // A negative start ignores the maximum and searches all points, so d wins at 1. Otherwise the
    // search runs from the start and stops at the first hit: from 0 with 4.0, a at 5 fails and b
    // at 3 is taken though d is nearer. With 3.0, b and c at exactly 3 fail and d is reached. With
    // 0.5 none is left: index -1 and distance 1e20.
    const Case cases[] = {
        {"negative start: the nearest of all", -1, 0.0, 3, 1.0},
        {"from 0: the first below the maximum, not the nearest", 0, 4.0, 1, 3.0},
        {"from 2 on", 2, 4.0, 2, 3.0},
        {"maximum is exclusive", 0, 3.0, 3, 1.0},
        {"nothing below the maximum", 0, 0.5, -1, 1e20},
    };
    for (const Case& c : cases) {
        double distance = 0.0;
        EXPECT_EQ(project.GetNearestPoint(0.0, 0.0, &distance, c.start, c.maxDistance), c.expected) << c.label;
        EXPECT_DOUBLE_EQ(distance, c.distance) << c.label;
    }
}

TEST_F(KxCoorAccessTest, NearestPointAmongEqualDistancesIsTheFirstInStoreOrder)
{
    KxCoorBase project;
    // Z is stored first but sorts behind A, so the expected index 0 tells store order from name
    // order.
    kxcoortest::AddPoints(project, {{QStringLiteral("Z"), 2.0, 0.0, 0.0, 3, QString(), QString()},
                                    {QStringLiteral("A"), -2.0, 0.0, 0.0, 3, QString(), QString()}});
    double distance = 0.0;
    EXPECT_EQ(project.GetNearestPoint(0.0, 0.0, &distance, -1, 0.0), 0);
}

TEST_F(KxCoorAccessTest, NearestPointPassesOverHiddenTypesAndHiddenItemKinds)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{QStringLiteral("near"), 1.0, 0.0, 0.0, 3, QStringLiteral("VERSTECKT"), QString()},
                                    {QStringLiteral("far"), 4.0, 0.0, 0.0, 3, QStringLiteral("SICHTBAR"), QString()}});
    const std::int64_t nearPoint = project.GetPointIndex(QStringLiteral("near"));
    // Visibility belongs to the type, not the point; the two points carry different types, so
    // hiding one leaves the other to be found.
    project.SetObjTypeVisibility(project.GetObjTypeIndex(nearPoint), 0);
    double distance = 0.0;
    EXPECT_EQ(project.GetNearestPoint(0.0, 0.0, &distance, -1, 0.0), project.GetPointIndex(QStringLiteral("far")));
    EXPECT_EQ(project.GetNearestPoint(1.0, 0.0, 0.5), -1) << "the tolerance form tries no second candidate";
    EXPECT_EQ(project.IsVisiblePoint(nearPoint), 0);
    EXPECT_EQ(project.HasInvisiblePoints(), 1);

    // Now the kinds of item are switched off, the types staying as they are: "far" still has a
    // visible type, but no longer counts as a candidate.
    for (unsigned kind = 0; kind <= 6; ++kind)
        project.SetShowOfItem(kind, 0);
    for (unsigned kind = 0; kind <= 5; ++kind)
        project.SetSizeOfItem(kind, -1.0);
    // Asked right at the place of "far", so distance cannot be the reason for the miss.
    EXPECT_EQ(project.GetNearestPoint(4.0, 0.0, 1.0), -1);
    EXPECT_EQ(project.GetNearestPoint(0.0, 0.0, &distance, -1, 0.0), -1);
}

// ---- Lines --------------------------------------------------------------------------------------------------

TEST_F(KxCoorAccessTest, LinesAreFoundByNameAlignedAndCaseSensitive)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    ASSERT_EQ(project.GetLineCount(), 2);
    EXPECT_EQ(project.GetLineCount(1), 1) << "only L1 is closed";
    EXPECT_EQ(project.GetLineIndex(QStringLiteral("L2")), 1);
    EXPECT_EQ(project.GetLineIndex(QStringLiteral("L2   ")), 1);
    // The stored form, 14 blanks and two characters, finds the line as well as the short one does.
    EXPECT_EQ(project.GetLineIndex(QString(14, u' ') + QStringLiteral("L1")), 0);
    EXPECT_EQ(project.GetLineIndex(QStringLiteral("l1")), -1);
    EXPECT_EQ(project.GetLineIndex(project.GetLine(1)), 1);
    // A line on the project's own points that was never added to it: the look-up by pointer
    // answers -1 and does not throw, unlike GetLine with a bad index.
    KxCoorLine stranger(-1, QStringLiteral("X"), project.GetPointArray(), nullptr, 0, KxCoreServices::Get());
    EXPECT_EQ(project.GetLineIndex(&stranger), -1);
}

TEST_F(KxCoorAccessTest, LineIndexOutsideTheTableThrows)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    // With two lines the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (std::int64_t index : {std::int64_t{-1}, std::int64_t{2}, std::int64_t{100}}) {
        EXPECT_THROW(project.GetLine(index), KxInvalidArgument) << index;
        EXPECT_THROW(project.IsVisibleLine(index), KxInvalidArgument) << index;
    }
}

TEST_F(KxCoorAccessTest, LineVisibilityFollowsItsPresentationEntry)
{
    KxCoorBase project;
    kxcoortest::BuildSmallProject(project);
    EXPECT_EQ(project.HasInvisibleLines(), 0);
    project.SetObjTypeVisibility(project.GetLine(1)->GetObjType(), 0);
    EXPECT_EQ(project.IsVisibleLine(1), 0);
    EXPECT_EQ(project.IsVisibleLine(0), 1);
    EXPECT_EQ(project.HasInvisibleLines(), 1);
}

// ---- Clip test ----------------------------------------------------------------------------------------------

TEST_F(KxCoorAccessTest, DrawItTestsBothClipRectangles)
{
    KxClipProject project;
    EXPECT_EQ(project.DrawIt(1e9, 1e9), 1) << "without clipping";
    const KxRect second(100.0, 100.0, 110.0, 110.0);
    // A point is drawn when either rectangle holds it: (10, 5) lies on the right edge of the
    // first, (50, 50) in the gap between the two.
    project.SetClip(1, KxRect(0.0, 0.0, 10.0, 10.0), &second);
    EXPECT_NE(project.DrawIt(10.0, 5.0), 0) << "border included";
    EXPECT_NE(project.DrawIt(105.0, 105.0), 0) << "inside the second rectangle";
    EXPECT_EQ(project.DrawIt(50.0, 50.0), 0);
    // The same (105, 105) that passed before now fails, as only the second rectangle had let it
    // through.
    project.SetClip(1, KxRect(0.0, 0.0, 10.0, 10.0), nullptr);
    EXPECT_EQ(project.DrawIt(105.0, 105.0), 0);
}
