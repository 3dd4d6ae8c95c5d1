// KxNASLoadPage1: the file, reference systems, coordinate range, zone numbers, model type, scope and plan.

#include "imex/ui/KxNASLoadPage1.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxDrawScales.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "nas/KxNASRead.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QAction>
#include <QFileInfo>
#include <QToolBar>
#include <cmath>

namespace
{
// Lets the user pick a reference system of the NAS data, its coordinate range and the plan's name,
// scale, scope and model type. SetFileInfo has to come before the dialog is built, because
// OnInitDialog fills the controls from what it stored. The key of a list row is the index into the
// systems, the extents and the ranges alike, so sorting the rows does no harm. OnZone brings the x
// values into the chosen form and ends in ShowCurrentRow, which fills the range fields and the
// plan size. The importing side calls CheckInput, then reads the result with GetChoices and
// GetPlacement.
constexpr unsigned kNASPage1DefaultNameId = 10171;
constexpr unsigned kNASPage1SizeId = 10172;
constexpr unsigned kNASPage1TipsId = 10175;
constexpr unsigned kNASPage1ScopesId = 10190;
constexpr unsigned kNASPage1SystemTitlesId = 10232;
constexpr unsigned kNASPage1Picture = 1085;
constexpr int kNASPage1HelpId = 10231;
// An x value less than this away from the zone's offset counts as already carrying the zone
// number; see ZoneAdjusted.
constexpr double kNASPage1ZoneSpan = 1000000.0;
// The range bar: child, visible; tool tips, no divider, not aligned to the parent, flat.
constexpr std::uint32_t kNASPage1BarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kNASPage1BarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u | 0x0800u;
constexpr int kNASPage1BarWidth = 24;
const char* const kNASPage1ModelPreferred = "DKKM500";

QString NASPage1Number(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace

KXW_REGISTER_RESOURCES(KxNASLoadPage1)
{
    using P = KxNASLoadPage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    KxCommandIcons::Register(r, module, {{P::kLockRange, "system-lock-screen"}, {P::kResetRange, "edit-undo"}});
    r.AddString(module, P::kMoreFilesId, QStringLiteral(" (und %d Dateien)"));
    // MakeRangeBar splits this at "|" and takes the first part for the lock button and the second
    // for the reset button, so the order matters.
    r.AddString(module, kNASPage1TipsId,
                QString::fromUtf8("Koordinatenbereich ent-/sperren|Koordinatenbereich zurücksetzen"));
    // Four titles for the four parts that FillSystems takes from each system entry.
    r.AddString(module, kNASPage1SystemTitlesId, QStringLiteral("Koordinatensystem|Punkte|Linien|Texte"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Plan")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(322, 290)
                            .label(10165, u"NAS XML-Datei")
                            .at(6, 9, 60, 8)
                            .edit(P::kFileEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(70, 6, 246, 14)
                            .placeholder(P::kSystemList, kxw::Kind::ListView)
                            .at(6, 24, 310, 98)
                            .group(10171, u"Koordinatenbereich")
                            .at(6, 126, 310, 66)
                            .label(P::kBarPlace, u"", kxw::tpl::Hidden)
                            .at(12, 138, 30, 14)
                            .label(10177, u"Links unten")
                            .at(50, 141, 46, 8)
                            .edit(P::kMinXEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(100, 138, 100, 14)
                            .edit(P::kMinYEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(206, 138, 100, 14)
                            .label(10178, u"Rechts oben")
                            .at(50, 159, 46, 8)
                            .edit(P::kMaxXEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(100, 156, 100, 14)
                            .edit(P::kMaxYEdit, u"", kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(206, 156, 100, 14)
                            .check(P::kZoneCheck, u"Mit Kennziffer")
                            .at(12, 176, 120, 10)
                            .end()
                            .label(10250, u"Modellart:")
                            .at(6, 201, 60, 8)
                            .dropList(P::kModelCombo)
                            .at(70, 198, 100, 60)
                            .label(10189, u"Speichern in")
                            .at(178, 201, 50, 8)
                            .dropList(P::kScopeCombo)
                            .at(232, 198, 84, 60)
                            .label(10179, u"&Planname")
                            .at(6, 221, 60, 8)
                            .edit(P::kNameEdit)
                            .at(70, 218, 246, 14)
                            .label(10181, QString::fromUtf8("&Maßstab  1 :"))
                            .at(6, 239, 60, 8)
                            .edit(P::kScaleEdit)
                            .at(70, 236, 60, 14)
                            .label(P::kSizeText, u"")
                            .at(138, 239, 178, 8));
}

// The plan name has no handler here: it reaches m_planName only through the data exchange that
// CheckInput and GetChoices start. The edit handlers also run when the page itself sets a text,
// which is why they test m_guard.
KXW_MAP(KxNASLoadPage1, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage1::kScaleEdit, &KxNASLoadPage1::OnScaleChanged)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage1::kMinXEdit, &KxNASLoadPage1::OnRangeEdited)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage1::kMinYEdit, &KxNASLoadPage1::OnRangeEdited)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage1::kMaxXEdit, &KxNASLoadPage1::OnRangeEdited)
    .onControl(kxm::EN_CHANGE, KxNASLoadPage1::kMaxYEdit, &KxNASLoadPage1::OnRangeEdited)
    .onControl(kxm::BN_CLICKED, KxNASLoadPage1::kZoneCheck, &KxNASLoadPage1::OnZone)
    .onControl(kxm::CBN_SELENDOK, KxNASLoadPage1::kModelCombo, &KxNASLoadPage1::OnModelChosen)
    .onCommand(KxNASLoadPage1::kLockRange, &KxNASLoadPage1::OnLockRange)
    .onCommand(KxNASLoadPage1::kResetRange, &KxNASLoadPage1::OnResetRange)
    .on(kxm::ListClick, &KxNASLoadPage1::OnSystemChanged);

KxNASLoadPage1::KxNASLoadPage1()
    : KxPropertyPage(kTemplateId), m_planName(kxw::StringTable::Load(kNASPage1DefaultNameId)),
      m_systemExtents(0.0, 0.0, 100.0, 100.0)
{}

KxNASLoadPage1::~KxNASLoadPage1()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// Three paths give the first one followed by " (und 2 Dateien)"; a single path stands alone, and
// an empty list gives an empty text.
QString KxNASLoadPage1::FileText(const QStringList& paths)
{
    QString text = paths.value(0);
    if (paths.size() > 1) text += kxw::Format(kxw::StringTable::Load(kMoreFilesId), int(paths.size() - 1));
    return text;
}

// Stores the input for OnInitDialog and touches no control. A sheetIndex below 0 means a new plan,
// whose ranges start as the extents of the data. With an existing sheet, the range of each system
// starts as the area of that sheet instead.
void KxNASLoadPage1::SetFileInfo(const QStringList& paths, int sheetIndex, const QStringList& systems,
                                 const QString& proposed, const std::vector<KxRect>& extents,
                                 const QStringList& modelTypes, KxDrawDoc* document)
{
    m_fileText = FileText(paths);
    m_firstPath = paths.value(0);
    m_sheetIndex = sheetIndex;
    m_systems = systems;
    // The proposed system, else the first of the list (the row shown first).
    m_system = systems.value(0).section(u'|', 0, 0);
    // The proposed system is taken only if the list has it, so m_system names a listed system or
    // is empty when there is none.
    for (const QString& entry : systems)
        if (entry.section(u'|', 0, 0) == proposed) m_system = proposed;
    m_extents = extents;
    m_modelTypes = modelTypes;
    m_planArea.SetRectEmpty();
    KxDrawSheet* sheet = sheetIndex >= 0 && document ? document->GetSheet(sheetIndex) : nullptr;
    if (sheet) {
        double width = 0.0, height = 0.0;
        sheet->GetSize(&width, &height);
        // The two opposite corners of the sheet, from plan to map coordinates; the rectangle stays
        // empty without a sheet, which the loop below uses as its test.
        m_planArea = KxRect(sheet->PlanToUtm(0.0, 0.0), sheet->PlanToUtm(width, height));
        m_sheetName = sheet->GetName();
        m_sheetScale = sheet->GetScale() > 0.0 ? KxDrawScales::FormatScale(sheet->GetScale(), 0) : m_scaleText;
    }
    // Built with one range per extent, so that an index valid for m_extents is valid for m_ranges
    // too. The extents stay apart from the user's ranges because OnResetRange copies them back.
    m_ranges.clear();
    for (const KxRect& range : m_extents)
        m_ranges.push_back(m_planArea.IsRectEmpty() ? range : m_planArea);
}

void KxNASLoadPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFileEdit, m_fileText);
    kxw::DDX_Text(dx, kNameEdit, m_planName);
    kxw::DDX_Text(dx, kScaleEdit, m_scaleText);
    kxw::DDX_Check(dx, kZoneCheck, m_withZone);
    kxw::DDX_CBIndex(dx, kScopeCombo, m_scope);
}

bool KxNASLoadPage1::OnInitDialog()
{
    // Filling the controls raises change notifications; the guard keeps OnRangeEdited and
    // OnScaleChanged from acting on a half-built page.
    m_guard = true;
    if (m_sheetIndex < 0 && !m_firstPath.isEmpty()) m_planName = QFileInfo(m_firstPath).completeBaseName();
    // The values of an existing sheet go into the members before the base class's OnInitDialog, so
    // that the data exchange shows them in the controls.
    if (m_sheetIndex >= 0) {
        m_planName = m_sheetName;
        m_scaleText = m_sheetScale;
        const double zone = KxNASRead::GetKZ(m_system);
        // Tells from the middle of the sheet whether its coordinates carry the zone number. With
        // an offset of 32000000, a centre at 32500000 lies 500000 away and ticks the box; a centre
        // at 500000 lies 31500000 away and does not.
        const double d = std::fabs(m_planArea.Center().x - zone);
        m_withZone = d > 0.0 && d < kNASPage1ZoneSpan ? 1 : 0;
    }
    const bool focus = KxPropertyPage::OnInitDialog();
    if (m_sheetIndex >= 0) {
        // An existing sheet keeps its name, scale and form of coordinates, so these controls only
        // show them.
        for (unsigned id : {kNameEdit, kScaleEdit, kZoneCheck})
            if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(false);
    }
    auto list = std::make_unique<KxListCtrl>();
    if (list->Create(kSystemList, this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kNASPage1SystemTitlesId, 1.0);
        m_pList->SetListMode(0, 0);
        m_pList->SetSortModus(0, 2, 1);
        for (int column = 1; column < 4; ++column)
            m_pList->SetSortModus(column, 3, 1);
        m_pList->ShowTooltips(nullptr, 1);
    }
    if (auto* scopes = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kScopeCombo))) {
        for (const QString& entry : kxw::StringTable::Load(kNASPage1ScopesId).split(u'|'))
            scopes->AddString(entry);
        scopes->SetCurSel(0);
        m_scope = 0;
    }
    if (auto* models = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kModelCombo))) {
        for (const QString& model : m_modelTypes)
            models->AddString(model);
        // A missing preferred type gives -1, and the first type is chosen instead. The combo box
        // is filled in the order of m_modelTypes, since OnModelChosen uses its selection as an
        // index into that list.
        const qsizetype preferred = m_modelTypes.indexOf(QString::fromLatin1(kNASPage1ModelPreferred));
        if (m_modelTypes.isEmpty()) {
            models->ShowWindow(kxm::SW_HIDE);
        } else {
            models->SetCurSel(int(preferred < 0 ? 0 : preferred));
            m_modelType = m_modelTypes.value(preferred < 0 ? 0 : preferred);
        }
    }
    MakeRangeBar();
    ShowLock();
    m_guard = false;
    // Comes after the guard is released and after the check box has its state, because FillSystems
    // ends in OnZone, which reads the box and fills the fields under ShowCurrentRow's own guard.
    FillSystems();
    return focus;
}

