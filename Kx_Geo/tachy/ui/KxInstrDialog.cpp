#include "tachy/ui/KxInstrDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxTachyTexts.h"
#include "files/ui/KxDataSetTreeCtrl.h"
#include "tachy/ui/KxInstrumentDialog.h"
#include "tachy/ui/KxInstrumentRows.h"
#include "tachy/ui/KxInstrumentSketchCtrl.h"
#include "tachy/ui/KxScopeRadios.h"
#include "staves/ui/KxTreeImages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"
#include "tachy/ui/KxTachyDialogReports.h"

#include <QPainter>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
/// The tree's pictures in one size: an instrument on its tripod and a later calibration (a sheet).
QImage InstrTreeStrip(int width, int height)
{
    QImage strip(2 * width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    KxTreeImages::DrawTripod(painter, QRect(0, 0, width, height), QColor(230, 170, 0));
    KxTreeImages::DrawSheet(painter, QRect(width, 0, width, height), QColor(0, 0, 160));
    return strip;
}
} // namespace

KXW_REGISTER_RESOURCES(KxInstrDialog)
{
    KxTreeImages::Register(r, QStringLiteral(KXW_MODULE_NAME), KxInstrDialog::kTreeImages, &InstrTreeStrip);
    using D = KxInstrDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, 21724, QStringLiteral("Nummer und Einstellungen für Instrument "));
    r.AddString(module, 21756, QStringLiteral("Das gefragte Instrument %d wurde nicht eingegeben. Soll das "
                                              "Standardinstrument verwendet werden?|&Ja|&Abbrechen"));
    r.AddDialog(module, Dlg(21700, u"Tachymeter-Instrumente").font(u"Microsoft Sans Serif", 8)
                            .placeholder(D::kSketchId, Kind::Picture).at(7, 7, 60, 66)
                            .placeholder(D::kTreeId, Kind::Tree)
                            .group(-1, u"Speicherort")
                                .radio(D::kScopeRadio + 3, u"&Lokal", Group | TabStop)
                                .radio(D::kScopeRadio + 2, u"&Regional").radio(D::kScopeRadio + 1, u"&Global").end()
                            .placeholder(D::kListId, Kind::ListView)
                            .label(D::kNameLabelId, u"").label(D::kDateLabelId, u"")
                            .button(D::kNewId, u"&Neu...").button(D::kEditId, u"&Bearbeiten...")
                            .button(D::kRemoveId, u"&Entfernen").button(D::kListReportId, u"&Protokoll...")
                            .button(IDCANCEL, u"Schließen"));
}

namespace
{
const QString kInstrModule = QStringLiteral("Instr");

KxInstrument* InstrumentOfSet(const KxDataSet* set)
{
    return set ? static_cast<KxInstrument*>(set->GetData()) : nullptr;
}

double InstrNow()
{
    KxTime now;
    return now.GetTime(0);
}
} // namespace

KxInstrDialog::KxInstrDialog(KxInstruments* table, int asked, Wnd* parent, bool askOnClose)
    : KxDialog(kTemplateId, parent)
    , m_pTable(table)
    , m_asked(asked)
    , m_askOnClose(askOnClose)
{
    kxw::Trace(QStringLiteral("Instr.InstrDialog: ForInstr=%d"), asked);
}

KxInstrDialog::~KxInstrDialog() = default;

std::int64_t KxInstrDialog::Edit(KxInstruments* table, int asked, Wnd* parent)
{
    KxInstrDialog dialog(table, asked, parent, true);
    return dialog.DoModal();
}

KxInstruments& KxInstrDialog::GetInstruments()
{
    if (!m_pTable) {
        // A table of its own asks its questions (saving on closing) through the program's message boxes.
        m_pOwnTable = std::make_unique<KxInstruments>(0);
        m_pOwnTable->SetFeedback(&KxFeedback::Default());
        m_pOwnTable->LoadInstruments();
        m_pTable = m_pOwnTable.get();
    }
    return *m_pTable;
}

void KxInstrDialog::SetPredefined(int number, double indexCorrection, double sigmaVt)
{
    m_predefNumber = number;
    m_predefIndex = indexCorrection;
    m_predefSigma = sigmaVt;
}

