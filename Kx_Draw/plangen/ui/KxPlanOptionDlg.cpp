// KxPlanOptionDlg: template, the three lists of themes, mask use and masks, and the read-back on OK.

#include "plangen/ui/KxPlanOptionDlg.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxplanoptiondlg
{
// The index is the theme number. The first kMaskThemes entries also label the mask-use list, so
// 3D-Objekte, which has no masks, has to stay last.
constexpr const char16_t* kThemeNames[KxPlanOptionDlg::kThemes] = {u"Punkte",  u"Koten",        u"Linien",    u"Achsen",
                                                                   u"Profile", u"Deckenbücher", u"3D-Objekte"};
// The word behind the layer count of the theme with the same index, so 12 point types give the row
// "Punkte" with "12 Objektarten".
constexpr const char16_t* kKindWords[KxPlanOptionDlg::kThemes] = {
    u"Objektarten", u"Objektarten", u"Objektarten", u"Achsen", u"Achsen", u"Deckenbücher", u"3D-Objekte"};
// The index is the mask's index in KxPlanSettings::masks. kFirstMask cuts this table and the masks
// into the same slices, so the order of all three has to agree.
constexpr const char16_t* kElementNames[KxPlanSettings::MaskCount] = {
    u"Symbol",    u"Name",      u"Höhe",      u"Code",     u"Koten",      u"Linien",   u"Flächen",   u"Achslinie",
    u"Parameter", u"Gradiente", u"Stationen", u"QP-Linie", u"QP-Station", u"LP-Linie", u"Deckenbuch"};
/// First mask of each theme, and one past the last theme's masks.
constexpr int kFirstMask[KxPlanOptionDlg::kThemes + 1] = {0, 4, 5, 7, 11, 14, 15, 15};
/// The theme of each mode.
constexpr int kModeTheme[8] = {-1, 0, 1, 2, 3, 4, 6, 5};
const QString kThemeTitle = QStringLiteral("Thema          |max. Layeranzahl");
const QString kMaskUseTitle = QStringLiteral("Thema");
const QString kMaskTitle = QStringLiteral("Element    |Layermaske");
const QString kMaskEdit = QStringLiteral("|Layermaske");
} // namespace kxplanoptiondlg

// The three placeholders only reserve the place and id of the lists; OnInitDialog creates a
// KxListCtrl on each of these ids.
KXW_REGISTER_RESOURCES(KxPlanOptionDlg)
{
    using namespace kxw::tpl;
    using D = KxPlanOptionDlg;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Plan-Optionen")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(250, 260)
                                                     .placeholder(D::kThemeList, kxw::Kind::ListView)
                                                     .placeholder(D::kMaskUseList, kxw::Kind::ListView)
                                                     .placeholder(D::kMaskList, kxw::Kind::ListView)
                                                     .group(-1, QString::fromUtf8("Überschreibschutz"))
                                                     .check(D::kProtectCheck, u"&Aktiv")
                                                     .label(-1, QString::fromUtf8("&Erlaubte Textüberlagerung (%)"))
                                                     .edit(D::kOverlapEdit)
                                                     .end()
                                                     .group(-1, u"Texthintergrund")
                                                     .check(D::kTransparentCheck, u"&Transparent")
                                                     .end()
                                                     .defButton(IDOK, u"OK")
                                                     .button(IDCANCEL, u"Abbrechen"));
}

// An edited mask can be announced by LVN_ITEMCHANGED or by ListChanged. Both handlers end in
// ReadMaskList, where a second announcement of the same text finds no difference and does nothing.
KXW_MAP(KxPlanOptionDlg, KxDialog)
    .on(kxm::ListClick, &KxPlanOptionDlg::OnListClick)
    .on(kxm::ListChanged, &KxPlanOptionDlg::OnListChanged)
    .onNotify(KxPlanOptionDlg::kMaskList, kxm::LVN_ITEMCHANGED, &KxPlanOptionDlg::OnMaskChanged);

