// KxStepDialog: the run-time layout of step mode (KxStepLayout placed on the window).

#include "wizard/ui/KxStepDialog.h"

#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"
#include "wizard/KxStepLayout.h"
#include "wizard/ui/KxStepPage.h"
#include "wizard/ui/KxStepSheet.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>

using namespace kxw;

namespace
{
constexpr char16_t kTitleSuffix[] = u"  >>";

// Takes 1 for across and 2 for down. The application's value wins; without an application the
// screen is asked, and there anything but 2 counts as across.
int Resolution(KxWinApp* app, unsigned which)
{
    if (app)
        return app->GetScreenResolution(which);
    const ScreenInfo& screen = ScreenInfo::Current();
    return which == 2 ? screen.LogicalDpiY() : screen.LogicalDpiX();
}

// An empty rectangle is how the layout marks a part that is not shown, such as the frames under
// SetFlatPane; the control is then hidden without being moved.
void Place(Wnd* ctrl, const QRect& rect)
{
    if (!ctrl)
        return;
    if (rect.isEmpty()) {
        ctrl->ShowWindow(kxm::SW_HIDE);
        return;
    }
    ctrl->MoveWindow(rect, true);
    ctrl->ShowWindow(kxm::SW_SHOW);
}

/// A control that only gives a place: moved there, it stays hidden.
void PlaceHidden(Wnd* ctrl, const QRect& rect)
{
    if (!ctrl)
        return;
    if (!rect.isEmpty())
        ctrl->MoveWindow(rect, false);
    ctrl->ShowWindow(kxm::SW_HIDE);
}
} // namespace

// The order matters. LayoutSteps makes the step buttons before the base class initialises the
// dialog. ApplyWindowOptions may freeze the size the layout chose, so it follows. m_nInitialised
// must be 1 before GotoPage, which otherwise returns 0 without showing a page. The result is false
// because GotoPage has already put the focus on a step button.
bool KxStepDialog::OnInitDialog()
{
    if (!m_nStepMode)
        return KxDialog::OnInitDialog();
    m_nInitialised = 0;
    LayoutSteps();
    KxDialog::OnInitDialog();
    ApplyWindowOptions();
    m_nInitialised = 1;
    GotoPage(0);
    return false;
}

void KxStepDialog::LayoutSteps()
{
    KxStepSheet* sheet = GetSheet();
    // Without a sheet nothing is laid out and the entries of m_buttons stay null, which GotoPage's
    // test before SetFocus allows for.
    if (!KxPropertySheet::CreateEmbeddedSheet(this, sheet, ws::Child | ws::Visible, 0))
        return;

    KxStepLayout::Input in;
    in.count = 0;
    for (int i = 0; i < std::min(sheet->GetPageCount(), int(kMaxPages)); ++i) {
        // Each page is made active before its text is read, and the caption stands in for an empty
        // text. The suffix is part of the stored title, so "Start" counts as 5 + 4 = 9 characters
        // in longestTitle.
        sheet->SetActivePage(i);
        PropertyPage* page = sheet->GetPage(i);
        QString text = page->GetWindowText();
        if (text.isEmpty())
            text = page->GetCaption();
        m_titles[i] = text + QString::fromUtf16(kTitleSuffix);
        in.longestTitle = std::max(in.longestTitle, int(m_titles[i].size()));
        ++in.count;
    }
    // The sheet's own count, capped at 8 to fit the arrays, replaces the one AddPage kept.
    m_nPageCount = in.count;
    m_nPageIndex = 0;
    sheet->SetActivePage(0);
    // The reduction cuts the pages' margins: their bands, laid out at the template's size, stay so.
    for (int i = 0; i < m_nPageCount; ++i)
        if (KxStepPage* page = GetPage(i))
            page->SetSheetReduction(m_nReduceX, m_nReduceY);

    // A sheet of 400 by 300 pixels with a reduction of -20 and -10 enters the layout as 380 by
    // 290.
    const QRect natural = ScreenToClient(sheet->GetWindowRect());
    in.sheet = QSize(natural.width() + m_nReduceX, natural.height() + m_nReduceY);
    in.dpiX = Resolution(m_pApp, 1);
    in.dpiY = Resolution(m_pApp, 2);
    in.charWidth = QFontMetrics(GetFont()).horizontalAdvance(QStringLiteral("Aa")) / 2;
    in.buttonHeight = GetRectOf(IDCANCEL).height();
    in.leftPane = m_nLeftPane != 0;
    in.tabs = m_nTabs != 0;
    in.statusBar = m_nStatusBar != 0;
    in.arrowStyle = m_nArrowStyle;
    in.iconStyle = m_nIconStyle;
    if (!m_nTabs)
        if (TabCtrl* tabs = sheet->GetTabControl())
            tabs->ShowWindow(kxm::SW_HIDE);

    const KxStepLayout layout(in);
    // The frame's template is fixed at its own size; the steps and the largest page decide the window's size
    // (ApplyWindowOptions fixes it again unless the dialog may be resized).
    QWidget* widget = GetWidget();
    widget->setMinimumSize(0, 0);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->resize(layout.clientSize);
    Place(GetDlgItem(kLeftPaneId), layout.leftFrame);
    Place(GetDlgItem(kRightPaneId), layout.rightFrame);
    // The markers are painted on the dialog's face; their area only tells what a change of step repaints.
    PlaceHidden(GetDlgItem(kMarkerAreaId), layout.markerArea);
    KxPropertySheet::PositionEmbeddedSheet(this, sheet, layout.sheetRect);
    CreateStepControls(layout);

    if (Ctrl* cancel = GetDlgItem(IDCANCEL))
        cancel->ShowWindow(kxm::SW_HIDE);
    // The right frame is registered for resizing, but the sheet is not: OnStepSize fits it to the
    // frame.
    const int band = AddResizingBand(2);
    AddResizingCtrl(band, kRightPaneId, 2);
    PlaceStatusLine(layout);
}