// Rebuilds the rows and selects the one of m_system, or the first entry if none matches. The index
// given as key is what later leads from a row to its extent and range, wherever sorting puts the
// row.
void KxNASLoadPage1::FillSystems()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    const QString separator(m_pList->GetSeparator());
    int selected = 0;
    for (qsizetype i = 0; i < m_systems.size(); ++i) {
        const QStringList parts = m_systems.at(i).split(u'|');
        m_pList->InsertItem(int(i), parts.mid(0, 4).join(separator), std::uint64_t(i), 0);
        if (parts.value(0) == m_system) selected = int(i);
    }
    if (m_systems.isEmpty()) return;
    m_pList->SetCurSel(selected);
    m_pList->Sort(0, 1);
    OnZone();
}

int KxNASLoadPage1::CurrentKey() const
{
    if (!m_pList) return -1;
    const int row = m_pList->GetCurSel();
    return row < 0 ? -1 : int(m_pList->GetKey(row));
}

void KxNASLoadPage1::OnSystemChanged(kxw::WPARAM, kxw::LPARAM)
{
    ShowCurrentRow();
}

// Makes the selected row the current system: its name, its extent for plan size and placement, and
// its range in the four fields. Without a row, or with a key beyond the extents, everything stays
// as it was.
void KxNASLoadPage1::ShowCurrentRow()
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    const int key = CurrentKey();
    if (row < 0 || key < 0 || std::size_t(key) >= m_extents.size()) return;
    m_system = m_pList->GetItemText(row, 0);
    m_systemExtents = m_extents[std::size_t(key)];
    const KxRect& range = m_ranges[std::size_t(key)];
    // The range is a reference into m_ranges. Unguarded, setting the first field would call
    // OnRangeEdited, which would overwrite that range with the old texts of the other three fields
    // before they are shown.
    m_guard = true;
    SetDlgItemText(kMinXEdit, NASPage1Number(range.left));
    SetDlgItemText(kMinYEdit, NASPage1Number(range.bottom));
    SetDlgItemText(kMaxXEdit, NASPage1Number(range.right));
    SetDlgItemText(kMaxYEdit, NASPage1Number(range.top));
    m_guard = false;
    UpdatePlanSize();
}

