// KxSquareNameDialog: renumbering the points of a range in the kilometre grid.

#include "ptnames/ui/KxSquareNameDialog.h"

#include "api/KxTaskCall.h"
#include "coorbase/KxCoorBase.h"
#include "geometry/KxRect.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxProjectDialogFamily.h"

namespace kxsquarenamedialog
{
const char16_t* const kTitles = u"Km-Gitter    |Anzahl|Start-Nr ";
// One prompt part for each list column. Only the third has text, matching the number column that
// TakeRows reads back.
const char16_t* const kPrompts = u"||Freie Nummern ab";
// Split at the bar into the combo box entries. The index of an entry is compared with kAlk and
// kAlkis, so the order must agree with those constants.
const char* const kModes = "ALK (Gauß-Krüger)|ALKIS (UTM)";

/// The square of a listed name: east from the digits before the point, north from the four after it (km).
KxRect SquareRect(const QString& name)
{
    // The name 3456.5678 gives east 3456000 and north 5678000, and the square reaches to 3457000
    // and 5679000. Only four digits after the point are read, so anything behind them has no
    // effect.
    const qsizetype point = name.indexOf(u'.');
    const double east = name.left(point).trimmed().toDouble() * 1000.0;
    const double north = name.mid(point + 1, 4).toDouble() * 1000.0;
    return KxRect(east, north, east + 1000.0, north + 1000.0);
}
} // namespace kxsquarenamedialog

KXW_REGISTER_RESOURCES(KxSquareNameDialog)
{
    using D = KxSquareNameDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Umnummerieren im km-Gitter"));
    d.font(u"Microsoft Sans Serif", 8).size(190, 220);
    KxEditRangeDialog::AddRangeGroup(d, 7, 7, 176, D::kRangeGroup);
    d.dropList(D::kModeCombo, TabStop).at(7, 58, 176, 60);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 76, 176, 110);
    d.check(D::kReportCheck, u"&Protokoll erstellen", TabStop).at(7, 194, 100, 10);
    d.defButton(IDOK, u"OK").at(133, 199, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The factory answers null without a project, because the constructor dereferences the pointer
    // to set up m_grid.
    KxProjectDialogFamily::Register(QStringLiteral("KxSquareNameDialog"), [](KxTaskCall& call) -> KxTaskDialog* {
        return call.project ? new KxSquareNameDialog(static_cast<kxw::Wnd*>(call.view), call.project) : nullptr;
    });
}

KXW_MAP(KxSquareNameDialog, KxEditRangeDialog)
    .onCommand(KxEditRangeDialog::kActiveRadio, &KxSquareNameDialog::OnActiveRange)
    .onCommand(KxEditRangeDialog::kSelectedRadio, &KxSquareNameDialog::OnSelectedRange)
    .onCommand(KxEditRangeDialog::kAllRadio, &KxSquareNameDialog::OnAllRange)
    .onControl(kxm::CBN_SELENDOK, KxSquareNameDialog::kModeCombo, &KxSquareNameDialog::OnModeChanged)
    .on(kxm::ListClick, &KxSquareNameDialog::OnListClick);

// The project must not be null. The window is created in the constructor's body, when m_grid and
// the other members already exist, since OnInitDialog works with them. Overrides in a class
// derived from this one would not be reached at that time.
KxSquareNameDialog::KxSquareNameDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxEditRangeDialog(kTemplateId, parent, base), m_grid(*base, Feedback())
{
    Create(kTemplateId, parent);
}

KxSquareNameDialog::~KxSquareNameDialog()
{
    // The list is missing when its creation failed, hence the test.
    if (m_pList) m_pList->DeleteAllItems();
}

void KxSquareNameDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditRangeDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kReportCheck, m_nList);
}

