// The printer selection kept by the application over the printer service, on fixed PDF test
// printers: default printer, selection by name, orientation, duplex, paper, device contexts and the
// set-up dialog (scripted through the ModalDriver).

#include "KxPrintTestHelpers.h"
#include "platform/KxPrinterDC.h"

#include <QPainter>


namespace
{
// Runs the application's printer calls against two fake PDF printers and reads the outcome back
// through the application's getters and its device contexts. The application keeps one selection
// with its settings and makes it on demand: the first question for a name picks the default
// printer, and later setters change that selection. Order therefore matters, and most tests select
// a printer before they set or read anything. The base fixture installs the printers, and a test
// that needs other ones puts a local Scoped over them before its first call to the application.
const QString kDefault = QStringLiteral("Fake A4 600");
const QString kSimplex = QStringLiteral("Fake Simplex 300");
} // namespace

class KxPrinterSelectionTest : public kxtest::PrintParamsFixture
{
protected:
    /// A device context of the application's printer, after the printer was selected.
    std::unique_ptr<kxw::PrinterDC> SelectedDC()
    {
        std::unique_ptr<kxw::PrinterDC> dc;
        // Asking for the name makes the selection as a side effect. Without it the first
        // GetPrinterDC would answer 0 instead of 1.
        EXPECT_FALSE(app.GetPrinterName(0).isEmpty());
        // EXPECT and not ASSERT, because ASSERT needs a void function. Callers therefore check the
        // returned pointer for null themselves.
        EXPECT_EQ(app.GetPrinterDC(dc), 1);
        return dc;
    }
};

TEST_F(KxPrinterSelectionTest, PrinterNameIsTheDefaultPrinterAndTheFirstNameSeenStays)
{
    EXPECT_EQ(app.GetPrinterName(0), kDefault);
    ASSERT_EQ(app.SetPrinterName(kSimplex), 1);
    EXPECT_EQ(app.GetPrinterName(0), kSimplex);
    // Argument 1 asks for the first name seen, which selecting the simplex printer did not
    // overwrite; argument 0 follows the current selection.
    EXPECT_EQ(app.GetPrinterName(1), kDefault);
    EXPECT_EQ(app.SetPrinterName(kSimplex), 1) << "no change needed";
    EXPECT_EQ(app.SetPrinterName(QString()), 1) << "an empty name changes nothing";
    EXPECT_EQ(app.GetPrinterName(0), kSimplex);
}

TEST_F(KxPrinterSelectionTest, UnknownPrinterKeepsTheSelection)
{
    ASSERT_EQ(app.SetPrinterName(kSimplex), 1);
    // Landscape is set before the failing call, so a refused name that still reset the settings
    // would show up below.
    app.SetPrintingOrientation(2);
    EXPECT_EQ(app.SetPrinterName(QStringLiteral("Nicht da")), 0);
    EXPECT_EQ(app.GetPrinterName(0), kSimplex);
    EXPECT_EQ(app.GetPrintingOrientation(), 2);
}

TEST_F(KxPrinterSelectionTest, WithoutAnyPrinterOneMessagePerRunAndEmptyAnswers)
{
    auto none = std::make_unique<kxw::PdfPrinterBackend>();
    // Takes the place of the fixture's printers before the application asks for the first time, so
    // no earlier selection can answer.
    kxw::PrinterService::Scoped noPrinter(std::move(none));
    // Scripted for one box only: a second box would fail as unscripted, and a box that does not
    // come would fail in TearDown.
    modal.onBox(u"Kein Zugriff auf den Standarddrucker", 1);
    EXPECT_EQ(app.GetPrinterName(0), QString());
    EXPECT_EQ(app.GetPrinterName(0), QString()) << "the second call asks nothing";
    EXPECT_EQ(app.GetPortName(), QString());
    EXPECT_EQ(app.GetPrintingOrientation(), 0);
    EXPECT_EQ(app.GetPrintingDuplex(), 0);
    EXPECT_EQ(app.GetPrintingPaperSize(), 0);
    // With no printer there are no settings to hold the value, so the getter still answers 0.
    app.SetPrintingOrientation(2);
    EXPECT_EQ(app.GetPrintingOrientation(), 0);
    std::unique_ptr<kxw::PrinterDC> dc;
    EXPECT_EQ(app.GetPrinterDC(dc), 0);
    EXPECT_EQ(dc, nullptr);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("WinApp"));
    EXPECT_EQ(modal.boxes()[0].helpId, 1450u);
    EXPECT_EQ(modal.boxes()[0].picture, 1105u);
}