void KxStepDialog::CreateStepControls(const KxStepLayout& layout)
{
    const QFont font = GetFont();
    for (int i = 0; i < m_nPageCount; ++i) {
        m_buttons[i] = std::make_unique<Button>();
        m_buttons[i]->CreateCtrl(ws::Child | ws::Visible | ws::TabStop | ws::BsPushButton, layout.buttons[size_t(i)], this,
                                 kFirstButtonId + i, m_titles[i]);
        m_buttons[i]->SetFont(font);
        AddControl(m_buttons[i].get());
        // An empty vector means the style is off, and the pointers stay null. These pictures are
        // created without ws::Visible because they only mark places.
        if (!layout.arrows.empty()) {
            m_arrows[i] = std::make_unique<Static>(Kind::Picture);
            m_arrows[i]->CreateCtrl(ws::Child | ws::SsBlackFrame, layout.arrows[size_t(i)], this, kFirstArrowId + i);
        }
        if (!layout.icons.empty()) {
            m_icons[i] = std::make_unique<Static>(Kind::Picture);
            m_icons[i]->CreateCtrl(ws::Child | ws::SsBlackFrame, layout.icons[size_t(i)], this, kFirstIconId + i);
        }
    }
}

void KxStepDialog::PlaceStatusLine(const KxStepLayout& layout)
{
    if (!m_nStatusBar)
        return;
    m_pStatus = std::make_unique<Static>();
    const std::uint32_t sunken = m_nStatusSunken ? ws::SsSunken : 0;
    m_pStatus->CreateCtrl(ws::Child | ws::Visible | ws::SsLeft | sunken, layout.statusRect, this, kStatusId);
    m_pStatus->SetFont(GetFont());
    if (!m_nStatusFollowsReports)
        return;
    // The writer gets a raw pointer, so the control must stay in place until the destructor
    // detaches it.
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    if (KxReports* reports = app ? app->GetReports(1) : nullptr)
        reports->SetStatusWnd(m_pStatus.get(), 1);
    m_pStatus->SetWindowText(m_titles[0]);
}

void KxStepDialog::ApplyWindowOptions()
{
    if (!m_strTitle.isEmpty())
        SetWindowText(m_strTitle);
    QWidget* widget = GetWidget();
    if (m_nNoMinimize)
        widget->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // setFixedSize pins both minimum and maximum to the present size, so it must run after
    // LayoutSteps has resized the widget.
    if (m_nNoResize)
        widget->setFixedSize(widget->size());
    if (m_nArrowStyle || m_nIconStyle)
        InstallPanePainter();
}
