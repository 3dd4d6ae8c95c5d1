// Selection by filter: the conditions of the three kinds (text, number, date), their refusals, and the
// dialog run from a list with check boxes.

#include "KxAppWithWindow.h"
#include "KxListTestHelpers.h"
#include "KxTestInstallation.h"
#include "list/KxUniFilters.h"
#include "list/ui/KxSelFilterDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>

namespace
{
constexpr int kText = 1;
constexpr int kNumber = KxUniFilters::kNumberKind;
constexpr int kDate = KxUniFilters::kTimeKind;

struct MatchCase
{
    int kind;
    const char* filter;
    QStringList matching;
    QStringList failing;
};

TEST(KxListFilter, matchesCellsByTheKindOfTheColumn)
{
    // Some cells are chosen to tell two rules apart. In "1.5-3" the cell 10 fails by value, though
    // as text it would sort between the limits. In "m-p" the cell P is the upper limit itself and
    // matches, while Pfeiffer sorts after it. " Gauss " matches G* despite its outer blanks. For
    // numbers the comma parts the limits in a filter but is a decimal sign in the cell "12,0".
    const MatchCase cases[] = {
        {kText, "G*;H*", {"G12", "H", " Gauss "}, {"g1", "AG"}}, // wildcards keep the case
        {kText, "m-p", {"Meier", "otto", "P", "m"}, {"Pfeiffer", "lang"}},
        {kText, "1.5-3", {"2", "2.75", "1.5", "3"}, {"10", "abc", "1.4"}}, // numbers by value, others as text
        {kText, "mueller", {"Mueller", "MUELLER"}, {"Mueller2"}},
        {kNumber, "100,200", {"100", "200", "150.5"}, {"99.99", "200.01", "abc"}},
        {kNumber, "12", {"12", "12.0", "12,0"}, {"12.5"}},
        {kDate, "1.1.2020,31.12.2020", {"1.1.2020", "15.6.2020", "31.12.2020"}, {"31.12.2019", "1.1.2021", "x"}},
        {kDate, "*.2020", {"3.4.2020"}, {"3.4.2021"}},
    };
    for (const MatchCase& c : cases) {
        KxUniFilters filters(c.kind, QString());
        // A filter that does not parse ends the whole test, since matching against it would say
        // nothing; a wrong match is reported and the loop goes on.
        ASSERT_EQ(filters.Parse(QString::fromUtf8(c.filter), KxFeedback::Default()), 1) << c.filter;
        for (const QString& cell : c.matching)
            EXPECT_EQ(filters.Match(cell), 1) << c.filter << " / " << cell.toStdString();
        for (const QString& cell : c.failing)
            EXPECT_EQ(filters.Match(cell), 0) << c.filter << " / " << cell.toStdString();
    }
}

TEST(KxListFilter, refusesMalformedConditionsWithTheirMessage)
{
    // In these cases 2816 goes with limits in the wrong order, whether they are compared as
    // numbers, texts or dates.
    const std::tuple<int, const char*, unsigned> cases[] = {
        {kNumber, "-5", 2814u},          // negative numbers cannot be given
        {kText, "a;b,", 2814u},
        {kDate, "2020-01-01", 2815u},   // dates cannot be written with "-"
        {kText, "1,5-3", 2815u},
        {kNumber, "5,3", 2816u},
        {kText, "3-1.5", 2816u},         // numeric range
        {kText, "p-m", 2816u},           // text range, without case
        {kDate, "31.12.2020-1.1.2020", 2816u},
    };
    // The default feedback shows its refusals as message boxes, so the application with a window
    // has to exist before the first Parse.
    kxtest::AppWithWindow app;
    for (const auto& [kind, filter, message] : cases) {
        kxw::test::ModalDriver modal;
        modal.onBoxId(message, 1);
        KxUniFilters filters(kind, QString());
        EXPECT_EQ(filters.Parse(QString::fromUtf8(filter), KxFeedback::Default()), 0) << filter;
        // This must be an ASSERT, because the next lines read the first box and there would be
        // none to index.
        ASSERT_EQ(modal.boxes().size(), 1) << filter;
        EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("ListCore"));
        EXPECT_EQ(modal.boxes()[0].helpId, 2810u);
    }
}

