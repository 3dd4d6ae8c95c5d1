// The planarity check's dialog on a project of the slab (data/objects3d/planarity_dialog_reference.py, numpy): the
// candidates, the fit and the nodes in the list, the refusals of "&Berechnen", the control project in its unit with
// its coloured terrain model, OK's question on points without a node, the four-part list, and the task's end when
// the project has too few points.

#include "objects3d/ui/KxCheckPlaneDialog.h"

#include "KxO3DDialogFixture.h"
#include "KxO3DOracle.h"
#include "KxO3DTaskTestLog.h"
#include "api/KxDtm.h"
#include "api/KxGridPlanSheets.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3DPlanarity.h"
#include "objects3d/ui/KxCreateGridDlg.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "tests/KxRecordingReports.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxcheckplanedialogtest
{
using D = KxCheckPlaneDialog;
// The expected values are looked up by label in this file. Labels starting with K0 and K1 belong
// to the two control project cases, Q to the slab's points.
const QString kOracle = QStringLiteral("objects3d/planarity_dialog.out");
constexpr double kTight = 1e-9;
// Validity with all three bits, height included; 3 is a point with a plane position alone.
constexpr std::uint32_t kFull = 7;

// SetUp reads Q0, Q1 and so on until an entry does not have three values, so an absent label must
// not give a vector of size 3.
std::vector<double> Expected(const QString& label)
{
    return kxo3dtest::Oracle(label, 0, kOracle);
}

/// The terrain model of the control project: what it was asked to do.
class RecordingDtm : public KxDtm
{
public:
    // The test sets the number of points found; the selection mode is ignored.
    std::int64_t SelectDtmPoints(int, KxFeedback&) override { return selectable; }
    // Keeps the count and ignores the indices. Returning 1 lets the dialog go on to the height
    // range and the view parameters.
    int Triangulate(const std::int64_t*, std::int64_t count, int, KxFeedback&) override
    {
        triangulated = count;
        return 1;
    }
    // Fixed extremes that can be recognised in the view parameters, where they appear as -1.250
    // and 2.500.
    int GetMinMaxHeight(double* minimum, double* maximum) const override
    {
        *minimum = -1.25;
        *maximum = 2.5;
        return 1;
    }
    void SetViewParams(const QString& key, const QString& text) override { params << key + u'=' + text; }

    // Static because the project creates the facade itself through the maker and the test has no
    // handle on the object. The values outlive a test, so SetUp resets them; -1 means that
    // Triangulate was not called.
    static inline std::int64_t selectable = 0;
    static inline std::int64_t triangulated = -1;
    static inline QStringList params;
};

/// The drawing of the grid plan: one new sheet, its frame and title kept.
class RecordingSheets : public KxGridPlanSheets
{
public:
    int HasDrawing() override { return 1; }
    // No existing sheets, so the parameter dialog can offer nothing but a new plan.
    QStringList GetPlanSheetNames() override { return {}; }
    int GetPlanSheetFrame(int, double*) override { return 0; }
    // Hands out a pointer to its own member, so this object must live as long as the dialog draws.
    // The frame also becomes the sheet's transformation, which makes the drawing use the requested
    // scale.
    KxDrawBase* BeginGridSheet(const double frame[8], const QString& title, int position, const QString&) override
    {
        std::copy(frame, frame + 8, this->frame);
        this->title = title;
        this->position = position;
        sheet.SetTransParams(frame);
        return &sheet;
    }
    int EndGridSheet() override
    {
        sheet.Close();
        // Walks the linked list of elements once the sheet is closed. Whatever is not a text
        // counts as a line, so an element of another kind would change the line count.
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) ++(e->nType == kDrawText ? texts : lines);
        return 0;
    }

    KxDrawBase sheet;
    double frame[8] = {};
    QString title;
    // -2 differs from the -1 expected for a new sheet, so a sheet that was never begun is noticed.
    int position = -2;
    int lines = 0, texts = 0;
};

