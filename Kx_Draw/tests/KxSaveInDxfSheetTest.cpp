// The export sheet of a drawing's DXF file: its caption per version, the first-run choices of its three pages, the
// split box hidden when no text needs it, the height text at the plan's scale, the layer of a row made once from
// an old prefix and suffix, and OK refusing a bad text height (10214) or number of decimals (10220) only while
// attribute rows are ticked; the labels of the pages within their controls.

#include "imex/ui/KxSaveInDxfSheet.h"

#include "files/KxPersistence.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QLabel>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kxsaveindxfsheettest
{
using kxw::test::UiProbe;
using P1 = KxSaveInDxfPage1;
using P2 = KxSaveInDxfPage2;
using P3 = KxSaveInDxfPage3;

// Store and Stored both work in this section. It has to be the one the sheet itself reads and
// writes, or a seeded value would never reach the sheet and a check would see only its fallback.
const QString kSection = QStringLiteral("DrawImEx-SaveOnDxf");
/// Three object-type attributes: ten attribute rows.
constexpr int kAttributes = 3;

// Each test registers a script with modal.onModal before it calls DoModal, because DoModal returns
// only when the dialog has ended and the script is what drives and closes it. What the user would
// see is checked inside the script; what the sheet gives back is checked afterwards through
// GetChoices and Stored.
class KxSaveInDxfSheetTest : public KxDataFoldersFixture
{
protected:
    void TearDown() override
    {
        // A script still waiting here means that a dialog the test counted on never opened, so the
        // test fails even if its body ran through. The message lists the leftovers one per line.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
        KxDataFoldersFixture::TearDown();
    }
    // The argument's type picks T, so a plain 0 is saved as an int and a QStringLiteral as a
    // QString. The value is taken by copy so that SaveKey can be given its address.
    template <class T>
    void Store(const QString& key, T value)
    {
        app.GetPersist()->SaveKey(1, kSection, key, &value);
    }
    // The fallback serves as LoadKey's buffer and is then returned. Callers pass something other
    // than the value they expect, such as -1 where 0 or 1 should be stored, so that a key left
    // unwritten fails the check.
    template <class T>
    T Stored(const QString& key, T fallback)
    {
        app.GetPersist()->LoadKey(1, kSection, key, &fallback);
        return fallback;
    }
    // The cast is to a reference, so a dialog of another type throws std::bad_cast instead of
    // giving a null that each script would have to test.
    static KxSaveInDxfSheet& SheetOf(UiProbe& d) { return dynamic_cast<KxSaveInDxfSheet&>(*d.dialog()); }
    // Collects one column from the top row down, so that a single list comparison checks the
    // texts, their order and the number of rows.
    static QStringList Column(KxListCtrl& list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, column);
        return texts;
    }

    // A new driver comes with each test, but within one test it gathers the message boxes of all
    // dialogs that are opened; the last test counts them over its three cases.
    kxw::test::ModalDriver modal;
};

TEST_F(KxSaveInDxfSheetTest, CaptionNamesTheVersion)
{
    const struct
    {
        int version;
        const char* caption;
    } cases[] = {{0, "Speichern auf DXF-Datei (R12)"}, {1, "Speichern auf DXF-Datei (2004)"},
                 {2, "Speichern auf DXF-Datei (2012)"}};
    for (const auto& c : cases) {
        QString caption;
        // Registered again on every pass, as every pass opens a sheet of its own. The caption is
        // copied out while the sheet is open and compared after it has closed.
        modal.onModal(KxPropertySheet::DefaultTemplateId, [&caption](UiProbe& d) {
            caption = d.caption();
            d.click(IDCANCEL);
        });
        KxSaveInDxfSheet sheet(0.001, {}, c.version, QStringLiteral("PLAN.DXF"), 0, kAttributes);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(caption, QString::fromLatin1(c.caption));
    }
}