bool KxSquareNameDialog::OnInitDialog()
{
    // The size from the template serves as the default for WIDTH and HEIGHT.
    const QRect opened = GetWindowRect();
    m_nWidth = opened.width();
    m_nHeight = opened.height();
    m_nList = 1;
    m_nMode = 0;
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(QStringLiteral("MODE"), &m_nMode);
    LoadINI(1, QStringLiteral("SquareNameDialog"));
    // Every stored value other than kAlkis becomes kAlk, so the combo box gets a valid index.
    if (m_nMode != KxSquareNames::kAlkis) m_nMode = KxSquareNames::kAlk;
    KxEditRangeDialog::OnInitDialog();
    // Only the size is restored, the position stays where the window opened. Sizes of zero or less
    // are ignored.
    if (m_nWidth > 0 && m_nHeight > 0) {
        const QRect at = GetWindowRect();
        MoveWindow(at.x(), at.y(), int(m_nWidth), int(m_nHeight));
    }
    // Without the list the dialog still opens, but the combo box stays empty and no squares are
    // counted.
    if (!CreateSquareList()) return true;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kModeCombo)) {
        for (const QString& mode : QString::fromUtf8(kxsquarenamedialog::kModes).split(u'|'))
            combo->AddString(mode);
        combo->SetCurSel(m_nMode);
    }
    // The order matters: the scheme must be set before the squares are counted, and they must be
    // counted before they can be listed.
    m_grid.SetMode(m_nMode);
    m_grid.CountSquares();
    FillSquareList();
    return true;
}

bool KxSquareNameDialog::CreateSquareList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        // A null m_pList is the sign for the other methods that there is no list.
        m_pList.reset();
        return false;
    }
    m_pList->SetTitle(QString::fromUtf16(kxsquarenamedialog::kTitles), 1.0);
    m_pList->SetSortModus(0, 3, 1);
    m_pList->SetSortModus(1, 3, 1);
    m_pList->SetSortModus(2, 0, 1);
    m_pList->SetListMode(3, 0);
    m_pList->EnableEdit(QString::fromUtf16(kxsquarenamedialog::kPrompts), nullptr, 2, 1, 0);
    return true;
}

// Rebuilds the rows from m_grid. Entries that TakeRows has not yet brought into the squares are
// replaced by what m_grid holds.
void KxSquareNameDialog::FillSquareList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const std::vector<KxSquareNames::Square>& squares = m_grid.Squares();
    for (std::size_t k = 0; k < squares.size(); ++k) {
        const KxSquareNames::Square& square = squares[k];
        const std::int64_t count = square.Count(m_nRange);
        // Squares without points in the range get no row, so row numbers and square indices can
        // differ. With counts 4, 0 and 2 the rows 0 and 1 stand for the squares 0 and 2.
        if (count <= 0) continue;
        QString numbers = QString::number(square.start);
        // An end of 0 means an open range: start 100 alone shows as 100, with end 199 as 100-199.
        if (square.end > 0) numbers += u'-' + QString::number(square.end);
        const QString row = square.Shown(m_grid.GetMode()) + u'|' + QString::number(count) + u'|' + numbers;
        // The square's index goes in as the row's key; TakeRows, OnListClick and Draw find the
        // square by it.
        m_pList->InsertItem(m_pList->GetItemCount(), row, static_cast<std::uint64_t>(k), square.check);
    }
}

// The range must be stored first, because FillSquareList asks each square for its count in
// m_nRange.
void KxSquareNameDialog::OnActiveRange()
{
    if (!IsRangeReady()) return;
    m_nRange = kActivePoint;
    m_grid.CountSquares();
    UpdateRangeTexts();
    FillSquareList();
}

void KxSquareNameDialog::OnSelectedRange()
{
    if (!IsRangeReady()) return;
    m_nRange = kSelectedPoints;
    m_grid.CountSquares();
    UpdateRangeTexts();
    FillSquareList();
}

// Does not count again, unlike the other two ranges: the squares stay as they are and only the
// count shown for each changes with m_nRange.
void KxSquareNameDialog::OnAllRange()
{
    if (!IsRangeReady()) return;
    m_nRange = kAllPoints;
    FillSquareList();
}

