/*
 * Indents the model's outer border either by one clicked line or along a drawn crossing line,
 * depending on m_mode. CatchCoords sends each input to IndentAt, which changes the model at once,
 * or to AddVertex, which collects vertices in m_xs and m_ys for OnOK to evaluate. Both vectors
 * grow and are cleared together, because Draw and OnOK read them by the same index. NotifyChanged
 * gets 1 after an indent run and 0 when just the mode or the preview has changed.
 */
#include "linetasks/ui/KxIndentBorderDialog.h"

#include "api/KxProject.h"
#include "display/KxDtmViewSettings.h"
#include "facade/KxDtmFacade.h"
#include "linetasks/KxDtmIndentBorder.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <cmath>

namespace kxindentborderdialog
{
/// GetNearestLine: only visible border and hull lines, searched from the first row.
constexpr int kBorderLines = 1;
constexpr std::int64_t kFromFirstRow = -1;
/// A vertex closer than this part of the catch tolerance to the last one is dropped.
constexpr double kVertexSpacing = 1.0 / 3.0;
/// The window's distance from the view's left and bottom edges (pixels).
constexpr int kLeftMargin = 5;
constexpr int kBottomMargin = 25;
constexpr unsigned kMove = 0;
constexpr unsigned kPress = 1;
} // namespace kxindentborderdialog

KXW_REGISTER_RESOURCES(KxIndentBorderDialog)
{
    using D = KxIndentBorderDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Rand Einrücken");
    d.font(u"Microsoft Sans Serif", 8).size(100, 20);
    d.dropList(D::kModeList).at(4, 4, 92, 60);
    r.AddDialog(module, d);
    r.AddString(module, D::kPrompts,
                QString::fromUtf8("Zu entfernende Grenzlinie anklicken|Kreuzende Linie mit ENTER beenden"));
    r.AddString(module, D::kModeNames, QString::fromUtf8("Einzeln|Linie kreuzend"));
}

KXW_MAP(KxIndentBorderDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxIndentBorderDialog::kModeList, &KxIndentBorderDialog::OnModeChosen);

// The base is set before Create, so it is already there for anything that runs while the window is
// being made.
KxIndentBorderDialog::KxIndentBorderDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm)
{
    m_pBase = base;
    Create(kTemplateId, parent);
}

KxIndentBorderDialog::~KxIndentBorderDialog()
{
    // Without this flag, a dialog whose OnInitDialog never ran would write its default mode over
    // the stored one.
    if (m_settingsLoaded) SaveINI(1);
}

KxIndentBorderDialog* KxIndentBorderDialog::Run(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
{
    KxDtmViewSettings& view = dtm.LineViewSettings();
    view.lineShown[KxDtmViewSettings::kBorder] = 1;
    return new KxIndentBorderDialog(parent, base, dtm);
}

// The left edge is pulled back when the window would stick out on the right, and the view's own
// corner wins if the window is too big. A view at (0, 0) of 800 x 600 and a window of 200 x 40
// give (5, 535); with a view 150 wide, right is -50 and x becomes 0.
QPoint KxIndentBorderDialog::Placement(const QRect& view, const QSize& window)
{
    using namespace kxindentborderdialog;
    const int right = view.left() + view.width() - window.width();
    const int bottom = view.top() + view.height() - window.height() - kBottomMargin;
    return {std::max(view.left(), std::min(view.left() + kLeftMargin, right)), std::max(view.top(), bottom)};
}

bool KxIndentBorderDialog::OnInitDialog()
{
    m_mode = kSingle;
    LoadINI(QStringLiteral("MODE"), &m_mode);
    LoadINI(1, QStringLiteral("IndentBorderDialog"));
    m_settingsLoaded = true;
    // The mode serves as list index and as section number of the prompts, so a stored value such
    // as 7 has to fall back to kSingle before either use.
    if (m_mode != kCrossing) m_mode = kSingle;
    KxTaskDialog::OnInitDialog();
    if (kxw::Wnd* view = GetParent()) {
        const QRect window = GetWindowRect();
        const QPoint at = Placement(view->ClientToScreen(view->GetClientRect()), window.size());
        MoveWindow(at.x(), at.y(), window.width(), window.height());
    }
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kModeList)) {
        for (const QString& name : kxw::LoadString(kModeNames).split(u'|'))
            list->AddString(name);
        list->SetCurSel(m_mode);
    }
    ApplyMode();
    InitDraw(0);
    return true;
}

