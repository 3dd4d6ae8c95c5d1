// Resizing bands: the layout arithmetic of one band on its own (exact pixels worked out by hand from
// the rules), and whole dialogs resized through their window (dialog units pinned to 4 × 8, so one
// dialog unit is one pixel and the template's rectangles are the controls' pixels).

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxSizeBand.h"
#include "framework/ui/KxSizeBandSet.h"

#include "platform/KxCtrl.h"
#include "platform/KxDialogUnits.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxInvalidArgument.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
QRect Placed(const KxSizeBand& band, int index, int top, int width, int height)
{
    for (const KxSizeBand::Placement& p : band.ComputeLayout(top, width, height))
        if (p.index == index)
            return p.rect;
    return QRect();
}

/// A band of the given kind at [top, bottom) in a client of `width`, with entries (mode, rectangle).
KxSizeBand MakeBand(int kind, int top, int bottom, int width, std::initializer_list<std::pair<int, QRect>> entries)
{
    KxSizeBand band(nullptr, kind);
    band.SetGeometry(top, bottom, width);
    for (const auto& [mode, rect] : entries)
        band.SetEntryRect(band.AddCtrl(1, mode), rect);
    return band;
}
} // namespace

// ---- one band ----------------------------------------------------------------------------------------

TEST(KxSizeBandLayout, LabelAndTwoStretchingEditsShareTheGrowth)
{
    // Widened by 51: 51 / 2 = 25 for each edit (one pixel stays unused); the second edit moves right by
    // the first one's growth.
    const KxSizeBand band = MakeBand(0, 10, 30, 300,
                                     {{0, QRect(10, 10, 50, 14)}, {2, QRect(70, 10, 100, 14)}, {2, QRect(180, 10, 100, 14)}});
    EXPECT_EQ(Placed(band, 0, 10, 351, 20), QRect(10, 10, 50, 14));
    EXPECT_EQ(Placed(band, 1, 10, 351, 20), QRect(70, 10, 125, 14));
    EXPECT_EQ(Placed(band, 2, 10, 351, 20), QRect(205, 10, 125, 14));
}

TEST(KxSizeBandLayout, AllFixedRowStaysCentred)
{
    // (W − width) / 2 truncated towards zero: +80 → +40, −51 → −25, +7 → +3.
    const KxSizeBand band = MakeBand(0, 170, 200, 300, {{0, QRect(60, 170, 80, 20)}, {0, QRect(160, 170, 80, 20)}});
    const struct
    {
        int width;
        int firstX;
        int secondX;
    } cases[] = {{380, 100, 200}, {249, 35, 135}, {307, 63, 163}, {300, 60, 160}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Placed(band, 0, 270, c.width, 30), QRect(c.firstX, 270, 80, 20)) << c.width;
        EXPECT_EQ(Placed(band, 1, 270, c.width, 30), QRect(c.secondX, 270, 80, 20)) << c.width;
    }
}

TEST(KxSizeBandLayout, ProportionalWidthsScaleWithTheRowAndPushTheirNeighbours)
{
    // Span 10..210 = 200, widened by 100: factor x = 1.5. The proportional control (width 100) becomes
    // 150; the remaining 100 − 50 = 50 goes to the stretching one; the fixed one moves by 50 + 50.
    const KxSizeBand band = MakeBand(0, 0, 20, 220,
                                     {{1, QRect(10, 0, 100, 10)}, {2, QRect(110, 0, 60, 10)}, {0, QRect(170, 0, 40, 10)}});
    EXPECT_EQ(Placed(band, 0, 0, 320, 20), QRect(10, 0, 150, 10));
    EXPECT_EQ(Placed(band, 1, 0, 320, 20), QRect(160, 0, 110, 10));
    EXPECT_EQ(Placed(band, 2, 0, 320, 20), QRect(270, 0, 40, 10));
}