bool KxInstrDialog::OnInitDialog()
{
    if (m_position)
        SetTopLeft(m_position->x(), m_position->y(), nullptr);
    m_pTree = std::make_unique<KxDataSetTreeCtrl>();
    ReplaceControl(kTreeId, m_pTree.get());
    m_pRadios = std::make_unique<KxScopeRadios>(*this, kScopeRadio);
    m_pSketch = std::make_unique<KxInstrumentSketchCtrl>([this] { return m_highlight; });
    ReplaceControl(kSketchId, m_pSketch.get());
    const bool result = KxDialog::OnInitDialog();
    KxTreeImages::Install(*m_pTree, kTreeImages);
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(unsigned(kListId), this, nullptr))
        m_pList.reset();
    else
        m_pList->SetTitle(kxtachy::Text(21748), 1);
    if (m_asked > 0)
        SetWindowText(kxw::Format(QStringLiteral("%s %02d"), kxtachy::Text(21724).trimmed(), m_asked));
    KxInstruments& table = GetInstruments();
    FillTree();
    m_pRadios->Mark(table);
    if (m_pList)
        if (KxInstrument* first = InstrumentOfSet(table.GetNextDataSet(1, -1)))
            KxInstrumentRows::Insert(*m_pList, *first);
    if (m_predefNumber > 0)
        m_asked = m_predefNumber;
    kxw::Trace(QStringLiteral("Instr.OnInitDialog: Predef=%d ForInstr=%d"), m_predefNumber, m_asked);
    SelectInstrument(m_asked > 0 ? m_asked : 0);
    if (m_predefNumber > 0) {
        table.SetPredefined(m_predefNumber, m_predefIndex, m_predefSigma);
        const unsigned command = table.IsInstrumentDefined(m_predefNumber) ? kEditId : kNewId;
        PostMessage(kxm::WM_COMMAND, MakeWParam(command, kxm::BN_CLICKED), 0);
    }
    return result;
}

void KxInstrDialog::FillTree()
{
    m_pTree->DeleteAllItems();
    m_pCurrent = nullptr;
    KxDataSetTreeCtrl::Item top = nullptr;
    int previous = -1;
    KxInstruments& table = GetInstruments();
    for (KxDataSet* set = table.GetNextDataSet(1, -1); set; set = table.GetNextDataSet(0, -1)) {
        KxInstrument* record = InstrumentOfSet(set);
        if (!record)
            continue;
        if (top && record->GetNumber() == previous) {
            m_pTree->SetItemImage(
                m_pTree->InsertItem(KxInstrumentRows::FormatMonth(record->GetValue(KxInstrument::kCalDate)), set, top),
                1, 1);
            continue;
        }
        const QString name = record->GetNumber() == 0 ? kxtachy::Text(21747) : record->GetName();
        top = m_pTree->InsertItem(kxw::Format(QStringLiteral("%02d %s"), record->GetNumber(), name), set, nullptr);
        m_pTree->SetItemImage(top, 0, 0);
        previous = record->GetNumber();
    }
}

bool KxInstrDialog::SelectFirstFrom(int number)
{
    for (int i = 0; i < m_pTree->GetRootCount(); ++i) {
        KxDataSetTreeCtrl::Item item = m_pTree->GetRoot(i);
        const KxInstrument* record = InstrumentOfSet(m_pTree->GetItemSet(item));
        if (record && record->GetNumber() >= number) {
            // Through the first item, so that the selection always notifies.
            m_pTree->SelectItem(m_pTree->GetRoot(0) == item ? nullptr : m_pTree->GetRoot(0));
            m_pTree->SelectItem(item);
            return true;
        }
    }
    return false;
}

void KxInstrDialog::SelectInstrument(int number)
{
    if (!SelectFirstFrom(number))
        SelectFirstFrom(0);
}

bool KxInstrDialog::IsWritable(const KxDataSet& set) const
{
    return m_pTable && m_pTable->CanWriteToScope(set.GetScope());
}

bool KxInstrDialog::OnTreeSelChanged()
{
    if (KxDataSet* set = m_pTree->GetItemSet(m_pTree->GetSelectedItem()))
        MakeCurrent(set);
    return false;
}

