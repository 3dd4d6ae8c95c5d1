/*
 * Lets the user choose, edit and add ellipsoids on clones of the table's entries, so that
 * cancelling leaves the table as it was. Each list row carries as its key the index of its clone
 * in m_copies. A typed value runs through OnEdited into a temporary ellipsoid, from there into the
 * other fields, and then as a and b into the selected clone. OnOK checks all clones before
 * TakeOverCopies writes anything. m_selected points to a table ellipsoid at the start, to a clone
 * while the dialog works, and is led back to the table at the end.
 */
#include "refsys/ui/KxEllipsDialog.h"

#include "app/KxCoreServices.h"
#include "files/KxData.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

namespace kxellipsdialog
{
using D = KxEllipsDialog;
constexpr unsigned kListTitle = 23250;
constexpr unsigned kNamePrompt = 23251;
constexpr unsigned kChangedQuestion = 23252;
constexpr unsigned kNameTaken = 23253;
constexpr unsigned kNewNote = 23254;
constexpr unsigned kNoName = 23220;

struct EllipsString
{
    unsigned id;
    const char* text;
};
// The order of the %s must match the arguments given to QueryBox: in kChangedQuestion first the
// ellipsoid, then the systems. The parts after '|' there are the buttons, and AskChangedEllipsoid
// takes answer 1 as consent.
const EllipsString kEllipsStrings[] = {
    {kListTitle, "Ellipsoid             |Herkunft       "},
    {kNamePrompt, "Name des Ellipsoides"},
    {kChangedQuestion, "Das Ellipsoid %s wurde geändert. Dieses Ellipsoid ist Grundlage für die folgenden "
                       "Referenzsysteme:\n\n%s\n\nWollen Sie die Änderung wirklich durchführen?|&Ja|&Nein"},
    {kNameTaken, "Es gibt bereits ein Ellipsoid mit dem Namen '%s'. Geben Sie bitte einen eindeutigen Namen ein."},
    {kNewNote, "Sie haben ein neues Ellipsoid (%s) eingegeben. Ein Ellipsoid wir nur in Verbindung mit einem "
               "Referenzsystem gespeichert."},
};

// This order also indexes m_fields and the texts of EllipsTexts. OnEdited gets the index as id -
// kMajor, so the ids must stay consecutive: 23253 - 23250 = 3 is the inverse flattening.
const int kFieldIds[] = {D::kMajor, D::kMinor, D::kFlattening, D::kInverseFlattening, D::kFirstEccentricity,
                         D::kSecondEccentricity};

/// The six field texts of an ellipsoid, in the order of kFieldIds.
void EllipsTexts(const KxEllipsoid& ellipsoid, QString texts[6])
{
    const double f = ellipsoid.GetFlattening();
    texts[0] = FormatDouble(ellipsoid.GetMajorAxis(), 3);
    texts[1] = FormatDouble(ellipsoid.GetMinorAxis(), 3);
    texts[2] = FormatDouble(f, 12);
    // A sphere has f = 0 and no inverse; its field stays empty instead of dividing by zero.
    texts[3] = f > 0.0 ? FormatDouble(1.0 / f, 7) : QString();
    texts[4] = FormatDouble(ellipsoid.GetEccentricitySq(1), 12);
    texts[5] = FormatDouble(ellipsoid.GetEccentricitySq(2), 12);
}

double EllipsNumber(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1, nullptr);
}

void FieldRow(kxw::Dlg& d, int y, int id, const char16_t* label)
{
    d.label(-1, label).at(150, y + 2, 86, 8);
    d.edit(id).at(238, y, 76, 12);
}
} // namespace kxellipsdialog

