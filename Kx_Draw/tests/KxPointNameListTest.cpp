// The points a line of names stands for (single names, masks, ranges in name order, both directions), the names of
// clicked points joined into the line, and the selection by name as the user drives it.

#include "ptselect/KxPointNameList.h"
#include "KxCoorTestSupport.h"
#include "KxPointTaskHost.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "project/KxTaskDispatch.h"
#include "ptselect/ui/KxNameSelDialog.h"
#include "ptselect/ui/KxNameUnselDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace kxpointnamelisttest
{
/// Points in store order: 101, 200, 2600, 3000, 3999, 4000, A-1, P1, P5, P9, 150, 31 (numbers sort by value, before
/// the names with letters).
std::vector<kxcoortest::PointSpec> Points()
{
    std::vector<kxcoortest::PointSpec> points;
    double x = 0.0;
    // A name's place in this list is its point's index, which the dialog tests use directly: 0 is
    // 101, 7 is P1 and 8 is P5. Inserting a name shifts those numbers, and a new name starting
    // with P or 3 also changes what the masks are expected to find.
    for (const char* name : {"101", "200", "2600", "3000", "3999", "4000", "A-1", "P1", "P5", "P9", "150", "31"})
        points.push_back({QString::fromLatin1(name), x += 1.0, 0.0, 0.0, 7, QString(), QString()});
    return points;
}

class KxPointNameListTest : public ::testing::Test
{
protected:
    void SetUp() override { kxcoortest::AddPoints(project, Points()); }

    // Goes from the text to indices and back to names, keeping the order and any repeats that
    // GetIndices returns. Trimming keeps blanks around a stored name out of the comparison.
    std::vector<QString> Names(const QString& text)
    {
        std::vector<QString> names;
        for (const std::int64_t index : KxPointNameList(project).GetIndices(text))
            names.push_back(project.GetPointName(index, 0).trimmed());
        return names;
    }

    KxCoorBase project;
};

TEST_F(KxPointNameListTest, EntriesNameTheirPointsInTheOrderOfTheText)
{
    struct Case
    {
        QString text;
        std::vector<QString> names;
    };
    const std::vector<Case> cases = {
        {"200-2600; 101; 3???", {"200", "2600", "101", "3000", "3999"}},
        {";;101;;", {"101"}},
        {"A-1", {"A-1"}},
        {"A,1", {"4000", "3999", "3000", "2600", "200", "150", "101", "31"}},
        {"P9-P1", {"P9", "P5", "P1"}},
        {"P1,P9", {"P1", "P5", "P9"}},
        {"P5-P5", {}},
        {"P5-", {}},
        {"1-150", {"31", "101", "150"}},
        {"3*; 3*", {"31", "3000", "3999", "31", "3000", "3999"}},
        {"XYZ", {}},
        {" 101 ; P1 ", {"101", "P1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(c.text), c.names) << c.text.toStdString();
}

// P1, P5 and P9 are the only names with P, so P2-P4 falls into a gap while P2-P6 holds P5. A range
// is judged by the points it catches, not by whether its ends exist.
TEST_F(KxPointNameListTest, AnEntryIsValidWhenItNamesAPoint)
{
    const KxPointNameList list(project);
    EXPECT_EQ(list.IsValidEntry(QStringLiteral("P2-P4")), 0) << "no name between the ends";
    EXPECT_EQ(list.IsValidEntry(QStringLiteral("P2-P6")), 1);
    EXPECT_EQ(list.IsValidEntry(QStringLiteral("Q*")), 0);
    std::vector<std::int64_t> indices;
    EXPECT_EQ(list.AddEntry(QStringLiteral(",P1"), indices), 0) << "an empty range end";
}

TEST(KxPointNameList, ARangeNamesEveryPointBetweenItsEndsAmongMixedNames)
{
    KxCoorBase project;
    std::vector<kxcoortest::PointSpec> points;
    double x = 0.0;
    for (const char* name : {"007", "7", "7a", "A7", "a7", "B",   "b10", "b9",  "10.5", "-3",
                             "1e3", "Z", "zz", "08", "8",  "100", "99",  "A-7", "B 2",  "0"})
        points.push_back({QString::fromLatin1(name), x += 1.0, 0.0, 0.0, 7, QString(), QString()});
    kxcoortest::AddPoints(project, points);
    const KxPointNameList list(project);
    const std::pair<const char*, const char*> ranges[] = {{"0", "99"}, {"7", "A7"}, {"-5", "8"},  {"A", "b9"},
                                                          {"b", "zz"}, {"1", "Z"},  {"07", "7b"}, {"zz", "0"}};
    for (const auto& [first, second] : ranges) {
        // Here low and high mean only the first and second end. For zz,0 the first is the greater
        // one, so down is true and the scan below swaps the two bounds.
        const QString low = QString::fromLatin1(first), high = QString::fromLatin1(second);
        const bool down = KxPointArray::CompareName(low, high) > 0;
        // Every point whose name lies between the ends, each once, in name order from the first end (points of
        // names that compare equal may come in either order).
        std::vector<QString> expected, names;
        for (std::int64_t index = 0; index < project.GetPointCount(); ++index) {
            const QString name = project.GetPointName(index, 0);
            if (KxPointArray::CompareName(name, down ? high : low) >= 0 &&
                KxPointArray::CompareName(name, down ? low : high) <= 0)
                expected.push_back(name);
        }
        std::vector<std::int64_t> indices;
        ASSERT_EQ(list.AddEntry(low + u',' + high, indices), 1);
        for (const std::int64_t index : indices)
            names.push_back(project.GetPointName(index, 0));
        for (size_t i = 1; i < names.size(); ++i)
            EXPECT_LE(KxPointArray::CompareName(names[i - 1], names[i]) * (down ? -1 : 1), 0)
                << first << "," << second << ": " << names[i - 1].toStdString() << " before " << names[i].toStdString();
        // Sorting both lists as plain strings removes the freedom left to names that compare
        // equal, while a missing or repeated point still shows as a difference.
        std::sort(expected.begin(), expected.end());
        std::vector<QString> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected) << first << "," << second;
        // Without this, a range that matches nothing on either side would pass.
        EXPECT_FALSE(names.empty()) << first << "," << second;
    }
}

TEST(KxPointNameList, ARangeR1ToR11CoversR2ToR9InEveryNameComparison)
{
    KxCoorBase project;
    std::vector<kxcoortest::PointSpec> points;
    double x = 0.0;
    for (const char* name : {"R10", "R2", "S4", "R1", "R5A", "R11", "R9", "R", "R12", "R3"})
        points.push_back({QString::fromLatin1(name), x += 1.0, 0.0, 0.0, 7, QString(), QString()});
    kxcoortest::AddPoints(project, points);
    struct Case
    {
        const char* text;
        std::vector<QString> names;
    };
    // R, S4, R5A and R12 are in none of the expected lists. R5A has a letter after its number and
    // stays out although 5 lies between 1 and 11.
    const Case cases[] = {
        {"R1-R11", {"R1", "R2", "R3", "R9", "R10", "R11"}},
        {"R11-R1", {"R11", "R10", "R9", "R3", "R2", "R1"}},
        {"R2,R10", {"R2", "R3", "R9", "R10"}},
    };
    KxCoreServices& services = KxCoreServices::Get();
    // The services object is shared by the whole test process, so both settings are read here and
    // put back at the end. The loop uses EXPECT and not ASSERT, since an early return would skip
    // the restoring and leave later tests with another name comparison.
    const int compareLeft = services.GetSetting(KxCoreServices::kCompLeft);
    const int alphabetic = services.GetSetting(KxCoreServices::kCompAlpha);
    // Names compared from the left and alphabetically put R10 and R11 before R2 in the name order; the numbers
    // read from the names put S4 between R9 and R10.
    for (const auto& [left, alpha] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
        services.SetSetting(left, KxCoreServices::kCompLeft);
        services.SetSetting(alpha, KxCoreServices::kCompAlpha);
        // The name order was sorted under the previous settings, so it is rebuilt before names are
        // looked up with the changed comparison.
        project.GetPointArray()->SortNames();
        for (const Case& c : cases) {
            std::vector<QString> names;
            for (const std::int64_t index : KxPointNameList(project).GetIndices(QString::fromLatin1(c.text)))
                names.push_back(project.GetPointName(index, 0).trimmed());
            EXPECT_EQ(names, c.names) << c.text << " from the left " << left << ", alphabetic " << alpha;
        }
    }
    services.SetSetting(compareLeft, KxCoreServices::kCompLeft);
    services.SetSetting(alphabetic, KxCoreServices::kCompAlpha);
    project.GetPointArray()->SortNames();
}

TEST(KxPointNameList, ClickedNamesAreJoinedBySemicolons)
{
    struct Case
    {
        QString text;
        int start;
        int end;
        QString result;
    };
    // The numbers bound the selected part of the text, which the name replaces. In "5 ; 9" with 1
    // to 3 the blank and the semicolon go and ";7;" takes their place, giving "5;7; 9". A
    // separator already there is not doubled, and a hyphen before the cursor stays, so that "5-"
    // becomes the range "5-7".
    const std::vector<Case> cases = {
        {"", 0, 0, "7"},        {"5", 1, 1, "5;7"},     {"5;", 2, 2, "5;7"},       {"5-", 2, 2, "5-7"},
        {"5;9", 0, 0, "7;5;9"}, {"5;9", 1, 1, "5;7;9"}, {"5 ; 9", 1, 3, "5;7; 9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxPointNameList::InsertName(c.text, c.start, c.end, QStringLiteral(" 7")), c.result)
            << c.text.toStdString() << " " << c.start << "-" << c.end;
}

// ---- The dialogs ---------------------------------------------------------------------------------------------

class KxNameSelDialogTest : public KxPointNameListTest
{
protected:
    void SetUp() override
    {
        KxPointNameListTest::SetUp();
        host.Create(new QWidget);
    }
    // The task is deleted while host and feedback still exist, because the dialog was given the
    // addresses of both. The rounds of processEvents then run what is still queued, including
    // events queued by an earlier round.
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Returns null when no task came back or it is not a KxNameSelDialog, hence the ASSERT_NE in
    // the callers. The unselect form passes this cast too, so both tests can use the same entry
    // id. host.task keeps the dialog until TearDown deletes it.
    KxNameSelDialog* Start(const char* function)
    {
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.project = &project;
        call.view = &host;
        host.task = KxTaskDispatch::GetDialogFamily()->RunTask(call);
        auto* dialog = dynamic_cast<KxNameSelDialog*>(host.task);
        if (dialog) dialog->SetFeedback(&feedback);
        return dialog;
    }

    KxPointTaskHost host;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};

TEST_F(KxNameSelDialogTest, ClickedAndTypedNamesAreSelectedAndANothingDoneListStaysOpen)
{
    KxNameSelDialog* dialog = Start("KxNameSelDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(project.IsLocked()) << "the names are typed with the project free";
    kxw::test::UiProbe ui(dialog);
    ui.type(KxNameSelDialog::kEntry, QStringLiteral("XYZ"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("NameDlg"));
    EXPECT_FALSE(host.ended);

    ui.type(KxNameSelDialog::kEntry, QString());
    dialog->CatchPoint(7);
    dialog->CatchPoint(0);
    EXPECT_EQ(ui.text(KxNameSelDialog::kEntry), QStringLiteral("P1;101"));
    ui.click(IDOK);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(project.GetSelPointCount(), 2);
    EXPECT_TRUE(project.IsSelPoint(7));
    EXPECT_TRUE(project.IsSelPoint(0));
}

TEST_F(KxNameSelDialogTest, TheUnselectFormClearsTheNamedMarksOnly)
{
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        project.SetPointSel(i, 1);
    KxNameSelDialog* dialog = Start("KxNameUnselDialog");
    ASSERT_NE(dialog, nullptr);
    kxw::test::UiProbe ui(dialog);
    ui.type(KxNameSelDialog::kEntry, QStringLiteral("P*"));
    ui.click(IDOK);
    EXPECT_TRUE(host.ended);
    // P* catches P1, P5 and P9, so 3 of the 12 marks go and 9 stay.
    EXPECT_EQ(project.GetSelPointCount(), project.GetPointCount() - 3);
    EXPECT_FALSE(project.IsSelPoint(8));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace kxpointnamelisttest
