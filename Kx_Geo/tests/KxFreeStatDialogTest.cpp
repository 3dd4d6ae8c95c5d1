// KxFreeStatDialog offscreen on a project of five known points: rows completed by ">>" (the first row's direction
// is the arbitrary zero 0.00000 of the set, the sigmas the defaults), the station of the typed rows equal to
// scipy's least-squares station (data/ptcalc/freestat_oracle.py), an outlier of the first pass unticked, and the
// take-over of the station as one undo step.

#include "ptcalc/ui/KxFreeStatDialog.h"

#include "KxObsListFiles.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

namespace kxfreestatdialogtest
{
using FreeStatHost = KxTaskEndHost;

struct FreeStatLine
{
    QString target;
    double distance;
    double direction;
};

class KxFreeStatDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        QString missing, error;
        const QStringList lines =
            kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("ptcalc/freestat_oracle.py")), {}, missing, error);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const QString& line : lines) {
            const QStringList f = line.split(u' ');
            if (f[0] == QLatin1String("OBS"))
                m_lines.append({f[1], f[2].toDouble(), f[3].toDouble()});
            else if (f[0] == QLatin1String("LSQ"))
                m_station = KxPoint(f[1].toDouble(), f[2].toDouble());
            else if (f[0] == QLatin1String("HELMERT"))
                m_helmert = KxPoint(f[1].toDouble(), f[2].toDouble());
        }
        const double known[5][2] = {{300, 600}, {800, 520}, {760, 120}, {350, 150}, {520, 800}};
        int mode = 0;
        for (int k = 0; k < 5; ++k) {
            const QString name = QStringLiteral("T%1").arg(k + 1);
            m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 3, known[k][0],
                                                 known[k][1], 1e100, nullptr, nullptr, -1, &mode, 1);
        }
        m_project.SetUndoFeedback(&m_feedback);
        m_host.Create(new QWidget);
        m_dialog = new KxFreeStatDialog(&m_host, m_project.base(), nullptr);
        m_dialog->SetFeedback(m_feedback);
        ASSERT_NE(m_dialog->GetList(), nullptr);
        m_dialog->SetDlgItemText(KxPointDialog::kNewName, QStringLiteral("S1"));
    }
    void TearDown() override
    {
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }

    /// Types one row into the fields (the direction turned so that the first row's is the zero of the set) and
    /// completes it with ">>".
    void TypeRow(int k, bool withDirection)
    {
        const FreeStatLine& l = m_lines[k];
        m_dialog->SetDlgItemText(KxPointDialog::kRef1, l.target);
        m_dialog->SetDlgItemText(KxFreeStatDialog::kDistance, QString::number(l.distance, 'f', 6));
        const double direction = std::fmod(l.direction - m_lines[0].direction + 400, 400);
        m_dialog->SetDlgItemText(KxFreeStatDialog::kDirection,
                                 withDirection ? QString::number(direction, 'f', 7) : QString());
        m_dialog->OnNextEntry();
    }

    /// A value of the dialog's section in the user's settings file.
    template <typename T> static T Stored(const char* key)
    {
        T value{};
        KxServices::Get().GetPersist()->LoadKey(1, kSection, QString::fromLatin1(key), &value);
        return value;
    }
    static QRect Geometry(kxw::Wnd* dialog, int id)
    {
        kxw::Wnd* ctrl = dialog->GetDlgItem(id);
        return ctrl && ctrl->GetWidget() ? ctrl->GetWidget()->geometry() : QRect();
    }

    static inline const QString kSection = QStringLiteral("FreeStatDialog");
    QList<FreeStatLine> m_lines;
    KxPoint m_station;
    KxPoint m_helmert;
    KxTestProject m_project;
    KxRecordingFeedback m_feedback;
    FreeStatHost m_host;
    KxFreeStatDialog* m_dialog = nullptr;
};
} // namespace kxfreestatdialogtest

using kxfreestatdialogtest::KxFreeStatDialogTest;

