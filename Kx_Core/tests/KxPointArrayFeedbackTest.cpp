// The point store without an application object and without a modal driver: a recording feedback
// receives the progress of the members that run long (in order, up to the end of the range they were
// given), stops them at a chosen call, and records the messages the store asks.

#include "points/KxPointArray.h"
#include "points/KxPointReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
void AddStorePoint(KxPointArray& store, const QString& name, std::uint32_t validity, double x, double y, double z)
{
    const std::u16string field = name.toStdU16String();
    store.AddPoint(field.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
}

/// count points with position and height on a line, 10 m apart, named prefix + number.
void AddStoreRow(KxPointArray& store, const QString& prefix, int count, double shift = 0.0)
{
    for (int k = 1; k <= count; ++k)
        AddStorePoint(store, prefix + QString::number(k), 0x7u, 1000.0 + 10.0 * k + shift, 2000.0, 50.0);
}

class KxPointArrayFeedbackTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(KxServices::IsInstalled()); }

    KxPointArray mine{100, 0};
    KxPointArray theirs{100, 0};
};

struct StoreProgressCase
{
    const char* name;
    std::function<int(KxPointArray& mine, KxPointArray& theirs, KxFeedback& feedback)> run;
    int calls;    ///< progress calls of a run to the end
    int finished; ///< the result of a run to the end
    int stopped;  ///< the result after a stop at the first call
};

// Both stores hold 100 points; the range is 20 + 50 percent. A stop at the first call ends the work there.
const StoreProgressCase kStoreProgressCases[] = {
    {"MergeArray", [](KxPointArray& a, KxPointArray& b, KxFeedback& f) { return a.MergeArray(&b, f, 20, 50); }, 4, 1,
     0},
    {"AttachPoints by name",
     [](KxPointArray& a, KxPointArray& b, KxFeedback& f) { return a.AttachPoints(&b, 2, 0, 0.01, 0.01, f, 20, 50); },
     100, 1, 0},
    {"AttachPoints by position",
     [](KxPointArray& a, KxPointArray& b, KxFeedback& f) { return a.AttachPoints(&b, 2, 2, 0.5, 0.5, f, 20, 50); }, 100,
     1, 0},
    {"RemoveNeighborPoints", // each point of the other store becomes a neighbour 0.1 m beside one here
     [](KxPointArray& a, KxPointArray& b, KxFeedback& f) {
         for (std::int64_t k = 0; k < b.GetCount(); ++k) {
             tagPTITEM item;
             b.GetPoint(k, &item);
             AddStorePoint(a, QStringLiteral("Q") + QString::number(k), item.validity, item.x, item.y, item.z);
         }
         a.DtmSubset().RemoveNeighborPoints(0.5, -1, f, 20, 50);
         return static_cast<int>(a.GetCount());
     },
     4, 100, 175},
};
} // namespace

TEST_F(KxPointArrayFeedbackTest, LongMembersReportRisingProgressUpToTheirRangeEndAndStopWhenAsked)
{
    for (const StoreProgressCase& c : kStoreProgressCases) {
        SCOPED_TRACE(c.name);
        for (const bool stop : {false, true}) {
            KxPointArray a(100, 0);
            KxPointArray b(100, 0);
            AddStoreRow(a, QStringLiteral("P"), 100);
            AddStoreRow(b, QStringLiteral("P"), 100, 0.1);
            KxRecordingFeedback feedback;
            feedback.StopAtProgress(stop ? 1 : 0);
            EXPECT_EQ(c.run(a, b, feedback), stop ? c.stopped : c.finished) << "stop " << stop;
            const QList<double>& percents = feedback.Percents();
            ASSERT_EQ(percents.size(), stop ? 1 : c.calls) << "stop " << stop;
            EXPECT_GT(percents.front(), 20.0);
            for (qsizetype k = 1; k < percents.size(); ++k)
                EXPECT_LT(percents[k - 1], percents[k]) << k;
            if (!stop) {
                EXPECT_DOUBLE_EQ(percents.back(), 70.0);
            }
            EXPECT_TRUE(feedback.Questions().isEmpty());
        }
    }
}

TEST_F(KxPointArrayFeedbackTest, CriticalPointsSearchReportsProgressAndAStopGivesNoResult)
{
    // 300 points, two of them closer than 3 cm under different names: one critical group.
    AddStoreRow(mine, QStringLiteral("P"), 299);
    AddStorePoint(mine, QStringLiteral("Q"), 0x7u, 1010.01, 2000.0, 50.0);
    KxRecordingFeedback feedback;
    const std::unique_ptr<KxPointArray> critical =
        KxPointReports(mine).ExtractCriticalPoints(0.03, 0.06, feedback, 10, 80);
    ASSERT_TRUE(critical);
    EXPECT_EQ(critical->GetCount(), 2);
    const QList<double>& percents = feedback.Percents();
    ASSERT_GE(percents.size(), 2);
    for (qsizetype k = 1; k < percents.size(); ++k)
        EXPECT_LT(percents[k - 1], percents[k]) << k;
    EXPECT_GE(percents.front(), 10.0);
    EXPECT_LE(percents.back(), 90.0);

    KxRecordingFeedback stopping;
    stopping.StopAtProgress(1);
    EXPECT_FALSE(KxPointReports(mine).ExtractCriticalPoints(0.03, 0.06, stopping, 10, 80));
    EXPECT_EQ(stopping.Percents().size(), 1);
}

TEST_F(KxPointArrayFeedbackTest, MessagesOfTheStoreGoThroughTheFeedback)
{
    struct Case
    {
        const char* name;
        std::function<int(KxPointArray& store, KxFeedback& feedback)> run;
        int result;
        QString message;
    };
    const Case cases[] = {
        {"axis swap with heights missing",
         [](KxPointArray& store, KxFeedback& f) { return store.ExchangeCoords(1, nullptr, 0, f); }, 0,
         QStringLiteral("Von den insgesamt 3 Punkten haben nur 2 eine Höhe.\n\nDie Aufgabe kann daher nicht "
                        "ausgeführt werden.")},
        {"invalid name",
         [](KxPointArray&, KxFeedback& f) { return KxPointArray::CheckName(QStringLiteral("A;B"), 1, f); }, 0,
         QStringLiteral("Der Punktname 'A;B' ist ungültig.\n\nEin Punktname darf nicht leer sein und darf auch nicht "
                        "die Sonderzeichen Komma (,) Semikolon (;) Fragezeichen (?), Stern (*) oder senkrechter "
                        "Strich (¦) enthalten.")},
        {"height points placed after a load",
         [](KxPointArray& store, KxFeedback& f) {
             AddStorePoint(store, QStringLiteral("H1"), 0x4u, 0.0, 0.0, 12.0);
             AddStorePoint(store, QStringLiteral("H2"), 0x4u, 0.0, 0.0, 13.0);
             return static_cast<int>(store.CheckAfterLoad(1, 0, nullptr, 0, f, 0, 100));
         },
         5,
         QStringLiteral("2 Höhenpunkte waren ohne Lagekoordinaten.\n\nSie wurden automatisch in einem Gitter "
                        "platziert. Verschiebung durch Aktivieren und F4 möglich.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxPointArray store(100, 0);
        AddStoreRow(store, QStringLiteral("P"), 2);
        AddStorePoint(store, QStringLiteral("L"), 0x3u, 1100.0, 2100.0, 0.0);
        KxRecordingFeedback feedback;
        EXPECT_EQ(c.run(store, feedback), c.result);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("PtArray"));
        EXPECT_EQ(feedback.Questions()[0].question.Formatted(), c.message);
    }
}