TEST(KxListFilter, refusalsGoToTheGivenFeedbackAndStopAtTheFirstRefusedCondition)
{
    // Each text holds a later condition that would be refused with another number. In "a;b,;p-m"
    // the part "a" passes, "b," gives 2814, and "p-m", which alone gives 2816, is not reached.
    const std::tuple<int, const char*, unsigned> cases[] = {
        {kText, "a;b,;p-m", 2814u},
        {kDate, "1.1.2020;2020-01-01", 2815u},
        {kNumber, "5,3;-5", 2816u},
    };
    for (const auto& [kind, filter, message] : cases) {
        // The recording feedback takes the place of the message boxes, so this test needs neither
        // a window nor a ModalDriver.
        KxRecordingFeedback feedback;
        KxUniFilters filters(kind, QString());
        EXPECT_EQ(filters.Parse(QString::fromUtf8(filter), feedback), 0) << filter;
        ASSERT_EQ(feedback.Questions().size(), 1) << filter;
        const KxQuestion& question = feedback.Questions()[0].question;
        EXPECT_EQ(question.module, QStringLiteral("ListCore"));
        EXPECT_EQ(question.helpId, 2810u);
        EXPECT_EQ(question.textId, message) << filter;
        EXPECT_FALSE(question.Message().isEmpty());
    }
}

TEST(KxListFilter, skipsEmptyPartsAndUsesAtMostFiftyConditions)
{
    KxUniFilters filters(kText, QString());
    QStringList sixty;
    for (int i = 1; i <= 60; ++i)
        sixty << QStringLiteral("P%1").arg(i);
    // Parse still returns 1 with 60 parts: the ten beyond the limit are dropped without a refusal,
    // so P50 matches and P51 does not.
    ASSERT_EQ(filters.Parse(sixty.join(u';'), KxFeedback::Default()), 1);
    EXPECT_EQ(filters.GetCount(), 50);
    EXPECT_EQ(filters.Match(QStringLiteral("P50")), 1);
    EXPECT_EQ(filters.Match(QStringLiteral("P51")), 0);

    // The same object is parsed again and its count falls from 50 to 1, so a new text replaces the
    // earlier conditions instead of adding to them.
    ASSERT_EQ(filters.Parse(QStringLiteral(";;A;;"), KxFeedback::Default()), 1);
    EXPECT_EQ(filters.GetCount(), 1);
    EXPECT_EQ(filters.Match(QStringLiteral("a")), 1);

    // An empty text matches empty cells only; a text of separators alone matches nothing.
    ASSERT_EQ(filters.Parse(QString(), KxFeedback::Default()), 1);
    EXPECT_EQ(filters.Match(QString()), 1);
    EXPECT_EQ(filters.Match(QStringLiteral("0")), 0);
    // Separators alone also parse successfully but leave no condition to match, unlike the empty
    // text above, which counts as a condition for empty cells.
    ASSERT_EQ(filters.Parse(QStringLiteral(";;"), KxFeedback::Default()), 1);
    EXPECT_EQ(filters.Match(QString()), 0);
}

/// A list with check boxes whose selection commands the tests can run.
class FilterList : public kxtest::TestList
{
public:
    using KxListCore::OnSelect;
    using KxListCore::OnUnSelect;
    // Stands in for the right click that sets the column. It counts from 0, while the dialog shows
    // it from 1, so 2 appears there as "3".
    void SetClickColumn(int column) { m_nCurColumn = column; }
};