TEST_F(KxFreeStatDialogTest, NextEntryCompletesTheFirstRowWithTheZeroOfTheSetAndTheDefaultSigmas)
{
    TypeRow(0, false);
    KxListCtrl* list = m_dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 2).trimmed(), QStringLiteral("0.00000"));
    EXPECT_EQ(list->GetItemText(0, 3).trimmed(), QStringLiteral("0.01"));
    EXPECT_EQ(list->GetItemText(0, 4).trimmed(), QStringLiteral("0.001"));
    EXPECT_EQ(list->GetCheck(0), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(m_feedback.Messages().isEmpty());
}

TEST_F(KxFreeStatDialogTest, TheStationOfTheRowsIsTheLeastSquaresStationAndOneUndoTakesItBack)
{
    TypeRow(0, false);
    for (int k = 1; k < 5; ++k)
        TypeRow(k, true);
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsResultValid(), 1) << m_feedback.Messages().join(u'\n').toStdString();
    EXPECT_NEAR(m_dialog->LastResult().station.x, m_station.x, 1e-4);
    EXPECT_NEAR(m_dialog->LastResult().station.y, m_station.y, 1e-4);
    const std::int64_t before = m_project->GetPointArray()->GetCount();
    m_dialog->OnTakeOver();
    ASSERT_GE(m_project->GetPointIndex(QStringLiteral("S1"), nullptr), 0);
    // the report of the computation went into the list with the take-over
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Freier Standpunkt  S1"))) << list.toStdString();
    EXPECT_EQ(list.count(QStringLiteral("<===")), 5) << list.toStdString();
    EXPECT_EQ(m_project->GetPointArray()->GetCount(), before + 1);
    m_project.Undo();
    EXPECT_LT(m_project->GetPointIndex(QStringLiteral("S1"), nullptr), 0);
    EXPECT_EQ(m_project->GetPointArray()->GetCount(), before);
}

TEST_F(KxFreeStatDialogTest, AnOutlierOfTheFirstPassIsUnticked)
{
    m_lines[3].distance += 3.0; // beyond the pooling of the candidates (1.5 m)
    TypeRow(0, false);
    for (int k = 1; k < 5; ++k)
        TypeRow(k, true);
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsResultValid(), 1);
    KxListCtrl* list = m_dialog->GetList();
    EXPECT_EQ(list->GetCheck(3), 0);
    EXPECT_EQ(list->GetCurSel(), 3);
    for (int row : {0, 1, 2, 4})
        EXPECT_EQ(list->GetCheck(row), 1) << row;
    EXPECT_LT(m_dialog->LastResult().station.DistTo(m_station), 0.01);
}

TEST_F(KxFreeStatDialogTest, OneRowIsTooFew)
{
    TypeRow(0, false);
    m_dialog->OnOK();
    EXPECT_EQ(m_dialog->IsResultValid(), 0);
    EXPECT_EQ(m_feedback.Messages().value(0),
              QStringLiteral("Zur Lösung der Aufgabe werden mindestens 2 Punkte benötigt."));
}

TEST_F(KxFreeStatDialogTest, AnUntickedOutlierTickedAgainIsUsedWithoutANewCheck)
{
    m_lines[3].distance += 3.0;
    TypeRow(0, false);
    for (int k = 1; k < 5; ++k)
        TypeRow(k, true);
    m_dialog->OnOK();
    KxListCtrl* list = m_dialog->GetList();
    ASSERT_EQ(list->GetCheck(3), 0);
    // no row was appended since: the rows are taken as they are ticked
    list->SetCheck(3, 1);
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsResultValid(), 1);
    EXPECT_EQ(list->GetCheck(3), 1);
    EXPECT_GT(m_dialog->LastResult().station.DistTo(m_station), 0.05);
}

TEST_F(KxFreeStatDialogTest, HelmertGivesTheSimilarityStationAndItsList)
{
    TypeRow(0, false);
    for (int k = 1; k < 5; ++k)
        TypeRow(k, true);
    m_dialog->CheckDlgButton(KxFreeStatDialog::kAdjustment, 0);
    m_dialog->CheckDlgButton(KxFreeStatDialog::kHelmert, 1);
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsResultValid(), 1);
    EXPECT_NEAR(m_dialog->LastResult().station.x, m_helmert.x, 1e-4);
    EXPECT_NEAR(m_dialog->LastResult().station.y, m_helmert.y, 1e-4);
    EXPECT_EQ(m_dialog->LastResult().major, 0);
    m_dialog->OnTakeOver();
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Freier Standpunkt (Helmert 2D)  S1"))) << list.toStdString();
    EXPECT_EQ(list.count(QStringLiteral("<===")), 5) << list.toStdString();
    // the take-over keeps the method for the next opening
    EXPECT_EQ(Stored<int>("METHOD"), 1);
}