// The plan settings are copied, but the project and the two type tables are kept as plain pointers
// and have to outlive the dialog.
KxPlanOptionDlg::KxPlanOptionDlg(kxw::Wnd* parent, int mode, const KxPlanSettings& plan, KxCoorBase* project,
                                 const std::vector<PlanPointType>* pointTypes,
                                 const std::vector<PlanLineType>* lineTypes)
    : KxDialog(kTemplateId, parent), m_mode(mode), m_settings(plan), m_pProject(project), m_pPointTypes(pointTypes),
      m_pLineTypes(lineTypes)
{}

KxPlanOptionDlg::~KxPlanOptionDlg() = default;

// The modes and themes do not run in parallel at the end: mode 6 (3D objects) is theme 6, while
// mode 7 (pavement books) is theme 5. The plan dialog's mode 0 and any mode outside 0 to 7 give
// -1, no theme.
int KxPlanOptionDlg::ThemeOfMode(int mode)
{
    return mode >= 0 && mode < 8 ? kxplanoptiondlg::kModeTheme[mode] : -1;
}

// An unknown theme gives the index one past the last mask, the same as the 3D objects, whose slice
// is empty.
int KxPlanOptionDlg::FirstMask(int theme)
{
    return theme >= 0 && theme < kThemes ? kxplanoptiondlg::kFirstMask[theme] : KxPlanSettings::MaskCount;
}

// The distance to the next theme's first mask: axes (3) have 11 - 7 = 4 masks, pavement books (5)
// have 15 - 14 = 1, and 3D objects (6) have 15 - 15 = 0.
int KxPlanOptionDlg::MaskCount(int theme)
{
    return theme >= 0 && theme < kThemes ? kxplanoptiondlg::kFirstMask[theme + 1] - kxplanoptiondlg::kFirstMask[theme]
                                         : 0;
}

// Has to run before the dialog opens, because OnInitDialog lays these values over the settings
// copy.
void KxPlanOptionDlg::SetCallerValues(int distinguish, int useMask, const QString* masks, int count)
{
    m_hasCaller = true;
    m_callerDistinguish = distinguish;
    m_callerUseMask = useMask;
    // Null masks give an empty range whatever the count says, so the plan's own masks then stay in
    // place.
    m_callerMasks.assign(masks, masks + (masks ? count : 0));
}

// Gives the number of layers a theme could need if its kinds were distinguished. Points and spot
// heights share the point table, and types without points or lines do not count. A missing table
// or project gives 0.
int KxPlanOptionDlg::LayerCount(int theme) const
{
    std::int64_t count = 0;
    switch (theme) {
    case 0:
    case 1:
        if (m_pPointTypes)
            for (const PlanPointType& row : *m_pPointTypes)
                if (row.pointCount > 0) ++count;
        break;
    case 2:
        if (m_pLineTypes)
            for (const PlanLineType& row : *m_pLineTypes)
                if (row.lineCount > 0) ++count;
        break;
    case 3:
    case 4:
        count = m_pProject ? m_pProject->GetAxisCount() : 0;
        break;
    case 5:
        count = m_pProject ? m_pProject->GetSurfaceCount() : 0;
        break;
    default:
        count = m_pProject ? m_pProject->GetObject3DCount() : 0;
        break;
    }
    return int(count);
}

// Works directly on the settings copy. The three lists take no part in the exchange; OnOK and
// ReadMaskList read them.
void KxPlanOptionDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kProtectCheck, m_settings.overwriteProtection);
    kxw::DDX_Text(dx, kOverlapEdit, m_settings.overlap);
    kxw::DDX_Check(dx, kTransparentCheck, m_settings.transparent);
}

