// KxEllipsPosDialog offscreen between two synthetic projects: six points in Gauss-Krüger zone 3 on Bessel (a local
// system "Baustelle" of the table with zero parameters) and the same points in UTM zone 32 on ETRS89, related by
// known seven parameters. The opening computes the three shifts; all parameters free recover the seven; switching a
// pair off and on recomputes with it left out and taken again; all pairs off gives message 23312; Apply stores the
// parameters into the project's system and Save-as into a new one of the table, each with the three lists.
//
// The coordinates are those of KxEllipsPosCalcTest (PROJ 9.1.1 cct, the commands there), the eastings with the
// strip and zone numbers of the definitions: +3 000 000 m (x_0 3 500 000) and +32 000 000 m (x_0 32 500 000).
// True parameters (coordinate frame): dX 598.1 m, dY 73.7 m, dZ 418.2 m, scale 6.7 ppm, rX 0.202", rY 0.045",
// rZ -2.455".

#include "refsys/ui/KxEllipsPosDialog.h"

#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxNewRefDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace kxellipsposdialogtest
{
using EllPos = KxEllipsPosDialog;
using Grid = std::array<double, 3>;

const Grid kProject1[6] = {{3456278.417769, 5451485.849602, 120.000000}, {3539956.784160, 5468138.427934, 310.500000},
                           {3496419.368133, 5545841.585448, 455.200000}, {3550232.721231, 5534953.641328, 210.800000},
                           {3471206.452313, 5518113.407795, 95.300000},  {3507235.390476, 5490238.897841, 640.000000}};
const Grid kProject2[6] = {
    {32456329.682315, 5449745.545502, 171.083687}, {32539974.334104, 5466392.145414, 361.007244},
    {32496453.729981, 5544063.774419, 504.361120}, {32550245.596021, 5533180.643338, 259.977399},
    {32471251.160686, 5516346.496087, 145.082136}, {32507265.884064, 5488483.483098, 690.214086}};
/// The seven parameters as the edits take them: shifts (m), scale factor, rotations (seconds of arc).
const double kTruth[7] = {598.1, 73.7, 418.2, 1.0000067, 0.202, 0.045, -2.455};

class Host : public kxw::Wnd
{
public:
    kxw::LRESULT OnTaskEnded()
    {
        ++ended;
        return 0;
    }
    kxw::LRESULT OnTaskDraw() { return 0; }
    int ended = 0;
    KXW_DECLARE_MAP();
};
KXW_MAP(Host, kxw::Wnd).on(kxm::TaskEnded, &Host::OnTaskEnded).on(kxm::TaskDraw, &Host::OnTaskDraw);

class KxEllipsPosDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        if (HasFatalFailure()) return;
        m_host.Create(new QWidget);
        m_table = std::make_unique<KxRefSystems>(&m_tableFeedback);
        m_table->Load();
        auto* own =
            new KxRefSystem(QStringLiteral("Baustelle|1|0.000|0.000|0.000|0|0|0|0|Netz"), *m_table->GetEllipsoids());
        own->SetScope(3);
        ASSERT_EQ(m_table->AddDataSet(QStringLiteral("Baustelle"), 3, own, 1), 1);
        m_table->SetModified(0);
        KxDatum* datum1 = m_project->GetOrMakeDatum();
        ASSERT_NE(datum1, nullptr);
        ASSERT_EQ(datum1->SetDefinition(QStringLiteral("Baustelle|1|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|0|"
                                                       "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|"
                                                       "0.000|6371000|0.13|"),
                                        QString()),
                  1);
        datum1->SetRefSystem(KxRefSysTableLink::ValuesOf(*Own()));
        KxDatum* datum2 = m_second->GetOrMakeDatum();
        ASSERT_NE(datum2, nullptr);
        ASSERT_EQ(SetUtmTestDatum(*datum2), 1);
        for (int i = 0; i < 6; ++i) {
            AddPoint(m_project, i, kProject1[i]);
            AddPoint(m_second, i, kProject2[i]);
        }
        KxTestProject::SetOpenProjects({&m_project, &m_second});
    }
    void TearDown() override
    {
        delete m_dialog;
        QCoreApplication::processEvents();
        KxTestProject::SetOpenProjects({});
        KxObsListFiles::TearDown();
    }
    static void AddPoint(KxTestProject& project, int i, const Grid& p)
    {
        int mode = 0;
        const QString name = QString::number(i + 1);
        project->LockView(1);
        project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 7, p[0], p[1], p[2],
                                           nullptr, nullptr, -1, &mode, 1);
        project->LockView(0);
    }
    KxRefSystem* Own() const { return static_cast<KxRefSystem*>(m_table->GetData(QStringLiteral("Baustelle"), 3)); }
    void Open()
    {
        KxIntArray indices1, indices2;
        for (int i = 0; i < 6; ++i) {
            indices1.Add(i);
            indices2.Add(i);
        }
        m_dialog = new EllPos(&m_host, m_project.base(), m_second.get(), indices1, indices2, m_table.get());
        m_dialog->SetFeedback(m_feedback);
        m_ui = std::make_unique<kxw::test::UiProbe>(m_dialog);
    }
    void FreeAll()
    {
        for (int j = 0; j < 7; ++j)
            if (!m_ui->check(int(EllPos::kBoxes[j]))) m_ui->click(int(EllPos::kBoxes[j]));
    }
    void SwitchRow(int row, bool on)
    {
        KxListCtrl* list = m_dialog->GetList();
        list->SetCheck(row, on ? 1 : 0);
        m_dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{row, on ? 1 : 0, 1, false}.encode(), 0);
    }
    void ExpectTruthInEdits()
    {
        for (int j = 0; j < 7; ++j)
            EXPECT_NEAR(m_ui->text(int(EllPos::kEdits[j])).toDouble(), kTruth[j], j == 3 ? 1e-9 : 1e-3) << j;
    }
    bool ComputedButtons() const { return !m_ui->enabled(EllPos::kRecompute) && m_ui->enabled(EllPos::kSaveAs); }
    QStringList Asked() const
    {
        QStringList ids;
        for (const auto& asked : m_feedback.Questions())
            ids << asked.question.module + u':' + QString::number(asked.question.textId);
        return ids;
    }

    KxTestProject m_project;
    KxTestProject m_second;
    KxRecordingFeedback m_feedback;
    KxRecordingFeedback m_tableFeedback;
    std::unique_ptr<KxRefSystems> m_table;
    kxw::test::ModalDriver m_modal;
    Host m_host;
    EllPos* m_dialog = nullptr;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};
} // namespace kxellipsposdialogtest

