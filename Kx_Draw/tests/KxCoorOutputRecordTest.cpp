// The record form of the output pass: GetNextPoint with a KxOutputRecord and TakeGroupRecords hand out what the
// pointer form of GetNextPoint hands out, field by field.

#include "coorbase/KxCoorOutputPass.h"
#include "coorbase/KxObjectTypePro.h"
#include "KxCoorDisplayTestSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

using kxcoordisplaytest::KxTestProject;

namespace
{
// Reads the same points through the two output forms and compares the results as text. Prepare
// starts a pass; PointerPass or RecordPass then walks it group by group with GetNextObjType and
// turns each point into a line through OutputRecordText, so the forms agree when the lists are
// equal. Reading uses a pass up, so Prepare has to run again before each further reading. The
// points and type settings made in SetUp supply the numbers the checks expect.
constexpr unsigned kAllRecordFields = KxCoorOutputPass::kName | KxCoorOutputPass::kHeight |
                                      KxCoorOutputPass::kSymbol | KxCoorOutputPass::kNameLength |
                                      KxCoorOutputPass::kDecimals;

/// One handed-out point as text: name, position, height, validity, symbol size and rotation, name length, decimals.
QString OutputRecordText(const KxOutputRecord& r)
{
    // The trimmed name comes first so that the last test can cut it off at the first blank. The
    // entry pointer is not in the text, so equal lists say nothing about it; the second test
    // checks it.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(QString::fromUtf16(r.name.data()).trimmed())
        .arg(r.x)
        .arg(r.y)
        .arg(r.z)
        .arg(r.validity, 0, 16)
        .arg(r.symbolSize)
        .arg(r.symbolRotation)
        .arg(r.nameLength)
        .arg(r.decimals);
}
} // namespace

class KxCoorOutputRecordTest : public ::testing::Test
{
protected:
    KxTestProject project;
    std::int64_t a = -1;

    void SetUp() override
    {
        // Points 1 and 3 share REC_OUT_A, 2 and 4 share REC_OUT_B, so there is more than one group
        // to walk. Point 4 is the one outside the clip rectangle of Prepare.
        project.AddPoints({{"1", 0, 0, 1.5, "REC_OUT_A"},
                           {"2", 10, 0, 1e100, "REC_OUT_B"},
                           {"3", 10, 10, 2.25, "REC_OUT_A"},
                           {"4", 5000, 5000, 1e100, "REC_OUT_B"}});
        a = project.GetObjTypeIndex(QStringLiteral("REC_OUT_A"));
        project.SetObjTypeNameSize(a, -1, 12);
        project.SetObjTypeHeightSize(a, -1, 3);
    }

    void Prepare(bool clipped)
    {
        // Points 1, 2 and 3 lie between -1 and 20, clear of the edge, while point 4 at 5000 falls
        // outside.
        const KxRect clip(-1, -1, 20, 20);
        ASSERT_EQ(project.PrepareOutput(clipped ? &clip : nullptr, nullptr, 1, 0, 1.0, clipped ? 1 : 0, 0), 1);
    }

    /// Every point of the pass through the pointer form, with pointers for the fields asked only.
    QStringList PointerPass(unsigned fields)
    {
        QStringList points;
        while (project.GetNextObjType(nullptr, nullptr, nullptr)) {
            KxOutputRecord r;
            // A null pointer marks a field that is not asked. The member of r behind it is then
            // not written and keeps its default, which is what the record form must show for the
            // same fields.
            while (project.GetNextPoint(fields & KxCoorOutputPass::kName ? r.name.data() : nullptr, &r.x, &r.y,
                                        fields & KxCoorOutputPass::kHeight ? &r.z : nullptr, &r.validity, nullptr,
                                        fields & KxCoorOutputPass::kSymbol ? &r.symbolSize : nullptr,
                                        fields & KxCoorOutputPass::kSymbol ? &r.symbolRotation : nullptr,
                                        fields & KxCoorOutputPass::kNameLength ? &r.nameLength : nullptr,
                                        fields & KxCoorOutputPass::kDecimals ? &r.decimals : nullptr))
                points << OutputRecordText(r);
        }
        return points;
    }