void KxInstrDialog::MakeCurrent(KxDataSet* set)
{
    KxInstrument* record = InstrumentOfSet(set);
    if (!record)
        return;
    m_pCurrent = set;
    KxInstruments& table = GetInstruments();
    m_pRadios->Check(KxScopeRadios::IndexOf(set->GetScope()));
    m_pRadios->Enable(table, table.GetScopesOfKey(set->GetName()));
    const bool standard = record->GetNumber() == 0;
    if (Wnd* button = GetDlgItem(kRemoveId))
        button->EnableWindow(!standard && IsWritable(*set));
    if (Wnd* button = GetDlgItem(kEditId))
        button->EnableWindow(standard || IsWritable(*set));
    if (m_pList)
        KxInstrumentRows::Show(*m_pList, *record);
    ShowNameAndDate(*record);
}

void KxInstrDialog::ShowNameAndDate(KxInstrument& record)
{
    SetTextOf(kDateLabelId, KxInstrumentRows::FormatMonth(record.GetValue(KxInstrument::kCalDate)));
    const QString name = record.GetNumber() == 0 ? kxtachy::Text(21747) : record.GetName();
    SetTextOf(kNameLabelId, name.isEmpty() ? kxtachy::Text(21746) : name);
}

LRESULT KxInstrDialog::OnListClick(WPARAM wParam, LPARAM)
{
    const ListClick click = ListClick::decode(wParam);
    if (click.row < 0)
        return 0;
    m_highlight = click.row - 3;
    if (Wnd* sketch = GetDlgItem(kSketchId))
        sketch->Invalidate();
    if (KxInstrument* record = InstrumentOfSet(m_pCurrent))
        ShowNameAndDate(*record);
    return 0;
}

void KxInstrDialog::OnScopeRadio(unsigned)
{
    const KxInstrument* record = InstrumentOfSet(m_pCurrent);
    if (!record)
        return;
    const int scope = KxScopeRadios::ScopeOfIndex(m_pRadios->Checked());
    if (scope == m_pCurrent->GetScope())
        return;
    KxDataSet* chosen = GetInstruments().GetDataSet(m_pCurrent->GetName(), scope);
    if (!chosen)
        return;
    const int number = record->GetNumber();
    m_pCurrent->SetVisible(0);
    chosen->SetVisible(1);
    FillTree();
    SelectInstrument(number);
}

std::optional<QPoint> KxInstrDialog::EditorPosition() const
{
    if (!m_pList)
        return std::nullopt;
    return m_pList->GetWindowRect().topLeft() + QPoint(3, 2);
}

void KxInstrDialog::OnNew()
{
    KxInstruments& table = GetInstruments();
    auto record = std::make_unique<KxInstrument>(1);
    record->SetValue(KxInstrument::kCalDate, InstrNow());
    record->SetNumber(m_asked > 0 ? m_asked : table.GetMaxNumber() + 1);
    if (m_predefNumber > 0 && m_predefNumber == record->GetNumber() && table.ApplyPredefined(*record))
        m_predefNumber = 0;
    KxInstrumentDialog editor(*record, EditorPosition(), true, this);
    KxDialogFeedback feedback(this);
    if (editor.DoModal() != IDOK || !record->CheckValues(true, feedback))
        return;
    const int number = record->GetNumber();
    if (!table.AddInstrument(record.get()))
        return;
    record.release();
    FillTree();
    SelectInstrument(number);
}