// Gives x with or without the zone's offset, whichever form it has now. With an offset of
// 32000000, 32500000 differs by 500000 and so carries it: it stays, or becomes 500000 without
// zone. A plain 500000 becomes 32500000 or stays. A second call with the same choice therefore
// adds or removes nothing more.
double KxNASLoadPage1::ZoneAdjusted(double x, double zone, int withZone)
{
    const double d = x - zone;
    if (std::fabs(d) > 0.0 && std::fabs(d) < kNASPage1ZoneSpan) return withZone ? x : d;
    return withZone ? x + zone : x;
}

// Converts the systems of all rows, not just the selected one, so that a row chosen later already
// has the ticked form.
void KxNASLoadPage1::OnZone()
{
    if (GetWidget()) m_withZone = GetCheckOf(kZoneCheck);
    if (!m_pList) return;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::size_t key = std::size_t(m_pList->GetKey(row));
        if (key >= m_extents.size()) continue;
        const double zone = KxNASRead::GetKZ(m_pList->GetItemText(row, 0));
        // A system without a zone offset has nothing to add or take off.
        if (zone == 0.0) continue;
        // Extent and range change together; otherwise a reset would bring back x values in the
        // other form. The y values carry no zone and stay.
        for (KxRect* rect : {&m_extents[key], &m_ranges[key]})
            rect->SetRect(ZoneAdjusted(rect->left, zone, m_withZone), rect->bottom,
                          ZoneAdjusted(rect->right, zone, m_withZone), rect->top);
    }
    ShowCurrentRow();
}

