// The symbol-size options: the stored kind and factor read without a window, an attribute kind beyond the names
// turned into the view-layer kind, the radio of the stored kind, and OK storing the chosen attribute.

#include "plangen/ui/KxPlanSymsizeDlg.h"
#include "app/ui/KxCoreApp.h"
#include "files/KxPersistence.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

namespace kxplansymsizedlgtest
{
// Drives the symbol-size dialog through the application's stored settings. A test stores SYMBFROM
// and the keys that go with it before it builds its first dialog, then either reads them with
// LoadSettings and no window, or runs the dialog modally with a script that probes and clicks its
// controls. Results come back through the dialog's getters, the return value of DoModal and the
// stored keys.
class KxPlanSymsizeDlgTest : public KxDataFoldersFixture
{
protected:
    void Store(const QString& key, const QString& value)
    {
        QString text = value;
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanSymsizeDialog"), key, &text);
    }
    int Run(KxPlanSymsizeDlg& dialog, const std::function<void(kxw::test::UiProbe&)>& script)
    {
        // The script has to be registered before DoModal, which holds the test until the dialog
        // closes. Each script ends by clicking IDOK or IDCANCEL for that reason.
        kxw::test::ModalDriver modal;
        modal.onModal(KxPlanSymsizeDlg::kTemplateId, script);
        return dialog.DoModal();
    }
    // Order matters: a positive kind is the one-based position in this list, so 1 is DURCHM, 3 is
    // ART and 4 is already out of range.
    const QStringList names{QStringLiteral("DURCHM"), QStringLiteral("HOEHE"), QStringLiteral("ART")};
};
} // namespace kxplansymsizedlgtest

using kxplansymsizedlgtest::KxPlanSymsizeDlgTest;

TEST_F(KxPlanSymsizeDlgTest, StoredKindsGiveTheirFactors)
{
    // Three different factors, so that the value returned also tells which key was read.
    Store(QStringLiteral("SYMBFACTOBJ"), QStringLiteral("2.5"));
    Store(QStringLiteral("SYMBFACTVIEW"), QStringLiteral("0.5"));
    Store(QStringLiteral("SYMBFIX"), QStringLiteral("4.0"));
    // An attribute kind carries no factor, hence 0.0 for 3. Kind 4 exceeds the three names and
    // becomes -1, which also brings the view factor 0.5.
    const struct
    {
        QString stored;
        int kind;
        double factor;
    } cases[] = {{QStringLiteral("-2"), -2, 2.5},
                 {QStringLiteral("-1"), -1, 0.5},
                 {QStringLiteral("0"), 0, 4.0},
                 {QStringLiteral("3"), 3, 0.0},
                 {QStringLiteral("4"), -1, 0.5}};
    for (const auto& c : cases) {
        Store(QStringLiteral("SYMBFROM"), c.stored);
        KxPlanSymsizeDlg dialog(0.002, names, nullptr);
        dialog.LoadSettings();
        EXPECT_EQ(dialog.GetSymbolKind(), c.kind) << c.stored.toStdString();
        EXPECT_DOUBLE_EQ(dialog.GetSymbolFactor(), c.factor) << c.stored.toStdString();
    }
}

TEST_F(KxPlanSymsizeDlgTest, AKindBeyondTheNamesOpensOnViewLayers)
{
    Store(QStringLiteral("SYMBFROM"), QStringLiteral("4"));
    KxPlanSymsizeDlg dialog(0.002, names, nullptr);
    Run(dialog, [](kxw::test::UiProbe& ui) {
        EXPECT_EQ(ui.check(KxPlanSymsizeDlg::kViewRadio), 1);
        EXPECT_TRUE(ui.enabled(KxPlanSymsizeDlg::kViewFactor));
        EXPECT_FALSE(ui.enabled(KxPlanSymsizeDlg::kObjectFactor));
        // The label shows the reciprocal of the scale passed in: 1 / 0.002 = 500.
        EXPECT_EQ(ui.text(KxPlanSymsizeDlg::kScaleLabel), QStringLiteral("500"));
        ui.click(IDCANCEL);
    });
}

TEST_F(KxPlanSymsizeDlgTest, AnAttributeKindKeepsItsNameAndOkStoresTheChoice)
{
    // Kind 2 alone would mean HOEHE, but the stored name DURCHM wins: the box opens on index 0,
    // and OK stores 0 + 1 = 1.
    Store(QStringLiteral("SYMBFROM"), QStringLiteral("2"));
    Store(QStringLiteral("SYMBATT"), QStringLiteral("DURCHM"));
    KxPlanSymsizeDlg dialog(0.002, names, nullptr);
    EXPECT_EQ(Run(dialog,
                  [](kxw::test::UiProbe& ui) {
                      EXPECT_EQ(ui.check(KxPlanSymsizeDlg::kAttributeRadio), 1);
                      EXPECT_EQ(ui.comboSel(KxPlanSymsizeDlg::kAttributeBox), 0);
                      ui.click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetSymbolKind(), 1);
    EXPECT_DOUBLE_EQ(dialog.GetSymbolFactor(), 0.0);
    int stored = 0;
    app.GetPersist()->LoadKey(1, QStringLiteral("PlanSymsizeDialog"), QStringLiteral("SYMBFROM"), &stored);
    EXPECT_EQ(stored, 1);

    KxPlanSymsizeDlg fixed(0.002, names, nullptr);
    Run(fixed, [](kxw::test::UiProbe& ui) {
        // The dialog opens on the attribute kind stored above, so the fixed radio is clicked
        // before its size field is used.
        ui.click(KxPlanSymsizeDlg::kFixedRadio);
        EXPECT_TRUE(ui.enabled(KxPlanSymsizeDlg::kFixedSize));
        ui.type(KxPlanSymsizeDlg::kFixedSize, QStringLiteral("2.5"));
        ui.click(IDOK);
    });
    EXPECT_EQ(fixed.GetSymbolKind(), 0);
    EXPECT_DOUBLE_EQ(fixed.GetSymbolFactor(), 2.5);
}

TEST_F(KxPlanSymsizeDlgTest, WithoutAttributeNamesTheAttributeChoiceIsOff)
{
    // With an empty list even kind 1 is out of range, so the view-layer radio is set instead.
    Store(QStringLiteral("SYMBFROM"), QStringLiteral("1"));
    KxPlanSymsizeDlg dialog(0.001, QStringList(), nullptr);
    Run(dialog, [](kxw::test::UiProbe& ui) {
        EXPECT_FALSE(ui.enabled(KxPlanSymsizeDlg::kAttributeRadio));
        EXPECT_FALSE(ui.enabled(KxPlanSymsizeDlg::kAttributeBox));
        EXPECT_EQ(ui.check(KxPlanSymsizeDlg::kViewRadio), 1);
        ui.click(IDCANCEL);
    });
}
