#include "refsys/ui/KxNewRefDialog.h"

#include "files/KxData.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxRefSysUnitLists.h"
#include "refsys/ui/KxEllipsDialog.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <cstdint>

namespace kxnewrefdialog
{
using D = KxNewRefDialog;
constexpr unsigned kPicture = 1085;
/// The answer of a message box's second button.
constexpr std::int64_t kSecondButton = -2;
constexpr unsigned kScopeNames = 23213;
constexpr unsigned kUserDefined = 23215;
constexpr unsigned kCaptionNew = 23270;
constexpr unsigned kCaptionStore = 23271;
constexpr unsigned kListTitle = 23273;
constexpr unsigned kNameExists = 23274;
constexpr unsigned kTemporaryQuestion = 23275;
constexpr unsigned kReservedName = 23276;

struct NewRefString
{
    unsigned id;
    const char* text;
};
const NewRefString kNewRefStrings[] = {
    {kCaptionNew, "Neues Referenzsystem"},
    {kCaptionStore, "Referenzsystem speichern"},
    {kListTitle, "Vorhanden"},
    {kNameExists, "Der Datensatz '%s' im Speicherort '%s' ist bereits vorhanden!\n\nBitte ändern Sie Ihre Eingaben."},
    {kTemporaryQuestion, "Das neue Referenzsystem wird nicht gespeichert und geht nach Beendigung des Programms "
                         "verloren.\n\nIst das wirklich Ihre Absicht?|&Nein|&Ja"},
    {kReservedName, "Der eingegebene Name ist für ein Standard-Referenzsystem reserviert. Der Name steht somit für "
                    "das neue System nicht zur Verfügung."},
};

const int kParameterIds[] = {D::kShiftX, D::kShiftY, D::kShiftZ, D::kRotationX, D::kRotationY, D::kRotationZ,
                             D::kScale};

/// The seven parameters as the fields show them: shifts, rotations and the scale.
struct NewRefParams
{
    double shifts[3] = {};
    double rotations[3] = {};
    double scale = 0.0;
};

/// The parameters of the system in the units (rotation unit 0 to 5, scale unit 0 or 1).
NewRefParams NewRefParamsOf(const KxRefSystem& system, int rotationUnit, int scaleUnit)
{
    NewRefParams p;
    system.GetShifts(p.shifts);
    p.scale = system.GetRotations(p.rotations, rotationUnit % 3, rotationUnit > 2, scaleUnit == 1);
    return p;
}

void NewRefSetParams(KxRefSystem& system, const NewRefParams& p, int rotationUnit, int scaleUnit)
{
    system.SetShifts(p.shifts);
    system.SetRotations(p.rotations, rotationUnit % 3, rotationUnit > 2);
    system.SetScale(p.scale, scaleUnit == 1);
}

/// The inverse set of the parameters, in the same units.
NewRefParams NewRefInverse(const NewRefParams& p, int rotationUnit, int scaleUnit, KxFeedback& feedback)
{
    KxRefSystem temporary;
    NewRefSetParams(temporary, p, rotationUnit, scaleUnit);
    NewRefParams inverse = p;
    inverse.scale = temporary.GetInverseParams(inverse.shifts, inverse.rotations, rotationUnit % 3, rotationUnit > 2,
                                               scaleUnit == 1, feedback);
    return inverse;
}

int NewRefCommonBeginning(const QString& a, const QString& b)
{
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

void NewRefParameterRow(kxw::Dlg& d, int y, const char16_t* axis, int shift, int rotation)
{
    d.label(-1, axis).at(7, y + 2, 40, 8);
    d.edit(shift).at(50, y, 56, 12);
    d.edit(rotation).at(110, y, 56, 12);
}
} // namespace kxnewrefdialog

KXW_REGISTER_RESOURCES(KxNewRefDialog)
{
    using D = KxNewRefDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxnewrefdialog::NewRefString& s : kxnewrefdialog::kNewRefStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(int(D::kTemplateId), u"Neues Referenzsystem");
    d.font(u"Microsoft Sans Serif", 8).size(330, 200);
    d.label(-1, u"&Bezeichnung").at(7, 9, 40, 8);
    d.edit(D::kName).at(50, 7, 176, 12);
    d.group(D::kScopeGroup, u"Speicherort").at(7, 24, 90, 58);
    d.radio(D::kTemporary, u"&Temporär", kxw::tpl::Group | kxw::tpl::TabStop).at(13, 35, 80, 10);
    d.radio(D::kLocal, u"&Lokal").at(13, 46, 80, 10);
    d.radio(D::kRegional, u"&Regional").at(13, 57, 80, 10);
    d.radio(D::kGlobal, u"&Global").at(13, 68, 80, 10);
    d.end();
    d.placeholder(D::kList, kxw::Kind::ListView).at(232, 7, 91, 164);
    d.button(D::kEllipsoids, u"&Ellipsoide...").at(104, 26, 60, 14);
    d.dropList(D::kEllipsoid).at(104, 44, 122, 120);
    d.label(-1, u"Bemerkung").at(104, 62, 40, 8);
    d.edit(D::kComment).at(104, 72, 122, 12);
    d.label(-1, u"Translation").at(50, 92, 56, 8);
    d.label(-1, u"Rotation").at(110, 92, 56, 8);
    d.label(-1, u"Maßstab").at(170, 92, 56, 8);
    kxnewrefdialog::NewRefParameterRow(d, 102, u"&X-Achse", D::kShiftX, D::kRotationX);
    d.edit(D::kScale).at(170, 102, 56, 12);
    kxnewrefdialog::NewRefParameterRow(d, 116, u"&Y-Achse", D::kShiftY, D::kRotationY);
    d.dropList(D::kScaleUnit).at(170, 116, 56, 60);
    kxnewrefdialog::NewRefParameterRow(d, 130, u"&Z-Achse", D::kShiftZ, D::kRotationZ);
    d.dropList(D::kRotationUnit).at(110, 144, 56, 90);
    d.label(-1, u"Zielsystem").at(7, 160, 40, 8);
    d.radio(D::kTargetWgs, u"&WGS", kxw::tpl::Group | kxw::tpl::TabStop).at(50, 159, 40, 10);
    d.radio(D::kTargetLocal, u"Lokal").at(92, 159, 40, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(212, 180, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(270, 180, 54, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxNewRefDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxNewRefDialog::kName, &KxNewRefDialog::OnNameChange)
    .onControlRange(kxm::BN_CLICKED, KxNewRefDialog::kTemporary, KxNewRefDialog::kGlobal,
                    &KxNewRefDialog::OnScopeClicked)
    .onCommand(KxNewRefDialog::kEllipsoids, &KxNewRefDialog::OnEllipsoidDialog)
    .onControl(kxm::CBN_SELCHANGE, KxNewRefDialog::kScaleUnit, &KxNewRefDialog::OnChoiceChanged)
    .onControl(kxm::CBN_SELCHANGE, KxNewRefDialog::kRotationUnit, &KxNewRefDialog::OnChoiceChanged)
    .onControl(kxm::BN_CLICKED, KxNewRefDialog::kTargetWgs, &KxNewRefDialog::OnChoiceChanged)
    .onControl(kxm::BN_CLICKED, KxNewRefDialog::kTargetLocal, &KxNewRefDialog::OnChoiceChanged)
    .on(kxm::ListClick, &KxNewRefDialog::OnListClick);

KxNewRefDialog::KxNewRefDialog(KxRefSystems& table, KxRefSystem& system, int mode, std::optional<QPoint> position,
                               kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_mode(mode), m_table(table), m_system(system), m_position(position)
{}

KxNewRefDialog::~KxNewRefDialog()
{
    if (m_list) m_list->DeleteAllItems();
}

void KxNewRefDialog::SetUnits(int rotationUnit, int scaleUnit)
{
    m_rotationUnit = rotationUnit;
    m_scaleUnit = scaleUnit;
}

void KxNewRefDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Text(dx, kComment, m_comment);
    kxw::DDX_Radio(dx, kTemporary, m_scopeRadio);
    kxw::DDX_Radio(dx, kTargetWgs, m_target);
}

bool KxNewRefDialog::OnInitDialog()
{
    m_name = m_system.GetName();
    m_scope = 3;
    LoadINI(QStringLiteral("SCOPE"), &m_scope);
    LoadINI(1, QStringLiteral("NewDataDialog"));
    if (!m_table.CanWriteToScope(m_scope)) m_scope = m_table.GetDefaultScope(1);
    m_scopeRadio = 4 - m_scope;
    if (m_position) SetTopLeft(m_position->x(), m_position->y(), nullptr);
    KxDialog::OnInitDialog();
    m_comment = kxrefsys::Text(kxnewrefdialog::kUserDefined);
    SetWindowText(kxrefsys::Text(m_mode == 1 ? kxnewrefdialog::kCaptionNew : kxnewrefdialog::kCaptionStore));
    m_table.Load();
    FillEllipsoids(m_system.GetEllipsoid());
    KxRefSysUnitLists::Fill(*this, kScaleUnit, m_scaleUnit, kRotationUnit, m_rotationUnit);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        m_list.reset();
        return false;
    }
    m_list->SetTitle(kxrefsys::Text(kxnewrefdialog::kListTitle), 1.0);
    m_list->ShowTooltips(nullptr, 1);
    MarkScopeRadios();
    UpdateData(false);
    ListExisting(m_scope);
    SelectByPrefix();
    if (m_mode == 2) {
        for (const int id : {int(kEllipsoids), int(kEllipsoid)})
            if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(false);
        for (const int id : kxnewrefdialog::kParameterIds)
            if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(true);
    }
    ShowParams(m_system);
    m_ready = true;
    return true;
}

void KxNewRefDialog::FillEllipsoids(const KxEllipsoid* select)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kEllipsoid));
    KxEllipsoids* ellipsoids = m_table.GetEllipsoids();
    if (!combo || !ellipsoids) return;
    combo->ResetContent();
    for (int i = 0; i < ellipsoids->GetCount(); ++i) {
        const int index = combo->AddString(ellipsoids->GetAt(i)->GetName());
        combo->SetItemData(index, i);
        if (ellipsoids->GetAt(i) == select) combo->SetCurSel(index);
    }
}