bool KxPlanOptionDlg::OnInitDialog()
{
    using namespace kxplanoptiondlg;
    // Until the lists are filled, the handlers ignore the notifications that the filling itself
    // may cause.
    m_ready = false;
    const int theme = ThemeOfMode(m_mode);
    // The caller's unsaved values replace the plan's before anything is shown. They do not set a
    // change flag, since the flags record only what is changed in this dialog.
    if (m_hasCaller && theme >= 0) {
        m_settings.distinguish[size_t(theme)] = m_callerDistinguish;
        if (theme < kMaskThemes) m_settings.useMask[size_t(theme)] = m_callerUseMask;
        // Bounded by the theme's slice as well as by the masks handed over, so a longer caller
        // list cannot spill into the next theme's masks.
        for (int i = 0; i < MaskCount(theme) && i < int(m_callerMasks.size()); ++i)
            m_settings.masks[size_t(FirstMask(theme) + i)] = m_callerMasks[size_t(i)];
    }
    KxDialog::OnInitDialog();

    auto themes = std::make_unique<KxListCtrl>();
    auto maskUse = std::make_unique<KxListCtrl>();
    auto masks = std::make_unique<KxListCtrl>();
    // The members are set once all three lists exist. After a failure they stay null, and the code
    // that reads the lists skips them.
    if (!themes->Create(kThemeList, this, nullptr) || !maskUse->Create(kMaskUseList, this, nullptr) ||
        !masks->Create(kMaskList, this, nullptr))
        return false;
    m_pThemes = std::move(themes);
    m_pMaskUse = std::move(maskUse);
    m_pMasks = std::move(masks);

    m_pThemes->SetDisplayStyle(1);
    m_pThemes->SetTitle(kThemeTitle, 1.0);
    m_pThemes->SetListMode(1, 1);
    m_pThemes->AllowSelMenu(1, nullptr);
    m_pThemes->ShowTooltips(nullptr, 1);
    // The row number is the theme number; OnOK reads the checks back on that basis.
    for (int i = 0; i < kThemes; ++i)
        m_pThemes->InsertItem(m_pThemes->GetItemCount(),
                              kxw::Format(QStringLiteral("%s|%d %s"), QString::fromUtf16(kThemeNames[i]), LayerCount(i),
                                          QString::fromUtf16(kKindWords[i])),
                              std::uint64_t(i), m_settings.distinguish[size_t(i)] ? 1 : 0);
    m_pThemes->SetCurSel(0);

    m_pMaskUse->SetDisplayStyle(1);
    m_pMaskUse->SetTitle(kMaskUseTitle, 1.0);
    m_pMaskUse->SetListMode(1, 1);
    m_pMaskUse->AllowSelMenu(1, nullptr);
    m_pMaskUse->ShowTooltips(nullptr, 1);
    // Here too the row is the theme, which OnListClick passes straight to ShowTheme.
    for (int i = 0; i < kMaskThemes; ++i)
        m_pMaskUse->InsertItem(m_pMaskUse->GetItemCount(), QString::fromUtf16(kThemeNames[i]), std::uint64_t(i),
                               m_settings.useMask[size_t(i)] ? 1 : 0);
    m_pMaskUse->SetCurSel(0);

    m_pMasks->SetDisplayStyle(1);
    m_pMasks->SetTitle(kMaskTitle, 1.0);
    m_pMasks->SetListMode(0, 0);
    m_pMasks->ShowTooltips(nullptr, 1);
    m_pMasks->EnableEdit(kMaskEdit, nullptr, 2, 1, 0);
    ShowTheme(0);
    m_masksChanged = false;
    m_pThemes->SetFocus(0);
    m_ready = true;
    return false;
}

// Shows the masks first to first + count - 1. For the lines that is 5 and 6, Linien and Flächen.
// With a count of 0 the list is left empty.
void KxPlanOptionDlg::FillMaskList(int first, int count)
{
    if (!m_pMasks) return;
    m_pMasks->DeleteAllItems();
    for (int i = 0; i < count; ++i)
        m_pMasks->InsertItem(m_pMasks->GetItemCount(),
                             QString::fromUtf16(kxplanoptiondlg::kElementNames[first + i]) + u'|' +
                                 m_settings.masks[size_t(first + i)],
                             std::uint64_t(i), 1);
    if (count > 0) m_pMasks->SetCurSel(0);
}