// The maker function takes no arguments and finds the fixture's project through this pointer. It
// is valid from SetUp to TearDown, and the fixture keeps the ownership.
KxTestProject* g_controlProject = nullptr;
KxProject* ControlProject()
{
    return g_controlProject->get();
}

class KxCheckPlaneDialogTest : public KxO3DDialogFixture
{
protected:
    void SetUp() override
    {
        KxO3DDialogFixture::SetUp();
        // Point numbers run one ahead of the labels: Q0 becomes P01 and Q14 becomes P15. The loop
        // ends at the first label without three coordinates.
        for (int i = 0;; ++i) {
            const std::vector<double> q = Expected(QStringLiteral("Q%1").arg(i));
            if (q.size() != 3) break;
            Add(QStringLiteral("P%1").arg(i + 1, 2, 10, QChar(u'0')), q[0], q[1], q[2], kFull);
        }
        // A point without a height, which must not become a candidate; with it the project holds
        // 31 points.
        Add(QStringLiteral("N1"), 505.0, 805.0, 0.0, 3);
        g_controlProject = &m_control;
        KxProject::SetEmptyProjectMaker(&ControlProject);
        // Both makers are registered for the whole process rather than for one project, so
        // TearDown has to remove them or the next test would get them too.
        KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, [](KxProject&) -> std::unique_ptr<KxCoorFacade> {
            return std::make_unique<RecordingDtm>();
        });
        RecordingDtm::selectable = 0;
        RecordingDtm::triangulated = -1;
        RecordingDtm::params.clear();
    }
    void TearDown() override
    {
        // The dialog goes first and its pending events are handled while the makers and the
        // control project are still in place; they are taken away afterwards.
        m_dialog.reset();
        QCoreApplication::processEvents();
        KxProject::SetFacadeMaker(KxCoorFacadeKind::Dtm, nullptr);
        KxProject::SetEmptyProjectMaker(nullptr);
        g_controlProject = nullptr;
    }
    std::int64_t Add(const QString& name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        m_project->StartUndoGroup(1, 0);
        const std::int64_t index =
            m_project->AddTaskPoint(name, KxPoint3D(x, y, z), validity, tag_OBJINFO(), &mode, KxFeedback::Silent());
        m_project->CloseUndoGroup();
        return index;
    }
    kxw::test::UiProbe& Open()
    {
        // The new dialog is started before reset deletes the previous one, so a test may call Open
        // repeatedly. The probe returned earlier is replaced and must not be used any more.
        m_dialog.reset(kxo3dtasktest::Started<D>(*m_objects, "RunCheckPlaneDialog", m_project.base(), &m_host, -1));
        // EXPECT instead of ASSERT, because a googletest ASSERT can only be used in a function
        // returning void.
        EXPECT_NE(m_dialog, nullptr);
        // Feedback and reports are set after the start, so messages raised within the start itself
        // would not be recorded here.
        m_dialog->SetFeedback(m_feedback);
        m_dialog->SetReports(m_reports);
        m_ui = std::make_unique<kxw::test::UiProbe>(m_dialog.get());
        return *m_ui;
    }
    /// The grid from P01 towards P06 every 2 m, computed.
    kxw::test::UiProbe& Computed(const QString& tolerance1 = QStringLiteral("0.010"),
                                 const QString& tolerance2 = QStringLiteral("0.010"))
    {
        kxw::test::UiProbe& ui = Open();
        // P01 and P06 are the ends of the slab's first row, so the positions run along that row
        // and the rows across it.
        ui.type(D::kOrigin, QStringLiteral("P01"));
        ui.type(D::kDirection, QStringLiteral("P06"));
        ui.type(D::kDistance1, QStringLiteral("2.000"));
        ui.type(D::kDistance2, QStringLiteral("2.000"));
        ui.type(D::kTolerance1, tolerance1);
        ui.type(D::kTolerance2, tolerance2);
        ui.click(D::kCompute);
        return ui;
    }
    /// The control project switched on with the height source, unit, point choice and the two placement radios.
    void ChooseControlProject(kxw::test::UiProbe& ui, int source, int unit, int beyondOnly, unsigned position,
                              unsigned coordinates)
    {
        ui.click(D::kControlProject);
        ui.select(D::kHeightSource, source);
        ui.select(D::kUnit, unit);
        ui.select(D::kPointChoice, beyondOnly);
        // The last two arguments are control ids, one from each radio group, while the first three
        // are choices in the lists.
        ui.click(int(position));
        ui.click(int(coordinates));
    }
    /// The control project's points against the case of the oracle.
    void ExpectControlPoints(int oracleCase)
    {
        // at(0) throws for an absent entry, so a mistyped case number cannot pass as an expected
        // count of zero.
        const auto count = std::int64_t(Expected(QStringLiteral("K%1_COUNT").arg(oracleCase)).at(0));
        ASSERT_EQ(m_control->GetPointCount(), count);
        for (std::int64_t k = 0; k < count; ++k) {
            // Four values a point: x, y, z and a flag that is 0 for a point without a height. The
            // points must also come in the order of the oracle.
            const std::vector<double> e = Expected(QStringLiteral("K%1_%2").arg(oracleCase).arg(k));
            ASSERT_EQ(e.size(), 4u) << k;
            const KxPoint3D p = m_control->GetPoint3D(k);
            EXPECT_NEAR(p.x, e[0], kTight) << k;
            EXPECT_NEAR(p.y, e[1], kTight) << k;
            // A point without a height keeps none in the store.
            EXPECT_EQ((m_control->GetPointValidity(k) & 4u) != 0, e[3] != 0.0) << k;
            // Without a height the z is not compared, since its value has no meaning.
            if (e[3] != 0.0) EXPECT_NEAR(p.z, e[2], kTight) << k;
        }
    }

    KxTestProject m_control;
    KxRecordingReports m_reports;
    std::unique_ptr<D> m_dialog;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};

