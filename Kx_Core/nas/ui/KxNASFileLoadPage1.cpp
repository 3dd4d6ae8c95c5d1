// KxNASFileLoadPage1: the general page of the NAS import wizard.

#include "nas/ui/KxNASFileLoadPage1.h"

#include "list/ui/KxListCtrl.h"
#include "nas/ui/KxNASFileLoadDlg.h"
#include "nas/ui/KxNASFileLoadSheet.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxNumbers.h"

#include <QAction>
#include <cmath>

namespace
{
// Lets the user choose the reference system, its coordinate window, the storage scope and whether
// easting values carry the zone number. m_extents holds the full range per system and m_windows
// the editable copy; both are indexed like the decision's crsList, and each row keeps that index
// as its key because sorting changes the row numbers. Selecting a row shows its window, typing
// writes it back, and OnCodeDigit converts both vectors together. Apply fixes the selection, after
// which GetData can return it.
constexpr unsigned kNASPage1TitlesText = 7504;
constexpr unsigned kNASPage1ScopesText = 7510;
constexpr unsigned kNASPage1TipsText = 7521;
constexpr double kNASPage1Zone = 1000000.0;
} // namespace

KXW_REGISTER_RESOURCES(KxNASFileLoadPage1)
{
    using P = KxNASFileLoadPage1;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kNASPage1TitlesText, QStringLiteral("Koordinatensystem|Punkte|Linien"));
    r.AddString(module, kNASPage1ScopesText, QString::fromUtf8("Temporär|Lokal|Regional|Global"));
    r.AddString(module, kNASPage1TipsText,
                QString::fromUtf8("Koordinatenbereich ent-/sperren|Koordinatenbereich zurücksetzen"));
    // The range fields begin read-only like the path, but ShowLock later switches those four
    // according to m_lock; the path stays read-only.
    const kxw::Opt readOnly{kxw::ws::EsReadOnly, 0};
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Allgemein")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(316, 224)
                            .label(P::kPathLabel, u"NAS XML-Datei")
                            .at(7, 9, 60, 8)
                            .edit(P::kPath, u"", readOnly)
                            .at(70, 7, 239, 12)
                            .placeholder(P::kCrsList, kxw::Kind::ListView)
                            .at(7, 25, 302, 110)
                            .group(P::kRangeGroup, u"Koordinatenbereich")
                            .at(7, 140, 215, 50)
                            .label(P::kLowerLeft, u"Links unten")
                            .at(13, 154, 40, 8)
                            .edit(P::kXMin, u"", readOnly)
                            .at(54, 152, 52, 12)
                            .label(P::kUpperRight, u"Rechts oben")
                            .at(110, 154, 42, 8)
                            .edit(P::kXMax, u"", readOnly)
                            .at(153, 152, 52, 12)
                            .edit(P::kYMin, u"", readOnly)
                            .at(54, 168, 52, 12)
                            .edit(P::kYMax, u"", readOnly)
                            .at(153, 168, 52, 12)
                            .end()
                            .label(P::kToolBar, u"", Hidden)
                            .at(207, 149, 14, 32)
                            .group(P::kTypesGroup, u"Objektarten")
                            .at(226, 140, 83, 50)
                            .label(P::kScopeLabel, u"Speichern in")
                            .at(232, 154, 70, 8)
                            .dropList(P::kScope)
                            .at(232, 166, 70, 60)
                            .end()
                            .check(P::kCodeDigit, u"Mit Kennziffer")
                            .at(13, 198, 120, 10));
}

KXW_MAP(KxNASFileLoadPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxNASFileLoadPage1::kCodeDigit, &KxNASFileLoadPage1::OnCodeDigit)
    .onCommand(KxNASFileLoadPage1::kLockButton, &KxNASFileLoadPage1::OnLockRange)
    .onCommand(KxNASFileLoadPage1::kResetButton, &KxNASFileLoadPage1::OnResetRange)
    .onControl(kxm::EN_CHANGE, KxNASFileLoadPage1::kXMin, &KxNASFileLoadPage1::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxNASFileLoadPage1::kYMin, &KxNASFileLoadPage1::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxNASFileLoadPage1::kXMax, &KxNASFileLoadPage1::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxNASFileLoadPage1::kYMax, &KxNASFileLoadPage1::OnRangeChanged)
    .on(kxm::ListClick, &KxNASFileLoadPage1::OnListClick);

// The windows start as a copy of the extents, so a range the user does not edit covers the full
// extent of its system.
KxNASFileLoadPage1::KxNASFileLoadPage1(KxNASFileLoadDlg& dialog)
    : KxPropertyPage(kTemplateId), m_dialog(dialog), m_path(dialog.Decision().path),
      m_currentCrs(dialog.Decision().defaultCrs), m_extents(dialog.Decision().extents), m_windows(m_extents)
{
}

KxNASFileLoadPage1::~KxNASFileLoadPage1()
{
    kxw::Trace(QStringLiteral("KxNASFileLoadPage1.Destructor"));
}