// Takes all four fields into the range of the current row, so each system keeps its own edits when
// the selection changes. A text that is no number counts as 0.
void KxNASLoadPage1::OnRangeEdited()
{
    if (m_guard) return;
    const int key = CurrentKey();
    if (key < 0 || std::size_t(key) >= m_ranges.size()) return;
    m_ranges[std::size_t(key)].SetRect(GetDlgItemText(kMinXEdit).toDouble(), GetDlgItemText(kMinYEdit).toDouble(),
                                       GetDlgItemText(kMaxXEdit).toDouble(), GetDlgItemText(kMaxYEdit).toDouble());
}

void KxNASLoadPage1::OnModelChosen()
{
    if (auto* models = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kModelCombo)))
        m_modelType = m_modelTypes.value(models->GetCurSel());
}

// Replaces the hidden placeholder by a vertical tool bar with the lock and reset buttons. The
// corner must be read before the placeholder is destroyed, and the bar then takes over its id.
void KxNASLoadPage1::MakeRangeBar()
{
    kxw::Wnd* place = GetDlgItem(kBarPlace);
    if (!place) return;
    // The bar takes the place of the hidden placeholder, at its upper left corner.
    const QPoint corner = ScreenToClient(place->GetWindowRect()).topLeft();
    place->DestroyWindow();
    if (!m_bar.CreateEx(this, kNASPage1BarCtrlStyle, kNASPage1BarStyle, kBarPlace)) return;
    m_bar.SetButtons({kLockRange, kResetRange});
    const QStringList tips = kxw::StringTable::Load(kNASPage1TipsId).split(u'|');
    if (QAction* lock = m_bar.FindButton(kLockRange)) {
        lock->setCheckable(true);
        lock->setIcon(KxCommandIcons::Icon(kLockRange));
        lock->setToolTip(tips.value(0));
    }
    if (QAction* reset = m_bar.FindButton(kResetRange)) {
        reset->setIcon(KxCommandIcons::Icon(kResetRange));
        reset->setToolTip(tips.value(1));
    }
    // At least 24 by 48, room for two buttons one above the other, and larger where the tool bar's
    // size hint asks for it.
    QSize needed(kNASPage1BarWidth, 2 * kNASPage1BarWidth);
    if (auto* widget = qobject_cast<QToolBar*>(m_bar.GetWidget())) {
        widget->setOrientation(Qt::Vertical);
        widget->setToolButtonStyle(Qt::ToolButtonIconOnly);
        widget->setIconSize(QSize(16, 16));
        needed = needed.expandedTo(widget->sizeHint());
        widget->setMinimumSize(needed);
    }
    m_bar.MoveWindow(QRect(corner, needed));
}