TEST_F(KxPrinterSelectionTest, OrientationTakesOnlyPortraitAndLandscape)
{
    ASSERT_EQ(app.GetPrinterName(0), kDefault);
    // The rows build on each other, since the application keeps its value between them: 3 is
    // refused and leaves 1, 2 is taken, 0 and -1 leave that 2, and 1 goes back to portrait.
    const struct
    {
        short set;
        short expected;
    } cases[] = {{3, 1}, {2, 2}, {0, 2}, {-1, 2}, {1, 1}};
    for (const auto& c : cases) {
        app.SetPrintingOrientation(c.set);
        EXPECT_EQ(app.GetPrintingOrientation(), c.expected) << "set " << c.set;
    }
}

TEST_F(KxPrinterSelectionTest, DuplexOnlyOnPrintersThatOfferIt)
{
    // Switching duplex off gives 1 whatever mode is passed (0 with mode 3 reads 1), while a
    // printer without duplex reads 0 whether it is switched on or off.
    const struct
    {
        const QString printer;
        int on;
        short mode;
        short expected;
    } cases[] = {
        {kDefault, 1, 3, 3}, {kDefault, 1, 2, 2}, {kDefault, 0, 3, 1}, {kSimplex, 1, 3, 0}, {kSimplex, 0, 2, 0},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(app.SetPrinterName(c.printer), 1);
        app.SetPrintingDuplex(c.on, c.mode);
        EXPECT_EQ(app.GetPrintingDuplex(), c.expected) << c.printer.toStdString() << " " << c.on << " " << c.mode;
    }
}

TEST_F(KxPrinterSelectionTest, PaperSizeSetsLengthAndWidthOnlyWhenBothAreGiven)
{
    ASSERT_EQ(app.SetPrinterName(kSimplex), 1);
    // A copy and not a pointer, so the values from before the calls remain for the comparison.
    const kxw::DevMode before = *app.GetDevMode();
    // The length of -1 counts as not given, and the width of 2100 is then ignored too; only the
    // paper kind changes.
    app.SetPrintingPaperSize(256, -1, 2100);
    EXPECT_EQ(app.GetPrintingPaperSize(), 256);
    EXPECT_EQ(app.GetDevMode()->paperLength, before.paperLength);
    EXPECT_EQ(app.GetDevMode()->paperWidth, before.paperWidth);
    app.SetPrintingPaperSize(256, 2000, 1500);
    EXPECT_EQ(app.GetDevMode()->paperLength, 2000);
    EXPECT_EQ(app.GetDevMode()->paperWidth, 1500);
    EXPECT_NE(app.GetDevMode()->fields & (kxw::DM_PAPERLENGTH | kxw::DM_PAPERWIDTH), 0u);
}

TEST_F(KxPrinterSelectionTest, WithoutSelectionTheContextComesFromTheNameAlone)
{
    std::unique_ptr<kxw::PrinterDC> dc;
    // The 0 does not mean that there is no context: one was made from the printer's name, without
    // stored settings. The same call made them available, so the next one answers 1.
    EXPECT_EQ(app.GetPrinterDC(dc), 0);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetPrinterName(), kDefault);
    EXPECT_EQ(app.GetPrinterDC(dc), 1) << "the defaults were fetched on the way";
}

TEST_F(KxPrinterSelectionTest, DeviceContextHasThePrintersResolutionAndPage)
{
    std::unique_ptr<kxw::PrinterDC> dc = SelectedDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetPrinterName(), kDefault);
    EXPECT_EQ(dc->GetDeviceCaps(kxw::LOGPIXELSX), 600);
    EXPECT_EQ(dc->GetDeviceCaps(kxw::LOGPIXELSY), 600);
    // A4 at 600 dpi: 210 mm and 297 mm; PDF pages hold whole points, so up to 3 device pixels (0.13 mm) off.
    EXPECT_NEAR(dc->GetDeviceCaps(kxw::HORZRES), 210 / 25.4 * 600, 3.0);
    // One point is 600 / 72 = 8.33 pixels. A4 is 842 points high, which gives 7016.7 pixels
    // against the exact 7015.7, and 595 points wide, which gives 4958.3 against 4960.6.
    EXPECT_NEAR(dc->GetDeviceCaps(kxw::VERTRES), 297 / 25.4 * 600, 3.0);

    app.SetPrintingOrientation(2);
    // The orientation belongs to the application's settings, so a new context is fetched to see
    // it. Asking for the name again inside SelectedDC does not reset it.
    dc = SelectedDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_NEAR(dc->GetDeviceCaps(kxw::HORZRES), 297 / 25.4 * 600, 3.0) << "landscape";
}