TEST_F(KxCheckPlaneDialogTest, TheSlabFitsAsNumpysSvdAndEveryPointShowsItsDeviationRowAndPosition)
{
    kxw::test::UiProbe& ui = Computed();
    ASSERT_NE(m_dialog->GetCheck(), nullptr);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    ASSERT_EQ(m_dialog->GetCandidates().size(), 30u) << "N1 has no height";
    const std::vector<double> deviations = Expected(QStringLiteral("DEV"));
    ASSERT_EQ(deviations.size(), 30u);
    // The check's own values are compared to 1e-9; the list further down shows rounded text and
    // gets a tolerance of 1 mm.
    for (std::int64_t i = 0; i < 30; ++i)
        EXPECT_NEAR(m_dialog->GetCheck()->Deviation(i), deviations[std::size_t(i)], kTight) << i;
    const std::vector<double> grid = Expected(QStringLiteral("GRID"));
    EXPECT_EQ(m_dialog->GetCheck()->Rows(), std::int64_t(grid.at(0)));
    EXPECT_EQ(m_dialog->GetCheck()->Positions(), std::int64_t(grid.at(1)));
    KxListCtrl* list = m_dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 30);
    // The slab lies row by row: P01 ... P06 the first row, P30 the last position of the fifth.
    const struct
    {
        int row;
        const char* name;
        const char* r;
        const char* p;
    } rows[] = {{0, "P01", "A", "1"}, {5, "P06", "A", "6"}, {6, "P07", "B", "1"}, {29, "P30", "E", "6"}};
    // Rows are lettered and positions numbered from 1, six to a row: list row 29 = 4 * 6 + 5 is
    // row E, position 6.
    for (const auto& c : rows) {
        EXPECT_EQ(list->GetItemText(c.row, 0).trimmed(), QString::fromLatin1(c.name));
        EXPECT_EQ(list->GetItemText(c.row, 2), QString::fromLatin1(c.r)) << c.name;
        EXPECT_EQ(list->GetItemText(c.row, 3), QString::fromLatin1(c.p)) << c.name;
        EXPECT_NEAR(list->GetItemText(c.row, 1).toDouble(), deviations[std::size_t(c.row)], 0.001) << c.name;
    }
    EXPECT_TRUE(ui.enabled(IDOK));
    // After a successful computation \"&Berechnen\" has nothing to do until an input changes, and
    // OK becomes available.
    EXPECT_FALSE(ui.enabled(D::kCompute));
    // OK must not work on a result that no longer fits the inputs, so one edit clears the check,
    // turns the deviations into \"?\" and disables OK.
    ui.type(D::kDistance1, QStringLiteral("2.5"));
    EXPECT_EQ(m_dialog->GetCheck(), nullptr) << "a changed spacing drops the result";
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("?"));
    EXPECT_FALSE(ui.enabled(IDOK));
}