void KxInstrDialog::OnEdit()
{
    KxInstrument* record = InstrumentOfSet(m_pCurrent);
    if (!record)
        return;
    KxInstruments& table = GetInstruments();
    const KxInstrument* top = InstrumentOfSet(m_pTree->GetItemSet(KxDataSetTreeCtrl::RootOf(
        m_pTree->FindItem(m_pCurrent))));
    const int number = top ? top->GetNumber() : record->GetNumber();
    KxInstrument::Values loaded;
    record->GetValues(loaded); // the standard instrument's settings are in the values from here on
    KxInstrument copy(0);
    record->CopyTo(copy);
    // A record edited is a new calibration of today; the standard instrument keeps its one record.
    if (record->GetNumber() != 0)
        copy.SetValue(KxInstrument::kCalDate, InstrNow());
    // Values handed in (an evaluated index correction) are a change even when the user only confirms them.
    const bool predefined = m_predefNumber > 0 && m_predefNumber == number && table.ApplyPredefined(copy);
    if (predefined)
        m_predefNumber = 0;
    KxInstrumentDialog editor(copy, EditorPosition(), false, this);
    if (editor.DoModal() != IDOK || (!editor.IsChanged() && !predefined))
        return;
    table.SetModified(1);
    copy.CopyTo(*record);
    if (record->GetKey() != m_pCurrent->GetName()) {
        KxDataSet moved(record->GetKey(), m_pCurrent->GetScope(), 1, table.CopyData(record), &table);
        table.DeleteDataSet(m_pCurrent, 1);
        m_pCurrent = nullptr;
        if (!table.AddDataSet(&moved))
            table.DeleteData(moved.GetData());
    }
    FillTree();
    SelectInstrument(number);
}

void KxInstrDialog::OnRemove()
{
    const KxInstrument* record = InstrumentOfSet(m_pCurrent);
    if (!record || record->GetNumber() < 1)
        return;
    const int number = record->GetNumber();
    GetInstruments().DeleteDataSet(m_pCurrent, 1);
    GetInstruments().SetModified(1);
    FillTree();
    SelectInstrument(number);
}

void KxInstrDialog::OnListReport()
{
    GetInstruments().ListInstruments(kxtachy::DialogReports(), nullptr);
}

bool KxInstrDialog::PreTranslateMessage(Msg& msg)
{
    const KxInstrument* record = InstrumentOfSet(m_pCurrent);
    if (msg.message != kxm::WM_RBUTTONDOWN || !record || !m_pRadios)
        return KxDialog::PreTranslateMessage(msg);
    if (!m_pRadios->IsNewPress(msg.time, msg.pt))
        return KxDialog::PreTranslateMessage(msg);
    if (record->GetNumber() < 1) {
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        return KxDialog::PreTranslateMessage(msg);
    }
    const int scope = m_pRadios->ScopeAt(msg.pt);
    if (scope == 0 || !GetInstruments().EditLocation(m_pCurrent->GetName(), scope, msg.pt, this))
        return KxDialog::PreTranslateMessage(msg);
    const int number = record->GetNumber();
    FillTree();
    SelectInstrument(number);
    return true;
}

void KxInstrDialog::OnCancel()
{
    kxw::Trace(QStringLiteral("Instr.OnCancel: ForInstr=%d"), m_asked);
    KxInstruments& table = GetInstruments();
    if (m_askOnClose && m_asked > 0 && !table.IsInstrumentDefined(m_asked) &&
        QueryBox(kInstrModule, kTemplateId, 1090, 0, kxtachy::Text(21756), m_asked) != 1)
        return;
    const int saved = KxScopeRadios::DecideOnClose(table);
    if (saved == -3)
        return;
    if (saved == -2) {
        // Discarded: the standard instrument's settings are not written, the files are read again.
        if (KxInstrument* standard = table.GetInstrument(0))
            standard->SetModified(0);
        m_pCurrent = nullptr;
        table.RemoveAll(1);
        table.LoadInstruments();
    }
    EndDialog(IDOK);
}

KXW_MAP(KxInstrDialog, KxDialog)
    .onNotify(KxInstrDialog::kTreeId, KxDataSetTreeCtrl::kSelChanged, &KxInstrDialog::OnTreeSelChanged)
    .on(kxm::ListClick, &KxInstrDialog::OnListClick)
    .onControlRange(kxm::BN_CLICKED, KxInstrDialog::kScopeRadio + 1, KxInstrDialog::kScopeRadio + 3,
                    &KxInstrDialog::OnScopeRadio)
    .onCommand(KxInstrDialog::kNewId, &KxInstrDialog::OnNew)
    .onCommand(KxInstrDialog::kEditId, &KxInstrDialog::OnEdit)
    .onCommand(KxInstrDialog::kRemoveId, &KxInstrDialog::OnRemove)
    .onCommand(KxInstrDialog::kListReportId, &KxInstrDialog::OnListReport);