KxEllipsoid* KxNewRefDialog::SelectedEllipsoid() const
{
    const auto* combo = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kEllipsoid));
    KxEllipsoids* ellipsoids = m_table.GetEllipsoids();
    const int index = combo ? combo->GetCurSel() : -1;
    if (index < 0 || !ellipsoids) return nullptr;
    const auto at = static_cast<int>(combo->GetItemData(index));
    return at >= 0 && at < ellipsoids->GetCount() ? ellipsoids->GetAt(at) : nullptr;
}

void KxNewRefDialog::MarkScopeRadios()
{
    for (const int scope : {3, 2, 1}) {
        const int id = kTemporary + 4 - scope;
        kxw::Wnd* radio = GetDlgItem(id);
        if (!radio || !m_table.IsDesiredScope(scope)) continue;
        if (!m_table.CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        SetTextOf(id, GetTextOf(id) + (m_table.CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        radio->EnableWindow(m_table.CanWriteToScope(scope) != 0);
        if (QWidget* widget = radio->GetWidget()) widget->setToolTip(m_table.GetOriginText(scope, -1));
    }
    if (kxw::Wnd* temporary = GetDlgItem(kTemporary); temporary && temporary->GetWidget())
        temporary->GetWidget()->setToolTip(m_table.GetOriginText(4, -1));
}

void KxNewRefDialog::ListExisting(int scope)
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    for (const auto& [key, set] : m_table.GetDataSets())
        if (key.GetScope() == scope || key.GetScope() == 0)
            m_list->InsertItem(m_list->GetItemCount(), key.GetName(), reinterpret_cast<std::uint64_t>(set.GetData()));
}

void KxNewRefDialog::SelectByPrefix()
{
    if (!m_list) return;
    const QString name = GetTextOf(kName);
    m_list->SetCurSel(-1);
    int best = 0;
    int candidate = -1;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const int common = kxnewrefdialog::NewRefCommonBeginning(m_list->GetItemText(row, 0), name);
        if (common < best) break;
        if (common > best) {
            best = common;
            candidate = row;
        }
    }
    m_list->SetCurSel(candidate);
}

void KxNewRefDialog::ShowParams(const KxRefSystem& system)
{
    KxDialogFeedback feedback(this);
    kxnewrefdialog::NewRefParams p = kxnewrefdialog::NewRefParamsOf(system, m_rotationUnit, m_scaleUnit);
    if (m_target == 1) p = kxnewrefdialog::NewRefInverse(p, m_rotationUnit, m_scaleUnit, feedback);
    const int unit = m_rotationUnit % 3;
    const bool wasReady = m_ready;
    m_ready = false;
    for (int i = 0; i < 3; ++i) {
        SetTextOf(kxnewrefdialog::kParameterIds[i], FormatDouble(p.shifts[i], 3));
        SetTextOf(kxnewrefdialog::kParameterIds[3 + i], KxRefSystem::FormatRotation(p.rotations[i], unit));
    }
    SetTextOf(kScale, KxRefSystem::FormatScale(p.scale, m_scaleUnit));
    m_ready = wasReady;
}

void KxNewRefDialog::ApplyParams(KxRefSystem& system)
{
    kxnewrefdialog::NewRefParams p;
    for (int i = 0; i < 3; ++i) {
        p.shifts[i] = GetDoubleOf(kxnewrefdialog::kParameterIds[i]);
        p.rotations[i] = GetDoubleOf(kxnewrefdialog::kParameterIds[3 + i]);
    }
    p.scale = GetDoubleOf(kScale);
    if (m_target == 1) {
        KxDialogFeedback feedback(this);
        p = kxnewrefdialog::NewRefInverse(p, m_rotationUnit, m_scaleUnit, feedback);
    }
    kxnewrefdialog::NewRefSetParams(system, p, m_rotationUnit, m_scaleUnit);
}

void KxNewRefDialog::OnNameChange()
{
    if (!m_ready || !m_list) return;
    const QString name = GetTextOf(kName);
    if (!name.isEmpty()) m_list->SetCurSel(m_list->SeekIndexOfText(name));
}

void KxNewRefDialog::OnScopeClicked()
{
    if (!m_ready || !UpdateData(true)) return;
    m_scope = 4 - m_scopeRadio;
    ListExisting(m_scope);
    SelectByPrefix();
}

kxw::LRESULT KxNewRefDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (m_mode == 2 || row < 0) return 0;
    const auto* system = reinterpret_cast<const KxRefSystem*>(m_list->GetKey(row));
    if (!system) return 0;
    ShowParams(*system);
    FillEllipsoids(system->GetEllipsoid());
    return 0;
}

