// The simple levelling editor driven offscreen: a line without sights opens with one row of distance 20.0 and only
// the back reading enabled; ">>" proposes the fore sight of a set-up at the back sight's distance, the next back
// sight on the fore sight's point and the next side sight's name; OK refuses a line that does not begin with a back
// sight or end with a named fore sight (22145) and a back sight that does not bear the preceding fore sight's name
// (22142); OK without change keeps the line, a changed reading rebuilds it with one section per named fore sight,
// rows without readings are dropped; "&X" on the last row renews it; "S&tation" takes the profile above.

#include "KxNivSightGridTestSupport.h"

#include "niv/ui/KxNivSimpleEditor.h"
#include "platform/KxIds.h"

namespace kxnivsimpleeditortest
{
using E = KxNivSimpleEditor;
using kxnivsightgridtest::Cell;
using kxnivsightgridtest::Grid;
using kxnivsightgridtest::KxNivEditorTest;
using kxnivsightgridtest::Line;
using kxnivsightgridtest::Sight;
using R = KxNivSightRules;
using S = NIVSIGHT;
// Empty on purpose: TEST_F takes the suite name from the class, and the set-up of application,
// main window and modal driver is inherited.
class KxNivSimpleEditorTest : public KxNivEditorTest
{
};

TEST_F(KxNivSimpleEditorTest, AnEmptyLineOpensWithOneRowOfTwentyMetresAndOnlyTheBackReading)
{
    auto line = Line({});
    int rows = 0;
    QString distance, name;
    // The start values are the opposite of what is expected, so the test fails if the dialog
    // handler never runs.
    bool back = false, side = true, fore = true;
    // The handler has to be registered before DoModal, which returns only once the handler has
    // ended the dialog. What the controls show is therefore copied to locals in here and checked
    // afterwards.
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        rows = Grid(d).GetItemCount();
        distance = Cell(d, 0, R::kDistance);
        name = Cell(d, 0, R::kName);
        back = d.enabled(E::kBackId);
        side = d.enabled(E::kSideId);
        fore = d.enabled(E::kForeId);
        d.close();
    });
    E editor(nullptr, 0, 0, line.get());
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(distance, QStringLiteral("20.0"));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(back);
    EXPECT_FALSE(side);
    EXPECT_FALSE(fore);
    EXPECT_EQ(editor.TakeChangedLine(), nullptr);
}

TEST_F(KxNivSimpleEditorTest, NextRowProposesTheFollowingSight)
{
    auto line = Line({});
    struct Proposal
    {
        QString name, distance;
    };
    QList<Proposal> proposals;
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Reads the selected row, which relies on ">>" moving the selection to the row it has just
        // added.
        const auto proposed = [&] {
            const int row = Grid(d).GetCurSel();
            proposals.append({Cell(d, row, R::kName), Cell(d, row, R::kDistance)});
        };
        d.type(E::kNameId, QStringLiteral("A"));
        d.type(E::kDistanceId, QStringLiteral("35.0"));
        d.type(E::kBackId, QStringLiteral("1.234"));
        d.click(E::kNextId);
        proposed(); // after a back sight: its distance, no name
        d.type(E::kNameId, QStringLiteral("B"));
        d.type(E::kForeId, QStringLiteral("1.111"));
        d.click(E::kNextId);
        proposed(); // after a fore sight on B: B, 20.0
        // Only the reading is typed, since name B and distance 20.0 are already proposed. The row
        // that follows this back sight is not recorded; it is turned into the side sight on S1.
        d.type(E::kBackId, QStringLiteral("1.500"));
        d.click(E::kNextId);
        d.type(E::kNameId, QStringLiteral("S1"));
        d.type(E::kSideId, QStringLiteral("1.700"));
        d.click(E::kNextId);
        proposed(); // after a side sight on S1: S2
        d.close();
    });
    E editor(nullptr, 0, 0, line.get());
    editor.DoModal();
    // Must stop the test here, because the entries are indexed below and a handler that ended
    // early would leave fewer than three.
    ASSERT_EQ(proposals.size(), 3);
    EXPECT_EQ(proposals[0].name, QString());
    EXPECT_EQ(proposals[0].distance, QStringLiteral("35.0"));
    EXPECT_EQ(proposals[1].name, QStringLiteral("B"));
    EXPECT_EQ(proposals[1].distance, QStringLiteral("20.0"));
    EXPECT_EQ(proposals[2].name, QStringLiteral("S2"));
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxNivSimpleEditorTest, OkRefusesLinesThatDoNotRunFromNamedPointToNamedPoint)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<KxNivLine> line;
        unsigned message;
        QString text;
        // The row selected after the refusal; -1 means that the case does not check it.
        int selected;
    };
    Case cases[] = {
        {"first row a fore sight", Line({Sight(S::kFore, "A", 20, 1.1), Sight(S::kFore, "B", 20, 1.2)}), 22145,
         QStringLiteral("Eine Nivellementstrecke beginnt und endet mit einem gültig benannten Punkt."), 1},
        {"last fore sight unnamed", Line({Sight(S::kBack, "A", 20, 1.1), Sight(S::kFore, "0", 20, 1.2)}), 22145,
         QStringLiteral("Eine Nivellementstrecke beginnt und endet mit einem gültig benannten Punkt."), 1},
        {"back sight not on the fore sight's point",
         Line({Sight(S::kBack, "A", 20, 1.1), Sight(S::kFore, "B", 20, 1.2), Sight(S::kBack, "C", 20, 1.3),
               Sight(S::kFore, "D", 20, 1.4)}),
         22142, QStringLiteral("Der Name des Rückblickpunktes muss dem vorangehenden Vorblick B entsprechen."), -1},
    };
    for (Case& c : cases) {
        // A fresh driver for each case keeps the boxes of earlier cases out of the count of
        // exactly one below.
        kxw::test::ModalDriver driver;
        bool open = false;
        int selected = -2;
        driver.onBoxId(c.message, 1);
        driver.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
            // A refused OK must leave the dialog open. Visibility and selection are read before
            // close(), and it is this close() that makes DoModal return IDCANCEL.
            d.click(IDOK);
            open = d.window()->GetWidget()->isVisible();
            selected = Grid(d).GetCurSel();
            d.close();
        });
        E editor(nullptr, 0, 0, c.line.get());
        EXPECT_EQ(editor.DoModal(), IDCANCEL) << c.what;
        EXPECT_TRUE(open) << c.what;
        ASSERT_EQ(driver.boxes().size(), 1) << c.what;
        EXPECT_EQ(driver.boxes()[0].text, c.text) << c.what;
        EXPECT_EQ(driver.boxes()[0].tag, QStringLiteral("NivDlgs")) << c.what;
        if (c.selected >= 0) EXPECT_EQ(selected, c.selected) << c.what;
    }
}

