// KxAxisParallDlg: template, the rows of the parallels coupled with the fields, ">>", "X" and OK.

#include "plangen/ui/KxAxisParallDlg.h"

#include "api/KxAxes.h"
#include "api/KxPlanAxis.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "plangen/KxPlanTexts.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <cstdint>

namespace kxaxisparalldlg
{
const QString kSection = QStringLiteral("PlanAxisParallDlg");
// The "|" separates the columns. Their order is relied on by RowText(), ShowRow(), IsComplete()
// and OnOK(), which address them by number: 0 offset, 1 and 2 stations, 3 line type.
const QString kTitle = QStringLiteral("Abstand  |Von Station |Bis Station |Linienart");
const QString kCaption = QStringLiteral("Parallelen zu '%1'");
const QString kBarRefused =
    QString::fromUtf8("Abstand und Stationen einer Parallelen dürfen kein '|' enthalten: '%s'.");
constexpr unsigned kExclamation = 0x30;
} // namespace kxaxisparalldlg

KXW_REGISTER_RESOURCES(KxAxisParallDlg)
{
    using D = KxAxisParallDlg;
    kxw::Dlg d(D::kTemplateId, u"Parallelen zu...");
    d.font(u"Microsoft Sans Serif", 8).size(236, 190).style(kxw::ws::ThickFrame);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 222, 96);
    d.label(0, u"&Achsabstand").at(7, 111, 50, 9);
    d.edit(D::kOffsetEdit).at(60, 109, 50, 13);
    d.label(0, u"(m)").at(114, 111, 15, 9);
    d.label(0, u"&Linienart").at(134, 111, 40, 9);
    d.combo(D::kLineTypeBox, kxw::tpl::Style(kxw::ws::CbsDropDownList)).at(134, 121, 95, 80);
    d.label(0, u"&Von Station").at(7, 127, 50, 9);
    d.edit(D::kFromEdit).at(60, 125, 70, 13);
    d.label(0, u"&Bis Station").at(7, 143, 50, 9);
    d.edit(D::kToEdit).at(60, 141, 70, 13);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(134, 141, 95, 13);
    d.defButton(D::kNextButton, u">>").at(7, 169, 30, 14);
    d.button(D::kDeleteButton, u"X").at(41, 169, 20, 14);
    d.button(IDOK, u"OK").at(121, 169, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(177, 169, 52, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisParallDlg, KxDialog)
    .on(kxm::ListClick, &KxAxisParallDlg::OnListClick)
    .onNotify(KxAxisParallDlg::kList, kxm::LVN_ITEMCHANGED, &KxAxisParallDlg::OnItemChanged)
    .onControl(kxm::EN_CHANGE, KxAxisParallDlg::kOffsetEdit, &KxAxisParallDlg::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxAxisParallDlg::kFromEdit, &KxAxisParallDlg::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, KxAxisParallDlg::kToEdit, &KxAxisParallDlg::OnFieldChanged)
    .onControl(kxm::CBN_SELENDOK, KxAxisParallDlg::kLineTypeBox, &KxAxisParallDlg::OnLineTypeChosen)
    .onControl(kxm::CBN_CLOSEUP, KxAxisParallDlg::kLineTypeBox, &KxAxisParallDlg::OnLineTypeChosen)
    .onControl(kxm::BN_CLICKED, KxAxisParallDlg::kNextButton, &KxAxisParallDlg::OnNext)
    .onControl(kxm::BN_CLICKED, KxAxisParallDlg::kDeleteButton, &KxAxisParallDlg::OnDelete);

// The alignment and the alignments' data are held by reference and must outlive the dialog, while
// the corner is copied. m_hasCorner keeps a given corner of (0,0) apart from none; a null feedback
// is replaced by the default one when a message is due.
KxAxisParallDlg::KxAxisParallDlg(KxPlanAxis& axis, const KxAxes& axes, const QString& defaultLineType,
                                 const QPoint* corner, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent), m_axis(axis), m_axes(axes), m_defaultLineType(defaultLineType),
      m_corner(corner ? *corner : QPoint()), m_hasCorner(corner != nullptr), m_pFeedback(feedback)
{}

// Defined here because the header only forward-declares KxListCtrl, and the unique_ptr needs the
// complete type to delete it.
KxAxisParallDlg::~KxAxisParallDlg() = default;

// The three fields are exchanged as plain text, so nothing checks here that they are numbers. The
// line type does not pass through here; it lives in the combo box and m_pLineType.
void KxAxisParallDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFromEdit, m_from);
    kxw::DDX_Text(dx, kToEdit, m_to);
    kxw::DDX_Text(dx, kOffsetEdit, m_offset);
}

