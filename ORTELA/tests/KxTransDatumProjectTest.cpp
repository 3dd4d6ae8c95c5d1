// The datum change of a project through the geodetic part's dialog: the points land where PROJ puts them (the
// committed cct fixture of the drawing library's datum tests) for a change of system and a change of zone, the
// project takes the target and the undo brings the points and the system back; a cancelled dialog changes nothing
// and a project without points gets no dialog.

#include "KxGeoRegisterResources.h"
#include "KxProjectPointPositions.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "datumtrans/KxTransDatumDecision.h"
#include "datumtrans/ui/KxTransDatumDialog.h"
#include "facade/KxGeoFacade.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace kxtransdatumprojecttest
{
// Runs the datum change on a project filled from fixture rows that hold start and target
// coordinates side by side. Project sets the points and the start datum and answers the decisions:
// it fills in the definition sheet itself and passes every other decision to the real dialog,
// which a ModalDriver operates. The driver's handler must therefore be registered before
// TransDatum is called, since the dialog opens inside that call. The tests compare the points and
// the address of the datum before and after.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");

using Rows = std::vector<std::array<double, 6>>;

/// The cases of the fixture by name: each row the start's east, north, height and the target's.
std::map<QString, Rows> ReadFixture()
{
    std::map<QString, Rows> cases;
    QFile file(ortelatest::LibraryDataPath(QStringLiteral("Kx_Draw"), QStringLiteral("datum/transform.txt")));
    // An unreadable file gives an empty map, not an error here; the tests that use the fixture
    // assert that their case exists before they read its rows.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    QString name;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // A line "case NAME" opens a group, and the number rows after it belong to that name until
        // the next such line.
        if (f.first() == QStringLiteral("case")) {
            name = f.value(1);
            continue;
        }
        std::array<double, 6> row{};
        // value(k) gives an empty string past the end of a short row, which converts to 0, so no
        // index runs out of range.
        for (int k = 0; k < 6; ++k)
            row[std::size_t(k)] = f.value(k).toDouble();
        cases[name].push_back(row);
    }
    return cases;
}

std::unique_ptr<KxDatum> Definition(const QString& text)
{
    // The caller owns the new datum and hands it on to the project.
    auto datum = std::make_unique<KxDatum>();
    datum->SetDefinition(text, QString());
    return datum;
}

// Must stay where it was constructed: the decision handler captures this, and the undo holds the
// address of feedback.
struct Project
{
    KxCoorBase base;
    KxRecordingFeedback feedback;
    // Not owned, only compared: it shows whether the project holds another datum object after the
    // change and the very same one after the undo.
    KxDatum* original = nullptr;
    /// What the definition sheet sets (empty: it confirms the proposal).
    QString sheetDefinition;
    // Counts the definition sheets answered, so a test can tell that the target button opened
    // exactly one.
    int sheets = 0;

    Project(const QString& start, const Rows& rows)
    {
        KxGeoRegisterResources();
        base.GetUndo()->SetProjectFeedback(&feedback);
        int mode = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The points are named "1", "2" and so on in row order, so a result can be matched to
            // its fixture row.
            const std::u16string name = QString::number(i + 1).toStdU16String();
            base.GetPointArray()->AddPoint(name.c_str(), 7, rows[i][0], rows[i][1], rows[i][2], nullptr, nullptr, -1,
                                           &mode, 1);
        }
        base.SetDatum(Definition(start));
        // Taken only after SetDatum, when the project holds the start datum.
        original = base.GetDatumPtr();
        // The datum dialog is the real one; the definition sheet answers as the user would.
        feedback.DecideWith([this](KxDecision& decision) {
            // The type of the decision tells the sheet from the datum dialog; true confirms the
            // sheet as its OK would.
            if (auto* sheet = dynamic_cast<KxDatumDialogDecision*>(&decision)) {
                ++sheets;
                if (!sheetDefinition.isEmpty()) sheet->datum.SetDefinition(sheetDefinition, QString());
                return true;
            }
            return KxDecisionDialogs::Show(decision);
        });
    }
    std::vector<std::array<double, 3>> Points() { return ortelatest::PointPositions(base); }
};
} // namespace kxtransdatumprojecttest

