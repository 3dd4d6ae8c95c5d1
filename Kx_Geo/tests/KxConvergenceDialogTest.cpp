// KxConvergenceDialog offscreen on projects in UTM zone 32 (ETRS89) and in Gauss-Krüger zone 3 (DHDN, Bessel): typed
// and caught positions give the convergence, longitude and latitude that PROJ prints, the report at OK lists every
// position once in gon, the figure's meridian bends by the offsets of its rule, and letters in a coordinate are
// refused with the exchange's message.
//
// Oracle (PROJ 9.1.1, Debian), the grid positions turned back with their convergence:
//   echo "692660.923 5376075.451" | proj -I -V -f %.10f +proj=utm +zone=32 +ellps=GRS80
//     Longitude 11.608573427  Latitude 48.508219576  Convergence : 1d57'16.387" [ 1.95455186 ]
//   echo "400000 5600000" | proj -I -V -f %.10f +proj=utm +zone=32 +ellps=GRS80
//     Longitude 7.5886612296  Latitude 50.543379556  Convergence : -1d5'23.254" [ -1.08979280 ]
//   echo "3610837.11 5374563.30" | proj -I -V -f %.10f +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +ellps=bessel
//     Longitude 10.500000061  Latitude 48.499999954  Convergence : 1d7'24.77" [ 1.12354732 ]
//   echo "3420000 5900000" | proj -I -V -f %.10f +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +ellps=bessel
//     Longitude 7.8019332432  Latitude 53.227500526  Convergence : -0d57'35.008" [ -0.95972448 ]

#include "refsys/ui/KxConvergenceDialog.h"

#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "refsys/KxConvergenceFigure.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxconvergencedialogtest
{
using ConvergenceHost = KxTaskEndHost;

/// A position with PROJ's longitude, latitude and convergence (degrees).
struct OracleCase
{
    bool gk;
    double east, north;
    double longitude, latitude, convergence;
};

const OracleCase kCases[] = {
    {false, 32692660.923, 5376075.451, 11.608573427, 48.508219576, 1.95455186},
    {false, 32400000.0, 5600000.0, 7.5886612296, 50.543379556, -1.08979280},
    {true, 3610837.11, 5374563.30, 10.500000061, 48.499999954, 1.12354732},
    {true, 3420000.0, 5900000.0, 7.8019332432, 53.227500526, -0.95972448},
};

/// 0.1 mgon in gon and in degrees.
constexpr double kGonTolerance = 1e-4;
constexpr double kDegreeTolerance = 0.9e-4;

int SetGkTestDatum(KxDatum& datum)
{
    return datum.SetDefinition(QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                                              "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|"
                                              "6371000|0.13|"),
                               QString());
}

class KxConvergenceDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
    }
    void TearDown() override
    {
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void Open(bool gk)
    {
        KxDatum* datum = m_project->GetOrMakeDatum();
        ASSERT_NE(datum, nullptr);
        ASSERT_EQ(gk ? SetGkTestDatum(*datum) : SetUtmTestDatum(*datum), 1);
        m_dialog = new KxConvergenceDialog(&m_host, m_project.base());
        m_dialog->SetFeedback(m_feedback);
        m_ui = std::make_unique<kxw::test::UiProbe>(m_dialog);
    }
    void AddPoint(const char* name, double x, double y)
    {
        int mode = 0;
        const QString n = QString::fromLatin1(name);
        // The project shows the points of its store once its view is released.
        m_project->LockView(1);
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), 3, x, y, 1e100, nullptr,
                                             nullptr, -1, &mode, 1);
        m_project->LockView(0);
    }
    void Type(double east, double north)
    {
        m_ui->type(KxConvergenceDialog::kEast, QString::number(east, 'f', 3));
        m_ui->type(KxConvergenceDialog::kNorth, QString::number(north, 'f', 3));
    }
    /// The numbers of the list's rows that begin with a name or, for typed positions, with a coordinate.
    QList<QList<double>> ReportRows()
    {
        QList<QList<double>> rows;
        const QStringList lines = ListText().split(u'\n');
        const qsizetype head = lines.indexOf(lines.filter(QStringLiteral("Konvergenz [gon]")).value(0));
        for (qsizetype i = head + 1; head >= 0 && i < lines.size(); ++i) {
            QList<double> numbers;
            for (const QString& field : lines[i].split(u' ', Qt::SkipEmptyParts)) {
                bool ok = false;
                const double value = field.toDouble(&ok);
                if (ok) numbers << value;
            }
            if (numbers.size() >= 5) rows << numbers.mid(numbers.size() - 5);
        }
        return rows;
    }

    KxTestProject m_project;
    KxRecordingFeedback m_feedback;
    ConvergenceHost m_host;
    KxConvergenceDialog* m_dialog = nullptr;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};
} // namespace kxconvergencedialogtest

