// What the point edit task does with its entry: the next proposed name, the position kept inside the project's
// extent, the refusals (no coordinate, a too long name that the cut makes another point's), an unchanged point
// that is not written, the higher validity bits of an edited point, and the write with undo.

#include "KxCoorTestSupport.h"

#include "api/KxDtm.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "points/KxPointArray.h"
#include "ptedit/KxEditPointCommit.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxeditpointcommittest
{
// A spec with validity 7 has all three low bits set, the bits that EntryOf hands to an entry.
// Tests that need a further bit, such as kDtmPoint, pass the whole value instead.
kxcoortest::PointSpec CommitPoint(const char* name, double x, double y, double z, std::uint32_t validity = 7)
{
    return kxcoortest::PointSpec{QString::fromLatin1(name), x, y, z, validity, QString(), QString()};
}

/// The entry of the properties page for the stored point `index` of the project, unchanged.
KxEditPointCommit::Entry EntryOf(KxCoorBase& project, std::int64_t index)
{
    tagPTITEM stored;
    project.GetPointArray()->GetPoint(index, &stored);
    KxEditPointCommit::Entry entry;
    // A full name fills all 16 units of the field, so the length is passed rather than looking for
    // an end mark. A shorter name is padded with blanks, which trimmed() takes off again.
    entry.name = QString::fromUtf16(stored.name, 16).trimmed();
    entry.x = stored.x;
    entry.y = stored.y;
    entry.z = stored.z;
    // An entry carries only the three low bits. For a stored value of 7 | kDtmPoint it gets 7, and
    // Prepare has to bring the higher bit back from the stored point.
    entry.validity = stored.validity & 7u;
    entry.info = stored.info;
    // An entry from here has to count as unchanged in Prepare, so the slots are taken over along
    // with the name, the position, the validity and the info.
    std::copy(stored.userSlots, stored.userSlots + 6, entry.userSlots);
    return entry;
}

TEST(KxEditPointCommitTest, TheProposedNameIsTheLastOneCountedUp)
{
    // Counting stays within the kind of each character and carries to the left: in "P9" the 9
    // becomes 0 and P becomes Q. In "A-Z" the carry from Z to A passes over the hyphen and turns
    // the first A into B. Where no character is left to take the carry, the name grows, as from
    // "99" to "100".
    const std::pair<const char*, const char*> cases[] = {
        {"P17", "P18"}, {"0", "1"}, {"9", "10"}, {"99", "100"}, {"P9", "Q0"}, {"A-Z", "B-A"}};
    for (const auto& [last, next] : cases)
        EXPECT_EQ(KxEditPointCommit::ProposeName(QString::fromLatin1(last)), QString::fromLatin1(next)) << last;
}

TEST(KxEditPointCommitTest, APositionOutsideTheProjectBecomesTheCentreOfItsExtent)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {CommitPoint("1", 1000.0, 2000.0, 0.0), CommitPoint("2", 1100.0, 2200.0, 0.0)});
    // The extent runs from 1000 to 1100 and from 2000 to 2200, so this position lies outside in
    // both directions and is replaced by the midpoint, 1050 and 2100.
    double x = 3512345.123, y = 5853920.029;
    KxEditPointCommit::ProposePosition(project, &x, &y);
    EXPECT_DOUBLE_EQ(x, 1050.0);
    EXPECT_DOUBLE_EQ(y, 2100.0);
    x = 1010.0;
    y = 2020.0;
    KxEditPointCommit::ProposePosition(project, &x, &y);
    EXPECT_DOUBLE_EQ(x, 1010.0) << "inside the extent the position stays";
    KxCoorBase empty;
    x = 5.0;
    KxEditPointCommit::ProposePosition(empty, &x, &y);
    EXPECT_DOUBLE_EQ(x, 5.0) << "a project without extent keeps the position";
}

/// A terrain model that covers x >= 0 with the plane z = 100 + x / 1000 (m).
class PlaneDtm : public KxDtm
{
public:
    int IsValid() const override { return 1; }
    int GetElevation(double x, double, double* z) const override
    {
        // Returns before z is touched, so a caller that gets 0 must not use the height.
        if (x < 0.0) return 0;
        *z = 100.0 + x / 1000.0;
        return 1;
    }
};

