// The calculator of the right column: results against python's math module (tests/data/calc_oracle.py) in the
// three angle units, the result text, the report, the history of forty expressions, the insert buttons and the
// refusal of line-related terms.

#include "KxBottomTabView.h"
#include "KxCalcView.h"
#include "KxFileView.h"
#include "NkStatusBar.h"
#include "KxTestEnv.h"
#include "NkTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>

using nktest::FrameTest;

namespace
{
// Fixture for tests that work on the calculator inside a real main frame, started from settings
// written into the test's own folder.
class NkCalcView : public FrameTest
{
protected:
    // Starts the frame with the calculator already in the right column. The settings file has to
    // be written before OpenFrame, because the stored view type 2 is what selects the calculator
    // at the start. The reference stays usable only while the frame is open and shows this view.
    KxCalcView& OpenCalculator()
    {
        QDir().mkpath(root + QStringLiteral("a"));
        nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"), "[Kx_Splitter]\r\nVIEWTYPE=2\r\n");
        CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a")});
        EXPECT_EQ(main.GetViewType(), 2);
        EXPECT_NE(main.GetCalcView(), nullptr);
        return *main.GetCalcView();
    }
    // Runs one calculation as a user would: unit, text, Calculate. The unit comes first because a
    // change of unit empties the result field.
    static void Calculate(KxCalcView& view, const QString& expression, int unit)
    {
        view.SetUnit(unit);
        view.GetExpressionBox()->setEditText(expression);
        view.OnCalculate();
    }
};

// One expected result. The unit uses the numbering of SetUnit, where the tests show 1 as degrees
// and 2 as the unit whose right angle is 100.
struct OracleRow
{
    int unit;
    QString expression;
    double value;
};

// Runs the Python script and turns its output into rows. On failure it returns no rows and puts
// the script's error output into the parameter, so the caller can tell a missing interpreter from
// a wrong result.
std::vector<OracleRow> RunOracle(QString& error)
{
    // With an explicit folder list, findExecutable looks only there, so the system's interpreter
    // is preferred; the search path is tried when that one is missing.
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    QProcess process;
    process.start(python, {kxtest::DataPath(QStringLiteral("calc_oracle.py"))});
    // waitForFinished returns false both when the program could not start and when 30 seconds have
    // passed. The exit code is read only after it has returned true.
    if (python.isEmpty() || !process.waitForFinished(30000) || process.exitCode() != 0) {
        error = QStringLiteral("the python3 oracle failed: ") + QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    std::vector<OracleRow> rows;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        // A line such as "1<tab>SIN(30)<tab>0.5" becomes a row; a line with another number of
        // fields is passed over.
        if (fields.size() == 3)
            rows.push_back({fields[0].toInt(), fields[1], fields[2].toDouble()});
    }
    return rows;
}
} // namespace

// SIN(30) is 0.5 in degrees and SQRT(9+16) / 10 is another 0.5, hence the result 1. The field
// shows a blank before the number, while the report shows the number without it. The report has
// its title once, then numbered entries in the order of calculation.
TEST_F(NkCalcView, TheDefaultExpressionInDegreesGivesOneAndOpensTheReport)
{
    KxCalcView& view = OpenCalculator();
    EXPECT_EQ(view.GetExpressionBox()->currentText(), QStringLiteral("SIN(30) + SQRT(3**2+4**2) / 10"));
    EXPECT_EQ(view.GetUnit(), 1);
    EXPECT_TRUE(view.GetCalculateButton()->isEnabled());
    ASSERT_EQ(view.OnCalculate(), 1);
    EXPECT_EQ(view.GetResultField()->text(), QStringLiteral(" 1"));
    EXPECT_FALSE(view.GetCalculateButton()->isEnabled());
    Calculate(view, QStringLiteral("2*3"), 1);
    EXPECT_EQ(view.GetReportText(), QStringLiteral("\n\n* Calculations Report from the NK-Calculator "
                                                   "*****************************************\n\n"
                                                   "        1\nInput : SIN(30) + SQRT(3**2+4**2) / 10\nResult: 1\n"
                                                   "        2\nInput : 2*3\nResult: 6"));
}

TEST_F(NkCalcView, ResultsAgreeWithPythonMathInTheThreeAngleUnits)
{
    QString error;
    const std::vector<OracleRow> rows = RunOracle(error);
    ASSERT_FALSE(rows.empty()) << error.toStdString();
    KxCalcView& view = OpenCalculator();
    for (const OracleRow& row : rows) {
        Calculate(view, row.expression, row.unit);
        const QString shown = view.GetResultField()->text();
        ASSERT_FALSE(shown.isEmpty()) << row.expression.toStdString();
        const double value = QString(shown).remove(u' ').toDouble();
        EXPECT_NEAR(value, row.value, 1e-9 * std::max(1.0, std::abs(row.value)))
            << row.unit << " " << row.expression.toStdString() << " shows " << shown.toStdString();
    }
}