using kxconvergencedialogtest::KxConvergenceDialogTest;

TEST_F(KxConvergenceDialogTest, TypedPositionsGiveTheConvergenceOfProj)
{
    for (const auto& c : kxconvergencedialogtest::kCases) {
        SCOPED_TRACE(c.east);
        delete m_dialog;
        m_dialog = nullptr;
        Open(c.gk);
        Type(c.east, c.north);
        ASSERT_TRUE(m_ui->enabled(KxConvergenceDialog::kCalculate));
        m_ui->click(KxConvergenceDialog::kCalculate);
        EXPECT_NEAR(m_dialog->GetConvergence(), c.convergence, kxconvergencedialogtest::kDegreeTolerance);
        EXPECT_FALSE(m_ui->enabled(KxConvergenceDialog::kCalculate));
        EXPECT_EQ(m_ui->focusId(), IDOK);
        EXPECT_FALSE(m_ui->text(KxConvergenceDialog::kLongitude).isEmpty());
        // The unit list computes again: gon with five decimals.
        m_ui->select(KxConvergenceDialog::kUnit, 1);
        EXPECT_NEAR(m_dialog->GetConvergence(), c.convergence / 0.9, kxconvergencedialogtest::kGonTolerance);
        EXPECT_EQ(m_ui->text(KxConvergenceDialog::kResult), QString::number(m_dialog->GetConvergence(), 'f', 5));
        ASSERT_EQ(m_dialog->Task().Positions().size(), 2u);
    }
}

TEST_F(KxConvergenceDialogTest, OpensOnTheFirstPointAndComputesNothing)
{
    AddPoint("P1", 32692660.923, 5376075.451);
    Open(false);
    EXPECT_EQ(m_ui->text(KxConvergenceDialog::kEast), QStringLiteral("32692660.923"));
    EXPECT_EQ(m_ui->text(KxConvergenceDialog::kNorth), QStringLiteral("5376075.451"));
    EXPECT_TRUE(m_ui->text(KxConvergenceDialog::kResult).isEmpty());
    EXPECT_TRUE(m_dialog->Task().Positions().empty());
    EXPECT_TRUE(m_ui->text(KxConvergenceDialog::kDescription).contains(QStringLiteral("ETRS89")));
    EXPECT_EQ(m_ui->comboItems(KxConvergenceDialog::kUnit), QStringList({"Altgrad", "Gon"}));
    m_ui->click(KxConvergenceDialog::kCalculate);
    ASSERT_EQ(m_dialog->Task().Positions().size(), 1u);
    EXPECT_EQ(m_dialog->Task().Positions()[0].point, 0);
}

