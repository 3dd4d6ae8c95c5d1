// The three-wire levelling editor driven offscreen, against tests/data/niv/editors/editor_values.py (numpy): wires
// 1.600, 1.500, 1.400 store the reading 1.5000 at 20.0 m (shown as "20.0 m"); a middle wire of 1.503 leaves the row
// without a reading and ">>" asks 22215 with the mean 1.5010; a middle wire alone gives its reading at 20 m; a
// stored reading of 1.5 at 30.0 m shows the outer wires 1.65 and 1.35.

#include "KxNivSightGridTestSupport.h"

#include "niv/ui/KxNivThreeWireEditor.h"
#include "platform/KxIds.h"
#include "stdfile/KxStdFile.h"

namespace kxnivthreewireeditortest
{
using E = KxNivThreeWireEditor;
using kxnivsightgridtest::Cell;
using kxnivsightgridtest::Grid;
using kxnivsightgridtest::KxNivEditorTest;
using kxnivsightgridtest::Line;
using kxnivsightgridtest::Sight;
using R = KxNivSightRules;
using S = NIVSIGHT;
// Adds nothing to the shared base and exists so that the cases carry this editor's name; the empty
// line and the sights come from the support header.
class KxNivThreeWireEditorTest : public KxNivEditorTest
{
};

// Expected heights pass through the program's own formatter, so the tests compare cell and box
// texts without fixing the number of digits here.
QString Height(double value)
{
    return KxStdFile::FormatDeltaH(value, 0, u'.', 0);
}

TEST_F(KxNivThreeWireEditorTest, TheWiresGiveTheReadingAndTheStadiaDistance)
{
    struct Case
    {
        const char *upper, *middle, *lower;
        const char* distance; // the row's distance column
        double reading;       // numpy; 0: no reading stored
        const char* shown;
    };
    // The distance is 100 times the difference of the outer wires: 1.600 - 1.400 gives 20.0 and
    // 1.650 - 1.350 gives 30.0. The last case has no middle wire, so its reading is the mean of
    // the outer ones, 1.5. In the third there is no wire difference to work with, yet the row
    // still gets 20.0.
    const Case cases[] = {
        {"1.600", "1.500", "1.400", "20.0", 1.5, "20.0 m"},
        {"1.600", "1.503", "1.400", "20.0", 0, "20.0 m"},
        {"", "1.500", "", "20.0", 1.5, "20.0 m"},
        {"1.650", "", "1.350", "30.0", 1.5, "30.0 m"},
    };
    for (const Case& c : cases) {
        auto line = Line({});
        // Each case has its own driver and line, so no handler or sight is carried over to the
        // next one.
        kxw::test::ModalDriver driver;
        QString back, distance, shown;
        driver.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
            d.type(E::kNameId, QStringLiteral("A"));
            d.type(E::kUpperId, QString::fromLatin1(c.upper));
            d.type(E::kLowerId, QString::fromLatin1(c.lower));
            d.type(E::kMiddleId, QString::fromLatin1(c.middle));
            // The cells are read while the dialog is open, without a click on ">>": typing the
            // wires alone must fill the row.
            back = Cell(d, 0, R::kBack);
            distance = Cell(d, 0, R::kDistance);
            shown = d.text(E::kComputedId);
            d.close();
        });
        E editor(nullptr, 0, 0, line.get());
        editor.DoModal();
        EXPECT_EQ(back, c.reading ? Height(c.reading) : QString()) << c.middle;
        // An empty text converts to 0, so this check also holds for the case that stores no
        // reading.
        EXPECT_NEAR(back.toDouble(), c.reading, 1e-9) << c.middle;
        EXPECT_EQ(distance, QString::fromLatin1(c.distance)) << c.middle;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.middle;
    }
}

TEST_F(KxNivThreeWireEditorTest, AMiddleWireOffByMoreThanTwoMillimetresIsAsked)
{
    auto line = Line({});
    int rows = 0, focus = 0;
    modal.onBoxId(22215, 1);
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.type(E::kNameId, QStringLiteral("A"));
        d.type(E::kUpperId, QStringLiteral("1.600"));
        d.type(E::kLowerId, QStringLiteral("1.400"));
        d.type(E::kMiddleId, QStringLiteral("1.503"));
        d.click(E::kNextId);
        rows = Grid(d).GetItemCount();
        focus = d.focusId();
        d.close();
    });
    E editor(nullptr, 0, 0, line.get());
    editor.DoModal();
    ASSERT_EQ(modal.boxes().size(), 1);
    // The mean is that of all three wires: (1.600 + 1.503 + 1.400) / 3 = 1.5010, from which 1.503
    // is 2 mm away.
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Das Mittel 1.5010 weicht um mehr als 2 mm ab."));
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("NivDlgs"));
    EXPECT_EQ(rows, 1) << "no row follows";
    EXPECT_EQ(focus, int(E::kUpperId));
}

TEST_F(KxNivThreeWireEditorTest, AStoredReadingShowsItsOuterWires)
{
    // The readings differ so that the two sights can't be confused: the fore sight's wires would
    // be 1.35 and 1.05.
    auto line = Line({Sight(S::kBack, "A", 30.0, 1.5), Sight(S::kFore, "B", 30.0, 1.2)});
    QString upper, middle, lower;
    int radio = 0;
    modal.onModal(E::kTemplateId, [&](kxw::test::UiProbe& d) {
        upper = d.text(E::kUpperId);
        middle = d.text(E::kMiddleId);
        lower = d.text(E::kLowerId);
        radio = d.check(E::kBackRadioId);
        d.click(IDOK);
    });
    E editor(nullptr, 0, 0, line.get());
    ASSERT_EQ(editor.DoModal(), IDOK);
    // At 30.0 m the outer wires lie 0.30 m apart, so each is 0.15 m from the middle one.
    EXPECT_EQ(upper, Height(1.65)); // numpy: 1.6500
    EXPECT_EQ(lower, Height(1.35)); // numpy: 1.3500
    EXPECT_EQ(middle, Height(1.5));
    EXPECT_EQ(radio, 1);
    EXPECT_EQ(editor.TakeChangedLine(), nullptr) << "showing a row changes nothing";
}
} // namespace kxnivthreewireeditortest