void KxSquareNameDialog::OnModeChanged()
{
    if (!IsRangeReady()) return;
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kModeCombo);
    const int chosen = combo ? combo->GetCurSel() : -1;
    // A missing selection keeps the former scheme.
    if (chosen == KxSquareNames::kAlk || chosen == KxSquareNames::kAlkis) m_nMode = chosen;
    m_nRange = GetRadioOf(kActiveRadio);
    m_grid.SetMode(m_nMode);
    m_grid.CountSquares();
    FillSquareList();
}

// Brings the entries of the list into m_grid, which Run works on. Squares without a row keep their
// values.
void KxSquareNameDialog::TakeRows()
{
    if (!m_pList) return;
    std::vector<KxSquareNames::Square>& squares = m_grid.Squares();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const auto k = static_cast<std::size_t>(m_pList->GetKey(row));
        if (k >= squares.size()) continue;
        std::int64_t start = 0, end = 0;
        // Unreadable text sets both numbers to 0, so a half-parsed pair is never taken over.
        if (!KxSquareNames::ParseNumbers(m_pList->GetItemText(row, 2), &start, &end)) start = end = 0;
        squares[k].start = start;
        squares[k].end = end;
        squares[k].check = m_pList->GetCheck(row) == 1 ? 1 : 0;
    }
}

// Takes the rows only after the range check has passed, then renames. A refusal puts the lock
// state back and leaves the window open.
void KxSquareNameDialog::OnOK()
{
    if (!UpdateData(true) || !m_pBase || !CheckRange()) return;
    TakeRows();
    // The feedback was handed to m_grid in the constructor and is set again here, so that the one
    // valid now is used.
    m_grid.SetFeedback(Feedback());
    const int locked = m_pBase->LockEdit(0);
    if (!m_grid.Run(m_nRange, m_nList)) {
        m_pBase->LockEdit(locked);
        return;
    }
    m_pBase->RefreshView(6);
    // The current size must be in the members before SaveINI stores the settings.
    const QRect at = GetWindowRect();
    m_nWidth = at.width();
    m_nHeight = at.height();
    SaveINI(1);
    // Ends the dialog as a task, not with EndDialog, because it runs modeless.
    KxTaskDialog::OnOK();
}

kxw::LRESULT KxSquareNameDialog::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    // Focus moves and right clicks leave the hot point alone, as does a click outside the rows.
    if (click.kind == kxw::ListClick::FocusMove || click.kind == kxw::ListClick::Right || !m_pList || click.row < 0)
        return 0;
    const auto k = static_cast<std::size_t>(m_pList->GetKey(click.row));
    if (k >= m_grid.Squares().size()) return 0;
    m_nHotPoint = m_grid.FirstPointOf(m_grid.Squares()[k].name);
    NotifyChanged(0, nullptr);
    return 0;
}

// Outlines the square of the current row, whether it is ticked or not. Colour and size are not
// used.
void KxSquareNameDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                              double)
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    // A missing list gives row -1 above, so this test also covers the use of m_pList below.
    if (!dc || row < 0) return;
    const auto k = static_cast<std::size_t>(m_pList->GetKey(row));
    if (k >= m_grid.Squares().size()) return;
    const KxRect square = kxsquarenamedialog::SquareRect(m_grid.Squares()[k].Shown(m_grid.GetMode()));
    // Five corners for four sides: the first is repeated at the end to close the outline, which
    // runs from left bottom over right bottom, right top and left top back to the start.
    const double east[5] = {square.left, square.right, square.right, square.left, square.left};
    const double north[5] = {square.bottom, square.bottom, square.top, square.top, square.bottom};
    dc->MoveTo(GetDrawPoint(east[0], north[0], pixelX, orgX, pixelY, orgY));
    for (int corner = 1; corner < 5; ++corner)
        dc->LineTo(GetDrawPoint(east[corner], north[corner], pixelX, orgX, pixelY, orgY));
}