// Caught twice the point is listed once, the same typed coordinates twice are listed twice; the report at OK has a
// row per position with longitude, latitude and convergence in gon, whatever unit was shown.
TEST_F(KxConvergenceDialogTest, ReportAtOkListsEveryPositionOnceInGon)
{
    AddPoint("P1", 3610837.11, 5374563.30);
    Open(true);
    ASSERT_EQ(m_dialog->CatchPoint(std::int64_t(0)), 1);
    ASSERT_EQ(m_dialog->CatchPoint(std::int64_t(0)), 1);
    EXPECT_NEAR(m_dialog->GetConvergence(), 1.12354732, kxconvergencedialogtest::kDegreeTolerance);
    for (int k = 0; k < 2; ++k) {
        Type(3420000.0, 5900000.0);
        m_ui->click(KxConvergenceDialog::kCalculate);
    }
    ASSERT_EQ(m_dialog->Task().Positions().size(), 3u);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    const QList<QList<double>> rows = ReportRows();
    ASSERT_EQ(rows.size(), 3);
    // A longitude of 10.5 degrees is listed as 11.6667 gon.
    const auto& first = kxconvergencedialogtest::kCases[2];
    const auto& typed = kxconvergencedialogtest::kCases[3];
    const QList<double> expected[3] = {
        {first.east, first.north, first.longitude / 0.9, first.latitude / 0.9, first.convergence / 0.9},
        {typed.east, typed.north, typed.longitude / 0.9, typed.latitude / 0.9, typed.convergence / 0.9},
        {typed.east, typed.north, typed.longitude / 0.9, typed.latitude / 0.9, typed.convergence / 0.9},
    };
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(rows[r][k], expected[r][k], k < 2 ? 5e-4 : kxconvergencedialogtest::kGonTolerance)
                << "row " << r << " column " << k;
}

TEST_F(KxConvergenceDialogTest, CancelWritesNoReport)
{
    Open(false);
    Type(32692660.923, 5376075.451);
    m_ui->click(KxConvergenceDialog::kCalculate);
    m_dialog->Close();
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_FALSE(ListText().contains(QStringLiteral("Meridiankonvergenz")));
}

// Letters in a coordinate would compute at 0: they are refused with the exchange's message; an empty field
// computes nothing.
TEST_F(KxConvergenceDialogTest, BadCoordinatesAreRefused)
{
    Open(false);
    m_ui->type(KxConvergenceDialog::kEast, QStringLiteral("32692660,9x"));
    m_ui->type(KxConvergenceDialog::kNorth, QStringLiteral("5376075.451"));
    m_ui->click(KxConvergenceDialog::kCalculate);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.module, QStringLiteral("Dialog"));
    EXPECT_TRUE(m_dialog->Task().Positions().empty());
    m_ui->type(KxConvergenceDialog::kEast, QString());
    m_ui->click(KxConvergenceDialog::kCalculate);
    EXPECT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_TRUE(m_dialog->Task().Positions().empty());
    EXPECT_TRUE(m_ui->text(KxConvergenceDialog::kResult).isEmpty());
}

// The meridian leaves the grid north axis at the top by at least 6 and at most 50 pixels, to the side opposite to
// the convergence's sign, and meets it at the bottom; the result text goes left of the axis for a negative one.
TEST(KxConvergenceFigureTest, MeridianOffsetsAndResultPlace)
{
    const QRect frame(10, 40, 165, 162);
    const QPoint centre = KxConvergenceFigure::Centre(frame);
    EXPECT_EQ(centre, QPoint(92, 121));
    struct Case
    {
        double convergence;
        int offset;
    } const cases[] = {{0.3, 6}, {2.5, 30}, {10.0, 50}, {-2.5, 30}, {-0.01, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.convergence);
        EXPECT_EQ(KxConvergenceFigure::SideOffset(c.convergence), c.offset);
        const std::vector<QPoint> line = KxConvergenceFigure::Meridian(frame, c.convergence);
        ASSERT_EQ(line.size(), 13u);
        const int sign = c.convergence < 0 ? -1 : 1;
        EXPECT_EQ(line.front(), QPoint(centre.x() - sign * c.offset, frame.top() + 20));
        EXPECT_EQ(line[11], QPoint(centre.x() - sign * c.offset + (11 * sign * c.offset) / 12, frame.top() + 141));
        EXPECT_EQ(line.back(), QPoint(centre.x(), frame.top() + frame.height() - 1));
        EXPECT_EQ(KxConvergenceFigure::ResultPosition(frame, c.convergence),
                  c.convergence < 0 ? QPoint(frame.left() + 5, centre.y()) : QPoint(centre.x() + 5, centre.y()));
    }
    EXPECT_TRUE(KxConvergenceFigure::Meridian(frame, 0.0).empty());
    EXPECT_EQ(KxConvergenceFigure::SideOffset(1e-9), 0);
}
