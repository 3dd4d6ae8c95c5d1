// The point edit task's change lists through the program's own templates: the moved point's row with its remark,
// then its geographic and geocentric coordinates in gon on an ETRS89/UTM 32 project.

#include "KxCoorTestSupport.h"
#include "KxPointTaskHost.h"
#include "KxDatumTestSupport.h"
#include "KxListFileTestSupport.h"

#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "ptedit/ui/KxEditPointDialog.h"
#include "ptedit/ui/KxEditPointSheet.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kxeditpointlisttest
{

// Fixture for one run of the point edit dialog. The base fixture comes up first, then the list
// templates and the host window, because the dialog is created on the host. Teardown runs in the
// opposite order, so the dialog is gone before the base fixture is.
class KxEditPointListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        // Does something only when a test stopped before OK ended the task, since a normal end
        // leaves the pointer null and deleting null is harmless.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxListFileTest::TearDown();
    }
    KxPointTaskHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxEditPointListTest, AMovedPointIsListedWithItsRemarkAndItsGeographicCoordinates)
{
    ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    // The easting carries the zone as a prefix: 32500123.456 is 500123.456 in zone 32, which is
    // the form the PROJ commands below use.
    kxcoortest::AddPoints(project, {{QStringLiteral("P1"), 32500123.456, 5700234.567, 123.456, 7, {}, {}}});
    tagPTITEM item;
    project.GetPointArray()->GetPoint(0, &item);
    auto* dialog = new KxEditPointDialog(&host, &project, &item, 0);
    host.task = dialog;
    dialog->SetFeedback(feedback);
    // Switched on before OK, because the list is read straight after the task has ended.
    dialog->CheckDlgButton(KxEditPointDialog::kListId, 1);
    kxw::test::UiProbe page(&dialog->GetSheet()->Page1());
    // One metre is added to the easting alone, so the list has to name a changed position and keep
    // the height 123.456.
    page.type(KxEditPointPage1::kEastId, QStringLiteral("32500124.456"));
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    ASSERT_EQ(host.task, nullptr) << "the task ended";
    // Lines without a character are dropped but lines of blanks stay, and the fixed indexes below
    // count on that.
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 7) << ListText().toStdString();
    EXPECT_TRUE(lines[0].trimmed().startsWith(QString::fromUtf8("Punktänderung im Projekt"))) << lines[0].toStdString();
    EXPECT_EQ(lines[2].simplified(),
              QString::fromUtf8("P1 32500124.456 5700234.567 123.456 Lage geändert")) << lines[2].toStdString();
    // The entered position by PROJ, the angles in gon as the list writes them (degrees x 63.66197723 / 57.2957795):
    //   echo 500124.456 5700234.567 123.456 | cct -d 12 -I +proj=utm +zone=32 +ellps=GRS80
    //     -> 9.001791154646 51.453291373000 123.456       (10.0019901731 gon, 57.1703237548 gon)
    //   ... | cct -d 6 +proj=cart +ellps=GRS80 -> 3933736.860678 623168.771280 4965222.345530
    const QStringList angles = lines[4].simplified().split(u' ');
    // Checked before the tokens are indexed. The layout is label, unit, value, twice over, so the
    // values stand at 2 and 5.
    ASSERT_EQ(angles.size(), 6) << lines[4].toStdString();
    EXPECT_EQ(angles[0] + u' ' + angles[1] + u' ' + angles[3] + u' ' + angles[4],
              QString::fromUtf8("Länge [gon] Breite [gon]"));
    // A gon along a meridian is about 100 km, so 2e-10 gon is roughly 0.02 mm.
    EXPECT_NEAR(angles[2].toDouble(), 10.0019901731, 2e-10);
    EXPECT_NEAR(angles[5].toDouble(), 57.1703237548, 2e-10);
    EXPECT_EQ(lines[5].simplified(), QString::fromUtf8("Ellipsoidische Höhe 123.4560000 Geoid 0.0000000 Höhe 123.4560000"));
    const QStringList xyz = lines[6].simplified().split(u' ');
    ASSERT_EQ(xyz.size(), 6) << lines[6].toStdString();
    EXPECT_NEAR(xyz[1].toDouble(), 3933736.860678, 1e-4);
    EXPECT_NEAR(xyz[3].toDouble(), 623168.771280, 1e-4);
    EXPECT_NEAR(xyz[5].toDouble(), 4965222.345530, 1e-4);
}
} // namespace kxeditpointlisttest