TEST_F(KxNivSimpleEditorTest, OkKeepsAnUnchangedLineAndRebuildsAChangedOne)
{
    // Builds equal but separate lines for the two halves of the test. Line() puts all six sights
    // into one section, so the two sections expected after the change can only come from the
    // rebuild, which cuts after the fore sights on B and C.
    const auto make = [] {
        return Line({Sight(S::kBack, "A", 20, 1.1), Sight(S::kFore, "0", 20, 1.2), Sight(S::kBack, "0", 20, 1.3),
                     Sight(S::kFore, "B", 20, 1.4), Sight(S::kBack, "B", 20, 1.5), Sight(S::kFore, "C", 20, 1.6)});
    };
    auto unchanged = make();
    modal.onModal(E::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    E keep(nullptr, 0, 0, unchanged.get());
    EXPECT_EQ(keep.DoModal(), IDOK);
    EXPECT_EQ(keep.TakeChangedLine(), nullptr);
    // Without a change the editor still points to the caller's own line, and there is nothing to
    // take over.
    EXPECT_EQ(keep.GetLine(), unchanged.get());

    auto changed = make();
    // Set on the given line only, to show that the rebuild carries the instrument over along with
    // the name L1.
    changed->AppendInstrument(QStringLiteral("NI007"));
    modal.onModal(E::kTemplateId, [](kxw::test::UiProbe& d) {
        // Row 3 is the fore sight on B with 1.4, so the reading typed next changes sight 3 of the
        // rebuilt line to 1.41.
        Grid(d).SetCurSel(3);
        d.type(E::kForeId, QStringLiteral("1.4100"));
        d.click(IDOK);
    });
    E edit(nullptr, 0, 0, changed.get());
    EXPECT_EQ(edit.DoModal(), IDOK);
    // Asked before TakeChangedLine, which moves the ownership of the rebuilt line out of the
    // editor.
    EXPECT_NE(edit.GetLine(), changed.get());
    const std::unique_ptr<KxNivLine> rebuilt = edit.TakeChangedLine();
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_EQ(rebuilt->GetPartCount(), 2);
    EXPECT_EQ(rebuilt->GetPart(0)->GetSightCount(), 4);
    EXPECT_EQ(rebuilt->GetPart(1)->GetSightCount(), 2);
    EXPECT_DOUBLE_EQ(rebuilt->GetSight(3)->reading, 1.41);
    EXPECT_EQ(rebuilt->GetName().trimmed(), QStringLiteral("L1"));
    EXPECT_EQ(rebuilt->GetInstrument(), QStringLiteral("NI007"));
    EXPECT_DOUBLE_EQ(changed->GetSight(3)->reading, 1.4) << "the line given is not touched";
}

TEST_F(KxNivSimpleEditorTest, RowsWithoutReadingsAreDropped)
{
    auto line = Line({});
    int rows = 0;
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(E::kNameId, QStringLiteral("A"));
        d.type(E::kBackId, QStringLiteral("1.234"));
        d.click(E::kNextId);
        d.type(E::kNameId, QStringLiteral("B"));
        d.type(E::kForeId, QStringLiteral("1.111"));
        d.click(E::kNextId); // a proposed row on B without a reading
        // Counted before OK: two observed rows and the proposed one. The third row disappears only
        // when the line is built, so two sights are left and the line ends with the fore sight on
        // B.
        rows = Grid(d).GetItemCount();
        d.click(IDOK);
    });
    E editor(nullptr, 0, 0, line.get());
    ASSERT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(rows, 3);
    const std::unique_ptr<KxNivLine> built = editor.TakeChangedLine();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->GetSightCount(), 2);
    EXPECT_EQ(built->GetSight(0)->kind, S::kBack);
    EXPECT_EQ(built->GetSight(0)->name.trimmed(), QStringLiteral("A"));
    // The distance was never typed; it is the 20.0 the first row opens with.
    EXPECT_DOUBLE_EQ(built->GetSight(0)->distance, 20.0);
    EXPECT_EQ(built->GetSight(1)->kind, S::kFore);
    EXPECT_DOUBLE_EQ(built->GetSight(1)->reading, 1.111);
    EXPECT_EQ(built->GetPartCount(), 1);
}