// Nothing is stored beforehand, so the script sees the sheet's own defaults. OK is then pressed
// without a change, and the same defaults must come back from GetChoices and be found in the
// store.
TEST_F(KxSaveInDxfSheetTest, AFirstRunOffersTheUsedDefinitions2DPolylinesAndNameHeightAndCode)
{
    const QString path = temp.filePath(QStringLiteral("PLAN.DXF"));
    modal.onModal(KxPropertySheet::DefaultTemplateId, [&path](UiProbe& d) {
        KxSaveInDxfSheet& sheet = SheetOf(d);
        // A failed ASSERT inside the script leaves only the lambda, not the test around it.
        ASSERT_EQ(sheet.GetPageCount(), 3);
        UiProbe p1(&sheet.m_page1);
        EXPECT_EQ(p1.text(P1::kFileEdit), path);
        for (const unsigned id : {P1::kLayerDefCombo, P1::kSymbolDefCombo}) {
            EXPECT_EQ(p1.comboItems(id), (QStringList{QStringLiteral("Alle"), QStringLiteral("Nur benutzte")}));
            EXPECT_EQ(p1.comboSel(id), 1) << id;
        }
        EXPECT_EQ(p1.check(P1::kVisibleOnlyCheck), 0);
        EXPECT_EQ(p1.check(P1::kZeroZCheck), 0);
        EXPECT_FALSE(p1.visible(P1::kSplitCheck)) << "no text whose height label could be split";
        EXPECT_EQ(p1.text(P1::kLineTypeFactorEdit), QStringLiteral("1.0"));
        EXPECT_EQ(p1.check(P1::kFrameCmRadio), 1);
        sheet.SetActivePage(1);
        UiProbe p2(&sheet.m_page2);
        EXPECT_EQ(p2.check(P2::kPolyline2DRadio), 1);
        EXPECT_EQ(p2.check(P2::kGapsCheck), 0);
        // The page is made active before its list is asked for, and the null check keeps the
        // script from reading rows of a list that is not there.
        sheet.SetActivePage(2);
        KxListCtrl* list = sheet.m_page3.GetList();
        ASSERT_NE(list, nullptr);
        // Seven fixed rows come first, then one row per object-type attribute: 7 + kAttributes =
        // 10. The flags, names and masks in the choices are indexed by the same rows.
        EXPECT_EQ(Column(*list, 0),
                  (QStringList{QStringLiteral("Punktname"), QStringLiteral("Rechtswert"), QStringLiteral("Hochwert"),
                               QString::fromUtf8("Höhe"), QStringLiteral("Objektart-Code"),
                               QStringLiteral("Objektart-Kurz"), QStringLiteral("Objektart-Lang"),
                               QStringLiteral("Attribut 1"), QStringLiteral("Attribut 2"),
                               QStringLiteral("Attribut 3")}));
        QList<int> ticked;
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetCheck(row)) ticked << row;
        // Rows 0, 3 and 4 are the point name, the height and the object-type code.
        EXPECT_EQ(ticked, (QList<int>{0, 3, 4}));
        UiProbe p3(&sheet.m_page3);
        // 2 mm on a plan of 1:500 are 1 m of the map.
        EXPECT_EQ(p3.text(P3::kHeightText), QStringLiteral("mm  = 1.00 DXF Einheiten (M 1:500)"));
        EXPECT_EQ(p3.text(P3::kFontText), QString::fromUtf8("Nr. 0 (90°, 1.000)"));
        EXPECT_EQ(p3.text(P3::kDigitsEdit), QStringLiteral("3"));
        EXPECT_EQ(p3.check(P3::kVisibleCheck), 1);
        d.click(IDOK);
    });
    // The first argument is the plan scale as a ratio: 0.002 is 1:500, which the height text above
    // relies on. The fifth is 0, so the split of the height labels is not offered.
    KxSaveInDxfSheet sheet(0.002, {}, 2, path, 0, kAttributes);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const KxDrawDxfChoices c = sheet.GetChoices();
    // Mode and combo entry run in opposite directions: entry 1, "Nur benutzte", gives mode 0, and
    // entry 0, "Alle", gives mode 1.
    EXPECT_EQ(c.layerDefMode, 0);
    EXPECT_EQ(c.symbolDefMode, 0);
    EXPECT_EQ(c.splitElevations, 1) << "without the offer the labels are split";
    EXPECT_EQ(c.polylineMode, 1);
    EXPECT_DOUBLE_EQ(c.lineTypeFactor, 1.0);
    EXPECT_DOUBLE_EQ(c.textHeight, 2.0);
    // One flag per row, in row order, with a 1 at the ticked rows 0, 3 and 4.
    EXPECT_EQ(c.attributeFlags, (std::vector<unsigned>{1, 0, 0, 1, 1, 0, 0, 0, 0, 0}));
    // value() returns an empty string for an index past the end, so a list that is too short fails
    // the comparison instead of being read out of range.
    EXPECT_EQ(c.attributeNames.value(3), QString::fromUtf8("Höhe"));
    // Every row has a mask, also the seven that are not ticked.
    EXPECT_EQ(c.layerMasks.size(), 10);
    // The choices are kept for the next export; the height row is ATTRIB_1.
    EXPECT_EQ(Stored(QStringLiteral("ASPOLY"), -1), 1);
    EXPECT_EQ(Stored(QStringLiteral("ATTRIB_1"), -1), 1);
    // The number in the key can be negative, so it is not the row index. The stored 0 against the
    // fallback of -1 shows that a row without a tick is written too.
    EXPECT_EQ(Stored(QStringLiteral("ATTRIB_-1"), -1), 0);
}