KXW_REGISTER_RESOURCES(KxEllipsDialog)
{
    using D = KxEllipsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxellipsdialog::EllipsString& s : kxellipsdialog::kEllipsStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
    kxw::Dlg d(int(D::kTemplateId), u"Ellipsoide");
    d.font(u"Microsoft Sans Serif", 8).size(322, 150);
    // Only reserves the place; OnInitDialog creates the KxListCtrl under this id.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 136, 116);
    kxellipsdialog::FieldRow(d, 7, D::kMajor, u"&Große Halbachse");
    kxellipsdialog::FieldRow(d, 23, D::kMinor, u"&Kleine Halbachse");
    kxellipsdialog::FieldRow(d, 39, D::kFlattening, u"&Abplattung");
    kxellipsdialog::FieldRow(d, 55, D::kInverseFlattening, u"= 1 /");
    kxellipsdialog::FieldRow(d, 71, D::kFirstEccentricity, u"&1te num. Exzentrizität");
    kxellipsdialog::FieldRow(d, 87, D::kSecondEccentricity, u"&2te num. Exzentrizität");
    d.button(D::kNew, u"&Neues Ellipsoid...").at(7, 130, 80, 14);
    d.button(D::kReport, u"&Protokoll...").at(91, 130, 60, 14);
    d.defButton(IDOK, u"OK").at(206, 130, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(264, 130, 54, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxEllipsDialog, KxDialog)
    .onCommand(KxEllipsDialog::kNew, &KxEllipsDialog::OnNewEllipsoid)
    .onCommand(KxEllipsDialog::kReport, &KxEllipsDialog::OnReport)
    .onControl(kxm::EN_CHANGE, KxEllipsDialog::kMajor, &KxEllipsDialog::OnChangeMajor)
    .onControl(kxm::EN_CHANGE, KxEllipsDialog::kMinor, &KxEllipsDialog::OnChangeMinor)
    .onControl(kxm::EN_CHANGE, KxEllipsDialog::kFlattening, &KxEllipsDialog::OnChangeFlattening)
    .onControl(kxm::EN_CHANGE, KxEllipsDialog::kInverseFlattening, &KxEllipsDialog::OnChangeInverse)
    .onControl(kxm::EN_CHANGE, KxEllipsDialog::kFirstEccentricity, &KxEllipsDialog::OnChangeFirst)
    .onControl(kxm::EN_CHANGE, KxEllipsDialog::kSecondEccentricity, &KxEllipsDialog::OnChangeSecond)
    .on(kxm::ListClick, &KxEllipsDialog::OnListClick);

KxEllipsDialog::KxEllipsDialog(KxRefSystems& table, KxEllipsoid* preselect, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_table(table), m_ellipsoids(table.GetEllipsoids()), m_selected(preselect)
{
    // Without an ellipsoid table there are no copies, and OnOK does nothing.
    if (!m_ellipsoids) return;
    for (int i = 0; i < m_ellipsoids->GetCount(); ++i) {
        std::unique_ptr<KxEllipsoid> copy(m_ellipsoids->GetAt(i)->Clone());
        // The source ties a copy to its table entry; a copy without one counts as new in CheckCopy
        // and TakeOverCopies.
        copy->SetCopiedFrom(m_ellipsoids->GetAt(i));
        m_copies.push_back(std::move(copy));
    }
}

KxEllipsDialog::~KxEllipsDialog()
{
    // m_copies is destroyed before m_list, so the rows whose keys index it are removed first.
    if (m_list) m_list->DeleteAllItems();
}

void KxEllipsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int i = 0; i < 6; ++i)
        kxw::DDX_Text(dx, kxellipsdialog::kFieldIds[i], m_fields[i]);
}

bool KxEllipsDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        // The other methods take a null m_list as "no list" and return early.
        m_list.reset();
        return false;
    }
    m_list->SetTitle(kxrefsys::Text(kxellipsdialog::kListTitle), 1.0);
    m_list->SetSortModus(0, 2, 1);
    m_list->SetSortModus(1, 2, 1);
    FillList();
    return true;
}

void KxEllipsDialog::FillList()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    for (size_t i = 0; i < m_copies.size(); ++i)
        m_list->InsertItem(int(i), m_copies[i]->GetName() + u'|' + m_copies[i]->GetOriginText(), i);
    m_list->Sort(0, 1);
    int row = 0;
    for (int i = 0; i < m_list->GetItemCount(); ++i) {
        // After sorting, the row is no longer the index in m_copies: if copy 1 lands in row 0,
        // GetKey(0) gives 1.
        const KxEllipsoid& copy = *m_copies[size_t(m_list->GetKey(i))];
        // The first half finds the copy of a preselected table ellipsoid, the second a newly
        // entered one, which has no source. If neither matches, row 0 is selected.
        if ((m_selected && copy.GetCopiedFrom() == m_selected) || (!copy.GetCopiedFrom() && &copy == m_selected)) {
            row = i;
            break;
        }
    }
    SelectRow(row);
}