using kxellipsposdialogtest::EllPos;
using kxellipsposdialogtest::KxEllipsPosDialogTest;

// The opening estimates the three shifts with the other parameters held at their opening texts; every parameter
// free gives the seven parameters back, and the list the pairs with their weights and checks.
TEST_F(KxEllipsPosDialogTest, OpensWithTheShiftsAndRecoversTheSevenParametersWhenAllAreFree)
{
    Open();
    ASSERT_NE(m_dialog->GetCalc(), nullptr);
    EXPECT_TRUE(m_dialog->GetCalc()->IsValid());
    EXPECT_TRUE(ComputedButtons());
    EXPECT_TRUE(m_ui->enabled(EllPos::kApply));
    EXPECT_EQ(m_ui->text(EllPos::kSystemName), QStringLiteral("Baustelle"));
    EXPECT_EQ(m_ui->text(EllPos::kEdits[3]), QStringLiteral("1.00000000"));
    EXPECT_FALSE(m_ui->text(EllPos::kSigmas[0]).isEmpty());
    EXPECT_TRUE(m_ui->text(EllPos::kSigmas[3]).isEmpty()) << "a held parameter has no standard deviation";
    KxListCtrl* list = m_dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 6);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(list->GetItemText(row, EllPos::kWeightColumn), QStringLiteral("1.00"));
        EXPECT_EQ(list->GetCheck(row), 1);
    }
    FreeAll();
    EXPECT_TRUE(m_ui->enabled(EllPos::kRecompute)) << "a changed parameter state makes the result stale";
    EXPECT_FALSE(m_ui->enabled(EllPos::kApply));
    EXPECT_FALSE(m_ui->enabled(EllPos::kSaveAs));
    EXPECT_TRUE(m_ui->text(EllPos::kSigmas[0]).isEmpty());
    m_ui->click(EllPos::kRecompute);
    EXPECT_TRUE(ComputedButtons());
    ExpectTruthInEdits();
    EXPECT_EQ(m_dialog->GetCalc()->GetRedundancy(), 18 - 7);
    // Exact pairs: every difference is below a millimetre.
    for (int row = 0; row < 6; ++row)
        for (int column = 1; column <= 3; ++column)
            EXPECT_NEAR(list->GetItemText(row, column).toDouble(), 0.0, 1e-3);
    EXPECT_TRUE(m_feedback.Questions().empty());
}