TEST_F(KxSaveInDxfSheetTest, TheOfferedSplitShowsItsBoxAndGivesTheStoredChoice)
{
    // Stored before the sheet is built. The 0 is the opposite of what the first-run test gets
    // without the offer, so a sheet that ignored the stored choice would be noticed.
    Store(QStringLiteral("SPLITELEV"), 0);
    modal.onModal(KxPropertySheet::DefaultTemplateId, [](UiProbe& d) {
        UiProbe p1(&SheetOf(d).m_page1);
        EXPECT_TRUE(p1.visible(P1::kSplitCheck));
        EXPECT_EQ(p1.check(P1::kSplitCheck), 0);
        p1.select(P1::kLayerDefCombo, 0); // "Alle"
        d.click(IDOK);
    });
    // The fifth argument is 1 here, which offers the split and makes its box visible.
    KxSaveInDxfSheet sheet(0.001, {}, 1, QStringLiteral("PLAN.DXF"), 1, kAttributes);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetChoices().splitElevations, 0);
    EXPECT_EQ(sheet.GetChoices().layerDefMode, 1);
    // The store keeps the mode, 1 for "Alle", and not the index 0 of the entry that was selected.
    EXPECT_EQ(Stored(QStringLiteral("LAYERDEF"), -1), 1);
}