void KxEllipsDialog::SelectRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount()) return;
    m_list->SetCurSel(row);
    // From here on m_selected is a copy, never the table's own object, so edits cannot reach the
    // table early.
    m_selected = m_copies[size_t(m_list->GetKey(row))].get();
    ShowEllipsoid();
}

kxw::LRESULT KxEllipsDialog::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (row >= 0) SelectRow(row);
    return 0;
}

void KxEllipsDialog::ShowEllipsoid()
{
    if (!m_selected) return;
    kxellipsdialog::EllipsTexts(*m_selected, m_fields);
    PutFields();
    // Ellipsoids with a number other than 0 can be looked at but not typed into.
    const bool fixed = m_selected->GetNumber() != 0;
    for (const int id : kxellipsdialog::kFieldIds)
        if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetReadOnly(fixed);
}

void KxEllipsDialog::PutFields()
{
    // Writing the fields sends change notices; without this flag each would come back into
    // OnEdited as if the user had typed.
    m_updates = false;
    UpdateData(false);
    m_updates = true;
}

void KxEllipsDialog::OnEdited(int id)
{
    // UpdateData(true) fetches all six texts, since a typed value is combined with the major axis
    // in field 0.
    if (!m_updates || !m_selected || !UpdateData(true)) return;
    const int typed = id - kMajor;
    const double value = kxellipsdialog::EllipsNumber(m_fields[typed]);
    const double a = kxellipsdialog::EllipsNumber(m_fields[0]);
    KxEllipsoid temporary;
    temporary.SetMajorAxis(a);
    bool derived = true;
    switch (id) {
    case kMajor:
    case kMinor:
        // Both axes are taken as typed, and the four shape values follow from them.
        temporary.SetMinorAxis(kxellipsdialog::EllipsNumber(m_fields[1]));
        break;
    case kFlattening:
        temporary.SetFlattening(value);
        break;
    case kInverseFlattening:
        // An empty or zero inverse, or a missing major axis, derives nothing and leaves the other
        // fields as they are. With a = 6378137 and 1/f = 298.257223563, b becomes 6356752.314.
        derived = a > 0.0 && value > 0.0;
        if (derived) temporary.SetFlattening(1.0 / value);
        break;
    case kFirstEccentricity:
        temporary.SetEccentricitySq(value, 1);
        break;
    default:
        temporary.SetEccentricitySq(value, 2);
        break;
    }
    if (derived) SetFields(temporary, id);
    // The fields are recomputed even for a standard ellipsoid, but its copy is not changed. For
    // the others this must come after SetFields, because b is read back from the text that it has
    // just renewed.
    if (m_selected->IsStandard()) return;
    m_selected->SetMajorAxis(kxellipsdialog::EllipsNumber(m_fields[0]));
    m_selected->SetMinorAxis(kxellipsdialog::EllipsNumber(m_fields[1]));
}

void KxEllipsDialog::SetFields(const KxEllipsoid& ellipsoid, int except)
{
    QString texts[6];
    kxellipsdialog::EllipsTexts(ellipsoid, texts);
    // Starts at 1 because the major axis is never derived. The typed field keeps its text so that
    // it is not reformatted under the user's hands, and b stays too when an axis was typed. Typing
    // the flattening renews b, 1/f and both eccentricities.
    for (int i = 1; i < 6; ++i) {
        const bool axisTyped = except == kMajor || except == kMinor;
        if (kxellipsdialog::kFieldIds[i] == except || (axisTyped && i == 1)) continue;
        m_fields[i] = texts[i];
    }
    PutFields();
}

void KxEllipsDialog::OnNewEllipsoid()
{
    const QPoint at = ClientToScreen(GetRectOf(kNew).topLeft()) + QPoint(3, 2);
    QString name = kxrefsys::Text(kxellipsdialog::kNoName);
    // A name already taken brings the prompt back with that name in it; cancelling or a name that
    // SetName refuses ends without a new ellipsoid.
    for (;;) {
        KxMiniDialog ask(at, kxellipsdialog::kNamePrompt, name, this);
        ask.SetHelpID(kTemplateId);
        if (ask.DoModal() != IDOK) return;
        name = ask.GetText();
        auto ellipsoid = std::make_unique<KxEllipsoid>();
        if (!ellipsoid->SetName(name)) return;
        bool taken = false;
        // Compared with the copies, not the table, so that names entered earlier in this dialog
        // count too.
        for (const auto& copy : m_copies)
            taken = taken || copy->GetName() == ellipsoid->GetName();
        if (taken) {
            QueryBox(kxrefsys::Module(), kTemplateId, 1095, 0, kxrefsys::Text(kxellipsdialog::kNameTaken),
                     ellipsoid->GetName());
            continue;
        }
        // The pointer stays valid after the move, since only ownership passes to the vector.
        // FillList then finds and selects the new row by it.
        m_selected = ellipsoid.get();
        m_copies.push_back(std::move(ellipsoid));
        FillList();
        return;
    }
}

