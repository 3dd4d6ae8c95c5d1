// The contour that becomes project points and polylines as the user chooses it: the dialog "Höhenlinie generieren"
// proposes the middle of the model's height range, refuses a level outside it and a mask without places, and keeps
// mask, name and the chosen object type for the next time; the point names count through the mask's places, across
// all the contour's polylines, which take the same numbers in the same order.

#include "KxDtmRegisterResources.h"
#include "KxDtmTargetProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmContourLineDecision.h"
#include "facade/KxDtmFacade.h"
#include "facade/ui/KxContourLineDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmListFileFixture.h"

#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kxdtmcontourlinedialogtest
{
using D = KxContourLineDialog;

// The number's digits fill the places from the right. A place left over gives a zero for * and a
// blank for #, and digits beyond the places are dropped without an error, so names repeat once the
// number outgrows the mask.
TEST(KxDtmContourLineDecisionTest, PointNamesCountThroughTheMasksPlaces)
{
    struct Case
    {
        const char* mask;
        std::int64_t n;
        const char* name;
    };
    // With four places, 15 gives 0015, 10000 keeps its last four digits 0000, and 12345 keeps
    // 2345. In K##/2 the 7 takes the second # and the first becomes a blank, while the text behind
    // the places stays. A mask without places gives an empty name.
    const Case cases[] = {
        {"HL1-***#", 1, "HL1-0001"},   {"HL1-***#", 15, "HL1-0015"}, {"HL1-***#", 9999, "HL1-9999"},
        {"HL1-***#", 10000, "HL1-0000"}, {"HL1-***#", 12345, "HL1-2345"}, {"K##/2", 7, "K 7/2"},
        {"HL1", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDtmContourLineDecision::PointName(QString::fromLatin1(c.mask), c.n), QString::fromLatin1(c.name))
            << c.mask << " " << c.n;
}

// Runs the real dialog through KxDialogFeedback, with the modal driver playing the user. Each
// script has to be registered before the Decide call that opens the dialog, because Decide returns
// only when the dialog has closed.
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
        // The app holds a plain pointer to a member of this fixture, so it is taken back before
        // the base tears down and the window is destroyed.
        app.SetMainWnd(nullptr);
        dtmlistfile::Fixture::TearDown();
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxDialogFeedback dialogs;
};

TEST_F(KxDtmContourLineDialogTest, TheDialogProposesTheMiddleAndKeepsMaskAndName)
{
    // The middle is 101.6285, which the dialog offers rounded to centimetres as 101.63.
    KxDtmContourLineDecision first(100.0, 103.257);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Höhenlinie generieren"));
        EXPECT_EQ(d.text(D::kLevel).toDouble(), 101.63);
        EXPECT_EQ(d.text(D::kMask), QStringLiteral("HL1-***#"));
        EXPECT_EQ(d.text(D::kName), QStringLiteral("HL1"));
        EXPECT_FALSE(d.enabled(D::kObjectType)) << "no project to choose an object type from";
        d.type(D::kLevel, QStringLiteral("102.5"));
        d.type(D::kMask, QStringLiteral("H-**#"));
        // The blanks around the name are there on purpose: the decision must come back with the
        // trimmed Linie7.
        d.type(D::kName, QStringLiteral(" Linie7 "));
        d.click(IDOK);
    });
    dialogs.Decide(first);
    ASSERT_TRUE(first.accepted);
    EXPECT_EQ(first.level, 102.5);
    EXPECT_EQ(first.mask, QStringLiteral("H-**#"));
    EXPECT_EQ(first.name, QStringLiteral("Linie7"));

    // A fresh decision, so mask and name can only come from what the first dialog kept. The level
    // is again computed from the range, here (-3 - 1) / 2 = -2.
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

