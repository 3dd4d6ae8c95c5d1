/*
 * Keeps the ordered point names of a traverse in a list and hands them to the wizard's model once
 * they pass a check. Typing writes straight into the selected row, while ">>" moves on and
 * proposes a following name that is not in the list until it is accepted or edited. m_notify keeps
 * the two apart: text set through SetName is not written back into a row. Confirming and saving
 * share CheckRows, but only confirming runs it on the wizard's own model and then touches the
 * later steps.
 */
#include "traverse/ui/KxTravPage1.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "files/KxFileName.h"
#include "files/ui/KxFileDialog.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxTraversePointFile.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "traverse/KxTraverseTexts.h"
#include "traverse/ui/KxTraverseDialog.h"
#include "utilities/KxServices.h"

namespace kxtravpage1
{
/// "Die Datei %s konnte nicht geschrieben werden ..." with the warning picture.
constexpr unsigned kNotSavedText = 23935;
constexpr unsigned kNotSavedPicture = 1090;
} // namespace kxtravpage1

KXW_REGISTER_RESOURCES(KxTravPage1)
{
    using Page = KxTravPage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 23921, QStringLiteral("Polygonpunkte"));
    r.AddString(module, kxtravpage1::kNotSavedText,
                QStringLiteral("Die Datei %s konnte nicht geschrieben werden: die Polygonpunkte sind nicht gespeichert."));
    kxw::Dlg d(Page::kTemplate, u"&Punktfolge");
    d.font(u"Microsoft Sans Serif", 8).size(230, 154);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 100, 140);
    d.label(-1, u"Die Punktfolge beginnt mit dem koordinierten Startpunkt und endet im letzten Punkt, der in der "
                u"Regel ebenfalls koordiniert ist.")
        .at(112, 7, 112, 40);
    d.group(-1, u"Polygonpunkt").at(112, 48, 112, 30);
    d.edit(Page::kName).at(118, 60, 76, 12);
    d.button(Page::kNext, u">>").at(198, 59, 20, 14);
    d.button(Page::kLoad, u"&Laden...").at(112, 82, 54, 14);
    d.button(Page::kSave, u"&Speichern...").at(170, 82, 54, 14);
    d.check(Page::kFixFirst, u"&Fixiere ersten Punkt").at(112, 100, 112, 10);
    d.check(Page::kFixLast, u"Fixiere &letzten Punkt").at(112, 110, 112, 10);
    d.label(Page::kKindLabel, u"&Berechnung:").at(112, 124, 44, 8);
    d.dropList(Page::kKind).at(112, 134, 70, 60);
    // The button carries IDOK, so it runs OnOK, which moves on only after the rows have passed the
    // check.
    d.defButton(IDOK, u"&Weiter >>").at(164, 133, 60, 14);
    d.end();
    r.AddDialog(module, d);
}

KXW_MAP(KxTravPage1, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxTravPage1::kNext, &KxTravPage1::OnNextPoint)
    .onControl(kxm::EN_CHANGE, KxTravPage1::kName, &KxTravPage1::OnNameChanged)
    .onControl(kxm::BN_CLICKED, KxTravPage1::kLoad, &KxTravPage1::OnLoad)
    .onControl(kxm::BN_CLICKED, KxTravPage1::kSave, &KxTravPage1::OnSave);

KxTravPage1::KxTravPage1(KxTraverseDialog* wizard, bool kindChoice)
    : KxStepPage(kTemplate), m_wizard(wizard), m_kindChoice(kindChoice)
{}

KxTravPage1::~KxTravPage1()
{
    // The window goes first, while the control object still exists; m_list frees the object only
    // after this body has run.
    if (m_list)
        m_list->DestroyWindow();
}

bool KxTravPage1::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    m_list = KxTraverseDialog::MakeList(this, kList, 23921);
    // Without the list m_notify stays false, so edits of the name and clicked points are ignored.
    if (!m_list)
        return true;
    if (auto* edit = GetDlgItemAs<kxw::Edit>(int(kName)))
        edit->SetLimitText(KxPointArray::GetNameMaxLen());
    CheckDlgButton(kFixFirst, m_fixFirst);
    CheckDlgButton(kFixLast, m_fixLast);
    InitKindChoice();
    // One empty row is there from the start, so that the first typed letter has a row to go to.
    m_list->InsertItem(0, QString());
    m_list->SetCurSel(0);
    // Switched on last: changes of the name field during the set-up must not reach a row.
    m_notify = true;
    return true;
}