void KxNewRefDialog::OnEllipsoidDialog()
{
    KxEllipsDialog dialog(m_table, SelectedEllipsoid(), this);
    if (dialog.DoModal() == IDOK) FillEllipsoids(dialog.GetSelectedEllipsoid());
}

void KxNewRefDialog::OnChoiceChanged()
{
    if (!m_ready) return;
    const int scaleUnit = GetIndexOf(kScaleUnit);
    const int rotationUnit = GetIndexOf(kRotationUnit);
    const int target = GetRadioOf(kTargetWgs);
    if (scaleUnit == m_scaleUnit && rotationUnit == m_rotationUnit && target == m_target) return;
    ApplyParams(m_system);
    if (scaleUnit >= 0) m_scaleUnit = scaleUnit;
    if (rotationUnit >= 0) m_rotationUnit = rotationUnit;
    if (target >= 0) m_target = target;
    ShowParams(m_system);
}

void KxNewRefDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    m_scope = 4 - m_scopeRadio;
    if (m_scope == 4 && QueryBox(kxrefsys::Module(), kTemplateId, kxnewrefdialog::kPicture, 0,
                                 kxrefsys::Text(kxnewrefdialog::kTemporaryQuestion)) != kxnewrefdialog::kSecondButton)
        return;
    const KxDataSet* visible = m_table.GetDataSet(name, -1);
    const auto* visibleSystem = visible ? static_cast<const KxRefSystem*>(visible->GetData()) : nullptr;
    if (visibleSystem && visibleSystem->IsStandard()) {
        GotoDlgCtrl(kName, 0);
        QueryBox(kxrefsys::Module(), kTemplateId, kxnewrefdialog::kPicture, 0,
                 kxrefsys::Text(kxnewrefdialog::kReservedName));
        return;
    }
    if (m_table.GetDataSet(name, m_scope)) {
        SelectByPrefix();
        QueryBox(kxrefsys::Module(), kTemplateId, kxnewrefdialog::kPicture, 0,
                 kxrefsys::Text(kxnewrefdialog::kNameExists), name,
                 kxrefsys::TextPart(kxnewrefdialog::kScopeNames, m_scope - 1));
        return;
    }
    m_system.SetName(name);
    m_system.SetEllipsoid(SelectedEllipsoid());
    ApplyParams(m_system);
    m_system.SetComment(m_comment);
    m_system.SetNumber(0);
    SaveINI(1);
    EndDialog(IDOK);
}