class KxListFilterDialog : public kxtest::ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        // A fatal failure here keeps the test body from running, so nothing is installed under a
        // folder that could not be made.
        ASSERT_TRUE(folder.isValid());
        kxtest::InstallUnder(app.app, folder.filePath(QStringLiteral("inst/")));
        MakeList(filterList, nullptr, kxtest::kSecondPlaceholder);
        filterList.SetOwner(&owner);
        filterList.SetTitle(QStringLiteral("Punkt|Code|Höhe"), 1);
        filterList.SetListMode(1, 0);
        for (const char* row : {"G1|10|5.5|", "H2|20|7|", "g3|30|9|", "K4|40|11|"})
            filterList.InsertItem(filterList.GetItemCount(), QString::fromUtf8(row),
                                  std::uint64_t(filterList.GetItemCount()));
        // K4 starts checked, which lets the tests see whether a command leaves rows alone that its
        // filter does not match.
        filterList.SetCheck(3, 1);
        // Messages caused by filling and checking are dropped, so the log holds what the tested
        // command sends.
        owner.log.clear();
    }
    QList<int> Checks()
    {
        QList<int> checks;
        for (int row = 0; row < filterList.GetItemCount(); ++row)
            checks << filterList.GetCheck(row);
        return checks;
    }
    // Members are destroyed in reverse order: the list goes first, then the application, and the
    // folder is deleted last, after everything that may use it.
    QTemporaryDir folder;
    kxtest::AppWithWindow app; ///< messages are shown; the dialog's settings go to the folder's installation
    FilterList filterList;
};

TEST_F(KxListFilterDialog, selectsTheMatchingRowsAndTellsTheOwnerOnce)
{
    kxw::test::ModalDriver modal;
    modal.onModal(KxSelFilterDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Auswahl"));
        d.ctrl(KxSelFilterDialog::kFilterId)->SetText(QStringLiteral("G*;H*"));
        d.ctrl(KxSelFilterDialog::kColumnId)->SetText(QStringLiteral("1"));
        d.click(IDOK);
    });
    filterList.OnSelect();
    // G1 and H2 match; g3 does not, because a wildcard filter keeps the case. K4 does not match
    // either but stays checked, so selecting adds to the present checks.
    EXPECT_EQ(Checks(), (QList<int>{1, 1, 0, 1}));
    // One message per changed row (rows 0 and 1), then the end of the range.
    EXPECT_EQ(owner.log, (QStringList{"1031:10", "1031:110", "1031:-12"}));
}

TEST_F(KxListFilterDialog, deselectsInTheColumnOfTheLastRightClick)
{
    kxw::test::ModalDriver modal;
    modal.onModal(KxSelFilterDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Abwahl"));
        EXPECT_EQ(d.text(KxSelFilterDialog::kColumnId), QStringLiteral("3"));
        // The limits are in order only as numbers; compared as text, 9 would come after 12.
        d.ctrl(KxSelFilterDialog::kFilterId)->SetText(QStringLiteral("9-12"));
        d.click(IDOK);
    });
    filterList.SetCheck(2, 1);
    filterList.SetClickColumn(2);
    owner.log.clear();
    filterList.OnUnSelect();
    // 9 and 11 lie in the numeric text range 9-12; the unchecked rows stay as they are.
    EXPECT_EQ(Checks(), (QList<int>{0, 0, 0, 0}));
    // The messages carry the row times 100, so 200 and 300 are rows 2 and 3. A row that becomes
    // checked adds 10, as in the 10 and 110 of the selecting test.
    EXPECT_EQ(owner.log, (QStringList{"1031:200", "1031:300", "1031:-12"}));
}

TEST_F(KxListFilterDialog, keepsTheDialogOpenAfterARefusedCondition)
{
    kxw::test::ModalDriver modal;
    modal.onBoxId(2816, 1);
    modal.onModal(KxSelFilterDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.ctrl(KxSelFilterDialog::kColumnId)->SetText(QStringLiteral("2"));
        d.ctrl(KxSelFilterDialog::kFilterId)->SetText(QStringLiteral("40,10"));
        d.click(IDOK);
        // Writing to the dialog after OK works only because the refusal kept it open. An empty
        // filter is valid for Parse, so it is the dialog that blocks it by disabling OK.
        d.ctrl(KxSelFilterDialog::kFilterId)->SetText(QString());
        d.kickIdle();
        EXPECT_FALSE(d.enabled(IDOK));
        d.close();
    });
    filterList.OnSelect();
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Checks(), (QList<int>{0, 0, 0, 1}));
    // Not even the closing message -12 is sent when the dialog ends without an accepted filter.
    EXPECT_TRUE(owner.log.isEmpty());
}
} // namespace
