// KxDtmSaveTP3Dialog offscreen: the project's points listed with position and height marks, terrain-model points
// unchecked and the others checked; a project without polylines offers none whatever was stored; control points
// need two checked rows (message 18312, the dialog stays open) and a valid reference system (question 18313: "Nein"
// stays, "Ja" lets the project make one); the answer function hands the choice to the decision.

#include "KxDtmRegisterResources.h"
#include "KxDtmTargetProject.h"
#include "api/KxDatum.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmSaveTp3Decision.h"
#include "model/ui/KxDtmSaveTP3Dialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmsavetp3dialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxDtmSaveTP3Dialog;

/// A project with points, polylines by count and a reference system that may be made.
class KxTp3DialogProject : public KxDtmTargetProject
{
public:
    std::int64_t GetLineCount(int) const override { return lineCount; }
    KxDatum* GetDatum() const override { return datum.get(); }
    KxDatum* GetOrMakeDatum() override
    {
        ++datumsMade;
        if (!datum) datum = std::make_unique<KxDatum>(this);
        return datum.get();
    }
    void AddPoint(const char* name, std::uint32_t validity)
    {
        const std::u16string text = QString::fromLatin1(name).toStdU16String();
        points.AddPoint(text.c_str(), validity, 1.0 + points.GetCount(), 2.0, 3.0, nullptr, nullptr, -1, nullptr, 0);
    }
    void DefineDatum()
    {
        datum = std::make_unique<KxDatum>(this);
        datum->SetEllipsoid(KxDatum::GetWgsEllipsoid());
        datum->SetUtmZone(32, 0);
    }

    std::int64_t lineCount = 1;
    std::unique_ptr<KxDatum> datum;
    int datumsMade = 0;
};

D& DialogOf(Probe& ui)
{
    return *dynamic_cast<D*>(ui.dialog());
}

/// The rows of the point list: texts of the three columns and the check.
QStringList Rows(D& dialog)
{
    QStringList rows;
    KxListCtrl* list = dialog.PointList();
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        rows << QStringLiteral("%1/%2/%3/%4")
                    .arg(list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2))
                    .arg(list->GetCheck(row));
    return rows;
}

class KxDtmSaveTP3DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"), "[DtmSaveTP3Dialog]\r\nLN3=1\r\nGC3=1\r\n");
        app.GetPersist()->ResetChain();
        // The messages of the dialog are boxes over the main window.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        project.AddPoint("7", 0x87);
        project.AddPoint("12", 7);
        project.AddPoint("3", 4);
        project.AddPoint("DM 1", 0x83);
        project.DefineDatum();
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }

    /// Runs the dialog with the script; its result.
    int Run(const std::function<void(Probe&)>& script)
    {
        modal.onModal(D::kTemplateId, script);
        return dialog.DoModal();
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxTp3DialogProject project;
    D dialog{QStringLiteral("/daten/aus.tp3"), project, nullptr};
};