bool KxAxisParallDlg::OnInitDialog()
{
    using namespace kxaxisparalldlg;
    // Stays off until the controls are filled, so that their change notifications do not write
    // half-set fields into the list.
    m_editing = false;
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    m_factor = 1.0;
    // The members already hold the current size and factor 1.0 as starting values. SaveINI(1) in
    // OnOK() names no values, so it depends on these three keys being tied to their members here.
    KxDialog::LoadINI(QStringLiteral("WIDTH"), &m_width);
    KxDialog::LoadINI(QStringLiteral("HEIGHT"), &m_height);
    KxDialog::LoadINI(QStringLiteral("FACTOR"), &m_factor);
    KxDialog::LoadINI(1, kSection);
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    const int listBand = AddResizingBand(1);
    AddResizingCtrl(listBand, kList, 3);
    KxDialog::OnInitDialog();
    SetSize(int(m_width), int(m_height));
    SetWindowText(kCaption.arg(m_axis.GetName().trimmed()));
    SubclassDlgItem(kLineTypeBox, &m_lineTypes);
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    // Handed over only after Create() succeeded; the handlers take a null m_pList as the sign that
    // there is no list yet.
    m_pList = std::move(list);
    m_pList->SetTitle(kTitle, m_factor);
    m_pList->SetSortModus(0, 2, 1);
    const int lengths[4] = {16, 12, 12, 31};
    m_pList->EnableEdit(kTitle, lengths, 2, 1, 0);
    m_pList->ShowTooltips(nullptr, 1);
    ResetFields(QString());
    // Must come before FillList(), which gives a parallel without a line type the one selected in
    // the combo box.
    FillLineTypes();
    FillList();
    m_editing = true;
    if (m_pList->GetItemCount() > 0) {
        m_pList->SetCurSel(0);
        // Does nothing for the blank row that FillList() starts when there are no parallels; the
        // fields then keep the whole station range.
        ShowRow(0);
    }
    return true;
}

void KxAxisParallDlg::FillLineTypes()
{
    m_lineTypes.ResetContent();
    if (KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes())
        for (const auto& entry : lineTypes->GetDataSets()) {
            auto* lineType = static_cast<KxLineType*>(const_cast<void*>(entry.second.GetData()));
            if (!lineType) continue;
            const int item = m_lineTypes.AddString(lineType->GetName());
            if (item < 0) break;
            // The item carries the pointer itself, so a selection leads to its line type without a
            // search by name. The line types are only borrowed and must stay alive while the
            // dialog is open.
            m_lineTypes.SetItemData(item, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(lineType)));
        }
    SelectLineType(m_defaultLineType, true);
}

// An unknown name changes nothing. With visible false only m_pLineType and the preview follow the
// name; the combo box keeps its selection, and that is what ComboText() puts into the next row.
void KxAxisParallDlg::SelectLineType(const QString& name, bool visible)
{
    const int found = m_lineTypes.FindString(-1, name);
    if (found < 0) return;
    if (visible) m_lineTypes.SetCurSel(found);
    m_pLineType = reinterpret_cast<const KxLineType*>(static_cast<std::intptr_t>(m_lineTypes.GetItemData(found)));
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) preview->Invalidate();
}

QString KxAxisParallDlg::ComboText() const
{
    const int item = m_lineTypes.GetCurSel();
    return item < 0 ? QString() : m_lineTypes.GetLBText(item);
}

void KxAxisParallDlg::FillList()
{
    const std::int64_t count = m_axis.GetDrawInfoCount();
    // Description 0 belongs to the alignment itself, so fewer than two means no parallels, and
    // OnNext() opens a first blank row.
    if (count < 2) {
        OnNext();
        return;
    }
    for (std::int64_t i = 1; i < count; ++i) {
        // Fields 1 to 4 are offset, from, to and line type, as OnOK() writes them; value() gives
        // an empty text for a field that is absent.
        const QStringList f = m_axis.GetDrawInfo(i).split(u'|');
        const QString lineType = f.value(4).trimmed().isEmpty() ? ComboText() : f.value(4).trimmed();
        // A description "1|5|0|120|Rand|0|0|0" becomes the row "5.000|0.000|120.000|Rand",
        // provided that its stations read as 0 and 120.
        m_pList->InsertItem(m_pList->GetItemCount(),
                            QString::asprintf("%.3f|%.3f|%.3f|", GetDouble(f.value(1)),
                                              m_axes.ReadStation(f.value(2).trimmed()),
                                              m_axes.ReadStation(f.value(3).trimmed())) +
                                lineType,
                            std::uint64_t(i));
    }
    m_pList->SetCurSel(0);
}

