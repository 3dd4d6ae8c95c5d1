// The new-sheet and sheet-properties dialogs and their computations: the start parameters of a sheet from its
// scales, corner and rotation, the lower right corner that follows the paper width, the rotation from two
// corners, the values kept in the settings (a stored plan frame opens as a site plan), the refused inputs, and
// the result flags of the properties, which compare the texts as they stand.

#include "drawing/KxPeephole.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxSheetLayoutServices.h"
#include "sheet/KxSheetSetup.h"
#include "sheet/ui/KxNewSheetDialog.h"
#include "sheet/ui/KxSheetPropertiesDialog.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"

#include "KxDrawSheetTestSupport.h"

#include <gtest/gtest.h>

#include <QtMath>
#include <cmath>

namespace
{
using kxw::test::UiProbe;
using Dlg = KxNewSheetDialog;
using Props = KxSheetPropertiesDialog;

constexpr unsigned kNewSheet = KxNewSheetDialog::kTemplateId;
constexpr unsigned kProperties = KxSheetPropertiesDialog::kTemplateId;

/// The plan point of a world point on a sheet started with the parameters.
QPointF PlanOf(const double params[8], double east, double north)
{
    KxDrawSheet sheet(params[6], params[7], nullptr, kSheetSitePlan, QStringLiteral("P"));
    sheet.Start(params, 0, 1, 1);
    double x = 0.0;
    double y = 0.0;
    sheet.UtmToPlan(east, north, &x, &y);
    return {x, y};
}
} // namespace

// a1 = 100/scale cos(alpha), b1 = 100/scale sin(alpha), a2 = -100/vscale sin(alpha), b2 = 100/vscale cos(alpha):
// the lower left corner is the plan origin, the lower edge of the paper runs at alpha, 1 cm is scale/100 m.
TEST(KxSheetSetup, StartParamsPlaceThePaper)
{
    struct Case
    {
        double scale, verticalScale, alpha;
        double a1, b1, a2, b2;
    };
    const Case cases[] = {
        {500.0, 500.0, 0.0, 0.2, 0.0, 0.0, 0.2},
        {100.0, 50.0, 90.0, 0.0, 1.0, -2.0, 0.0},
        {1000.0, 1000.0, 30.0, 0.1 * std::sqrt(3.0) / 2.0, 0.05, -0.05, 0.1 * std::sqrt(3.0) / 2.0},
    };
    for (const Case& c : cases) {
        double p[8];
        KxSheetSetup::StartParams(12000.0, 23000.0, c.scale, c.verticalScale, c.alpha, 60.0, 40.0, p);
        EXPECT_EQ(p[0], 12000.0);
        EXPECT_EQ(p[1], 23000.0);
        EXPECT_NEAR(p[2], c.a1, 1e-12) << c.alpha;
        EXPECT_NEAR(p[3], c.b1, 1e-12) << c.alpha;
        EXPECT_NEAR(p[4], c.a2, 1e-12) << c.alpha;
        EXPECT_NEAR(p[5], c.b2, 1e-12) << c.alpha;
        EXPECT_EQ(p[6], 60.0);
        EXPECT_EQ(p[7], 40.0);
        // The lower right corner of the paper in the world lies width / 100 * scale along alpha.
        const double length = 60.0 / 100.0 * c.scale;
        const QPointF corner = PlanOf(p, 12000.0 + length * std::cos(qDegreesToRadians(c.alpha)),
                                      23000.0 + length * std::sin(qDegreesToRadians(c.alpha)));
        EXPECT_NEAR(corner.x(), 60.0, 1e-6) << c.alpha;
        EXPECT_NEAR(corner.y(), 0.0, 1e-6) << c.alpha;
        const QPointF origin = PlanOf(p, 12000.0, 23000.0);
        EXPECT_NEAR(origin.x(), 0.0, 1e-9);
        EXPECT_NEAR(origin.y(), 0.0, 1e-9);
    }
}