void KxNASLoadPage1::OnLockRange()
{
    m_lock = m_lock ? 0 : 1;
    ShowLock();
}

// Brings the controls in line with m_lock: locked, the four fields are read-only and the reset
// button is off, so neither typing nor a reset can change the range.
void KxNASLoadPage1::ShowLock()
{
    for (unsigned id : {kMinXEdit, kMinYEdit, kMaxXEdit, kMaxYEdit})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(m_lock != 0);
    if (QAction* lock = m_bar.FindButton(kLockRange)) lock->setChecked(m_lock != 0);
    if (QAction* reset = m_bar.FindButton(kResetRange)) reset->setEnabled(m_lock == 0);
}

void KxNASLoadPage1::OnResetRange()
{
    const int key = CurrentKey();
    if (key < 0 || std::size_t(key) >= m_ranges.size()) return;
    m_ranges[std::size_t(key)] = m_extents[std::size_t(key)];
    ShowCurrentRow();
}

double KxNASLoadPage1::ScaleNumber() const
{
    // While the page has its window the edit is read directly, because m_scaleText follows only at
    // the next data exchange. Text that is no number gives 0.
    return (GetWidget() ? GetDlgItemText(kScaleEdit) : m_scaleText).trimmed().toDouble();
}

// Shows the size of the whole extent on paper, not of the edited range. An extent 250 wide at
// 1:500 gives 250 / 500 * 100 = 50, which is centimetres for coordinates in metres. With a scale
// near 0, as while the edit is empty, the last text stays and the division is avoided.
void KxNASLoadPage1::UpdatePlanSize()
{
    const double scale = ScaleNumber();
    if (scale < 1e-4 || !GetWidget()) return;
    SetDlgItemText(kSizeText, kxw::Format(kxw::StringTable::Load(kNASPage1SizeId),
                                          std::fabs(m_systemExtents.Width()) / scale * 100.0,
                                          std::fabs(m_systemExtents.Height()) / scale * 100.0));
}