void KxPlanOptionDlg::ShowTheme(int theme)
{
    // The texts on show belong to the old m_shownTheme, so they have to be read before it changes;
    // otherwise they would be stored in the new theme's masks.
    if (m_ready) ReadMaskList();
    m_shownTheme = theme;
    FillMaskList(FirstMask(theme), MaskCount(theme));
}

// Takes the mask column over into the settings copy and returns true only if a text differed. The
// m_masksChanged flag is set here and not cleared by a later call without changes.
bool KxPlanOptionDlg::ReadMaskList()
{
    const int count = MaskCount(m_shownTheme);
    // A row count other than the theme's mask count means the list is empty or partly filled, and
    // its rows cannot be matched to masks.
    if (!m_pMasks || count == 0 || m_pMasks->GetItemCount() != count) return false;
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        QString& mask = m_settings.masks[size_t(FirstMask(m_shownTheme) + i)];
        const QString text = m_pMasks->GetItemText(i, 1);
        if (text == mask) continue;
        mask = text;
        changed = true;
    }
    if (changed) m_masksChanged = true;
    return changed;
}

kxw::LRESULT KxPlanOptionDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // The message carries the sending list in lParam, so clicks in the theme list and the mask
    // list are sorted out here.
    if (!m_ready || !m_pMaskUse || lParam != reinterpret_cast<kxw::LPARAM>(m_pMaskUse.get())) return 0;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || click.kind != kxw::ListClick::Left) return 0;
    ShowTheme(click.row);
    return 0;
}

bool KxPlanOptionDlg::OnMaskChanged(kxw::NMHDR*, kxw::LRESULT* result)
{
    if (!m_ready || !ReadMaskList()) return false;
    if (result) *result = 0;
    return true;
}

kxw::LRESULT KxPlanOptionDlg::OnListChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (m_ready && m_pMasks && lParam == reinterpret_cast<kxw::LPARAM>(m_pMasks.get())) ReadMaskList();
    return 0;
}

void KxPlanOptionDlg::OnOK()
{
    // If a field cannot be read, the dialog stays open and the flags and masks are left as they
    // were.
    if (!UpdateData(true)) return;
    ReadMaskList();
    if (m_pThemes && m_pThemes->GetItemCount() == kThemes) {
        for (int i = 0; i < kThemes; ++i) {
            // Any check state other than 1 counts as off, so the stored flag is 0 or 1.
            const int checked = m_pThemes->GetCheck(i) == 1 ? 1 : 0;
            if (checked == m_settings.distinguish[size_t(i)]) continue;
            m_settings.distinguish[size_t(i)] = checked;
            m_distinguishChanged = true;
        }
    }
    if (m_pMaskUse && m_pMaskUse->GetItemCount() == kMaskThemes) {
        for (int i = 0; i < kMaskThemes; ++i) {
            const int checked = m_pMaskUse->GetCheck(i) == 1 ? 1 : 0;
            if (checked == m_settings.useMask[size_t(i)]) continue;
            m_settings.useMask[size_t(i)] = checked;
            m_useMaskChanged = true;
        }
    }
    EndDialog(IDOK);
}

// The three plan-wide values are written in any case, the arrays only if flagged, and then whole.
// Opened by the points dialog with an unsaved mask flag and closed without touching the mask-use
// list, it leaves plan.useMask alone, so the unsaved value does not reach the plan.
void KxPlanOptionDlg::WritePlanWide(KxPlanSettings& plan) const
{
    plan.overwriteProtection = m_settings.overwriteProtection;
    plan.overlap = m_settings.overlap;
    plan.transparent = m_settings.transparent;
    if (m_distinguishChanged) plan.distinguish = m_settings.distinguish;
    if (m_useMaskChanged) plan.useMask = m_settings.useMask;
    if (m_masksChanged) plan.masks = m_settings.masks;
}