TEST_F(KxSaveInDxfSheetTest, TheLabelsOfThePagesFitTheirLines)
{
    // A label wider than its control wraps, and the control's height cuts off what wraps ("Einheit des
    // Planrahmens im DXF-" was all that showed of its label): each label of the three pages fits its lines.
    QStringList measured;
    modal.onModal(KxPropertySheet::DefaultTemplateId, [&measured](UiProbe& d) {
        KxSaveInDxfSheet& sheet = SheetOf(d);
        const KxPropertyPage* pages[] = {&sheet.m_page1, &sheet.m_page2, &sheet.m_page3};
        for (int index = 0; index < 3; ++index) {
            // Each page is made active before its widget is fetched and its labels are measured.
            sheet.SetActivePage(index);
            const QWidget* page = pages[index]->GetWidget();
            ASSERT_NE(page, nullptr) << index;
            for (const QLabel* label : page->findChildren<QLabel*>()) {
                // The ampersand marks the shortcut letter and is not drawn itself, so it must not
                // count towards the measured width.
                const QString text = label->text().remove(u'&');
                // Labels without text are passed over, so the list holds just the labels that were
                // really measured. The checks after DoModal use it to prove that two particular
                // labels were among them.
                if (text.isEmpty()) continue;
                measured << text;
                // Lines of text: a box of 8 dialog units holds one line even where that is a pixel more.
                const QRect box = label->contentsRect();
                const double line = label->fontMetrics().lineSpacing();
                // Heights are compared in whole lines, rounded to the nearest. With a line spacing
                // of 13 pixels, a text that needs 26 is two lines, and a box of 24 (1.85) also
                // counts as two.
                const long wanted = std::lround(label->heightForWidth(box.width()) / line);
                // A box lower than half a line would round to 0, so it counts as one line at
                // least.
                EXPECT_LE(wanted, std::max(1L, std::lround(box.height() / line)))
                    << index << " " << text.toStdString();
                // The first page is held to a stricter rule: the whole text must fit the width of
                // its box on one line. On the other two pages a label may wrap as long as its box
                // has room for the lines.
                if (index == 0)
                    EXPECT_LE(label->fontMetrics().horizontalAdvance(text), box.width()) << text.toStdString();
            }
        }
        d.click(IDCANCEL);
    });
    KxSaveInDxfSheet sheet(0.001, {}, 2, QStringLiteral("PLAN.DXF"), 0, kAttributes);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The plan scale's text of the height, two lines on its page.
    EXPECT_TRUE(measured.contains(QStringLiteral("Einheit des Planrahmens im DXF-Layout")))
        << measured.join(u'|').toStdString();
    // The scale of 0.001 is 1:1000, so the default height of 2 mm becomes 2 m on the map.
    EXPECT_TRUE(measured.contains(QStringLiteral("mm  = 2.00 DXF Einheiten (M 1:1000)")))
        << measured.join(u'|').toStdString();
}

TEST_F(KxSaveInDxfSheetTest, AnOldPrefixAndSuffixBecomeTheRowsLayerMaskOnce)
{
    // The old keys carry the row index, 3 for the height row, while the mask made from them is
    // kept under MASK_1.
    Store(QStringLiteral("PREFIX_3"), QStringLiteral("HOE_"));
    Store(QStringLiteral("SUFFIX_3"), QStringLiteral("_TXT"));
    // Opens the sheet once and expects the given mask in two places: in column 1 of the height row
    // while the sheet is open, and in the choices after OK. That OK also stores the mask, which
    // the checks between the two runs depend on.
    const auto run = [this](const QString& expected) {
        modal.onModal(KxPropertySheet::DefaultTemplateId, [expected](UiProbe& d) {
            KxSaveInDxfSheet& sheet = SheetOf(d);
            sheet.SetActivePage(2);
            ASSERT_NE(sheet.m_page3.GetList(), nullptr);
            EXPECT_EQ(sheet.m_page3.GetList()->GetItemText(3, 1), expected);
            d.click(IDOK);
        });
        KxSaveInDxfSheet sheet(0.001, {}, 2, QStringLiteral("PLAN.DXF"), 0, kAttributes);
        ASSERT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(sheet.GetChoices().layerMasks.value(3), expected);
    };
    // The mask is the old prefix, a star for the variable part and the old suffix: "HOE_" + "*" +
    // "_TXT".
    run(QStringLiteral("HOE_*_TXT"));
    EXPECT_EQ(Stored(QStringLiteral("MASK_1"), QString()), QStringLiteral("HOE_*_TXT"));
    // This mark records that the old keys have been taken over; the second run depends on it.
    EXPECT_EQ(Stored(QStringLiteral("LMASK"), 0), 1);
    // Once taken, the old keys are not read again.
    Store(QStringLiteral("PREFIX_3"), QStringLiteral("NEU_"));
    // The prefix and the mask now disagree. A second conversion would give a mask starting with
    // "NEU_", so "H*" in the next run shows that only the new key counts.
    Store(QStringLiteral("MASK_1"), QStringLiteral("H*"));
    run(QStringLiteral("H*"));
}