// Both limits of the range belong to it: 100 and 103 are accepted, while 1 mm below or above is
// refused. A mask without places is refused even though its level is good.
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
        // The box opens inside the click on OK, so the expected text must be registered before the
        // dialog runs.
        if (c.box) modal.onBox(c.box, 1);
        modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.type(D::kLevel, QString::fromLatin1(c.level));
            d.type(D::kMask, QString::fromLatin1(c.mask));
            d.click(IDOK);
            // A refusal leaves the dialog open with nothing accepted. The script then has to
            // cancel it itself, or Decide would not return.
            if (c.box) {
                EXPECT_TRUE(d.window()->IsWindowVisible()) << c.level;
                d.click(IDCANCEL);
            }
        });
        // The driver's list of boxes grows over all cases, so only the difference across this
        // Decide call tells whether this case raised one.
        const qsizetype seen = modal.boxes().size();
        dialogs.Decide(decision);
        EXPECT_EQ(decision.accepted, c.box == nullptr) << c.level << " " << c.mask;
        EXPECT_EQ(modal.boxes().size() - seen, c.box ? 1 : 0) << c.level << " " << c.mask;
    }
}

/// The project of the contour tests: the points and polylines the contour makes, and the line type it offers.
class ContourTargetProject : public KxDtmTargetProject
{
public:
    // Puts the point into the project's own table and returns its index there.
    // AddNamedTaskPolyline gets these indices back and looks the names up, so the returned value
    // must be the position of the point just added.
    std::int64_t AddTaskPoint(const QString& name, const KxPoint3D& p, std::uint32_t validity, const tag_OBJINFO& info,
                              int*, KxFeedback&) override
    {
        const std::u16string text = name.toStdU16String();
        log << QStringLiteral("point %1 %2 %3").arg(name).arg(validity).arg(info.pObjType ? "typed" : "untyped");
        points.AddPoint(text.c_str(), validity, p.x, p.y, p.z, nullptr, nullptr, -1, nullptr, 1);
        return points.GetCount() - 1;
    }
    // Logs the vertices by name instead of index, so that the test can compare them with the point
    // names. The words are separated by single blanks and split there again later, hence the
    // trimming of each name.
    std::int64_t AddNamedTaskPolyline(const QString& name, const std::int64_t* p, std::int64_t count,
                                      const tag_OBJINFO& info) override
    {
        QStringList text{QStringLiteral("line"), name,
                         info.pObjType ? QStringLiteral("typed") : QStringLiteral("untyped")};
        for (std::int64_t k = 0; k < count; ++k)
            text << points.GetName(p[k]).trimmed();
        log << text.join(u' ');
        return 0;
    }
    int StartUndoGroup(std::int64_t, std::uint64_t) override
    {
        log << QStringLiteral("group");
        return 1;
    }
    int CloseUndoGroup() override
    {
        log << QStringLiteral("close");
        return 1;
    }
    // Takes the place of the user's choice of a line type: hands out lineType and reports 1, or 0
    // when none is set.
    int QueryLineType(const QString&, tag_OBJINFO& info, KxFeedback&) override
    {
        info.pObjType = lineType;
        return lineType ? 1 : 0;
    }
    KxObjectType* lineType = nullptr;
    // One entry per call in the order of the calls, which lets the test check what lies inside the
    // undo group.
    QStringList log;
};

TEST_F(KxDtmContourLineDialogTest, TheChosenObjectTypeIsKeptForTheNextTime)
{
    ContourTargetProject project;
    // The fixture's type is made without the single object-type dialog.
    KxCoreServices::Get().GetObjectTypes()->EditNewObjectTypes(0);
    project.lineType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("HL7"), 1, 0);
    ASSERT_NE(project.lineType, nullptr);
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(D::kObjectType);
        d.click(IDOK);
    });
    KxDtmContourLineDecision first(0.0, 10.0, &project);
    dialogs.Decide(first);
    ASSERT_TRUE(first.accepted);
    EXPECT_EQ(first.info.pObjType, project.lineType);
    // This time the object type button is not clicked, so QueryLineType has no part in the result.
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    KxDtmContourLineDecision second(0.0, 10.0, &project);
    dialogs.Decide(second);
    ASSERT_TRUE(second.accepted);
    EXPECT_EQ(second.info.pObjType, project.lineType) << "the type comes back from the settings";
}