void KxNASLoadPage1::OnScaleChanged()
{
    if (!m_guard) UpdatePlanSize();
}

// Checks the name first, then the scale, and stops at the first failure with its message.
bool KxNASLoadPage1::CheckInput()
{
    if (GetWidget()) UpdateData(true);
    if (m_planName.trimmed().isEmpty()) {
        QueryBox(QStringLiteral("DrawImEx"), kNASPage1HelpId, kNASPage1Picture, 0, kNoNameId);
        return false;
    }
    const double scale = m_scaleText.trimmed().toDouble();
    // Written as a negated comparison so that NaN fails too; text that is no number gives 0 and
    // fails as well. The division below thus never meets 0.
    if (!(scale >= 0.001)) {
        QueryBox(QStringLiteral("DrawImEx"), kNASPage1HelpId, kNASPage1Picture, 0, kBadScaleId);
        return false;
    }
    // The scale goes in as a ratio: 500 in the edit becomes 0.002.
    return KxDrawScales::CheckScale(1.0 / scale, 1, KxFeedback::Default()) != 0;
}

// Name, scale, zone tick and scope come fresh from the controls by the exchange; system, range and
// model type were kept up to date by their handlers. The range is a default rectangle when no row
// is selected. The return value counts down from the scope's index: the first entry gives 4, the
// second 3.
int KxNASLoadPage1::GetChoices(QString& system, QString& planName, int& sheetIndex, int& withZone, KxRect& range,
                               QString& modelType)
{
    if (GetWidget()) UpdateData(true);
    system = m_system;
    planName = m_planName;
    sheetIndex = m_sheetIndex;
    withZone = m_withZone;
    const int key = CurrentKey();
    range = key >= 0 && std::size_t(key) < m_ranges.size() ? m_ranges[std::size_t(key)] : KxRect();
    modelType = m_modelType;
    return 4 - m_scope;
}

// Fills eight values: the lower left corner of the extent, a 2x2 matrix of scale and rotation with
// the angle 0, then the scaled width and height. It reads m_scaleText and not the edit, so
// CheckInput or GetChoices has to run before it to pick up the last input.
void KxNASLoadPage1::GetPlacement(double out[8])
{
    const double scale = m_scaleText.trimmed().toDouble();
    // At 1:1000 the factor is 0.1, so an extent 500 wide gives 50. Without a positive scale the
    // coordinates go over unscaled.
    const double f = scale > 0.0 ? 100.0 / scale : 1.0;
    out[0] = m_systemExtents.left;
    out[1] = m_systemExtents.bottom;
    out[2] = f * std::cos(0.0);
    out[3] = f * std::sin(0.0);
    out[4] = -f * std::sin(0.0);
    out[5] = f * std::cos(0.0);
    out[6] = (m_systemExtents.right - m_systemExtents.left) * f;
    out[7] = (m_systemExtents.top - m_systemExtents.bottom) * f;
}