TEST_F(KxNivSimpleEditorTest, TheStationBoxTakesTheProfileAboveAndASideSightNeedsAName)
{
    // For a profile the third value is the station and the last one the offset from the axis, so
    // 12.345 is what the side sight below has to take over.
    NIVSIGHT profile = Sight(S::kProfile, "", 12.345, 1.3, 2.0);
    profile.axis = R::NameField(QStringLiteral("AX"));
    // Sight() marks the sight as two-scale because of the 2.0, which is no second reading here.
    profile.twoScale = 0;
    auto line =
        Line({Sight(S::kBack, "A", 20, 1.0), profile, Sight(S::kSide, "S1", 15, 1.4), Sight(S::kFore, "B", 20, 1.2)});
    QString name, station, nameLabel, distanceLabel, rowName, rowStation;
    modal.onBoxId(22146, 1);
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Row 2 is the side sight S1, directly below the profile in row 1 that supplies axis name
        // and station.
        Grid(d).SetCurSel(2);
        d.click(E::kStationCheckId);
        name = d.text(E::kNameId);
        station = d.text(E::kStationId);
        nameLabel = d.text(E::kNameLabelId);
        distanceLabel = d.text(E::kDistanceLabelId);
        rowName = Cell(d, 2, R::kName);
        rowStation = Cell(d, 2, R::kStation);
        // The second click turns the row back into an ordinary side sight, which is why the texts
        // are copied before it. With the name emptied, ">>" must then answer with box 22146.
        d.click(E::kStationCheckId);
        d.type(E::kNameId, QString());
        d.click(E::kNextId);
        d.close();
    });
    E editor(nullptr, 0, 0, line.get());
    editor.DoModal();
    EXPECT_EQ(name, QStringLiteral("AX"));
    EXPECT_EQ(station, QStringLiteral("12.345"));
    EXPECT_EQ(nameLabel, QStringLiteral("&Achsname"));
    EXPECT_EQ(distanceLabel, QStringLiteral("Abstand"));
    EXPECT_EQ(rowName, QStringLiteral("AX"));
    EXPECT_EQ(rowStation, QStringLiteral("12.345"));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Ein Seitblick muss einen gültigen Namen haben."));
}

TEST_F(KxNivSimpleEditorTest, DeletingTheLastRowRenewsItAsTheProposedRow)
{
    auto line = Line({Sight(S::kBack, "A", 35, 1.0), Sight(S::kFore, "B", 35, 1.2)});
    QString row;
    int rows = 0;
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Row 1 is the last row, so deleting it leaves the count at 2: the row is emptied of its
        // reading and filled with a proposal instead of being removed.
        Grid(d).SetCurSel(1);
        d.click(E::kDeleteId);
        rows = Grid(d).GetItemCount();
        row = QStringList{Cell(d, 1, R::kName), Cell(d, 1, R::kDistance), Cell(d, 1, R::kFore)}.join(u'|');
        d.close();
    });
    E editor(nullptr, 0, 0, line.get());
    EXPECT_EQ(editor.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, 2);
    // The renewed row equals the proposal after a fore sight on B, with B and 20.0. It does not
    // take the 35.0 of the back sight above, and the empty last part shows that the reading 1.2 is
    // gone.
    EXPECT_EQ(row, QStringLiteral("B|20.0|"));
    EXPECT_EQ(line->GetSightCount(), 2) << "cancel keeps the line";
}

} // namespace kxnivsimpleeditortest