QString KxAxisParallDlg::RowText() const
{
    return m_offset + u'|' + m_from + u'|' + m_to + u'|' + ComboText();
}

// The line type is not asked for. A row out of range counts as incomplete, so callers may pass the
// -1 of a list without selection.
bool KxAxisParallDlg::IsComplete(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return false;
    for (int column = 0; column < 3; ++column)
        if (m_pList->GetItemText(row, column).trimmed().isEmpty()) return false;
    return true;
}

bool KxAxisParallDlg::ShowRow(int row)
{
    if (!IsComplete(row)) return false;
    SelectLineType(m_pList->GetItemText(row, 3), true);
    // Writing the fields raises their change notifications, and OnFieldChanged() would otherwise
    // write the row back while it is being shown. The flag is set to true afterwards whatever it
    // was before, unlike in ResetFields().
    m_editing = false;
    m_offset = m_pList->GetItemText(row, 0);
    m_from = m_pList->GetItemText(row, 1);
    m_to = m_pList->GetItemText(row, 2);
    UpdateData(false);
    m_editing = true;
    return true;
}

void KxAxisParallDlg::ResetFields(const QString& offset)
{
    // The former state is put back at the end, since OnInitDialog() and OnNext() call this with
    // editing switched off and need it to stay so.
    const bool editing = m_editing;
    m_editing = false;
    double lowest = 0.0, highest = 0.0;
    m_axis.GetMinMaxStation(&lowest, &highest, 1);
    m_offset = offset;
    m_from = m_axes.FormatStation(lowest, 3, 1);
    m_to = m_axes.FormatStation(highest, 3, 1);
    UpdateData(false);
    SelectLineType(m_defaultLineType, false);
    m_editing = editing;
}

void KxAxisParallDlg::FocusOffset()
{
    if (kxw::Wnd* offset = GetDlgItem(kOffsetEdit)) offset->SetFocus();
}

void KxAxisParallDlg::OnFieldChanged()
{
    if (!m_editing || !m_pList) return;
    // Comes before the selection is read, so that typing into an empty list can find a row to go
    // to.
    m_pList->AddEmptyInitLine();
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    // Replacing the row may report an item change, and OnItemChanged() would then load the fields
    // again under the user's typing.
    m_editing = false;
    UpdateData(true);
    // A "|" would split the row (and the description): such a field stays out of the list until it is mended.
    if (!HasBar()) m_pList->EditReplace(row, RowText(), 0);
    m_editing = true;
}

bool KxAxisParallDlg::HasBar() const
{
    return m_offset.contains(u'|') || m_from.contains(u'|') || m_to.contains(u'|');
}

// An empty list or a complete current row leads on to the following row, or to a new one at the
// end; an incomplete row only gets the focus back on its offset.
void KxAxisParallDlg::OnNext()
{
    if (!m_pList) return;
    m_pList->AddEmptyInitLine();
    const int rows = m_pList->GetItemCount();
    // Without a selection the first row counts as the current one.
    const int row = std::max(0, m_pList->GetCurSel());
    if (rows < 1 || IsComplete(row)) {
        m_editing = false;
        if (row + 1 < rows) {
            ShowRow(row + 1);
        } else {
            // With three rows and the last one current, the new row gets index 3 and takes over
            // the offset of row 2; in an empty list the row gets index 0 and no offset.
            const QString offset = rows < 1 ? QString() : m_pList->GetItemText(row, 0);
            m_pList->EditInsert(QString(), rows < 1 ? 0 : row + 1);
            ResetFields(offset);
        }
        // rows still holds the count from before the insertion, so row + 1 is right both for an
        // existing next row and for the one just added.
        m_pList->SetCurSel(rows < 1 ? 0 : row + 1);
        FocusOffset();
        m_editing = true;
        return;
    }
    if (row >= 2) kxw::Beep::Current().MessageBeep(kxaxisparalldlg::kExclamation);
    FocusOffset();
}