TEST_F(KxPrinterSelectionTest, DocumentCallsKeepTheirOrder)
{
    std::unique_ptr<kxw::PrinterDC> dc = SelectedDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->StartPage(), 0) << "no document yet";
    ASSERT_GT(dc->StartDoc(QStringLiteral("Test")), 0);
    EXPECT_EQ(dc->EndPage(), 0) << "no page open";
    for (int page = 0; page < 3; ++page) {
        ASSERT_GT(dc->StartPage(), 0);
        ASSERT_NE(dc->Painter(), nullptr);
        EXPECT_EQ(dc->StartPage(), 0) << "a page is open";
        ASSERT_GT(dc->EndPage(), 0);
    }
    EXPECT_GT(dc->EndDoc(), 0);
    // Only successful StartPage calls count: the one before StartDoc and the one refused in each
    // round add nothing.
    EXPECT_EQ(dc->GetPageCount(), 3);
    EXPECT_EQ(dc->Painter(), nullptr);
}

TEST_F(KxPrinterSelectionTest, AbortedJobLeavesNoFile)
{
    const QString file = root + QStringLiteral("abgebrochen.pdf");
    // Has to be in place before SelectedDC, which picks the printer and with it the output file.
    kxw::PrinterService::Scoped pdf(kxtest::FakePrinters(file));
    std::unique_ptr<kxw::PrinterDC> dc = SelectedDC();
    ASSERT_NE(dc, nullptr);
    ASSERT_GT(dc->StartDoc(QStringLiteral("Abbruch")), 0);
    ASSERT_GT(dc->StartPage(), 0);
    dc->Painter()->drawText(100, 100, QStringLiteral("halb"));
    // Called while the page is still open; neither EndPage nor EndDoc is needed first.
    dc->AbortDoc();
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(KxPrinterSelectionTest, PortIsThePrintersOutput)
{
    const QString file = root + QStringLiteral("out.pdf");
    kxw::PrinterService::Scoped pdf(kxtest::FakePrinters(file));
    EXPECT_EQ(app.GetPortName(), file);
}

TEST_F(KxPrinterSelectionTest, CancelledSetupLeavesPrinterFlagAndDocumentsAlone)
{
    ASSERT_EQ(app.SetPrinterName(kSimplex), 1);
    // Cleared after the selection above, so that a flag seen at the end can only come from the
    // set-up.
    app.m_bPrinterChanged = 0;
    modal.onFileDialog([](kxw::FileDialogRecord& record) {
        EXPECT_EQ(record.kind, kxw::FileDialogRecord::Kind::PrintSetup);
        EXPECT_EQ(record.fileName, kSimplex);
        // A different printer is written although the dialog is cancelled by returning false,
        // which shows that the record is then not read back.
        record.fileName = kDefault;
        return false;
    });
    app.OnPrinterSetup();
    EXPECT_EQ(app.GetPrinterName(0), kSimplex);
    EXPECT_EQ(app.m_bPrinterChanged, 0);
    EXPECT_EQ(app.m_nUpdates, 0);
}

TEST_F(KxPrinterSelectionTest, ConfirmedSetupSelectsThePrinterAndUpdatesDocumentsOutsideThePrintSheet)
{
    const struct
    {
        int inPrintDialog;
        int expectedChanged;
        int expectedUpdates;
    } cases[] = {{0, 1, 1}, {1, 0, 0}};
    for (const auto& c : cases) {
        // The round before left the simplex printer selected; going back to the default gives the
        // dialog a real change to make. The flag and the counter are cleared only after this.
        ASSERT_EQ(app.SetPrinterName(kDefault), 1);
        app.m_bPrinterChanged = 0;
        app.m_nUpdates = 0;
        app.m_bInPrintDialog = c.inPrintDialog;
        modal.onFileDialog([](kxw::FileDialogRecord& record) {
            record.fileName = kSimplex;
            return true;
        });
        app.OnPrinterSetup();
        EXPECT_EQ(app.GetPrinterName(0), kSimplex);
        EXPECT_EQ(app.m_bPrinterChanged, c.expectedChanged) << "in print dialog " << c.inPrintDialog;
        EXPECT_EQ(app.m_nUpdates, c.expectedUpdates) << "in print dialog " << c.inPrintDialog;
    }
}