// Brings an easting into the form with or without leading zone number. With "GK3" the zone offset
// is 3000000: 3450000 becomes 450000 without the digit, and 450000 becomes 3450000 with it. A
// value already in the wanted form comes back unchanged in both cases, so OnCodeDigit may run
// repeatedly on the same numbers.
double KxNASFileLoadPage1::AdaptCodeDigit(double x, const QString& name, int codeDigit)
{
    int code = 0;
    // One digit is read after "GK" but two after "UTM", so "UTM32" gives an offset of 32000000. A
    // name with neither keeps code 0, and x is then returned unchanged by either branch below.
    if (const qsizetype gk = name.indexOf(QStringLiteral("GK")); gk >= 0)
        code = static_cast<int>(GetInt(name.mid(gk + 2, 1)));
    else if (const qsizetype utm = name.indexOf(QStringLiteral("UTM")); utm >= 0)
        code = static_cast<int>(GetInt(name.mid(utm + 3, 2)));
    const double zone = code * kNASPage1Zone;
    const double d = x - zone;
    // A distance of less than one million from the zone offset is taken as the sign that x already
    // contains the zone number.
    if (std::fabs(d) > 0 && std::fabs(d) < kNASPage1Zone) return codeDigit ? x : d;
    return codeDigit ? x + zone : x;
}

void KxNASFileLoadPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPath, m_path);
    kxw::DDX_Check(dx, kCodeDigit, m_codeDigit);
}

void KxNASFileLoadPage1::InitBands()
{
    const int path = AddResizingBand(0);
    AddResizingCtrl(path, kPathLabel, 0);
    AddResizingCtrl(path, kPath, 2);
    AddResizingCtrl(AddResizingBand(2), kCrsList, 2);
    const int groups = AddResizingBand(0);
    AddResizingCtrl(groups, kRangeGroup, 2);
    AddResizingCtrl(groups, kTypesGroup, 0);
    const int first = AddResizingBand(0);
    for (const auto& [id, mode] : {std::pair{kLowerLeft, 0}, {kXMin, 2}, {kUpperRight, 0}, {kXMax, 2},
                                   {kToolBar, 0}, {kScopeLabel, 0}})
        AddResizingCtrl(first, unsigned(id), mode);
    const int second = AddResizingBand(0);
    AddResizingCtrl(second, kYMin, 2);
    AddResizingCtrl(second, kYMax, 2);
    AddResizingCtrl(second, kScope, 0);
    AddResizingCtrl(AddResizingBand(0), kCodeDigit, 2);
}

bool KxNASFileLoadPage1::OnInitDialog()
{
    InitBands();
    const bool result = KxPropertyPage::OnInitDialog();
    InitList();
    if (auto* scopes = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kScope))) {
        const QString texts = kxw::LoadString(kNASPage1ScopesText);
        for (int i = 0; i < 4; ++i)
            scopes->AddString(texts.section(u'|', i, i));
        // The first entry is preselected, and m_scope = 4 below is the value Apply would compute
        // for it.
        scopes->SetCurSel(0);
    }
    m_scope = 4;
    using G = KxNASFileLoadSheet::Glyph;
    if (KxNASFileLoadSheet::MakeToolBar(*this, m_toolBar, kToolBar, {kLockButton, kResetButton}, {G::Lock, G::Reset},
                                        kNASPage1TipsText)) {
        // Band 3 is the one InitBands calls `first`, the fourth it adds, where the placeholder
        // kToolBar was registered. Adding or removing a band before it means changing this number.
        SetResizingCtrl(3, kToolBar, &m_toolBar);
        if (QAction* lock = m_toolBar.FindButton(kLockButton)) lock->setCheckable(true);
    }
    // Follows the creation of the tool bar, because it also sets the state of the two buttons.
    ShowLock();
    FillList();
    return result;
}

void KxNASFileLoadPage1::InitList()
{
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kCrsList, this, nullptr)) return;
    m_list->SetTitle(kNASPage1TitlesText, 1.0);
    m_list->SetListMode(0, 1);
    m_list->SetSortModus(0, 2, 1);
    for (int column = 1; column <= 3; ++column)
        m_list->SetSortModus(column, 3, 1);
    m_list->ShowTooltips(nullptr, 1);
}

void KxNASFileLoadPage1::FillList()
{
    if (!m_list) return;
    const QStringList& systems = m_dialog.Decision().crsList;
    // If the current system is not in the list, the first entry is selected instead.
    int selected = 0;
    for (qsizetype i = 0; i < systems.size(); ++i) {
        m_list->InsertItem(int(i), systems[i].section(u'|', 0, 3), std::uint64_t(i));
        if (systems[i].section(u'|', 0, 0) == m_currentCrs) selected = int(i);
    }
    // `selected` counts in insertion order, so the row has to be selected before Sort rearranges
    // the list.
    if (m_list->GetItemCount() > 0) m_list->SetCurSel(selected);
    m_list->Sort(0, 1);
    // Brings the freshly listed systems into the form the check box asks for, and shows the
    // selected range at the end.
    OnCodeDigit();
}