// Fractions are cut to ten significant digits, so 100/3 ends after eight decimals. Rounding comes
// before grouping: 999.99999999996 becomes 1000 and then gets its blank. Large values keep their
// integer digits beyond ten, small ones are written without an exponent, and a value as tiny as
// -1e-101 shows as 0 without a minus sign.
TEST(NkCalcResult, DigitsStandInGroupsOfThreeAndLargeResultsAreIntegers)
{
    const std::pair<double, const char*> cases[] = {
        {1.0, "1"},
        {-0.375, "-0.375"},
        {1234567.5, "1 234 567.5"},
        {100.0 / 3.0, "33.33333333"},
        {6.15e-05, "0.0000615"},
        {5e15, "5 000 000 000 000 000"},
        {-98765432109876.0, "-98 765 432 109 876"},
        {999.99999999996, "1 000"},
        {-999.0, "-999"},
        {-1e-12, "-0.000000000001"},
        {-1e-101, "0"},
        {0.0, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(KxCalcView::FormatResult(value), QString::fromLatin1(text)) << value;
}

TEST_F(NkCalcView, ChangingTheAngleUnitEmptiesTheResultAndEnablesCalculate)
{
    KxCalcView& view = OpenCalculator();
    Calculate(view, QStringLiteral("SIN(100)"), 2);
    EXPECT_EQ(view.GetResultField()->text(), QStringLiteral(" 1"));
    EXPECT_FALSE(view.GetCalculateButton()->isEnabled());
    // The same expression means something else in the new unit: SIN(100) is 1 where a right angle
    // has 100 units, but 0.98480775 in degrees. The old result is therefore cleared, and the new
    // one appears only after another calculation.
    view.SetUnit(1);
    EXPECT_TRUE(view.GetResultField()->text().isEmpty());
    EXPECT_TRUE(view.GetCalculateButton()->isEnabled());
    view.OnCalculate();
    EXPECT_TRUE(view.GetResultField()->text().startsWith(QStringLiteral(" 0.98480775"))); // sin(80°)
}

TEST_F(NkCalcView, TheSineButtonReplacesTheSelectionWithTheCaretAfterIt)
{
    KxCalcView& view = OpenCalculator();
    QLineEdit* edit = view.GetExpressionBox()->lineEdit();
    // The default expression is selected as a whole, so the inserted function replaces it instead
    // of being added to it.
    edit->selectAll();
    QAction* sine = nullptr;
    for (QAction* action : view.GetToolBar(1)->actions())
        if (action->data().toInt() == 31830)
            sine = action;
    ASSERT_NE(sine, nullptr);
    EXPECT_EQ(sine->toolTip(), QStringLiteral("Sine (Angle)"));
    sine->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral(" SIN () "));
    EXPECT_EQ(edit->cursorPosition(), 8);
    // Position 6 of " SIN () " lies between the parentheses, so the constant lands inside them
    // with its own blanks around it.
    edit->setCursorPosition(6);
    view.OnInsert(31825);
    EXPECT_EQ(edit->text(), QStringLiteral(" SIN ( 3.1415926536 ) "));
    EXPECT_TRUE(view.GetResultField()->text().isEmpty());
    // setText leaves the caret at the end, which is why the factor is appended after 250. The
    // product is 250 * 0.000001 = 0.00025.
    edit->setText(QStringLiteral("250"));
    view.OnInsert(31819); // a part per million is 10^-6
    EXPECT_EQ(edit->text(), QStringLiteral("250 * 0.000001 "));
    view.OnCalculate();
    EXPECT_EQ(view.GetResultField()->text(), QStringLiteral(" 0.00025"));
}

TEST_F(NkCalcView, TheHistoryKeepsFortyExpressionsTheLatestFirst)
{
    KxCalcView& view = OpenCalculator();
    for (int i = 1; i <= 41; ++i)
        Calculate(view, QStringLiteral("%1 + 1").arg(i), 0);
    // After 41 different terms the list runs from "41 + 1" down to "2 + 1", as "1 + 1" has dropped
    // out. "40+1" matches the stored "40 + 1" once blanks are ignored, so it replaces that entry
    // at the top and the count stays 40.
    Calculate(view, QStringLiteral("40+1"), 0); // the same as an earlier one, without blanks
    QComboBox* box = view.GetExpressionBox();
    ASSERT_EQ(box->count(), 40);
    EXPECT_EQ(box->itemText(0), QStringLiteral("40+1"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("41 + 1"));
    EXPECT_EQ(box->itemText(39), QStringLiteral("2 + 1"));
    CloseFrame();
    const QString settings = UserSettings();
    EXPECT_TRUE(settings.contains(QStringLiteral("UNIT=0"))) << settings.toStdString();
    // The literal is split after \x7f because a hexadecimal escape would otherwise swallow the
    // digits that follow it.
    EXPECT_TRUE(settings.contains(QStringLiteral("TERM=40+1\x7f" "41 + 1\x7f"))) << settings.toStdString();
    EXPECT_FALSE(settings.contains(QStringLiteral("\x7f" "1 + 1\x7f"))) << settings.toStdString();
}

TEST_F(NkCalcView, LineRelatedAndFaultyTermsComputeNothing)
{
    KxCalcView& view = OpenCalculator();
    const QString report = view.GetReportText();
    for (const char* expression : {"[5-12] * 2", "[LN] + 1", "SQRT(-1)", "(1 + 2", "1 / 0"}) {
        // The count is taken anew for each term, so every refusal has to raise its own message and
        // cannot pass on an earlier one.
        const qsizetype asked = app.feedback.Questions().size();
        Calculate(view, QString::fromLatin1(expression), 1);
        EXPECT_TRUE(view.GetResultField()->text().isEmpty()) << expression;
        EXPECT_EQ(view.GetReportText(), report) << expression;
        EXPECT_GT(app.feedback.Questions().size(), asked) << expression;
    }
    const QStringList messages = app.feedback.Messages();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("You cannot enter a line related expression")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("You cannot enter a line related expression")));
}

