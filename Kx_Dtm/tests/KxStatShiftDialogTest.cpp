// KxStatShiftDialog: the station and height shift of a gradient of three elements (TS points at 1200, 1400, 1650,
// 1900 with heights 100, 104, 101, 103): labels by kind, the coupled shift and new value, the TS point number and
// its range, OK and Cancel.

#include "axistasks/ui/KxStatShiftDialog.h"

#include "axis/KxAxis.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxstatshiftdialogtest
{
void AddGradient(KxAxis& axis)
{
    axis.AddVtElement(100.0, 104.0, 1200.0, 1400.0, 0.0, 1.0 / 3000.0);
    axis.AddVtElement(104.0, 101.0, 1400.0, 1650.0, 1.0 / 3000.0, 1.0 / 2000.0);
    axis.AddVtElement(101.0, 103.0, 1650.0, 1900.0, 1.0 / 2000.0, 0.0);
}
} // namespace kxstatshiftdialogtest

TEST(KxStatShiftDialog, StationsCoupleTheShiftAndTheNewStation)
{
    KxAxis axis(QStringLiteral("A1"), 0.0, 0.0, 800.0, 0.0, 1200.0, 0.0, 0);
    kxstatshiftdialogtest::AddGradient(axis);
    using D = KxStatShiftDialog;
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Stationsverschiebung"));
        EXPECT_EQ(d.text(D::kPointLabel), QStringLiteral("Station im TS-Punkt"));
        EXPECT_EQ(d.text(D::kNewValueLabel), QStringLiteral("&Neue Station im TS-Punkt"));
        EXPECT_EQ(d.text(D::kPoint), QStringLiteral("1"));
        EXPECT_EQ(d.text(D::kCurrent), QStringLiteral("1200.0000"));
        EXPECT_EQ(d.text(D::kShift), QStringLiteral("0.0000"));
        EXPECT_EQ(d.text(D::kNewValue), QStringLiteral("1200.0000"));
        d.type(D::kNewValue, QStringLiteral("1250.0000"));
        EXPECT_EQ(d.text(D::kShift), QStringLiteral("50.0000"));
        d.type(D::kPoint, QStringLiteral("4"));
        EXPECT_EQ(d.text(D::kCurrent), QStringLiteral("1900.0000"));
        EXPECT_EQ(d.text(D::kNewValue), QStringLiteral("1950.0000"));
        d.type(D::kPoint, QStringLiteral("5"));
        EXPECT_EQ(d.text(D::kCurrent), QStringLiteral("1900.0000"));
        d.type(D::kShift, QStringLiteral("-0.5"));
        EXPECT_EQ(d.text(D::kNewValue), QStringLiteral("1899.5000"));
        d.click(IDOK);
    });
    D dialog(axis, QPoint(40, 30), D::kStations);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.GetShift(), -0.5);
}

TEST(KxStatShiftDialog, HeightsShowTheHeightOfTheTsPoint)
{
    KxAxis axis(QStringLiteral("A1"), 0.0, 0.0, 800.0, 0.0, 1200.0, 0.0, 0);
    kxstatshiftdialogtest::AddGradient(axis);
    using D = KxStatShiftDialog;
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QString::fromUtf8("Höhenverschiebung"));
        EXPECT_EQ(d.text(D::kShiftLabel), QString::fromUtf8("Höhen&verschiebung"));
        EXPECT_EQ(d.text(D::kNote),
                  QString::fromUtf8("Alle Höhen der Achsgradiente werden um den gleichen Betrag verschoben."));
        d.type(D::kPoint, QStringLiteral("2"));
        EXPECT_EQ(d.text(D::kCurrent), QStringLiteral("104.0000"));
        d.type(D::kShift, QStringLiteral("0.25"));
        EXPECT_EQ(d.text(D::kNewValue), QStringLiteral("104.2500"));
        d.click(IDCANCEL);
    });
    D dialog(axis, QPoint(40, 30), D::kHeights);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