    /// The same through the record form, one point at a time or each group at once.
    QStringList RecordPass(unsigned fields, bool wholeGroups)
    {
        QStringList points;
        while (project.GetNextObjType(nullptr, nullptr, nullptr)) {
            if (wholeGroups) {
                for (const KxOutputRecord& r : project.TakeGroupRecords(fields))
                    points << OutputRecordText(r);
                KxOutputRecord after;
                // TakeGroupRecords has to use up the group, so one more point asked for before the
                // next GetNextObjType must give null.
                EXPECT_EQ(project.GetNextPoint(after, fields), nullptr) << "the group was handed out";
                continue;
            }
            KxOutputRecord r;
            while (project.GetNextPoint(r, fields)) {
                points << OutputRecordText(r);
                // Starts the next point from defaults, so a field the call leaves unwritten cannot
                // show the value of the point before.
                r = KxOutputRecord();
            }
        }
        return points;
    }
};

TEST_F(KxCoorOutputRecordTest, RecordFormHandsOutWhatThePointerFormHandsOut)
{
    const struct
    {
        bool clipped;
        unsigned fields;
    } cases[] = {
        {false, 0},
        {false, KxCoorOutputPass::kName},
        {false, kAllRecordFields},
        {true, KxCoorOutputPass::kName},
        {true, KxCoorOutputPass::kName | KxCoorOutputPass::kHeight},
        {true, kAllRecordFields},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("clipped %1 fields %2").arg(c.clipped).arg(c.fields).toStdString());
        Prepare(c.clipped);
        const QStringList expected = PointerPass(c.fields);
        // Two empty lists would compare equal, so the pointer form must have handed out points
        // first.
        ASSERT_FALSE(expected.isEmpty());
        for (const bool wholeGroups : {false, true}) {
            Prepare(c.clipped);
            EXPECT_EQ(RecordPass(c.fields, wholeGroups), expected) << "whole groups " << wholeGroups;
        }
    }
}

TEST_F(KxCoorOutputRecordTest, RecordCarriesThePointAndOnlyTheFieldsAsked)
{
    // Returns a copy of the record at (10, 10), which is point 3, or a default record when no
    // group holds it. It may leave a pass half read; the Prepare at its start lets the next call
    // begin afresh.
    const auto find = [this](unsigned fields) {
        Prepare(false);
        while (project.GetNextObjType(nullptr, nullptr, nullptr))
            for (const KxOutputRecord& r : project.TakeGroupRecords(fields))
                if (r.x == 10.0 && r.y == 10.0) return r;
        return KxOutputRecord();
    };
    const KxOutputRecord all = find(kAllRecordFields);
    EXPECT_EQ(QString::fromUtf16(all.name.data()).trimmed(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(all.z, 2.25);
    EXPECT_EQ(all.entry, project.GetObjType(a));
    EXPECT_DOUBLE_EQ(all.symbolSize, project.GetObjTypeSymbolSize(a));
    EXPECT_EQ(all.nameLength, 12);
    EXPECT_EQ(all.decimals, 3);
    // With no field asked, entry and validity still arrive, while the height stays 0 although the
    // point has 2.25 and the decimals stay 0 although its type has 3.
    const KxOutputRecord bare = find(0);
    EXPECT_EQ(bare.entry, project.GetObjType(a));
    EXPECT_EQ(bare.name[0], u'\0');
    EXPECT_EQ(bare.z, 0.0);
    EXPECT_EQ(bare.nameLength, 0);
    EXPECT_EQ(bare.decimals, 0);
    EXPECT_EQ(bare.validity, all.validity);
}

TEST_F(KxCoorOutputRecordTest, ALevelledPointWithAHeightOnlyIsNotHandedOutForDrawing)
{
    // A height and the east and north a levelling file brought, which are no position (validity 4 only).
    tag_OBJINFO info;
    info.pObjType = kxcoordisplaytest::AppType(QStringLiteral("REC_OUT_A"));
    std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(a), 0, 0, 0, 0, 0};
    const QString name = QStringLiteral("N1").rightJustified(KxPointArray::kNameLength, u' ');
    // The position (5, 5) lies inside the clip rectangle, so clipping cannot be what keeps this
    // point out; its validity holds the height flag alone.
    ASSERT_GE(project.GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), KxPointArray::kHeight,
                                                5.0, 5.0, 3.5, &info, userSlots, -1, nullptr, 1),
              0);
    for (const bool clipped : {false, true}) {
        Prepare(clipped);
        QStringList names;
        for (const QString& point : PointerPass(KxCoorOutputPass::kName))
            names << point.section(u' ', 0, 0);
        // Points come group by group, not in the order they were added, so the names are sorted
        // before the comparison.
        names.sort();
        EXPECT_EQ(names, clipped ? QStringList({"1", "2", "3"}) : QStringList({"1", "2", "3", "4"}))
            << "clipped " << clipped;
    }
}