void KxEllipsDialog::OnReport()
{
    // The report lists the copies, including changes and new ellipsoids not yet confirmed with OK.
    std::vector<const KxEllipsoid*> list;
    for (const auto& copy : m_copies)
        list.push_back(copy.get());
    KxEllipsoids::ReportEllipsoids(list, KxCoreServices::Get().GetReports(1));
}

bool KxEllipsDialog::AskChangedEllipsoid(const KxEllipsoid& source)
{
    QStringList names;
    for (KxDataSet* set = m_table.GetNextDataSet(1, -1); set; set = m_table.GetNextDataSet(0, -1)) {
        const auto* system = static_cast<const KxRefSystem*>(set->GetData());
        // Compared by address: a system counts only if it uses this very table object. A name
        // occurring more than once is listed once.
        if (system && system->GetEllipsoid() == &source && !names.contains(system->GetName(), Qt::CaseSensitive))
            names.append(system->GetName());
    }
    if (names.isEmpty()) return true;
    return QueryBox(kxrefsys::Module(), kTemplateId, 1050, 0, kxrefsys::Text(kxellipsdialog::kChangedQuestion),
                    source.GetName(), names.join(u'\n')) == 1;
}

bool KxEllipsDialog::CheckCopy(KxEllipsoid& copy, bool& touched)
{
    const KxEllipsoid* source = copy.GetCopiedFrom();
    // An unchanged copy passes without any check and leaves touched as it is, so the flag gathers
    // over all copies.
    if (source && source->Compare(&copy, true) == 0) return true;
    touched = true;
    KxDialogFeedback feedback(this);
    if (!copy.CheckDimensions(feedback)) return false;
    // No system of the table can rest on a new ellipsoid yet, so only changed ones need the
    // question.
    return !source || AskChangedEllipsoid(*source);
}

void KxEllipsDialog::OnOK()
{
    if (!m_ellipsoids || !m_list) return;
    // Each copy is shown while it is checked, so that a refusal leaves its row in front; the user's choice is
    // the result once all have passed.
    KxEllipsoid* chosen = m_selected;
    bool touched = false;
    for (size_t i = 0; i < m_copies.size(); ++i) {
        SelectRow(m_list->SeekIndexOfKey(i));
        if (!CheckCopy(*m_copies[i], touched)) return;
    }
    m_selected = chosen;
    if (touched) TakeOverCopies();
    // The caller must get the table's object, because the copies end with the dialog. A new
    // ellipsoid has no source and remains selected itself once the table has taken it.
    if (m_selected && m_selected->GetCopiedFrom())
        m_selected = const_cast<KxEllipsoid*>(m_selected->GetCopiedFrom());
    EndDialog(IDOK);
}

void KxEllipsDialog::TakeOverCopies()
{
    QString added;
    std::vector<std::unique_ptr<KxEllipsoid>> kept;
    for (auto& copy : m_copies) {
        auto* source = const_cast<KxEllipsoid*>(copy->GetCopiedFrom());
        if (!source) {
            added = copy->GetName();
            if (m_ellipsoids->Add(copy.get(), false)) {
                // Released only after Add has succeeded; if it fails, the copy keeps its owner and
                // moves to kept.
                copy.release();
                continue;
            }
        } else if (source->Compare(copy.get(), true) != 0) {
            // The axes are written into the existing object instead of replacing it, so reference
            // systems that point to it stay valid and take on the new values.
            source->SetMajorAxis(copy->GetMajorAxis());
            source->SetMinorAxis(copy->GetMinorAxis());
        }
        kept.push_back(std::move(copy));
    }
    // Copies handed to the table are gone from the vector, so the list's keys may no longer fit
    // it; no row may be looked up after this.
    m_copies = std::move(kept);
    if (!added.isEmpty())
        QueryBox(kxrefsys::Module(), kTemplateId, 1055, 0, kxrefsys::Text(kxellipsdialog::kNewNote), added);
}
