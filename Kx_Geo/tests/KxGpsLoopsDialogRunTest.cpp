// The GNSS loop-closure command of a project: a triangle of baselines A-B, B-C, A-C whose sum misses by
// (1, -2, 2) mm, 3 mm in all, is listed with its misclosure once the options are confirmed; cancelling the options
// lists nothing.

#include "gps/ui/KxGpsLoopsDialog.h"

#include "KxObsListFiles.h"
#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsStation.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

namespace kxgpsloopsdialogruntest
{
// Runs the loop-closure command from start to finish on a test project and judges it by its return
// value and the text of the listing. The fixture fills the project's GNSS data with the triangle
// before each test, a handler on the modal driver then answers the options dialog, and ListText
// fetches what was written. The handler has to be set before Run, which waits for the dialog to
// close.
KxGpsTarget LoopsVector(const char* rover, double dx, double dy, double dz)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(rover);
    t.flags = kxGpsVector | kxGpsSigmas;
    t.d[0] = dx, t.d[1] = dy, t.d[2] = dz;
    t.s[0] = t.s[1] = t.s[2] = 0.003;
    return t;
}

class KxGpsLoopsDialogRunTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        // The base class sets up the surroundings of the listing; an override that left this call
        // out would replace that step.
        KxObsListFiles::SetUp();
        AddStation("A", {LoopsVector("B", 1000.000, 200.000, -50.000), LoopsVector("C", 1300.000, 900.000, 30.000)});
        // Walking A-B-C and back against A-C gives 1000.000 + 300.001 - 1300.000 = 0.001 in X,
        // 200.000 + 699.998 - 900.000 = -0.002 in Y and -50.000 + 80.002 - 30.000 = 0.002 in Z.
        AddStation("B", {LoopsVector("C", 300.001, 699.998, 80.002)});
    }
    void AddStation(const char* name, std::initializer_list<KxGpsTarget> baselines)
    {
        KxGpsData* data = m_geo.GetGpsData(1);
        KxGpsStationRecord record;
        record.name = QString::fromLatin1(name);
        KxGpsStation station(data->GetPoints(), record);
        for (const KxGpsTarget& t : baselines)
            station.AppendTarget(t);
        data->ReplaceStation(-1, station, -1, false);
    }

    // Must be declared before m_geo, which is initialised from it and, being destroyed in reverse
    // order, also goes first.
    KxTestProject m_project;
    KxGeoFacade m_geo{*m_project};
    kxw::test::ModalDriver m_modal;
};
} // namespace kxgpsloopsdialogruntest
using namespace kxgpsloopsdialogruntest;

TEST_F(KxGpsLoopsDialogRunTest, TheConfirmedOptionsListTheTriangleWithItsMisclosure)
{
    m_modal.onModal(KxGpsLoopsDialog::kTemplateId, [](kxw::test::UiProbe& dialog) {
        EXPECT_FALSE(dialog.enabled(KxGpsLoopsDialog::kClosedLines)) << "the project has no polylines";
        dialog.click(IDOK);
    });
    EXPECT_EQ(KxGpsLoopsDialog::Run(m_geo, nullptr), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Schleifenschlüsse der GNSS-Basislinien"))) << list.toStdString();
    // The length of the misclosure in metres: the root of 1 + 4 + 4 is 3 mm, printed with four
    // decimals.
    EXPECT_TRUE(list.contains(QStringLiteral("Widerspruch  0.0030"))) << list.toStdString();
}

TEST_F(KxGpsLoopsDialogRunTest, CancelledOptionsListNothing)
{
    m_modal.onModal(KxGpsLoopsDialog::kTemplateId, [](kxw::test::UiProbe& dialog) { dialog.click(IDCANCEL); });
    // The return value tells the two outcomes apart: 1 after a confirmed run with a listing, 0
    // after cancelling.
    EXPECT_EQ(KxGpsLoopsDialog::Run(m_geo, nullptr), 0);
    EXPECT_FALSE(ListText().contains(QStringLiteral("Schleifenschlüsse"))) << ListText().toStdString();
}