TEST_F(KxDtmSaveTP3DialogTest, TerrainModelPointsStartUncheckedAndTheOthersCheckedInNameOrder)
{
    QStringList rows;
    const int result = Run([&rows](Probe& ui) {
        EXPECT_EQ(ui.caption(), QStringLiteral("Speichere DGM als Topcon TP3 Projekt"));
        EXPECT_EQ(ui.text(D::kFile), QStringLiteral("/daten/aus.tp3"));
        EXPECT_EQ(ui.check(D::kPolylines), 1);
        EXPECT_EQ(ui.check(D::kControlPoints), 1);
        rows = Rows(DialogOf(ui));
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The list sorts by name as point names sort: digits by their value.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("3//x/1"), QStringLiteral("7/x/x/0"), QStringLiteral("12/x/x/1"),
                                 QStringLiteral("DM 1/x//0")}));
    std::vector<std::int64_t> chosen{99};
    EXPECT_TRUE(dialog.GetControlPoints(chosen));
    EXPECT_EQ(chosen, (std::vector<std::int64_t>{2, 1})); // "3" and "12" in list order
    EXPECT_TRUE(dialog.GetWithPolylines());
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxDtmSaveTP3DialogTest, OneCheckedRowShowsMessage18312AndKeepsTheDialogOpen)
{
    bool stillOpen = false;
    modal.onBoxId(D::kTooFewPoints, 1);
    const int result = Run([&stillOpen](Probe& ui) {
        DialogOf(ui).PointList()->SetCheck(0, 0);
        ui.click(IDOK);
        stillOpen = ui.visible(IDOK);
        EXPECT_EQ(ui.focusId(), D::kList);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes().front().textId, D::kTooFewPoints);
    EXPECT_EQ(modal.boxes().front().picture, 1105u);
}

TEST_F(KxDtmSaveTP3DialogTest, AProjectWithoutPolylinesOffersNoneWhateverWasStored)
{
    project.lineCount = 0;
    const int result = Run([](Probe& ui) {
        EXPECT_FALSE(ui.enabled(D::kPolylines));
        EXPECT_EQ(ui.check(D::kPolylines), 0);
        EXPECT_TRUE(ui.enabled(D::kControlPoints));
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(dialog.GetWithPolylines());
}

TEST_F(KxDtmSaveTP3DialogTest, WithoutControlPointsTheListIsDisabledAndNothingIsChosen)
{
    const int result = Run([](Probe& ui) {
        ui.click(D::kControlPoints);
        EXPECT_FALSE(ui.enabled(D::kList));
        DialogOf(ui).PointList()->SetCheck(0, 0);
        ui.click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    std::vector<std::int64_t> chosen{5};
    EXPECT_FALSE(dialog.GetControlPoints(chosen));
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(modal.boxes().isEmpty());

    // The choice was stored under GC3: the next dialog opens with the box off and the list disabled.
    modal.onModal(D::kTemplateId, [](Probe& ui) {
        EXPECT_EQ(ui.check(D::kControlPoints), 0);
        EXPECT_EQ(ui.check(D::kPolylines), 1);
        EXPECT_FALSE(ui.enabled(D::kList));
        ui.click(IDCANCEL);
    });
    D next(QStringLiteral("/daten/aus.tp3"), project, nullptr);
    EXPECT_EQ(next.DoModal(), IDCANCEL);
}

TEST_F(KxDtmSaveTP3DialogTest, WithoutReferenceSystemNeinStaysOpenAndJaLetsTheProjectMakeOne)
{
    project.datum.reset();
    modal.onBoxId(D::kNoDatum, -2);
    modal.onBoxId(D::kNoDatum, 1);
    bool stillOpen = false;
    const int result = Run([&stillOpen](Probe& ui) {
        ui.click(IDOK);
        stillOpen = ui.visible(IDOK);
        EXPECT_EQ(ui.focusId(), D::kControlPoints);
        ui.click(IDOK);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes().at(0).picture, 1085u);
    EXPECT_EQ(project.datumsMade, 1);
    EXPECT_NE(project.datum, nullptr);
}

TEST_F(KxDtmSaveTP3DialogTest, TheAnswerFunctionHandsTheChoiceToTheDecision)
{
    modal.onModal(D::kTemplateId, [](Probe& ui) {
        ui.click(D::kPolylines);
        ui.click(IDOK);
    });
    KxDtmSaveTp3Decision decision(QStringLiteral("/daten/aus.tp3"), project);
    EXPECT_TRUE(KxDtmAnswerSaveTp3(decision));
    EXPECT_FALSE(decision.withPolylines);
    EXPECT_TRUE(decision.withControlPoints);
    EXPECT_EQ(decision.controlPoints, (std::vector<std::int64_t>{2, 1}));

    modal.onModal(D::kTemplateId, [](Probe& ui) { ui.click(IDCANCEL); });
    KxDtmSaveTp3Decision cancelled(QStringLiteral("/daten/aus.tp3"), project);
    EXPECT_FALSE(KxDtmAnswerSaveTp3(cancelled));
    EXPECT_TRUE(cancelled.controlPoints.empty());
}
} // namespace kxdtmsavetp3dialogtest