TEST_F(KxFreeStatDialogTest, SizeFactorAndMethodComeBackAtTheNextOpeningAndTheListTakesTheGrowth)
{
    KxListCtrl* list = m_dialog->GetList();
    EXPECT_EQ(m_dialog->GetMethod(), 0);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxFreeStatDialog::kAdjustment), 1);
    EXPECT_NEAR(list->GetFactor(), 1.25, 0.02);
    QWidget* window = m_dialog->GetWidget();
    const QSize initial = window->size();
    const QRect listBefore = Geometry(m_dialog, KxFreeStatDialog::kList);
    const QRect cancelBefore = Geometry(m_dialog, IDCANCEL);
    const QRect distanceBefore = Geometry(m_dialog, KxFreeStatDialog::kDistance);
    window->resize(initial + QSize(120, 90));
    QCoreApplication::processEvents();
    // the list takes the extra height and width; the rows below keep their heights and move down and right
    EXPECT_EQ(Geometry(m_dialog, KxFreeStatDialog::kList).size(), listBefore.size() + QSize(120, 90));
    EXPECT_EQ(Geometry(m_dialog, IDCANCEL).topLeft(), cancelBefore.topLeft() + QPoint(120, 90));
    EXPECT_EQ(Geometry(m_dialog, KxFreeStatDialog::kDistance).topLeft(), distanceBefore.topLeft() + QPoint(120, 90));
    EXPECT_EQ(Geometry(m_dialog, KxFreeStatDialog::kDistance).size(), distanceBefore.size());
    m_dialog->CheckDlgButton(KxFreeStatDialog::kAdjustment, 0);
    m_dialog->CheckDlgButton(KxFreeStatDialog::kHelmert, 1);
    list->SetTitle(QStringLiteral("Anschlusspunkt    |Strecke    |Richtung   |Stdabw.S  |Stdabw.R  "), 2.0);
    const double factor = list->GetFactor();
    m_dialog->OnCancel();
    EXPECT_EQ(Stored<int>("WIDTH"), initial.width() + 120);
    EXPECT_EQ(Stored<int>("HEIGHT"), initial.height() + 90);
    EXPECT_NEAR(Stored<double>("FACTOR"), factor, 1e-9);
    EXPECT_NEAR(factor, 2.0, 0.05);
    EXPECT_EQ(Stored<int>("METHOD"), 1);

    delete m_dialog;
    m_dialog = new KxFreeStatDialog(&m_host, m_project.base(), nullptr);
    EXPECT_EQ(m_dialog->GetMethod(), 1);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxFreeStatDialog::kHelmert), 1);
    EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxFreeStatDialog::kAdjustment), 0);
    EXPECT_EQ(m_dialog->GetWidget()->size(), initial + QSize(120, 90));
    EXPECT_EQ(Geometry(m_dialog, KxFreeStatDialog::kList).size(), listBefore.size() + QSize(120, 90));
    EXPECT_NEAR(m_dialog->GetList()->GetFactor(), factor, 0.02);
}