TEST_F(KxCheckPlaneDialogTest, BerechnenRefusesWhatCannotGiveAGridWithItsMessage)
{
    const struct
    {
        const char* origin;
        const char* direction;
        const char* spacing;
        // How many rows from the top stay ticked: 2 is one short of a plane, 30 leaves all ticked.
        int ticked;
        unsigned message;
    } cases[] = {
        {"P01", "P06", "2", 2, D::kChooseThree},   {"P99", "P06", "2", 30, D::kNoOrigin},
        {"P01", "X", "2", 30, D::kNoDirection},    {"P01", "P06", "0.0009", 30, D::kNoSpacing},
        {"P01", "P06", "0.002", 30, KxO3DPlanarity::kGridTooLarge},
    };
    for (const auto& c : cases) {
        // The feedback keeps the questions of the earlier cases, so the count is compared with its
        // value before the case: exactly one message each.
        const qsizetype before = m_feedback.Questions().size();
        kxw::test::UiProbe& ui = Open();
        // Unticks from row c.ticked on; with 30 the loop does nothing.
        for (int row = c.ticked; row < m_dialog->GetList()->GetItemCount(); ++row) m_dialog->GetList()->SetCheck(row, 0);
        ui.type(D::kOrigin, QString::fromLatin1(c.origin));
        ui.type(D::kDirection, QString::fromLatin1(c.direction));
        // 0.0009 is refused as a spacing. 0.002 is accepted as one, but over a slab of about 10 m
        // by 8 m it would need some 5001 by 4001 nodes, which the grid size check refuses.
        ui.type(D::kDistance1, QString::fromLatin1(c.spacing));
        ui.type(D::kDistance2, QString::fromLatin1(c.spacing));
        ui.click(D::kCompute);
        ASSERT_EQ(m_feedback.Questions().size(), before + 1) << c.message;
        EXPECT_EQ(m_feedback.Questions().last().question.textId, c.message);
        EXPECT_FALSE(ui.enabled(IDOK)) << c.message;
        // Both outcomes are allowed: no check at all, or one whose grid is not valid.
        EXPECT_FALSE(m_dialog->GetCheck() && m_dialog->GetCheck()->IsGridValid()) << c.message;
    }
}

TEST_F(KxCheckPlaneDialogTest, TheControlProjectInInchHoldsNumpysPointsAndItsTerrainModelTheConvertedBand)
{
    kxw::test::UiProbe& ui = Computed(QStringLiteral("0.005"), QStringLiteral("0.004"));
    ChooseControlProject(ui, 3, 4, 1, D::kAtNodes, D::kGlobal);
    ui.click(D::kTerrain);
    // The report is ticked when the dialog opens, so this click switches it off.
    ui.click(D::kReport);
    // Has to be set before OK, because the selection runs within that click; the same number must
    // reach Triangulate.
    RecordingDtm::selectable = 22;
    ui.click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    ExpectControlPoints(0);
    EXPECT_EQ(RecordingDtm::triangulated, 22);
    const double band = Expected(QStringLiteral("BAND0")).at(0);
    ASSERT_EQ(RecordingDtm::params.size(), 1);
    // Limits and colours alternate from the minimum through -band and +band to the maximum. %2
    // stands twice, so one argument fills both band limits, and the colours appear as decimal
    // numbers: 0x008000 as 32768.
    EXPECT_EQ(RecordingDtm::params[0],
              QStringLiteral("DTMGRADIENTVIEW=1.000|65535|1|-1|-1.250|%1|-%2|%3|%2|%4|2.500|")
                  .arg(0xFF8000)
                  .arg(QString::number(band, 'f', 3))
                  .arg(0x008000)
                  .arg(0x0000FF));
    // 30 slab points and N1: the control points went into the other project.
    EXPECT_EQ(m_project->GetPointCount(), 31) << "the project itself stays";
}