TEST_F(KxSaveInDxfSheetTest, OkRefusesABadHeightOrDecimalsOnlyWhileRowsAreTicked)
{
    // Each case has just one bad value, with the other field valid, so the message that appears
    // can be traced to one rule. The height is refused both below zero and when it is positive but
    // tiny.
    const struct
    {
        const char* height;
        const char* digits;
        unsigned message;
    } cases[] = {{"-1", "3", KxSaveInDxfSheet::kBadHeightId}, {"0.001", "3", KxSaveInDxfSheet::kBadHeightId},
                 {"2.0", "7", KxSaveInDxfSheet::kBadDigitsId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        modal.onModal(KxPropertySheet::DefaultTemplateId, [this, &c](UiProbe& d) {
            KxSaveInDxfSheet& sheet = SheetOf(d);
            sheet.SetActivePage(2);
            KxSaveInDxfPage3& page = sheet.m_page3;
            ASSERT_NE(page.GetList(), nullptr);
            // Without this tick OK would accept the bad text and no box would appear.
            page.GetList()->SetCheck(0, 1); // the case before left every row unticked
            UiProbe p3(&page);
            p3.type(P3::kTextHeightEdit, QString::fromLatin1(c.height));
            p3.type(P3::kDigitsEdit, QString::fromLatin1(c.digits));
            // Called by hand after the typing, so that the texts read next reflect the new input.
            page.UpdateControls();
            // A negative height is replaced by 0.00 in the field, and OK still has to refuse it.
            if (QByteArray(c.height).startsWith('-')) EXPECT_EQ(p3.text(P3::kTextHeightEdit), QStringLiteral("0.00"));
            if (c.message == KxSaveInDxfSheet::kBadHeightId)
                EXPECT_EQ(p3.text(P3::kHeightText), QString::fromUtf8("(Höhe ungültig)"));
            // Leaves the attribute page on purpose: only then does the active index of 2 after OK
            // prove that the sheet turned back to it by itself.
            sheet.SetActivePage(0);
            d.click(IDOK);
            // Stops here if no box came up, since back() on an empty list is not allowed.
            ASSERT_FALSE(modal.boxes().isEmpty());
            EXPECT_EQ(modal.boxes().back().textId, c.message);
            EXPECT_EQ(sheet.GetActiveIndex(), 2) << "the attribute page shows what to mend";
            // Without a ticked row nothing of the attributes is checked, and the controls are off.
            for (int row = 0; row < page.GetList()->GetItemCount(); ++row)
                page.GetList()->SetCheck(row, 0);
            page.UpdateControls();
            for (const unsigned id : {P3::kTextHeightEdit, P3::kDigitsEdit, P3::kFontButton, P3::kDistanceEdit})
                EXPECT_FALSE(p3.enabled(id)) << id;
            EXPECT_FALSE(p3.visible(P3::kHeightText));
            // The bad texts are still in their fields, but with no row ticked this second OK goes
            // through and ends DoModal with IDOK.
            d.click(IDOK);
        });
        // Registered before DoModal, because the box opens during the script's first OK, while the
        // sheet is still running.
        modal.onBoxId(c.message, 1);
        KxSaveInDxfSheet sheet(0.001, {}, 2, QStringLiteral("PLAN.DXF"), 0, kAttributes);
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(sheet.GetChoices().attributeFlags, std::vector<unsigned>(10, 0u));
    }
    // One box per case: the second OK of each case must not have added another.
    EXPECT_EQ(modal.boxes().size(), 3);
}
} // namespace kxsaveindxfsheettest