void KxIndentBorderDialog::OnModeChosen()
{
    // An empty selection (-1) also ends up as kSingle.
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kModeList))
        m_mode = list->GetCurSel() == kCrossing ? kCrossing : kSingle;
    ApplyMode();
    NotifyChanged(0, nullptr);
}

void KxIndentBorderDialog::ApplyMode()
{
    m_strResult = kxw::LoadString(kPrompts).section(u'|', m_mode, m_mode);
    if (m_mode == kSingle) {
        m_xs.clear();
        m_ys.clear();
        m_band = 0;
    }
}

int KxIndentBorderDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_mode == kSingle) return flags == kxindentborderdialog::kPress ? IndentAt(x, y, tolerance) : 0;
    return AddVertex(x, y, tolerance, flags);
}

int KxIndentBorderDialog::IndentAt(double x, double y, double tolerance)
{
    using namespace kxindentborderdialog;
    const std::int64_t row = m_dtm.GetNearestLine(x, y, tolerance, kBorderLines, kFromFirstRow);
    if (row < 0) return 0;
    KxProject* project = m_dtm.GetProject();
    if (project) {
        project->LockEdit(0);
        project->StartUndoGroup(0, 0);
    }
    // The undo group and the edit lock are closed before the result is looked at, so a refused
    // indent leaves neither of them open.
    const int indented = m_dtm.IndentBorderLine(row, 1);
    if (project) {
        project->CloseUndoGroup();
        project->LockEdit(1);
    }
    if (indented != 1) return 0;
    if (kxw::Wnd* view = GetParent()) view->Invalidate();
    NotifyChanged(1, nullptr);
    return 1;
}

int KxIndentBorderDialog::AddVertex(double x, double y, double tolerance, unsigned flags)
{
    using namespace kxindentborderdialog;
    // The band is dropped first and comes back with a move alone; after a press the preview ends
    // at the last vertex until the pointer moves again.
    m_band = 0;
    if (flags == kMove && !m_xs.empty()) {
        m_bandX = x;
        m_bandY = y;
        m_band = 1;
    } else if (flags == kPress) {
        // With a tolerance of 3 a press less than 1 away from the last vertex adds nothing, so a
        // double press on one spot gives one vertex. The first vertex has no predecessor and is
        // taken as it is.
        const bool apart = m_xs.empty() ||
                           std::hypot(x - m_xs.back(), y - m_ys.back()) >= kVertexSpacing * tolerance;
        if (apart) {
            m_xs.push_back(x);
            m_ys.push_back(y);
        }
    } else {
        return 0;
    }
    NotifyChanged(0, nullptr);
    return 0;
}

void KxIndentBorderDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                                double)
{
    if (!dc || m_mode != kCrossing || m_xs.empty()) return;
    dc->MoveTo(GetDrawPoint(m_xs.front(), m_ys.front(), pixelX, orgX, pixelY, orgY));
    for (std::size_t k = 1; k < m_xs.size(); ++k)
        dc->LineTo(GetDrawPoint(m_xs[k], m_ys[k], pixelX, orgX, pixelY, orgY));
    if (m_band) dc->LineTo(GetDrawPoint(m_bandX, m_bandY, pixelX, orgX, pixelY, orgY));
}

void KxIndentBorderDialog::OnOK()
{
    // A single vertex is kept, so the user can go on drawing after an early ENTER. The base OnOK
    // is not called on any path, which leaves the window open for the next crossing line.
    if (m_mode != kCrossing || m_xs.size() < 2) return;
    KxDtmIndentBorder(m_dtm, m_feedback).Run(m_xs, m_ys);
    m_xs.clear();
    m_ys.clear();
    m_band = 0;
    if (kxw::Wnd* view = GetParent()) view->Invalidate();
    NotifyChanged(1, nullptr);
}

void KxIndentBorderDialog::OnCancel()
{
    EndTask();
    KxTaskDialog::OnCancel();
}