// A pair switched off leaves the computation (redundancy 3 fewer) but stays in the list with "?"; on again it
// takes its weight back. A typed weight of 0 clears the check box.
TEST_F(KxEllipsPosDialogTest, APairSwitchedOffAndOnIsRecomputedWithoutAndWithIt)
{
    Open();
    FreeAll();
    m_ui->click(EllPos::kRecompute);
    KxListCtrl* list = m_dialog->GetList();
    const int row = list->SeekIndexOfKey(2);
    ASSERT_GE(row, 0);
    SwitchRow(row, false);
    EXPECT_EQ(list->GetItemText(row, EllPos::kWeightColumn), QStringLiteral("?"));
    EXPECT_TRUE(m_ui->enabled(EllPos::kRecompute));
    m_ui->click(EllPos::kRecompute);
    EXPECT_EQ(m_dialog->GetCalc()->GetRedundancy(), 15 - 7);
    ASSERT_EQ(list->GetItemCount(), 6);
    const int again = list->SeekIndexOfKey(2);
    EXPECT_EQ(list->GetCheck(again), 0);
    EXPECT_EQ(list->GetItemText(again, EllPos::kWeightColumn), QStringLiteral("?"));
    SwitchRow(again, true);
    EXPECT_EQ(list->GetItemText(again, EllPos::kWeightColumn), QStringLiteral("1.00"));
    m_ui->click(EllPos::kRecompute);
    EXPECT_EQ(m_dialog->GetCalc()->GetRedundancy(), 18 - 7);
    EXPECT_DOUBLE_EQ(m_dialog->GetCalc()->GetWeight(2), 1.0);
    // A weight typed as 0 into the selected line.
    const int typed = list->SeekIndexOfKey(4);
    list->SetCurSel(typed);
    list->SetItemText(typed, EllPos::kWeightColumn, QStringLiteral("0"));
    m_dialog->SendMessage(kxm::ListChanged, kxw::ListChange{kxw::ListChange::Changed}.encode(), 0);
    EXPECT_EQ(list->GetCheck(typed), 0);
    EXPECT_TRUE(list->GetItemText(typed, EllPos::kWeightColumn).isEmpty());
    m_ui->click(EllPos::kRecompute);
    EXPECT_EQ(m_dialog->GetCalc()->GetRedundancy(), 15 - 7);
}

// With every pair off the normal equations are zero: recompute shows 23312 through the feedback and the result
// stays stale.
TEST_F(KxEllipsPosDialogTest, AllPairsOffGivesTheUnsolvableMessage)
{
    Open();
    for (int row = 0; row < 6; ++row)
        SwitchRow(row, false);
    m_ui->click(EllPos::kRecompute);
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("RefSys:23312")});
    EXPECT_TRUE(m_ui->enabled(EllPos::kRecompute));
    EXPECT_FALSE(m_ui->enabled(EllPos::kApply));
    EXPECT_FALSE(m_ui->enabled(EllPos::kSaveAs));
}