void KxTravPage1::InitKindChoice()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kKind));
    if (!m_kindChoice || !combo) {
        for (unsigned id : {unsigned(kKind), unsigned(kKindLabel)})
            GetDlgItem(int(id))->ShowWindow(kxm::SW_HIDE);
        return;
    }
    // The order of the entries matters: CheckRows takes the index plus one as the model's kind.
    for (int part = 0; part < 3; ++part)
        combo->AddString(kxtraverse::TextPart(23922, part));
    // What the project's points offer: position and height, else a position, else heights.
    KxProject& project = *m_wizard->GetProject();
    bool position = false, both = false;
    // A position needs both low bits, a height the third. Validity 7 sets both flags and ends the
    // loop, 3 sets only position and the search goes on, 4 alone sets neither. If no point has a
    // position, entry 0 is chosen.
    for (std::int64_t i = 0; i < project.GetPointCount() && !both; ++i) {
        const std::uint32_t validity = project.GetPointValidity(i);
        const bool plane = (validity & 3u) == 3u;
        position = position || plane;
        both = plane && (validity & 4u);
    }
    combo->SetCurSel(both ? 2 : (position ? 1 : 0));
}

bool KxTravPage1::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    if (m_list && m_list->GetItemCount() > 0) {
        m_list->SetCurSel(0);
        ShowRow(0);
    }
    GotoDlgCtrl(GetDlgItem(kName));
    return active;
}

QStringList KxTravPage1::Rows() const
{
    QStringList rows;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row)
        rows.append(m_list->GetItemText(row, 0).trimmed());
    return rows;
}

void KxTravPage1::SetName(const QString& name)
{
    // OnNextPoint calls this while the old row is still selected; unmuted, the proposed name would
    // overwrite the name just entered there.
    m_notify = false;
    SetDlgItemText(kName, name);
    m_notify = true;
}

void KxTravPage1::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return;
    const QString name = m_list->GetItemText(row, 0).trimmed();
    // An empty row leaves the field as it is instead of clearing it.
    if (!name.isEmpty())
        SetName(name);
}

void KxTravPage1::OnNameChanged()
{
    if (!m_notify || !m_list)
        return;
    if (m_list->GetItemCount() == 0)
        m_list->InsertItem(0, QString());
    int row = m_list->GetCurSel();
    // Without a selection the input goes to the last row, which Refill leaves empty for a further
    // name.
    if (row < 0) {
        row = m_list->GetItemCount() - 1;
        m_list->SetCurSel(row);
    }
    m_list->SetItemText(row, 0, GetDlgItemText(kName).trimmed());
}

void KxTravPage1::OnNextPoint()
{
    if (!m_list)
        return;
    const QString text = GetDlgItemText(kName).trimmed();
    int row = std::max(m_list->GetCurSel(), 0);
    if (m_list->GetItemCount() == 0)
        m_list->InsertItem(0, QString());
    const QString above = row > 0 ? m_list->GetItemText(row - 1, 0).trimmed() : QString();
    // The cell is still empty when the field holds an untouched proposal. Example: ">>" after "P7"
    // adds row 1 and shows "P8"; the next ">>" writes "P8" into row 1, adds row 2 and proposes
    // "P9".
    if (m_list->GetItemText(row, 0).trimmed().isEmpty()) {
        // Only the row directly above is compared, so a name from further up may come again, as a
        // ring needs it.
        if (text.isEmpty() || kxtraverse::SameName(text, above)) {
            if (m_list->GetItemCount() > 1)
                kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
            GotoDlgCtrl(GetDlgItem(kName));
            return;
        }
        m_list->SetItemText(row, 0, text);
    }
    ++row;
    if (row < m_list->GetItemCount()) {
        ShowRow(row);
    } else {
        m_list->InsertItem(row, QString());
        // The next name counts on in the store's 16 right-aligned characters ("P7" -> "P8").
        QString next = text.rightJustified(KxPointArray::kNameLength, u' ');
        IncrementName(next);
        SetName(next.trimmed());
    }
    m_list->SetCurSel(row);
    GotoDlgCtrl(GetDlgItem(kName));
}

void KxTravPage1::Refill(const QStringList& names)
{
    // The selection is left to the callers. The empty row at the end takes the next name, and Rows
    // returns it too, as an empty string.
    m_list->DeleteAllItems();
    for (const QString& name : names)
        m_list->InsertItem(m_list->GetItemCount(), name);
    m_list->InsertItem(m_list->GetItemCount(), QString());
}