void KxAxisParallDlg::OnDelete()
{
    if (!m_pList) return;
    const int rows = m_pList->GetItemCount();
    const int row = m_pList->GetCurSel();
    // The last row without an offset is the entry just being started, so it is not deleted.
    if (row < 0 || (row == rows - 1 && m_pList->GetItemText(row, 0).trimmed().isEmpty())) return;
    m_pList->DeleteItem(row);
    m_pList->SetCurSel(std::min(row, m_pList->GetItemCount() - 1));
    if (!ShowRow(row)) ResetFields(QString());
}

kxw::LRESULT KxAxisParallDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // lParam identifies the list that was clicked; clicks in other lists are ignored.
    if (!m_pList || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    const int row = kxw::ListClick::decode(wParam).row;
    const int rows = m_pList->GetItemCount();
    if (row < 0) return 0;
    // With nothing but one unfinished row there is no entry to show, so the fields start afresh.
    if (rows == 0 || (rows == 1 && !IsComplete(row))) {
        ResetFields(QString());
        OnNext();
    } else if (row != rows - 1 || row == 0 || IsComplete(row)) {
        ShowRow(row);
    } else {
        // A click on the unfinished last row discards it and makes the row above current, so that
        // OnNext() can append a fresh one with that row's offset. The index row - 1 is valid
        // because row 0 was dealt with above.
        m_pList->DeleteItem(row);
        m_pList->SetCurSel(row - 1);
        OnNext();
    }
    return 0;
}

bool KxAxisParallDlg::OnItemChanged(kxw::NMHDR*, kxw::LRESULT* result)
{
    // Skips the selection changes that the dialog makes itself while editing is off. ShowRow()
    // also refuses an incomplete row, so the fields then keep their contents.
    if (!m_editing || !m_pList) return false;
    ShowRow(m_pList->GetCurSel());
    if (result) *result = 0;
    return false;
}

// Bound to two notifications of the combo box, so one choice may run it twice; the second run sets
// the same values. Only column 3 is written, which leaves offset and stations of the row
// untouched.
void KxAxisParallDlg::OnLineTypeChosen()
{
    const int item = m_lineTypes.GetCurSel();
    if (item < 0) return;
    m_pLineType = reinterpret_cast<const KxLineType*>(static_cast<std::intptr_t>(m_lineTypes.GetItemData(item)));
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row >= 0) m_pList->SetItemText(row, 3, m_lineTypes.GetLBText(item));
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) preview->Invalidate();
}

void KxAxisParallDlg::OnOK()
{
    using namespace kxaxisparalldlg;
    m_editing = false;
    const bool read = UpdateData(true);
    m_editing = true;
    if (!read || !m_pList) return;
    // Checking the fields is enough, since OnFieldChanged() does not let a text with a "|" into
    // the list.
    if (HasBar()) {
        KxFeedback& feedback = m_pFeedback ? *m_pFeedback : KxFeedback::Default();
        const QString& field = m_offset.contains(u'|') ? m_offset : (m_from.contains(u'|') ? m_from : m_to);
        feedback.Ask(QString::fromLatin1(kxplantexts::kModule), 0, 0, kExclamation, kBarRefused, field);
        FocusOffset();
        return;
    }
    // Description 0 and its stations must be copied before everything is removed and added again
    // first, so that the alignment keeps index 0 and its parallels start at 1.
    const QString main = m_axis.GetDrawInfo(0);
    const std::vector<double> stations = m_axis.GetDrawInfoStations(0);
    m_axis.RemoveAllDrawInfo();
    m_axis.AddDrawInfo(main, stations);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // Leaves out the blank row that ">>" may have opened at the end.
        if (m_pList->GetItemText(row, 0).trimmed().isEmpty()) continue;
        // The row "5.000|0.000|120.000|Rand" is stored as "1|5.000|0.000|120.000|Rand|0|0|0",
        // which puts the four columns where FillList() reads them.
        QStringList fields{QStringLiteral("1")};
        for (int column = 0; column < 4; ++column)
            fields << m_pList->GetItemText(row, column);
        fields << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
        m_axis.AddDrawInfo(fields.join(u'|'), {});
    }
    // The current size and column factor go into the members tied to the settings before SaveINI()
    // writes them.
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    m_factor = m_pList->GetFactor();
    SaveINI(1);
    EndDialog(IDOK);
}
