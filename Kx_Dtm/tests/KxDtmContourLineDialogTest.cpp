// The contour that becomes project points and polylines as the user chooses it: the dialog "Höhenlinie generieren"
// proposes the middle of the model's height range, refuses a level outside it and a mask without places, and keeps
// mask and name for the next time; the point names count through the mask's places.

#include "KxDtmRegisterResources.h"
#include "facade/KxDtmContourLineDecision.h"
#include "facade/ui/KxContourLineDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include "KxDtmListFileFixture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxdtmcontourlinedialogtest
{
using D = KxContourLineDialog;

TEST(KxDtmContourLineDecisionTest, PointNamesCountThroughTheMasksPlaces)
{
    struct Case
    {
        const char* mask;
        std::int64_t n;
        const char* name;
    };
    const Case cases[] = {
        {"HL1-***#", 1, "HL1-0001"},   {"HL1-***#", 15, "HL1-0015"}, {"HL1-***#", 9999, "HL1-9999"},
        {"HL1-***#", 10000, "HL1-0000"}, {"HL1-***#", 12345, "HL1-2345"}, {"K##/2", 7, "K 7/2"},
        {"HL1", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDtmContourLineDecision::PointName(QString::fromLatin1(c.mask), c.n), QString::fromLatin1(c.name))
            << c.mask << " " << c.n;
}

class KxDtmContourLineDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        // The refusals are boxes over the main window.
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        dtmlistfile::Fixture::TearDown();
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxDialogFeedback dialogs;
};

TEST_F(KxDtmContourLineDialogTest, TheDialogProposesTheMiddleAndKeepsMaskAndName)
{
    KxDtmContourLineDecision first(100.0, 103.257);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Höhenlinie generieren"));
        EXPECT_EQ(d.text(D::kLevel).toDouble(), 101.63);
        EXPECT_EQ(d.text(D::kMask), QStringLiteral("HL1-***#"));
        EXPECT_EQ(d.text(D::kName), QStringLiteral("HL1"));
        EXPECT_FALSE(d.enabled(D::kObjectType)) << "no project to choose an object type from";
        d.type(D::kLevel, QStringLiteral("102.5"));
        d.type(D::kMask, QStringLiteral("H-**#"));
        d.type(D::kName, QStringLiteral(" Linie7 "));
        d.click(IDOK);
    });
    dialogs.Decide(first);
    ASSERT_TRUE(first.accepted);
    EXPECT_EQ(first.level, 102.5);
    EXPECT_EQ(first.mask, QStringLiteral("H-**#"));
    EXPECT_EQ(first.name, QStringLiteral("Linie7"));

    KxDtmContourLineDecision second(-3.0, -1.0);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(D::kLevel).toDouble(), -2.0) << "the level is not kept";
        EXPECT_EQ(d.text(D::kMask), QStringLiteral("H-**#"));
        EXPECT_EQ(d.text(D::kName), QStringLiteral("Linie7"));
        d.click(IDCANCEL);
    });
    dialogs.Decide(second);
    EXPECT_FALSE(second.accepted);
}

TEST_F(KxDtmContourLineDialogTest, ALevelOutsideTheRangeOrAMaskWithoutPlacesKeepsTheDialogOpen)
{
    struct Case
    {
        const char* level;
        const char* mask;
        const char16_t* box; ///< the refusal; null: accepted
    };
    const Case cases[] = {
        {"99.999", "HL1-***#", u"Das Niveau der Höhenlinie 99.999 liegt außerhalb des DGM-Höhenbereiches 100.000 ... "
                               u"103.000."},
        {"103.001", "HL1-***#", u"Das Niveau der Höhenlinie 103.001 liegt außerhalb des DGM-Höhenbereiches 100.000 ... "
                                u"103.000."},
        {"101", "HL1", u"Die Punktnamen brauchen Platzhalter (# oder *) für die laufende Nummer der Punkte."},
        {"100", "HL1-***#", nullptr},
        {"103", "HL1-***#", nullptr},
    };
    for (const Case& c : cases) {
        KxDtmContourLineDecision decision(100.0, 103.0);
        if (c.box) modal.onBox(c.box, 1);
        modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.type(D::kLevel, QString::fromLatin1(c.level));
            d.type(D::kMask, QString::fromLatin1(c.mask));
            d.click(IDOK);
            if (c.box) {
                EXPECT_TRUE(d.window()->IsWindowVisible()) << c.level;
                d.click(IDCANCEL);
            }
        });
        const qsizetype seen = modal.boxes().size();
        dialogs.Decide(decision);
        EXPECT_EQ(decision.accepted, c.box == nullptr) << c.level << " " << c.mask;
        EXPECT_EQ(modal.boxes().size() - seen, c.box ? 1 : 0) << c.level << " " << c.mask;
    }
}
} // namespace kxdtmcontourlinedialogtest