bool KxTravPage1::CheckRows(KxTraverseModel& model, int& fixFirst, int& fixLast, KxTraverseModel::Sequence& s)
{
    // Entry 2 gives kind 3; no selection (-1) is raised to 0 and gives kind 1. Without the choice
    // the model keeps its kind.
    if (auto* combo = m_kindChoice ? GetDlgItemAs<kxw::ComboBox>(int(kKind)) : nullptr)
        model.SetKind(std::max(combo->GetCurSel(), 0) + 1);
    fixFirst = IsDlgButtonChecked(kFixFirst) == 1;
    fixLast = IsDlgButtonChecked(kFixLast) == 1;
    // The fix flags go in as ticked and may come back changed, so the boxes are set again from
    // them, even when the check fails.
    s = model.ConfirmSequence(Rows(), fixFirst, fixLast, m_wizard->Feedback());
    CheckDlgButton(kFixFirst, fixFirst);
    CheckDlgButton(kFixLast, fixLast);
    // This message brings rows that replace the typed ones. As it is not 0 the check still fails,
    // so the user sees the new order and has to confirm once more.
    if (s.message == 23927) {
        Refill(s.rows);
        m_list->SetCurSel(0);
        ShowRow(0);
    } else if (s.row >= 0) {
        m_list->SetCurSel(int(s.row));
    }
    if (s.message == 0)
        return true;
    GotoDlgCtrl(GetDlgItem(kName));
    return false;
}

void KxTravPage1::OnOK()
{
    int fixFirst = 0, fixLast = 0;
    KxTraverseModel::Sequence s;
    // Read before CheckRows, which sets the chosen kind on this same model; afterwards a change
    // could no longer be seen.
    const int kind = m_wizard->Model().GetKind();
    if (!m_list || !CheckRows(m_wizard->Model(), fixFirst, fixLast, s))
        return;
    // Another choice of what is computed asks for the vectors and the computation anew.
    s.listChanged = s.listChanged || kind != m_wizard->Model().GetKind();
    m_fixFirst = fixFirst;
    m_fixLast = fixLast;
    // Steps 1 and 2 belong to the first and the last point, the same numbers KxTravPage2 uses for
    // its connection.
    if (s.firstChanged)
        m_wizard->SetStepValid(1);
    if (s.lastChanged)
        m_wizard->SetStepValid(2);
    if (s.firstChanged || s.lastChanged || s.listChanged)
        m_wizard->SetComputed(s.listChanged ? 1 : 0);
    KxStepPage::OnOK();
}

bool KxTravPage1::LoadFile(const QString& path)
{
    QStringList names;
    // Reading comes before any change: when it fails, the rows and the remembered file stay as
    // they were.
    if (!m_list || !KxTraversePointFile::Read(path, names))
        return false;
    m_lastFile = path;
    Refill(names);
    if (!names.isEmpty()) {
        m_list->SetCurSel(0);
        ShowRow(0);
        GotoDlgCtrl(GetDlgItem(kName));
    }
    return true;
}

void KxTravPage1::OnLoad()
{
    KxFileDialog dialog(1, QString(), m_lastFile, 0, QString(), this);
    dialog.m_pTitle = kxptcalc::Text(23928);
    if (dialog.DoModal() == IDOK && !dialog.GetPathName().isEmpty())
        LoadFile(dialog.GetPathName());
}

void KxTravPage1::OnSave()
{
    int fixFirst = 0, fixLast = 0;
    KxTraverseModel::Sequence s;
    // The check runs on a traverse of its own: the wizard's points change only when the page is confirmed.
    KxTraverseModel check(*m_wizard->GetProject(), m_wizard->Geo(), KxCoreServices::Get());
    // The separate model gets the wizard's settings, kind and GNSS mode, so that it judges the
    // rows as confirming would.
    check.SetSettings(KxServices::Get().GetPersist());
    check.SetKind(m_wizard->Model().GetKind());
    check.SetGnss(m_wizard->Model().IsGnss());
    // The page itself still reacts as on confirming: boxes and rows may change, and after a failed
    // check no file dialog opens.
    if (!m_list || !CheckRows(check, fixFirst, fixLast, s))
        return;
    KxFileDialog dialog(0, QString(), m_lastFile.isEmpty() ? kxptcalc::Text(23930) : m_lastFile,
                        KxFileDialog::kOverwritePrompt, QString(), this);
    dialog.m_pTitle = kxptcalc::Text(23929);
    dialog.m_ExistMode = 1; // an existing file: overwrite or append
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return;
    m_lastFile = dialog.GetPathName();
    // A name the file cannot hold or a refused write leaves the user without the list he believes saved.
    if (!KxTraversePointFile::Write(m_lastFile, s.rows, dialog.m_SaveMode == KxFileDialog::kSaveAppend))
        m_wizard->Feedback().Ask(kxtraverse::TraverseModule(), kTemplate, kxtravpage1::kNotSavedPicture, 0,
                                 kxtravpage1::kNotSavedText, m_lastFile);
}

int KxTravPage1::CatchPoint(std::int64_t index)
{
    if (!m_notify)
        return 0;
    // Set without muting, unlike SetName, so that the change notification carries the clicked name
    // into the selected row.
    SetDlgItemText(kName, m_wizard->GetProject()->GetPointName(index, 0).trimmed());
    return 1;
}