TEST(KxEditPointCommitTest, TheTerrainModelProposesTheHeightWithOneDecimalFewer)
{
    const int decimals = KxCoreServices::Get().GetDecimals(1);
    // With at least two decimals the proposed text keeps a fraction after it gives one up, so the
    // digits behind the point can be counted.
    ASSERT_GE(decimals, 2);
    KxCoorBase project;
    QString height = QStringLiteral("unchanged");
    EXPECT_FALSE(KxEditPointCommit::ProposeHeight(project, 1234.5, 0.0, height)) << "no model";
    // The project takes over the model through the unique_ptr. Until this call ProposeHeight has
    // nothing to ask and returns false.
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<PlaneDtm>());
    EXPECT_FALSE(KxEditPointCommit::ProposeHeight(project, -1.0, 0.0, height)) << "outside the model";
    // Checked after both refusals: a false return leaves the caller's text as it was.
    EXPECT_EQ(height, QStringLiteral("unchanged"));
    ASSERT_TRUE(KxEditPointCommit::ProposeHeight(project, 1234.5, 0.0, height));
    // At x = 1234.5 the plane gives 100 + 1.2345 = 101.2345. With three decimals for heights, the
    // proposal would read "101.23".
    EXPECT_EQ(height, QString::number(101.2345, 'f', decimals - 1)) << "one decimal fewer than the heights";
    EXPECT_EQ(height.section(u'.', 1).size(), decimals - 1);
}

TEST(KxEditPointCommitTest, AnEntryWithoutCoordinatesIsRefusedWithItsMessage)
{
    KxCoorBase project;
    KxRecordingFeedback feedback;
    // Only the name is filled in. The entry otherwise keeps its defaults, which count as neither a
    // position nor a height, and the index -1 stands for a new point.
    KxEditPointCommit::Entry entry;
    entry.name = QStringLiteral("N1");
    tagPTITEM record;
    EXPECT_EQ(KxEditPointCommit::Prepare(project, -1, entry, record, feedback), KxEditPointCommit::kRefused);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8("Es müssen beide Lagekoordinaten oder eine Höhe gegeben sein."));
}

TEST(KxEditPointCommitTest, ANameCutToTheFieldThatIsAnotherPointsNameIsRefused)
{
    KxCoorBase project;
    // This name has exactly 16 characters, so the store keeps it whole and a longer name can be
    // cut down to it.
    kxcoortest::AddPoints(project, {CommitPoint("BCDEFGHIJKLMNOPQ", 1000.0, 2000.0, 10.0),
                                    CommitPoint("X", 1005.0, 2000.0, 10.0)});
    KxRecordingFeedback feedback;
    KxEditPointCommit::Entry entry = EntryOf(project, 1);
    entry.name = QStringLiteral("ABCDEFGHIJKLMNOPQ"); // 17 characters: the store keeps the last 16
    tagPTITEM record;
    EXPECT_EQ(KxEditPointCommit::Prepare(project, 1, entry, record, feedback), KxEditPointCommit::kRefused);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("BCDEFGHIJKLMNOPQ"))) << feedback.Messages()[0].toStdString();
    // Prepare only fills the record. The project changes in Write, so after a refusal the point
    // still has its old name.
    EXPECT_EQ(project.GetPointName(1, 0), QStringLiteral("X")) << "nothing written";

    entry.name = QStringLiteral("BCDEFGHIJKLMNOPQ"); // typed within the field: the project's own rules decide
    EXPECT_EQ(KxEditPointCommit::Prepare(project, 1, entry, record, feedback), KxEditPointCommit::kReady);
    entry.name = QStringLiteral("ZZCDEFGHIJKLMNOPQ"); // cut to a name nobody has
    ASSERT_EQ(KxEditPointCommit::Prepare(project, 1, entry, record, feedback), KxEditPointCommit::kReady);
    // The first Z is dropped and the other 16 characters stay. They fill the field, so no padding
    // has to be trimmed here.
    EXPECT_EQ(QString::fromUtf16(record.name, 16), QStringLiteral("ZCDEFGHIJKLMNOPQ"));
    // The same 17 characters now go to the point that already has the cut name. The comparison
    // uses the name after the cut, so nothing differs from the store.
    entry = EntryOf(project, 0);
    entry.name = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(KxEditPointCommit::Prepare(project, 0, entry, record, feedback), KxEditPointCommit::kUnchanged)
        << "the point that has the cut name itself keeps it";
}

/// A running core application, whose settings the point store reads.
using KxEditPointCommitAppTest = KxDataFoldersFixture;