TEST_F(NkCalcView, TheCalculatorTabAndCommandExchangeTheViewAndThePrintingTabStaysDisabled)
{
    QDir().mkpath(root + QStringLiteral("a"));
    nktest::WriteFile(root + QStringLiteral("usr/KxUser.INI"), "[Kx_Splitter]\r\nVIEWTYPE=1\r\n");
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a")});
    EXPECT_EQ(main.GetViewType(), 0); // the print view asks for the printer: never at the start
    main.UpdateCommandStates();
    EXPECT_TRUE(main.GetAction(33047)->isEnabled());
    EXPECT_TRUE(main.GetBottomTabView()->isTabEnabled(1));
    ASSERT_TRUE(main.GetAction(33006)->isEnabled());
    main.GetAction(33006)->trigger();
    EXPECT_EQ(main.GetViewType(), 2);
    ASSERT_NE(main.GetCalcView(), nullptr);
    EXPECT_TRUE(main.GetCalcView()->isVisible());
    EXPECT_FALSE(main.GetFileView2()->isVisible());
    nktest::Wait(400); // the hidden right pane leaves the second status pane alone
    // The right file pane is hidden but still exists. The wait gives a delayed update time to show
    // up before the status text is checked.
    EXPECT_TRUE(main.GetStatusBar()->GetPaneText(1).trimmed().isEmpty())
        << main.GetStatusBar()->GetPaneText(1).toStdString();
    main.UpdateCommandStates();
    EXPECT_TRUE(main.GetAction(33006)->isChecked());
    EXPECT_FALSE(main.GetAction(33018)->isEnabled());
    main.GetBottomTabView()->setCurrentIndex(0);
    EXPECT_EQ(main.GetViewType(), 0);
    // Going back to the first tab removes the calculator view, so a pointer fetched before this
    // step must not be used after it.
    EXPECT_EQ(main.GetCalcView(), nullptr);
    EXPECT_TRUE(main.GetFileView2()->isVisible());
    CloseFrame();
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("VIEWTYPE=0")));
}

TEST_F(NkCalcView, EnterInTheExpressionCalculates)
{
    KxCalcView& view = OpenCalculator();
    view.GetExpressionBox()->setEditText(QStringLiteral("6 * 7"));
    // The two halves cover both ways in: Return sent to the combo box itself and the keypad's
    // Enter sent to its line edit.
    QTest::keyClick(view.GetExpressionBox(), Qt::Key_Return); // the box has the focus, not its edit
    EXPECT_EQ(view.GetResultField()->text(), QStringLiteral(" 42"));
    view.GetExpressionBox()->setEditText(QStringLiteral("6 * 8"));
    QTest::keyClick(view.GetExpressionBox()->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(view.GetResultField()->text(), QStringLiteral(" 48"));
}