TEST_F(KxCheckPlaneDialogTest, AChordValueWithoutANeighbourPairLosesItsHeightInTheLocalGrid)
{
    kxw::test::UiProbe& ui = Computed();
    // In this case the oracle flags points with 0, and those must arrive in the control project
    // without the height bit rather than with a height of 0.
    ChooseControlProject(ui, 1, 0, 0, D::kOriginal, D::kLocalGrid);
    ui.click(D::kReport);
    ui.click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    ExpectControlPoints(1);
    // The terrain box was not clicked, so the value from SetUp is still there.
    EXPECT_EQ(RecordingDtm::triangulated, -1) << "no terrain model asked for";
}

TEST_F(KxCheckPlaneDialogTest, TheListHasItsFourPartsInOrder)
{
    kxw::test::UiProbe& ui = Computed();
    ASSERT_EQ(ui.check(D::kReport), 1);
    ui.click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    QStringList loads;
    // The second word of a \"Load\" line is the template's name; other log lines are skipped.
    for (const QString& line : m_reports.log)
        if (line.startsWith(QStringLiteral("Load "))) loads << line.section(u' ', 1, 1);
    ASSERT_GE(loads.size(), 4);
    EXPECT_EQ(loads.first(), QStringLiteral("O3D.CheckPlanarity1"));
    // The first and the last three loads are fixed. What is loaded between them is left open, so
    // repeated loads there do not fail the test.
    const QStringList tail = loads.mid(loads.size() - 3);
    EXPECT_EQ(tail, (QStringList{QStringLiteral("O3D.CheckPlanarity2"), QStringLiteral("O3D.CheckPlanarity3"),
                                 QStringLiteral("O3D.CheckPlanarity4")}));
    EXPECT_EQ(m_control->GetPointCount(), 0) << "no control project asked for";
    ExpectKeysInTemplates(m_reports.log);
}

TEST_F(KxCheckPlaneDialogTest, OkAsksAboutAPointWithoutANodeAndGoesBackOrRemovesIt)
{
    // A second point beside the node of row C, position 3, nearer to it than P15.
    const std::vector<double> p15 = Expected(QStringLiteral("Q14"));
    // Q14 is P15: index 14 = 2 * 6 + 2 is row C, position 3. A node takes one point, so the two
    // compete for it.
    Add(QStringLiteral("P15X"), p15[0] + 0.02, p15[1] - 0.2, p15[2], kFull);
    kxw::test::UiProbe& ui = Computed();
    ASSERT_NE(m_dialog->GetCheck(), nullptr);
    ASSERT_EQ(m_dialog->GetCheck()->CountWithoutNode(), 1);
    KxListCtrl* list = m_dialog->GetList();
    int loser = -1;
    // The point left over is found by its \"-\" and not by its name. CountWithoutNode() being 1
    // makes the match unique.
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 2) == QStringLiteral("-")) loser = row;
    ASSERT_GE(loser, 0);
    EXPECT_EQ(list->GetItemText(loser, 3), QStringLiteral("-"));
    // The answer is queued before the click, because OK asks its question during the click.
    m_feedback.AnswerNext(1);
    ui.click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(D::kWithoutNode));
    EXPECT_TRUE(m_feedback.Messages().value(0).startsWith(QStringLiteral("1 "))) << m_feedback.Messages().value(0).toStdString();
    EXPECT_EQ(m_host.ended, 0) << "\"Zurück\" stays";
    // Going back selects the row in question, so the user sees which point is meant.
    EXPECT_EQ(list->GetCurSel(), loser);
    m_feedback.AnswerNext(2);
    ui.click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(list->GetCheck(loser), 0) << "\"Auswahl entfernen\" unticks it";
}