TEST(KxSheetSetup, LowerRightCornerFollowsTheWidth)
{
    struct Case
    {
        const char* x1;
        const char* width;
        const char* scale;
        const char* x2;
    };
    const Case cases[] = {
        {"12000", "60", "500", "12300.000"},  {"12000.000", "60.0", "100", "12060.000"},
        {" 100,5 ", "30", "1000", "400.500"}, {"12000", "60", "0.001", "12000.001"},
        {"12000", "60", "0.0009", ""},        {"12000", "60", "", ""},
        {"12000", "6O", "500", ""},           {"x", "60", "500", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            KxSheetSetup::LowerRightX(QString::fromUtf8(c.x1), QString::fromUtf8(c.width), QString::fromUtf8(c.scale)),
            QString::fromUtf8(c.x2))
            << c.x1 << " " << c.width << " " << c.scale;
}

TEST(KxSheetSetup, RotationFromTwoCorners)
{
    EXPECT_NEAR(KxSheetSetup::CornerAngle(0.0, 0.0, 0.0, 100.0), 90.0, 1e-12);
    EXPECT_NEAR(KxSheetSetup::CornerAngle(0.0, 0.0, -5.0, 0.0), 180.0, 1e-12);
    EXPECT_NEAR(KxSheetSetup::CornerAngle(10.0, 10.0, 20.0, 0.0), -45.0, 1e-12);
    EXPECT_EQ(KxSheetSetup::CornerAngle(0.0, 0.0, 0.007, 0.007), 0.0);
    EXPECT_EQ(KxSheetSetup::CornerAngle(12000.0, 23000.0, 12300.0, 23000.0), 0.0);
}

// The list offers site plan, profile plan, drawing and plan frame; a stored plan frame and any type the list
// does not offer open as a site plan.
TEST(KxSheetSetup, OpeningType)
{
    const int stored[] = {0, 1, 2, 3, 4, 5, -1, 99};
    const unsigned opens[] = {0, 1, 0, 3, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(KxSheetSetup::OpeningType(stored[i]), opens[i]) << stored[i];
}

// Texts are compared as they stand: the same scale with a trailing zero is a change.
TEST(KxSheetSetup, PropertyFlags)
{
    const QString n = QStringLiteral("Plan"), s = QStringLiteral("500"), f = QStringLiteral("A.PRM");
    EXPECT_EQ(KxSheetSetup::PropertyFlags(n, n, s, s, s, s, 0, 0, f, f), 0);
    EXPECT_EQ(KxSheetSetup::PropertyFlags(n, QStringLiteral("Plan 2"), s, s, s, s, 0, 0, f, f), 1);
    EXPECT_EQ(KxSheetSetup::PropertyFlags(n, n, s, QStringLiteral("500.0"), s, s, 0, 0, f, f), 2);
    EXPECT_EQ(KxSheetSetup::PropertyFlags(n, n, s, s, s, QStringLiteral("100"), 0, 0, f, f), 2);
    EXPECT_EQ(KxSheetSetup::PropertyFlags(n, n, s, s, s, s, 0, 1, f, f), 4);
    EXPECT_EQ(KxSheetSetup::PropertyFlags(n, n, s, s, s, s, 1, 1, f, QStringLiteral("B.PRM")), 4);
    EXPECT_EQ(KxSheetSetup::PropertyFlags(n, QString(), s, QString(), s, s, 0, 1, f, f), 7);
}

namespace
{
class KxNewSheetDialogTest : public KxDataFoldersFixture
{
protected:
    /// Runs the dialog with the script; the result of DoModal.
    int Run(const kxw::test::ModalDriver::DialogScript& script)
    {
        modal.onModal(kNewSheet, script);
        dialog = std::make_unique<KxNewSheetDialog>();
        return dialog->DoModal();
    }

    kxw::test::ModalDriver modal;
    std::unique_ptr<KxNewSheetDialog> dialog;
    double params[8] = {};
    QString name;
};
} // namespace

// The defaults; typing scale 500 sets X2 = 12300.000; with the lower right corner level with the lower left
// one the sheet is not turned and nothing is asked. The values come back at the next opening.
TEST_F(KxNewSheetDialogTest, DefaultsScaleAndCornerRoundTrip)
{
    ASSERT_EQ(Run([](UiProbe& d) {
                  EXPECT_EQ(d.comboItems(Dlg::kTypeList),
                            (QStringList{QStringLiteral("Lageplan"), QStringLiteral("Profilplan"),
                                         QStringLiteral("Zeichnung"), QStringLiteral("Planrahmen")}));
                  EXPECT_EQ(d.comboSel(Dlg::kTypeList), 0);
                  EXPECT_EQ(d.text(Dlg::kScale), QStringLiteral("100"));
                  EXPECT_EQ(d.text(Dlg::kName), QStringLiteral("Planname"));
                  EXPECT_EQ(d.text(Dlg::kWidth), QStringLiteral("60.0"));
                  EXPECT_EQ(d.text(Dlg::kX1), QStringLiteral("12000.000"));
                  EXPECT_EQ(d.text(Dlg::kX2), QStringLiteral("12060.000"));
                  EXPECT_EQ(d.comboItems(Dlg::kRotationMode),
                            (QStringList{QStringLiteral("Winkel (Altgrad)"), QStringLiteral("Winkel (gon)"),
                                         QStringLiteral("Rechts unten (m)")}));
                  EXPECT_TRUE(d.visible(Dlg::kDegrees));
                  EXPECT_FALSE(d.visible(Dlg::kGon));
                  EXPECT_FALSE(d.visible(Dlg::kX2));
                  EXPECT_FALSE(d.visible(Dlg::kVerticalScale));
                  d.type(Dlg::kScale, QStringLiteral("500"));
                  EXPECT_EQ(d.text(Dlg::kX2), QStringLiteral("12300.000"));
                  d.select(Dlg::kRotationMode, 2);
                  EXPECT_TRUE(d.visible(Dlg::kX2));
                  EXPECT_FALSE(d.visible(Dlg::kDegrees));
                  d.type(Dlg::kY1, QStringLiteral("23100"));
                  EXPECT_EQ(d.text(Dlg::kY2), QStringLiteral("23100"));
                  d.type(Dlg::kName, QStringLiteral("Baufeld"));
                  d.click(IDOK);
              }),
              IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(dialog->GetResult(params, name), 0u);
    EXPECT_EQ(name, QStringLiteral("Baufeld"));
    const double expected[8] = {12000.0, 23100.0, 0.2, 0.0, 0.0, 0.2, 60.0, 40.0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(params[i], expected[i], 1e-12) << i;

    Run([](UiProbe& d) {
        EXPECT_EQ(d.text(Dlg::kScale), QStringLiteral("500"));
        EXPECT_EQ(d.text(Dlg::kX2), QStringLiteral("12300.000"));
        EXPECT_EQ(d.text(Dlg::kY1), QStringLiteral("23100"));
        EXPECT_EQ(d.comboSel(Dlg::kRotationMode), 2);
        EXPECT_TRUE(d.visible(Dlg::kX2));
        EXPECT_EQ(d.text(Dlg::kName), QStringLiteral("Planname"));
        d.click(IDCANCEL);
    });
}

// Corners (0, 0) and (0, 100) turn the sheet by 90 degrees after the question 12460; "Abbrechen" stays in
// the dialog. A stored lower right corner survives the opening of the dialog.
TEST_F(KxNewSheetDialogTest, TurnedByTheLowerRightCorner)
{
    modal.onBoxContaining(QStringLiteral("Die Drehung des Planes"), -2);
    modal.onBoxContaining(QStringLiteral("Die Drehung des Planes"), 1);
    ASSERT_EQ(Run([](UiProbe& d) {
                  d.select(Dlg::kRotationMode, 2);
                  d.type(Dlg::kX1, QStringLiteral("0"));
                  d.type(Dlg::kY1, QStringLiteral("0"));
                  d.type(Dlg::kX2, QStringLiteral("0"));
                  d.type(Dlg::kY2, QStringLiteral("100"));
                  d.click(IDOK);
                  EXPECT_TRUE(d.window()->IsWindowVisible());
                  d.click(IDOK);
              }),
              IDOK);
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Die Drehung des Planes gegenüber dem Koordinatengitter "
                                                    "beträgt 90°0000."));
    EXPECT_EQ(modal.boxes()[0].labels, (QStringList{QStringLiteral("&OK"), QStringLiteral("&Abbrechen")}));
    dialog->GetResult(params, name);
    const double expected[6] = {0.0, 0.0, 0.0, 1.0, -1.0, 0.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(params[i], expected[i], 1e-12) << i;

    Run([](UiProbe& d) {
        EXPECT_EQ(d.text(Dlg::kX2), QStringLiteral("0"));
        EXPECT_EQ(d.text(Dlg::kY2), QStringLiteral("100"));
        d.click(IDCANCEL);
    });
}

// An angle in gon (or degrees) turns the sheet by it, in degrees, after the question.
TEST_F(KxNewSheetDialogTest, TurnedByAnAngle)
{
    struct Case
    {
        int mode;
        int field;
        const char* text;
        double alpha;
    };
    const Case cases[] = {{1, Dlg::kGon, "50", 45.0}, {0, Dlg::kDegrees, "30", 30.0}};
    for (const Case& c : cases) {
        modal.onBoxContaining(QStringLiteral("Die Drehung des Planes"), 1);
        ASSERT_EQ(Run([&c](UiProbe& d) {
                      d.select(Dlg::kRotationMode, c.mode);
                      EXPECT_TRUE(d.visible(c.field));
                      // The angle edits take keys part by part, as the user types them.
                      d.focus(c.field);
                      d.pressKey(Qt::Key_Home);
                      for (QChar key : QString::fromUtf8(c.text))
                          d.pressKey(key.unicode());
                      d.click(IDOK);
                  }),
                  IDOK);
        dialog->GetResult(params, name);
        double expected[6];
        KxSheetSetup::TransParams(12000.0, 23000.0, 100.0, 100.0, c.alpha, expected);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(params[i], expected[i], 1e-9) << c.mode << " " << i;
    }
    EXPECT_EQ(modal.boxes().size(), 2);
}

// A profile plan is never turned and has a vertical scale of its own.
TEST_F(KxNewSheetDialogTest, ProfilePlanWithVerticalScale)
{
    ASSERT_EQ(Run([](UiProbe& d) {
                  d.select(Dlg::kRotationMode, 2);
                  d.type(Dlg::kY2, QStringLiteral("99999"));
                  d.select(Dlg::kTypeList, 1);
                  EXPECT_TRUE(d.visible(Dlg::kVerticalScale));
                  EXPECT_FALSE(d.visible(Dlg::kRotationMode));
                  EXPECT_FALSE(d.visible(Dlg::kX2));
                  d.type(Dlg::kScale, QStringLiteral("1000"));
                  d.type(Dlg::kVerticalScale, QStringLiteral("100"));
                  d.click(IDOK);
              }),
              IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(dialog->GetResult(params, name), 1u);
    EXPECT_NEAR(params[2], 0.1, 1e-12);
    EXPECT_NEAR(params[3], 0.0, 1e-12);
    EXPECT_NEAR(params[4], 0.0, 1e-12);
    EXPECT_NEAR(params[5], 1.0, 1e-12);
}

// A plan frame chosen and stored opens as "Lageplan" the next time.
TEST_F(KxNewSheetDialogTest, StoredPlanFrameOpensAsSitePlan)
{
    ASSERT_EQ(Run([](UiProbe& d) {
                  d.select(Dlg::kTypeList, 3);
                  d.click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(dialog->GetResult(params, name), 4u);
    int stored = -1;
    app.GetPersist()->LoadKey(1, QStringLiteral("NewSheetDialog"), QStringLiteral("TYPE"), &stored);
    EXPECT_EQ(stored, 4);
    Run([](UiProbe& d) {
        EXPECT_EQ(d.comboSel(Dlg::kTypeList), 0);
        d.click(IDCANCEL);
    });
}

// Refused inputs: a message and the focus on the field; the dialog stays open.
TEST_F(KxNewSheetDialogTest, RefusedInputs)
{
    struct Case
    {
        int type;
        int field;
        const char* text;
        int focus;
        const char* message;
    };
    const Case cases[] = {
        {0, Dlg::kName, "  ", Dlg::kName, "Der neue Plan benötigt einen Namen als Titel."},
        {0, Dlg::kScale, "0.0009", Dlg::kScale, "Bitte geben Sie eine gültige Maßstabszahl (z.B. 100) ein."},
        {0, Dlg::kScale, "1:500", Dlg::kScale, "Bitte geben Sie eine gültige Maßstabszahl (z.B. 100) ein."},
        {1, Dlg::kVerticalScale, "0", Dlg::kVerticalScale, "Bitte geben Sie eine gültige Maßstabszahl (z.B. 100) ein."},
        {0, Dlg::kWidth, "0", Dlg::kWidth,
         "Bitte geben Sie eine gültige Breite und Höhe (z.B. 30 und 20 cm) für den Plan ein."},
        {0, Dlg::kHeight, "x", Dlg::kHeight,
         "Bitte geben Sie eine gültige Breite und Höhe (z.B. 30 und 20 cm) für den Plan ein."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        modal.onBox(QString::fromUtf8(c.message), 1);
        EXPECT_EQ(Run([&c](UiProbe& d) {
                      d.select(Dlg::kTypeList, c.type);
                      d.type(c.field, QString::fromUtf8(c.text));
                      d.click(IDOK);
                      EXPECT_TRUE(d.window()->IsWindowVisible());
                      EXPECT_EQ(d.focusId(), c.focus);
                      d.click(IDCANCEL);
                  }),
                  IDCANCEL);
    }
    EXPECT_EQ(modal.boxes().size(), 6);
}

// Scales below 1 : 30000 are confirmed first; refusing stays in the dialog.
TEST_F(KxNewSheetDialogTest, SmallScaleIsConfirmed)
{
    modal.onBoxMatching([](const kxw::MessageBoxRecord& box) { return box.helpId == 5200; }, -2);
    EXPECT_EQ(Run([](UiProbe& d) {
                  d.type(Dlg::kScale, QStringLiteral("50000"));
                  d.click(IDOK);
                  EXPECT_TRUE(d.window()->IsWindowVisible());
                  d.click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 1);
}

namespace
{
/// Layout services that know how many bands every layout file has.
class KxBandCountingServices : public KxSheetLayoutServices
{
public:
    KxBandCountingServices() : m_previous(Install(this)) {}
    ~KxBandCountingServices() override { Install(m_previous); }
    int CountLayoutBands(const QString&) override { return bands; }
    int bands = -1;

private:
    KxSheetLayoutServices* m_previous;
};

/// A profile plan with two profiles and a layout file of its own.
class KxLayoutProfileSet : public kxsheettest::KxFakeProfileSet
{
public:
    int GetLayoutFile(QString& file) const override
    {
        file = layoutFile;
        return layoutFile.isEmpty() ? 0 : 1;
    }
    std::int64_t GetProfileCount() const override { return 2; }
    QString layoutFile;
};

class KxSheetPropertiesDialogTest : public KxDataFoldersFixture
{
protected:
    /// A site plan of scale 1 : 500 turned by `alpha` degrees.
    void StartSheet(KxDrawSheet& sheet, double alpha, double verticalScale = 500.0)
    {
        double p[8];
        KxSheetSetup::StartParams(12000.0, 23000.0, 500.0, verticalScale, alpha, 60.0, 40.0, p);
        sheet.Start(p, 0, 1, 1);
    }
    int Run(KxDrawSheet& sheet, const kxw::test::ModalDriver::DialogScript& script,
            const std::vector<KxDrawSheet*>& sheets = {})
    {
        modal.onModal(kProperties, script);
        dialog = std::make_unique<KxSheetPropertiesDialog>(QPoint(40, 30), sheets, &sheet);
        return dialog->DoModal();
    }

    kxw::test::ModalDriver modal;
    std::unique_ptr<KxSheetPropertiesDialog> dialog;
    double params[6] = {};
    QString name;
};
} // namespace

// The name alone changes: flag 1, and the parameters keep the sheet's origin, scales and rotation.
TEST_F(KxSheetPropertiesDialogTest, NameChangeKeepsTheTransformation)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan 1"));
    StartSheet(sheet, 30.0);
    ASSERT_EQ(Run(sheet,
                  [](UiProbe& d) {
                      EXPECT_EQ(d.text(Props::kTypeText), QStringLiteral("Lageplan"));
                      EXPECT_EQ(d.text(Props::kName), QStringLiteral("Lageplan 1"));
                      EXPECT_EQ(d.text(Props::kScale), QStringLiteral("500"));
                      EXPECT_TRUE(d.enabled(Props::kScale));
                      EXPECT_FALSE(d.visible(Props::kVerticalScale));
                      EXPECT_FALSE(d.enabled(Props::kStandardOutput));
                      EXPECT_FALSE(d.enabled(Props::kLayoutOutput));
                      d.type(Props::kName, QStringLiteral("Lageplan 2"));
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog->GetResult(params, name), 1);
    EXPECT_EQ(name, QStringLiteral("Lageplan 2"));
    double before[6];
    sheet.GetTransParams(before);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(params[i], before[i], 1e-9) << i;
}

// Retyping the scale in another form is a change; the new parameters carry the new scale and the rotation.
TEST_F(KxSheetPropertiesDialogTest, ScaleTextsAreCompared)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Lageplan"));
    StartSheet(sheet, 30.0);
    Run(sheet, [](UiProbe& d) {
        d.type(Props::kScale, QStringLiteral("500.0"));
        d.click(IDOK);
    });
    EXPECT_EQ(dialog->GetResult(params, name), 2);
    double before[6];
    sheet.GetTransParams(before);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(params[i], before[i], 1e-9) << i;

    Run(sheet, [](UiProbe& d) {
        d.type(Props::kScale, QStringLiteral("1000"));
        d.click(IDOK);
    });
    EXPECT_EQ(dialog->GetResult(params, name), 2);
    double expected[6];
    KxSheetSetup::TransParams(12000.0, 23000.0, 1000.0, 1000.0, 30.0, expected);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(params[i], expected[i], 1e-9) << i;
}

// Sheets with viewports and sheets shown in another sheet's viewport keep their scales; plan frames their
// horizontal scale. The name can still change.
TEST_F(KxSheetPropertiesDialogTest, ScalesLockedByViewportsAndFrames)
{
    kxsheettest::KxViewportSheet frame(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen"));
    KxDrawSheet shown(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Gezeigt"));
    StartSheet(frame, 0.0);
    StartSheet(shown, 0.0);
    frame.AddViewport(new KxPeephole(&frame, &shown));
    const std::vector<KxDrawSheet*> sheets = {&frame, &shown};
    for (KxDrawSheet* sheet : sheets) {
        ASSERT_EQ(Run(
                      *sheet,
                      [](UiProbe& d) {
                          EXPECT_FALSE(d.enabled(Props::kScale));
                          EXPECT_FALSE(d.enabled(Props::kVerticalScale));
                          d.type(Props::kName, QStringLiteral("Neu"));
                          d.click(IDOK);
                      },
                      sheets),
                  IDOK);
        EXPECT_EQ(dialog->GetResult(params, name), 1);
    }
    KxDrawSheet bare(84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen 2"));
    StartSheet(bare, 0.0);
    Run(bare, [](UiProbe& d) {
        EXPECT_EQ(d.text(Props::kTypeText), QStringLiteral("Planrahmen"));
        EXPECT_FALSE(d.enabled(Props::kScale));
        d.click(IDCANCEL);
    });
}

// On a profile sheet "Ausgabe mit Steuerdatei" without a file opens the file choice at once; OK without a file
// shows 12483 and opens the choice again; a chosen file is the new layout (flag 4).
TEST_F(KxSheetPropertiesDialogTest, LayoutFileOfAProfileSheet)
{
    KxLayoutProfileSet set;
    KxDrawSheet sheet(&set, nullptr);
    StartSheet(sheet, 0.0, 50.0);
    modal.onFileDialog([](kxw::FileDialogRecord&) { return false; });
    modal.onBox(QStringLiteral("Bitte laden Sie ein Datei mit Profilparametern."), 1);
    modal.onFileDialog([](kxw::FileDialogRecord& record) {
        EXPECT_EQ(record.caption, QStringLiteral("Profilparameter laden"));
        EXPECT_EQ(record.filter, QStringLiteral("Profilparameter (*.PRM)"));
        record.fileName = QStringLiteral("/daten/PROFIL.PRM");
        return true;
    });
    ASSERT_EQ(Run(sheet,
                  [](UiProbe& d) {
                      EXPECT_EQ(d.text(Props::kTypeText), QStringLiteral("Profilplan"));
                      EXPECT_TRUE(d.visible(Props::kVerticalScale));
                      EXPECT_EQ(d.text(Props::kVerticalScale), QStringLiteral("50"));
                      EXPECT_EQ(d.check(Props::kStandardOutput), 1);
                      EXPECT_FALSE(d.visible(Props::kLoad));
                      d.click(Props::kLayoutOutput);
                      EXPECT_TRUE(d.visible(Props::kLoad));
                      EXPECT_EQ(d.text(Props::kLayoutFile), QString());
                      d.click(IDOK);
                      EXPECT_TRUE(d.window()->IsWindowVisible());
                      d.pumpPosted();
                      EXPECT_EQ(d.text(Props::kLayoutFile), QStringLiteral("/daten/PROFIL.PRM"));
                      d.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(modal.fileDialogs().size(), 2);
    int mode = -1;
    QString file;
    EXPECT_EQ(dialog->GetLayout(mode, file), 4);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(file, QStringLiteral("/daten/PROFIL.PRM"));
}

// A layout with fewer bands than the plan has profiles is refused; going back to standard output empties the
// file.
TEST_F(KxSheetPropertiesDialogTest, LayoutWithTooFewBands)
{
    KxLayoutProfileSet set;
    set.layoutFile = QStringLiteral("/daten/EIN.PRM");
    KxDrawSheet sheet(&set, nullptr);
    StartSheet(sheet, 0.0);
    KxBandCountingServices services;
    services.bands = 1;
    modal.onBox(QStringLiteral("Das Profillayout /daten/EIN.PRM enthält weniger Bänder, als für das aktuelle Profil "
                               "erforderlich sind.\n\nBitte wählen Sie ein passendes Profillayout."),
                1);
    ASSERT_EQ(Run(sheet,
                  [](UiProbe& d) {
                      EXPECT_EQ(d.check(Props::kLayoutOutput), 1);
                      EXPECT_EQ(d.text(Props::kLayoutFile), QStringLiteral("/daten/EIN.PRM"));
                      d.click(IDOK);
                      EXPECT_TRUE(d.window()->IsWindowVisible());
                      d.click(Props::kStandardOutput);
                      EXPECT_EQ(d.text(Props::kLayoutFile), QString());
                      EXPECT_FALSE(d.visible(Props::kLoad));
                      d.click(IDOK);
                  }),
              IDOK);
    int mode = -1;
    QString file = QStringLiteral("x");
    EXPECT_EQ(dialog->GetLayout(mode, file), 4);
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(file.isEmpty());
}