TEST_F(KxEditPointCommitAppTest, UnderMax8ANameIsCutToEightCharacters)
{
    // The limit has to be set before names are stored or prepared. With it "AB12345678" keeps its
    // last eight characters, "12345678", which is the name of point 0.
    app.SetSetting(1, KxCoreServices::kMax8);
    KxCoorBase project;
    kxcoortest::AddPoints(project, {CommitPoint("12345678", 1000.0, 2000.0, 10.0), CommitPoint("X", 1005.0, 2000.0, 10.0)});
    KxRecordingFeedback feedback;
    KxEditPointCommit::Entry entry = EntryOf(project, 1);
    entry.name = QStringLiteral("AB12345678");
    tagPTITEM record;
    EXPECT_EQ(KxEditPointCommit::Prepare(project, 1, entry, record, feedback), KxEditPointCommit::kRefused);
    EXPECT_EQ(feedback.Messages().size(), 1);
    entry.name = QStringLiteral("AB87654321");
    ASSERT_EQ(KxEditPointCommit::Prepare(project, 1, entry, record, feedback), KxEditPointCommit::kReady);
    EXPECT_EQ(QString::fromUtf16(record.name, 16).trimmed(), QStringLiteral("87654321"));
}

TEST(KxEditPointCommitTest, AnUnchangedPointIsNotWrittenAndHigherValidityBitsSurvive)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {CommitPoint("T1", 1000.0, 2000.0, 10.0, 7 | KxPointArray::kDtmPoint)});
    KxRecordingFeedback feedback;
    KxEditPointCommit::Entry entry = EntryOf(project, 0);
    tagPTITEM record;
    EXPECT_EQ(KxEditPointCommit::Prepare(project, 0, entry, record, feedback), KxEditPointCommit::kUnchanged);
    entry.z = 11.0;
    ASSERT_EQ(KxEditPointCommit::Prepare(project, 0, entry, record, feedback), KxEditPointCommit::kReady);
    EXPECT_EQ(record.validity, 7u | KxPointArray::kDtmPoint) << "the terrain-model bit survives";
    // The height goes back to the stored value, so that the info is the only difference left.
    entry.z = 10.0;
    entry.info = kxcoortest::InfoOf(QStringLiteral("4711"));
    EXPECT_EQ(KxEditPointCommit::Prepare(project, 0, entry, record, feedback), KxEditPointCommit::kReady)
        << "a new object type alone is a change";
    // The entry's 3 differs from the stored low bits 7, so the record takes exactly 3 and the
    // kDtmPoint bit goes as well. The higher bits are kept only while the low three are unchanged.
    entry.validity = 3;
    ASSERT_EQ(KxEditPointCommit::Prepare(project, 0, entry, record, feedback), KxEditPointCommit::kReady);
    EXPECT_EQ(record.validity, 3u) << "a changed validity is the page's";
    EXPECT_TRUE(feedback.Messages().isEmpty());
}

TEST(KxEditPointCommitTest, TheWriteIsOneUndoStepAndActivatesThePoint)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {CommitPoint("T1", 1000.0, 2000.0, 10.0), CommitPoint("T2", 1010.0, 2000.0, 12.0)});
    KxRecordingFeedback feedback;
    KxEditPointCommit::Entry entry = EntryOf(project, 1);
    entry.x = 1011.5;
    tagPTITEM record;
    ASSERT_EQ(KxEditPointCommit::Prepare(project, 1, entry, record, feedback), KxEditPointCommit::kReady);
    // Write returns the index of the point it wrote: 1 for the edited point here, and 2 below,
    // where -1 appends a third point to the two that exist.
    EXPECT_EQ(KxEditPointCommit::Write(project, 1, record, feedback), 1);
    EXPECT_DOUBLE_EQ(project.GetPoint3D(1).x, 1011.5);
    EXPECT_EQ(project.GetActivePoint(), 1);
    project.Undo();
    EXPECT_DOUBLE_EQ(project.GetPoint3D(1).x, 1010.0);

    // The entry still holds the moved position. With a name of its own it is prepared as a new
    // point.
    entry.name = QStringLiteral("T3");
    ASSERT_EQ(KxEditPointCommit::Prepare(project, -1, entry, record, feedback), KxEditPointCommit::kReady);
    EXPECT_EQ(KxEditPointCommit::Write(project, -1, record, feedback), 2);
    EXPECT_EQ(project.GetPointCount(), 3);
    // Undoing an appended point takes it out again, so the count drops from 3 to 2.
    project.Undo();
    EXPECT_EQ(project.GetPointCount(), 2);
}
} // namespace kxeditpointcommittest