TEST_F(KxCheckPlaneDialogTest, TheGridPlanAsksForItsParametersFirstAndIsDrawnAtTheScaleTypedWithoutLabels)
{
    RecordingSheets sheets;
    // Registered by address, so it is taken out again before the local object goes out of scope.
    KxGridPlanSheets::Set(&sheets);
    kxw::test::UiProbe& ui = Computed();
    ASSERT_FALSE(ui.enabled(D::kParameters));
    ui.click(D::kGridPlan);
    EXPECT_TRUE(ui.enabled(D::kParameters));
    ui.click(D::kReport);
    kxw::test::ModalDriver modal;
    // The handler must be in place before OK: the parameter dialog runs modally inside that click,
    // which returns after the dialog has closed.
    modal.onModal(KxCreateGridDlg::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(KxCreateGridDlg::kTarget), QStringList{QStringLiteral("Neuer Plan")});
        EXPECT_TRUE(d.enabled(KxCreateGridDlg::kScale)) << "a new plan takes a scale";
        d.type(KxCreateGridDlg::kTitle, QStringLiteral("Decke"));
        d.type(KxCreateGridDlg::kScale, QStringLiteral("100"));
        d.type(KxCreateGridDlg::kTextHeight, QStringLiteral("0"));
        d.click(IDOK);
    });
    ui.click(IDOK);
    KxGridPlanSheets::Set(nullptr);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(m_dialog->IsGridPlanPending(), 0);
    EXPECT_EQ(sheets.position, -1);
    EXPECT_EQ(sheets.title, QStringLiteral("Decke"));
    // Elements 2 and 3 hold scale and rotation together, so their length gives the scale whatever
    // the direction of the grid.
    EXPECT_NEAR(std::hypot(sheets.frame[2], sheets.frame[3]), 1.0, kTight) << "1 : 100 gives a centimetre a metre";
    const KxO3DGridPlanParams& plan = m_dialog->GetGridPlanParams();
    EXPECT_EQ(plan.scale, 100.0);
    EXPECT_EQ(plan.textHeight, 0.0);
    // One line for each row and each position: 5 + 6 = 11.
    EXPECT_EQ(sheets.lines, 11) << "5 rows and 6 positions";
    EXPECT_EQ(sheets.texts, 0) << "text height 0 adds no labels";
}

// Both points have heights, so it is the number alone, two instead of three, that ends the task.
TEST_F(KxCheckPlaneDialogTest, AProjectWithoutThreePointsWithHeightsEndsTheTaskWithItsMessage)
{
    KxTestProject small;
    int mode = 0;
    small->StartUndoGroup(2, 0);
    small->AddTaskPoint(QStringLiteral("A"), KxPoint3D(1, 2, 3), kFull, tag_OBJINFO(), &mode, KxFeedback::Silent());
    small->AddTaskPoint(QStringLiteral("B"), KxPoint3D(4, 5, 6), kFull, tag_OBJINFO(), &mode, KxFeedback::Silent());
    small->CloseUndoGroup();
    KxObjects3DFacade* objects = KxO3Ddialog::GetObjects3D(small.get());
    ASSERT_NE(objects, nullptr);
    std::unique_ptr<D> dialog(kxo3dtasktest::Started<D>(*objects, "RunCheckPlaneDialog", small.base(), &m_host, -1));
    ASSERT_NE(dialog, nullptr);
    dialog->SetFeedback(m_feedback);
    // The message comes from the event loop and not from the start, so the feedback set just
    // before still receives it.
    QCoreApplication::processEvents();
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(D::kTooFew));
    EXPECT_EQ(m_host.ended, 1);
    // Destroyed by hand so that the events left behind are handled while the small project still
    // exists.
    dialog.reset();
    QCoreApplication::processEvents();
}
} // namespace kxcheckplanedialogtest