TEST_F(KxDtmContourLineDialogTest, ThreeRingsOfFourFiveAndSixVerticesGiveThePointsOneToFifteen)
{
    // Three peaks of 10 m, 100 m apart, each in a ring of 3, 4 and 5 points at 0 m: the contour at 5 m crosses
    // each spoke once and closes each ring on its first vertex.
    ContourTargetProject project;
    // Runs on over all three rings, giving the 12 ring points the distinct names R1 to R12.
    int number = 0;
    for (int hill = 0; hill < 3; ++hill) {
        const double cx = 100.0 * hill;
        const std::u16string peak = QStringLiteral("S%1").arg(hill).toStdU16String();
        // With the peak at 10 m and its ring at 0 m, the 5 m contour crosses each spoke at its
        // middle. The ground between the hills is flat at 0 m and adds no crossing.
        project.points.AddPoint(peak.c_str(), 7, cx, 0.0, 10.0, nullptr, nullptr, -1, nullptr, 1);
        for (int k = 0; k < hill + 3; ++k) {
            const double angle = 2.0 * std::numbers::pi * k / (hill + 3) + 0.1;
            const std::u16string name = QStringLiteral("R%1").arg(++number).toStdU16String();
            project.points.AddPoint(name.c_str(), 7, cx + 10.0 * std::cos(angle), 10.0 * std::sin(angle), 0.0, nullptr,
                                    nullptr, -1, nullptr, 1);
        }
    }
    // The indices are collected before the contour is made, because the contour's points go into
    // the same table.
    std::vector<std::int64_t> all;
    for (std::int64_t k = 0; k < project.points.GetCount(); ++k)
        all.push_back(k);
    KxDtmFacade& dtm = *static_cast<KxDtmFacade*>(project.MakeFacade(KxCoorFacadeKind::Dtm));
    KxRecordingFeedback feedback;
    ASSERT_EQ(dtm.Triangulate(all.data(), static_cast<std::int64_t>(all.size()), 0, feedback), 1);
    // The fixture's type is made without the single object-type dialog.
    KxCoreServices::Get().GetObjectTypes()->EditNewObjectTypes(0);
    KxObjectType* type = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("HL7"), 1, 0);
    // Answers the decision in place of the dialog. The cast to a reference throws if any other
    // kind of decision is asked for.
    feedback.DecideWith([type](KxDecision& decision) {
        auto& contour = dynamic_cast<KxDtmContourLineDecision&>(decision);
        contour.accepted = true;
        contour.level = 5.0;
        contour.mask = QStringLiteral("HL1-***#");
        contour.name = QStringLiteral("HL1");
        contour.info.pObjType = type;
        return true;
    });
    ASSERT_EQ(dtm.ContourToLine(feedback), 1);
    const QStringList lines = project.log.filter(QRegularExpression(QStringLiteral("^line ")));
    const QStringList points = project.log.filter(QRegularExpression(QStringLiteral("^point ")));
    ASSERT_EQ(points.size(), 15) << project.log.join(u'\n').toStdString();
    // The 7 is the validity, the same as that of the model points.
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(points[k], QStringLiteral("point HL1-%1 7 typed").arg(k + 1, 4, 10, QLatin1Char('0')));
    ASSERT_EQ(lines.size(), 3);
    std::vector<qsizetype> sizes;
    // Not reset between polylines: the numbering runs on from one ring to the next. The closing
    // vertex takes a number of its own, so 3, 4 and 5 crossings give 4 + 5 + 6 = 15 points.
    int next = 1;
    for (const QString& line : lines) {
        const QStringList words = line.split(u' ');
        EXPECT_EQ(words.mid(1, 2), (QStringList{"HL1", "typed"})) << "one name and the type for every polyline";
        const QStringList vertices = words.mid(3);
        sizes.push_back(vertices.size());
        for (const QString& vertex : vertices)
            EXPECT_EQ(vertex, QStringLiteral("HL1-%1").arg(next++, 4, 10, QLatin1Char('0')));
    }
    // Sorted because the test does not fix which hill's ring comes first.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<qsizetype>{4, 5, 6}));
    // All points and polylines lie between opening and closing the group, so they belong to one
    // undo step.
    EXPECT_EQ(project.log.front(), QStringLiteral("group"));
    EXPECT_EQ(project.log.back(), QStringLiteral("close"));
}
} // namespace kxdtmcontourlinedialogtest