TEST(KxSizeBandLayout, BandKindsDecideTheControlHeights)
{
    // Band 100..200 laid out at top 300: a fixed band (always laid out at its own height) keeps the
    // heights, a proportional band 150 high scales them by 1.5 (rounded half away from zero: 25 × 1.5 =
    // 37.5 → 38), a stretching band 150 high gives each control the whole growth of 50. Offsets from the
    // band's top stay.
    const struct
    {
        int kind;
        int bandHeight;
        int height;
    } cases[] = {{KxSizeBand::Fixed, 100, 25}, {KxSizeBand::Proportional, 150, 38}, {KxSizeBand::Stretching, 150, 75}};
    for (const auto& c : cases)
    {
        const KxSizeBand band = MakeBand(c.kind, 100, 200, 300, {{0, QRect(10, 120, 50, 25)}});
        EXPECT_EQ(Placed(band, 0, 300, 300, c.bandHeight), QRect(10, 320, 50, c.height)) << c.kind;
    }
}

TEST(KxSizeBandLayout, ShiftMovesEveryControlOfTheBand)
{
    KxSizeBand band = MakeBand(0, 40, 60, 200, {{2, QRect(10, 40, 100, 14)}, {0, QRect(120, 40, 50, 14)}});
    band.SetShift(8, 35);
    EXPECT_EQ(Placed(band, 0, 40, 220, 20), QRect(18, 75, 120, 14));
    EXPECT_EQ(Placed(band, 1, 40, 220, 20), QRect(148, 75, 50, 14));
}

// ---- bands of a dialog -------------------------------------------------------------------------------

namespace
{
constexpr unsigned kBandDialogId = 4700;

DialogTemplate BandTemplate()
{
    return Dlg(kBandDialogId, u"Bänder")
        .size(300, 200)
        .style(ws::ThickFrame | ws::DsModalFrame)
        .label(4701, u"Kopf").at(10, 10, 100, 10)
        .listBox(4702).at(10, 30, 280, 120)
        .edit(4703).at(10, 152, 130, 12)
        .defButton(IDOK, u"OK").at(60, 170, 80, 20)
        .button(IDCANCEL, u"Abbrechen").at(160, 170, 80, 20);
}

/// A dialog whose constructor lets the test add bands; OnInitDialog may first create controls.
class BandDialog : public KxDialog
{
public:
    using Setup = std::function<void(BandDialog&)>;
    explicit BandDialog(const Setup& setup, const Setup& beforeInit = {}, const Setup& afterInit = {})
        : KxDialog(BandTemplate()), m_beforeInit(beforeInit), m_afterInit(afterInit)
    {
        setup(*this);
    }
    bool OnInitDialog() override
    {
        if (m_beforeInit)
            m_beforeInit(*this);
        const bool result = KxDialog::OnInitDialog();
        if (m_afterInit)
            m_afterInit(*this);
        return result;
    }
    using KxDialog::InitialiseBands;
    using KxDialog::AddResizingBand;
    using KxDialog::AddResizingCtrl;
    using KxDialog::SetBandShift;
    using KxDialog::SetResizingCtrl;
    const KxSizeBandSet& Bands() const { return m_sizeBands; }
    KxSizeBandSet& Bands() { return m_sizeBands; }
    QRect RectOf(int id) const { return ScreenToClient(GetDlgItem(id)->GetWindowRect()); }
    /// Sizes the window so that its client area is width × height.
    void Resize(int width, int height)
    {
        const QRect w = GetWindowRect();
        const QSize frame = w.size() - GetClientRect().size();
        MoveWindow(w.x(), w.y(), width + frame.width(), height + frame.height());
    }
    Button m_extra;

private:
    Setup m_beforeInit;
    Setup m_afterInit;
};

/// The list stretches, the buttons form a fixed row below it.
void ListAndButtons(BandDialog& d)
{
    const int list = d.AddResizingBand(KxSizeBand::Stretching);
    d.AddResizingCtrl(list, 4702, 2);
    const int buttons = d.AddResizingBand(KxSizeBand::Fixed);
    d.AddResizingCtrl(buttons, IDOK, 0);
    d.AddResizingCtrl(buttons, IDCANCEL, 0);
}

class KxSizeBandDialogTest : public ::testing::Test
{
protected:
    DialogUnits::Scoped units{4, 8};
    test::ModalDriver modal;
};
} // namespace