// Apply asks 23315 with the system's name, stores the seven parameters into the project's system of the table,
// points both the project and every open project of that system at it, and writes the three lists.
TEST_F(KxEllipsPosDialogTest, ApplyStoresTheParametersIntoTheProjectSystemAndWritesTheLists)
{
    Open();
    FreeAll();
    m_ui->click(EllPos::kRecompute);
    m_feedback.AnswerNext(2);
    m_ui->click(EllPos::kApply);
    EXPECT_EQ(m_host.ended, 0) << "\"&Nein\" keeps the task";
    double shifts[3];
    Own()->GetShifts(shifts);
    EXPECT_EQ(shifts[0], 0.0);
    m_feedback.AnswerNext(1);
    m_ui->click(EllPos::kApply);
    EXPECT_EQ(m_host.ended, 1);
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Questions()[1].question.textId, 23315u);
    EXPECT_TRUE(m_feedback.Questions()[1].question.Message().contains(QStringLiteral("'Baustelle'")));
    Own()->GetShifts(shifts);
    double rotations[3];
    const double scale = Own()->GetRotations(rotations, 0, false, false);
    EXPECT_NEAR(shifts[0], 598.1, 1e-3);
    EXPECT_NEAR(shifts[2], 418.2, 1e-3);
    EXPECT_NEAR(scale, 6.7, 1e-3);
    EXPECT_NEAR(rotations[2], -2.455, 1e-3);
    EXPECT_EQ(m_table->GetModified(), 0) << "the table was saved";
    const KxDatumSystem& system = m_project->GetDatum()->GetRefSystem();
    EXPECT_EQ(system.name, QStringLiteral("Baustelle"));
    EXPECT_NEAR(system.shifts[1], 73.7, 1e-3);
    EXPECT_EQ(m_second->GetDatum()->GetRefSystem().name, QStringLiteral("ETRS89")) << "another system is not touched";
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Referenzellipsoid lagern  Projekt")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zweites Projekt")));
    EXPECT_EQ(text.count(QStringLiteral("Unbekannt")), 7);
    // Each of the three lists has a row per pair.
    int rows = 0;
    for (const QString& line : text.split(u'\n'))
        if (QRegularExpression(QStringLiteral("^\\s*[1-6]\\s+-?\\d")).match(line).hasMatch()) ++rows;
    EXPECT_EQ(rows, 18);
}

// Save-as hands the working system to KxNewRefDialog (mode 2) and then to the table under the typed name; the
// project's datum takes the new system, 23316 tells it, and the project's former system keeps its values.
TEST_F(KxEllipsPosDialogTest, SaveAsMakesANewSystemOfTheTable)
{
    Open();
    FreeAll();
    m_ui->click(EllPos::kRecompute);
    m_modal.onModal(KxNewRefDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Referenzsystem speichern"));
        d.type(KxNewRefDialog::kName, QStringLiteral("Gelagert"));
        d.click(IDOK);
    });
    m_ui->click(EllPos::kSaveAs);
    EXPECT_EQ(m_host.ended, 1);
    auto* added = static_cast<KxRefSystem*>(m_table->GetData(QStringLiteral("Gelagert"), 3));
    ASSERT_NE(added, nullptr);
    double shifts[3];
    added->GetShifts(shifts);
    EXPECT_NEAR(shifts[0], 598.1, 1e-3);
    EXPECT_EQ(added->GetScope(), 3);
    Own()->GetShifts(shifts);
    EXPECT_EQ(shifts[0], 0.0);
    EXPECT_EQ(m_project->GetDatum()->GetRefSystem().name, QStringLiteral("Gelagert"));
    EXPECT_NEAR(m_project->GetDatum()->GetRefSystem().rotations[0], 0.202, 1e-3);
    EXPECT_EQ(Asked(), QStringList{QStringLiteral("RefSys:23316")});
    EXPECT_TRUE(m_feedback.Questions()[0].question.Message().contains(QStringLiteral("'Gelagert'")));
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Referenzsystem Baustelle"))) << "the first list names the former system";
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Z-Drehung\\s+-2\\.455\\d Altsek\\.\\s+Unbekannt")).match(text).hasMatch());
}

// A built-in standard system cannot take the parameters: Apply stays disabled, Save-as possible.
TEST_F(KxEllipsPosDialogTest, ApplyIsDisabledOnAStandardSystem)
{
    KxRefSystem* standard = m_table->FindByNumber(1);
    ASSERT_NE(standard, nullptr);
    m_project->GetDatum()->SetRefSystem(KxRefSysTableLink::ValuesOf(*standard));
    Open();
    EXPECT_TRUE(ComputedButtons());
    EXPECT_FALSE(m_ui->enabled(EllPos::kApply));
}