// In UTM zone 32 near the central meridian a tape measures 0.4 mm per metre more than the grid shows: with the
// reduction on, the list shows the distances reduced into the grid, so that their differences to the coordinates
// stay at the millimetre; the entered ones showed 12 cm "errors". Targets and distances from PROJ
// (data/ptcalc/freestat_utm.py, freestat_utm.txt).
TEST_F(KxFreeStatDialogTest, TheListShowsTheReducedDistancesAgainstTheCoordinates)
{
    QFile oracle(kxtest::DataPath(QStringLiteral("ptcalc/freestat_utm.txt")));
    ASSERT_TRUE(oracle.open(QIODevice::ReadOnly | QIODevice::Text));
    KxPoint station;
    QList<kxfreestatdialogtest::FreeStatLine> lines;
    QList<KxPoint> grid;
    for (const QString& line : QString::fromUtf8(oracle.readAll()).split(u'\n')) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.value(0) == u"STATION") station = KxPoint(f[1].toDouble(), f[2].toDouble());
        if (f.value(0) != u"TARGET") continue;
        grid.append(KxPoint(f[2].toDouble(), f[3].toDouble()));
        lines.append({f[1], f[4].toDouble(), 0.0});
    }
    ASSERT_EQ(lines.size(), 4);
    ASSERT_EQ(SetUtmTestDatum(*m_project->GetOrMakeDatum()), 1);
    int mode = 0;
    for (qsizetype k = 0; k < lines.size(); ++k)
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(lines[k].target.utf16()), 7, grid[k].x,
                                             grid[k].y, 0.0, nullptr, nullptr, -1, &mode, 1);
    delete m_dialog;
    m_dialog = new KxFreeStatDialog(&m_host, m_project.base(), nullptr);
    m_dialog->SetFeedback(m_feedback);
    m_dialog->SetDlgItemText(KxPointDialog::kNewName, QStringLiteral("S1"));
    // The directions from the grid bearings: their reduction over these lines at the central meridian stays far
    // below a tenth of a milligon.
    const double zero = station.BearingTo(grid[0].x, grid[0].y, KxAngleGon, 1);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const double direction = std::fmod(station.BearingTo(grid[k].x, grid[k].y, KxAngleGon, 1) - zero + 400, 400);
        m_dialog->SetDlgItemText(KxPointDialog::kRef1, lines[k].target);
        m_dialog->SetDlgItemText(KxFreeStatDialog::kDistance, QString::number(lines[k].distance, 'f', 6));
        m_dialog->SetDlgItemText(KxFreeStatDialog::kDirection, QString::number(direction, 'f', 7));
        m_dialog->OnNextEntry();
    }
    m_dialog->CheckDlgButton(KxPointDialog::kReduce, 1);
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsResultValid(), 1) << m_feedback.Messages().join(u'\n').toStdString();
    EXPECT_LT(m_dialog->LastResult().station.DistTo(station), 0.001);
    m_dialog->OnTakeOver();
    const QString list = ListText();
    int rows = 0;
    for (const QString& line : list.split(u'\n')) {
        // name, east, north, entered, reduced, computed, difference, sigma, direction, oriented, computed, difference
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 12 || !f[0].startsWith(u'U')) continue;
        const qsizetype k = f[0].mid(1).toInt() - 1;
        ASSERT_TRUE(k >= 0 && k < lines.size()) << line.toStdString();
        EXPECT_NEAR(f[3].toDouble(), lines[k].distance, 1e-4) << line.toStdString();
        EXPECT_NEAR(f[4].toDouble(), grid[k].DistTo(station), 1e-3) << line.toStdString();
        EXPECT_LE(std::fabs(f[6].toDouble()), 1e-3) << line.toStdString();
        EXPECT_LE(std::fabs(f[11].toDouble()), 1e-4) << line.toStdString();
        ++rows;
    }
    EXPECT_EQ(rows, 4) << list.toStdString();
}

// A project in UTM zone 32, whose grid shortens every distance by 0.4 mm per metre, opens the computations with the
// reduction ticked; a project whose reference system switched the preset off opens them without.
TEST_F(KxFreeStatDialogTest, AUtmProjectOpensWithTheReductionTickedUnlessItsSystemSwitchedThePresetOff)
{
    ASSERT_EQ(SetUtmTestDatum(*m_project->GetOrMakeDatum()), 1);
    for (const int preset : {-1, 0}) {
        SCOPED_TRACE(preset);
        if (preset == 0) app.SetSetting(0, 59);
        delete m_dialog;
        m_dialog = new KxFreeStatDialog(&m_host, m_project.base(), nullptr);
        EXPECT_EQ(m_dialog->IsDlgButtonChecked(KxPointDialog::kReduce), preset != 0 ? 1 : 0);
    }
}