TEST_F(KxSizeBandDialogTest, ListTakesTheGrowthAndTheButtonRowMovesCentred)
{
    BandDialog dlg(ListAndButtons);
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.GetClientRect().size(), QSize(300, 200));
    EXPECT_EQ(dlg.Bands().m_nBandsTop, 30);
    EXPECT_EQ(dlg.Bands().GetBand(0)->GetBottom(), 170);  // each band reaches the top of the next
    EXPECT_EQ(dlg.Bands().GetBand(1)->GetBottom(), 200);

    dlg.Resize(380, 300);  // 80 wider, 100 taller
    EXPECT_EQ(dlg.RectOf(4702), QRect(10, 30, 360, 220));
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(100, 270, 80, 20));
    EXPECT_EQ(dlg.RectOf(IDCANCEL), QRect(200, 270, 80, 20));
    EXPECT_EQ(dlg.RectOf(4701), QRect(10, 10, 100, 10));  // the head area does not move
    EXPECT_EQ(dlg.RectOf(4703), QRect(10, 152, 130, 12)); // nor a control in no band
    EXPECT_EQ(dlg.Bands().m_nAvailWidth, 380);
    EXPECT_EQ(dlg.Bands().m_nAvailHeight, 300);

    dlg.Resize(300, 200);  // back: the template's places, no drift
    EXPECT_EQ(dlg.RectOf(4702), QRect(10, 30, 280, 120));
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(60, 170, 80, 20));
    dlg.DestroyWindow();
}

TEST_F(KxSizeBandDialogTest, BandsAddedAfterTheInitialisationAreMeasuredWhenInitialised)
{
    // A dialog that adds its bands once its own controls exist measures them itself; they then lay out as
    // bands added before the initialisation do.
    BandDialog dlg([](BandDialog&) {}, {}, [](BandDialog& d) {
        ListAndButtons(d);
        d.InitialiseBands();
    });
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Bands().m_nBandsTop, 30);
    dlg.Resize(380, 300);
    EXPECT_EQ(dlg.RectOf(4702), QRect(10, 30, 360, 220));
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(100, 270, 80, 20));
    dlg.Resize(300, 200);
    EXPECT_EQ(dlg.RectOf(4702), QRect(10, 30, 280, 120));
    dlg.DestroyWindow();
}

TEST_F(KxSizeBandDialogTest, ReservesAreCutOffBeforeTheBandsShare)
{
    BandDialog dlg([](BandDialog& d) {
        ListAndButtons(d);
        d.Bands().m_nRightReserve = 20;
        d.Bands().m_nBottomReserve = 10;
        d.Bands().m_nBandWidthReserve = 4;
    });
    ASSERT_TRUE(dlg.Create());
    dlg.Resize(380, 300);
    // Available 360 × 290; each band gets 356 wide: +56 for the list, +28 for the row; the list band
    // grows by 290 − 200 = 90.
    EXPECT_EQ(dlg.RectOf(4702), QRect(10, 30, 336, 210));
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(88, 260, 80, 20));
    dlg.DestroyWindow();
}

TEST_F(KxSizeBandDialogTest, ProportionalBandGrowsByTheScaleFactor)
{
    // The list band (from 30 down to the edit's top 152) is proportional, the band of the edit and OK
    // below it stretches. A client 285 high gives factor y = (285 − 30) / (200 − 30) = 1.5.
    BandDialog dlg([](BandDialog& d) {
        const int list = d.AddResizingBand(KxSizeBand::Proportional);
        d.AddResizingCtrl(list, 4702, 2);
        const int rest = d.AddResizingBand(KxSizeBand::Stretching);
        d.AddResizingCtrl(rest, 4703, 0);
        d.AddResizingCtrl(rest, IDOK, 0);
    });
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.Bands().GetBand(0)->GetHeight(), 122);  // 30 .. 152, the edit's top
    dlg.Resize(300, 285);
    // factor 255 / 170 = 1.5: the list band 122 → 183, its list 120 → 180; the extra 85 − trunc(0.5 × 122)
    // = 24 goes to the stretching band, which starts at 30 + 183 = 213.
    EXPECT_EQ(dlg.RectOf(4702), QRect(10, 30, 280, 180));
    EXPECT_EQ(dlg.RectOf(4703), QRect(10, 213, 130, 12 + 24));
    EXPECT_EQ(dlg.RectOf(IDOK).top(), 213 + (170 - 152));
    dlg.DestroyWindow();
}