TEST(KxTransDatumProjectTest, TheDialogMovesThePointsAsProjAndTheUndoBringsThemBack)
{
    using namespace kxtransdatumprojecttest;
    using Dialog = KxTransDatumDialog;
    const auto fixture = ReadFixture();
    const struct
    {
        const char* fixtureCase;
        int kind;
        QString start, target;
        int heightItem; ///< -1: the list is hidden
        // Kind 0 changes the system, with the target typed into the sheet; kind 1 changes the
        // zone, and the empty target leaves the proposal as it is. The expected longitude is the
        // central meridian, 6 * zone - 183: 9 for zone 32 and 15 for zone 33.
        double longitude;
    } cases[] = {{"GK3_UTM32", 0, kGk3, kUtm32, 1, 9.0}, {"UTM32_UTM33", 1, kUtm32, QString(), -1, 15.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixtureCase);
        const auto rows = fixture.find(QString::fromLatin1(c.fixtureCase));
        ASSERT_NE(rows, fixture.end());
        Project project(c.start, rows->second);
        project.sheetDefinition = c.target;
        const auto before = project.Points();
        kxw::test::ModalDriver modal;
        modal.onModal(KxTransDatumDecision::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.click(Dialog::kTargetButton);
            // The choice for the heights is offered for a change of system only; within one system
            // the list stays hidden.
            EXPECT_EQ(d.visible(Dialog::kHeights), c.heightItem >= 0);
            if (c.heightItem >= 0) {
                // A failed ASSERT leaves only this handler, not the test, so the dialog would then
                // get no OK from it.
                ASSERT_EQ(d.comboItems(Dialog::kHeights).value(c.heightItem), QStringLiteral("Transformieren"));
                d.select(Dialog::kHeights, c.heightItem);
            }
            d.click(IDOK);
        });

        ASSERT_EQ(project.base.TransDatum(c.kind, 1, project.feedback), 1);
        EXPECT_EQ(project.sheets, 1);
        const auto after = project.Points();
        // Guards the loop below, which indexes the fixture rows by the number of points.
        ASSERT_EQ(after.size(), rows->second.size());
        // Columns 0 to 2 of a row are the start and 3 to 5 the target, so coordinate k is compared
        // with column k + 3, to one millimetre.
        for (std::size_t i = 0; i < after.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(after[i][k], rows->second[i][k + 3], 0.001) << i << " " << k;
        ASSERT_NE(project.base.GetDatumPtr(), project.original);
        EXPECT_EQ(project.base.GetDatumPtr()->GetUtmLongitude(), c.longitude);

        project.base.Undo();
        // The undo must put back the original object itself, not an equal copy.
        EXPECT_EQ(project.base.GetDatumPtr(), project.original);
        // Compared without a tolerance: the old coordinates have to return exactly, which a
        // calculation back through the datum change would hardly achieve.
        EXPECT_EQ(project.Points(), before);
    }
}

TEST(KxTransDatumProjectTest, ACancelledDialogChangesNothing)
{
    using namespace kxtransdatumprojecttest;
    const auto fixture = ReadFixture();
    // Checked first because at() throws when the case is missing.
    ASSERT_EQ(fixture.count(QStringLiteral("UTM32_UTM33")), 1u);
    Project project(kUtm32, fixture.at(QStringLiteral("UTM32_UTM33")));
    const auto before = project.Points();
    kxw::test::ModalDriver modal;
    modal.onModal(KxTransDatumDecision::kTemplateId, [](kxw::test::UiProbe& d) {
        // A target is chosen before the cancel, so the test also shows that the sheet's answer
        // doesn't reach the project on its own.
        d.click(KxTransDatumDialog::kTargetButton);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(project.base.TransDatum(1, 1, project.feedback), 0);
    EXPECT_EQ(project.Points(), before);
    EXPECT_EQ(project.base.GetDatumPtr(), project.original);
    // Filling the project leaves no undo step either, so 0 means that the cancelled change
    // recorded nothing.
    EXPECT_EQ(project.base.CanUndo(), 0);
}

TEST(KxTransDatumProjectTest, AProjectWithoutPointsGetsNoDialog)
{
    using namespace kxtransdatumprojecttest;
    Project project(kUtm32, {});
    // GetGeo returns a more general type; the cast reaches the facade's own methods.
    auto* geo = dynamic_cast<KxGeoFacade*>(project.base.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    EXPECT_EQ(geo->HasTransDatumDialog(), 1);
    // Starts at -1 so that the check below can tell whether the call wrote to it although it gave
    // no datum.
    int mode = -1;
    int shift = -1;
    int report = -1;
    // Without points the call returns null before any decision is raised, although the facade does
    // have the dialog.
    EXPECT_EQ(geo->TransDatum(project.base, 0, &mode, &shift, &report, project.feedback), nullptr);
    EXPECT_TRUE(project.feedback.Decisions().isEmpty());
    EXPECT_EQ(mode, -1);
    // The project's own entry must behave alike: 0 as after a cancel, and still no decision shown.
    EXPECT_EQ(project.base.TransDatum(0, 1, project.feedback), 0);
    EXPECT_TRUE(project.feedback.Decisions().isEmpty());
}