int KxNASFileLoadPage1::SelectedKey() const
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    // Returns the index into crsList, m_extents and m_windows, not the row; -1 stands for no list
    // or no selection.
    return row < 0 ? -1 : int(m_list->GetKey(row));
}

void KxNASFileLoadPage1::OnCodeDigit()
{
    m_codeDigit = GetCheckOf(kCodeDigit) ? 1 : 0;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const auto k = static_cast<std::size_t>(m_list->GetKey(row));
        const QString name = m_list->GetItemText(row, 0);
        // Converting the extents along with the windows keeps a later reset in the same form as
        // the fields. Only left and right change, since the zone number is part of the easting.
        for (std::vector<KxRect>* rects : {&m_extents, &m_windows}) {
            // A system can be listed without a rectangle; it is passed over.
            if (k >= rects->size()) continue;
            KxRect& rect = (*rects)[k];
            rect.left = AdaptCodeDigit(rect.left, name, m_codeDigit);
            rect.right = AdaptCodeDigit(rect.right, name, m_codeDigit);
        }
    }
    ShowRange();
}

void KxNASFileLoadPage1::ShowRange()
{
    // Setting a text triggers OnRangeChanged. Without this flag, writing kXMin would already copy
    // the other three fields, still showing the previous system, into the window being displayed.
    m_shown = false;
    const int row = m_list ? m_list->GetCurSel() : -1;
    const int k = SelectedKey();
    // m_currentCrs follows the selection at once, whereas m_chosenCrs waits for Apply.
    if (row >= 0) m_currentCrs = m_list->GetItemText(row, 0);
    if (k >= 0 && std::size_t(k) < m_windows.size()) {
        const KxRect& w = m_windows[std::size_t(k)];
        SetTextOf(kXMin, FormatDouble(w.left, 3));
        SetTextOf(kYMin, FormatDouble(w.bottom, 3));
        SetTextOf(kXMax, FormatDouble(w.right, 3));
        SetTextOf(kYMax, FormatDouble(w.top, 3));
    }
    m_shown = true;
}

void KxNASFileLoadPage1::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    ShowRange();
}

void KxNASFileLoadPage1::OnRangeChanged()
{
    const int k = SelectedKey();
    // Ignores changes made by ShowRange itself and those without a selected system that has a
    // window.
    if (!m_shown || k < 0 || std::size_t(k) >= m_windows.size()) return;
    KxRect& w = m_windows[std::size_t(k)];
    // One edit takes over all four fields, so edges the user did not touch are also set to the
    // value of their displayed text.
    w.left = GetDoubleOf(kXMin);
    w.bottom = GetDoubleOf(kYMin);
    w.right = GetDoubleOf(kXMax);
    w.top = GetDoubleOf(kYMax);
}

void KxNASFileLoadPage1::OnLockRange()
{
    m_lock = m_lock ? 0 : 1;
    ShowLock();
}

void KxNASFileLoadPage1::ShowLock()
{
    // One place derives everything from m_lock: locked means read-only fields, a pressed lock
    // button and a disabled reset button.
    for (int id : {kXMin, kYMin, kXMax, kYMax})
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(m_lock != 0);
    if (QAction* lock = m_toolBar.FindButton(kLockButton)) lock->setChecked(m_lock != 0);
    if (QAction* reset = m_toolBar.FindButton(kResetButton)) reset->setEnabled(m_lock == 0);
}

void KxNASFileLoadPage1::OnResetRange()
{
    const int k = SelectedKey();
    // The copy affects the selected system alone; edited windows of the others remain. Both
    // vectors are checked because the index must exist in each.
    if (k >= 0 && std::size_t(k) < m_windows.size() && std::size_t(k) < m_extents.size())
        m_windows[std::size_t(k)] = m_extents[std::size_t(k)];
    ShowRange();
}

int KxNASFileLoadPage1::Apply()
{
    // The drop-down runs opposite to the scope numbers: "Temporär" at index 0 gives 4, "Lokal" 3,
    // "Regional" 2 and "Global" at index 3 gives 1.
    if (auto* scopes = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kScope))) m_scope = 4 - scopes->GetCurSel();
    const int row = m_list ? m_list->GetCurSel() : -1;
    m_chosenCrs = row >= 0 ? m_list->GetItemText(row, 0) : QString();
    // Stores the key so that GetData picks the window by crsList index, whatever the sort order.
    m_chosen = row >= 0 ? std::int64_t(m_list->GetKey(row)) : -1;
    return 1;
}

int KxNASFileLoadPage1::GetData(int& codeDigit, KxRect& window) const
{
    codeDigit = m_codeDigit;
    // Without a chosen system, or when it has no rectangle, the caller's window keeps its previous
    // value. Apply must have run before, as TakeChoices ensures by following ApplyPages.
    if (m_chosen >= 0 && std::size_t(m_chosen) < m_windows.size()) window = m_windows[std::size_t(m_chosen)];
    return m_scope;
}