TEST_F(KxSizeBandDialogTest, DialogCannotBecomeSmallerThanItsTemplate)
{
    BandDialog dlg(ListAndButtons);
    ASSERT_TRUE(dlg.Create());
    const QSize templateSize = dlg.GetWindowRect().size();
    EXPECT_FALSE(dlg.Bands().GetMinWindowSize().isEmpty());
    dlg.Resize(200, 120);
    EXPECT_EQ(dlg.GetWindowRect().size(), templateSize);
    EXPECT_EQ(dlg.GetClientRect().size(), QSize(300, 200));
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(60, 170, 80, 20));
    dlg.DestroyWindow();
}

TEST_F(KxSizeBandDialogTest, ControlCreatedAtRunTimeAndHiddenControlsMoveWithTheirBand)
{
    BandDialog dlg(
        [](BandDialog& d) {
            ListAndButtons(d);
            d.AddResizingCtrl(1, 4799, 0);
        },
        [](BandDialog& d) {
            d.m_extra.CreateCtrl(ws::Child | ws::Visible, QRect(250, 175, 40, 20), &d, 4798, QStringLiteral("Mehr"));
            d.SetResizingCtrl(1, 4799, &d.m_extra);
            d.GetDlgItem(IDCANCEL)->ShowWindow(kxm::SW_HIDE);
        });
    ASSERT_TRUE(dlg.Create());
    dlg.Resize(380, 300);
    // The row now spans 60 .. 290 and stays all fixed: +40 across, +100 down, the new control included.
    EXPECT_EQ(dlg.RectOf(4798), QRect(290, 275, 40, 20));
    EXPECT_EQ(dlg.RectOf(IDCANCEL), QRect(200, 270, 80, 20));
    dlg.GetDlgItem(IDCANCEL)->ShowWindow(kxm::SW_SHOW);
    EXPECT_EQ(dlg.RectOf(IDCANCEL), QRect(200, 270, 80, 20));
    dlg.m_extra.DestroyWindow();  // a destroyed control is skipped from now on
    dlg.Resize(300, 200);
    EXPECT_EQ(dlg.RectOf(IDOK), QRect(60, 170, 80, 20));
    dlg.DestroyWindow();
}

TEST_F(KxSizeBandDialogTest, BandIndexOutsideTheListThrowsAndChangesNothing)
{
    BandDialog dlg([](BandDialog& d) { d.AddResizingBand(KxSizeBand::Fixed); });
    EXPECT_THROW(dlg.AddResizingCtrl(1, IDOK, 0), KxInvalidArgException);
    EXPECT_THROW(dlg.AddResizingCtrl(-1, IDOK, 0), KxInvalidArgException);
    EXPECT_THROW(dlg.SetResizingCtrl(3, IDOK, nullptr), KxInvalidArgException);
    EXPECT_THROW(dlg.SetBandShift(1, 1, 1), KxInvalidArgException);
    EXPECT_EQ(dlg.Bands().GetCount(), 1);
    EXPECT_TRUE(dlg.Bands().GetBand(0)->GetEntries().empty());
    EXPECT_EQ(dlg.AddResizingCtrl(0, IDOK, 0), 0);
    EXPECT_EQ(dlg.AddResizingCtrl(0, IDCANCEL, 0), 1);
}

TEST_F(KxSizeBandDialogTest, BandWithoutExistingControlGetsTheNoTopMark)
{
    BandDialog dlg([](BandDialog& d) {
        ListAndButtons(d);
        d.AddResizingCtrl(d.AddResizingBand(KxSizeBand::Fixed), 9999, 0);
    });
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Bands().GetBand(2)->GetTop(), 32000);
    dlg.Resize(380, 300);  // laid out without harm; the missing control is skipped
    EXPECT_EQ(dlg.RectOf(4702).width(), 360);
    dlg.DestroyWindow();
}
