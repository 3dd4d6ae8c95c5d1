// KxPointEntryDialog: the table, the entry fields, ">>", the preview and the cancel question of the entry tasks.

#include "ptedit/ui/KxPointEntryDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "points/ui/KxPtListCtrl.h"
#include "ptedit/KxPointEditTexts.h"
#include "ptedit/KxPointEntryCommit.h"
#include "ptedit/KxPointEntryTexts.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>
#include <QWidget>

namespace kxpointentrydialog
{
/// The margin around the entered positions (m).
constexpr double kExtentMargin = 50.0;
// Columns 0 to 3 hold the name and the coordinates, and the attributes start at column 5. The
// table therefore has kCodeColumn + 1 + m_nAttCount columns, 13 with 8 attributes.
constexpr int kCodeColumn = 4;

// Brackets are dropped before the conversion, so a position written as "(3512345.123)" still
// counts as 3512345.123 in the extent and the preview. An empty text gives 0.
double Number(const QString& text)
{
    const QString trimmed = QString(text).remove(u'(').remove(u')').trimmed();
    return trimmed.isEmpty() ? 0.0 : GetDoubleExp(trimmed, 0, 0, 1);
}
} // namespace kxpointentrydialog

KXW_MAP(KxPointEntryDialog, KxTaskDialog);

KxPointEntryDialog::KxPointEntryDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* project)
    : KxTaskDialog(templateId, parent), m_pOwnFeedback(std::make_unique<KxDialogFeedback>(this))
{
    m_pBase = project;
    m_bPointSnap = 1;
    // The dialog's own feedback is the default target, so Feedback() can dereference the pointer
    // even if SetFeedback is not called.
    m_pFeedback = m_pOwnFeedback.get();
    // Without an object type catalogue the count stays 0 and the table ends with the code column.
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes()) m_nAttCount = types->GetMaxAttCount();
    KxObjectTypes::ResetObjInfo(&m_info);
}

KxPointEntryDialog::~KxPointEntryDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

KxReports* KxPointEntryDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

// ---- The table ----------------------------------------------------------------------------------------------------

QString KxPointEntryDialog::WithAttributeTitles(const QString& titles, bool editing, double* factor) const
{
    QString result = titles;
    for (int n = 1; n <= m_nAttCount; ++n) {
        const QString part = editing ? QStringLiteral("|Attribut %1").arg(n) : QStringLiteral("|   %1   ").arg(n);
        // The factor grows in proportion to the text length: with 50 characters of titles and the
        // 8 of "|   1   ", 1.0 becomes 1.16. This has to happen before the part is appended,
        // because the formula divides by the old length.
        if (factor && !result.isEmpty()) *factor += *factor * double(part.size()) / double(result.size());
        result += part;
    }
    return result;
}

void KxPointEntryDialog::CreateTable(const QString& titles, double factor, const QString& editTitles,
                                     const std::vector<int>& lengths, const QString& exchangeName)
{
    // The list control is made once, and a later call reuses it with new titles. If its creation
    // fails, m_pList stays null, which is why the other methods test it.
    if (!m_pList) {
        auto list = std::make_unique<KxPtListCtrl>();
        if (!list->Create(kTableId, this, nullptr)) return;
        m_pList = std::move(list);
    }
    m_pList->DeleteAllItems();
    m_pList->SetTitle(titles, factor);
    std::vector<int> maxLengths = lengths;
    // EnableEdit receives a bare pointer without a count, so the array is brought to one entry per
    // column. Four given lengths and 8 attributes become 13 entries, the last nine of them 0.
    maxLengths.resize(std::size_t(kxpointentrydialog::kCodeColumn + 1 + m_nAttCount), 0);
    m_pList->EnableEdit(editTitles, maxLengths.data(), 1, 1, 0);
    m_pList->AllowFileImEx(exchangeName, u'|', 3);
    m_pList->ShowPtTooltips(titles, kxpointentrydialog::kCodeColumn);
}

QStringList KxPointEntryDialog::RowFields(int row) const
{
    // A row outside the table yields an empty list, which RowToLine turns into an empty string.
    QStringList fields;
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return fields;
    const int columns = kxpointentrydialog::kCodeColumn + 1 + m_nAttCount;
    for (int column = 0; column < columns; ++column)
        fields << m_pList->GetItemText(row, column);
    return fields;
}

std::vector<QStringList> KxPointEntryDialog::Rows() const
{
    // Nameless rows are included, so an index into the result is also the row number in the table.
    // CheckNames and the commit rely on this when they select a refused row.
    std::vector<QStringList> rows;
    const int count = m_pList ? m_pList->GetItemCount() : 0;
    for (int row = 0; row < count; ++row)
        rows.push_back(RowFields(row));
    return rows;
}

QString KxPointEntryDialog::RowToLine(int row) const
{
    return RowFields(row).join(u'|');
}

// The name decides whether a row counts: rows with a blank name are skipped when loading the
// fields, computing the extent and drawing.
bool KxPointEntryDialog::RowHasName(int row) const
{
    return m_pList && row >= 0 && row < m_pList->GetItemCount() && !m_pList->GetItemText(row, 0).trimmed().isEmpty();
}

bool KxPointEntryDialog::CheckNames()
{
    const int refused = KxPointEntryCommit::FirstRefusedName(Rows(), Feedback());
    if (refused < 0) return true;
    // The refused row is selected and loaded into the entry fields, so the user can correct it at
    // once.
    m_pList->SetCurSel(refused);
    LineToEntry(refused);
    return false;
}

// ---- Entry fields and rows ----------------------------------------------------------------------------------------

QString KxPointEntryDialog::ObjectTypeFields() const
{
    QStringList fields;
    fields << (m_info.pObjType ? m_info.pObjType->GetCode() : QString());
    std::vector<QString> attributes;
    KxObjectType::AttributesToStrings(m_info.attributes, attributes);
    // The line must have as many fields as the table has columns, or OnEntryChanged would find a
    // difference each time it compares. Missing values become empty fields, and values beyond the
    // last column are left out of the row.
    attributes.resize(std::size_t(m_nAttCount));
    for (const QString& attribute : attributes)
        fields << attribute;
    return fields.join(u'|');
}

void KxPointEntryDialog::ObjectTypeFromRow(const QStringList& fields)
{
    m_info = KxPointEntryCommit::ObjectInfo(KxCoreServices::Get().GetObjectTypes(), fields);
}

void KxPointEntryDialog::ShowObjectType()
{
    const QString code = m_info.pObjType ? m_info.pObjType->GetCode() : QString();
    const QString description = m_info.pObjType ? m_info.pObjType->GetDescription() : QString();
    SetDlgItemText(kPreviewId, description.isEmpty() ? code : code + QStringLiteral("  ") + description);
}

QString KxPointEntryDialog::EntryToLine()
{
    // The order has to match the table columns. ObjectTypeFields is already joined with the same
    // separator, so its code and attributes simply continue the line from column 4 on.
    return QStringList{GetDlgItemText(kNameId), GetDlgItemText(kEastId), GetDlgItemText(kNorthId),
                       GetDlgItemText(kHeightId), ObjectTypeFields()}
        .join(u'|');
}

void KxPointEntryDialog::LineToEntry(int row)
{
    // A nameless row leaves the fields as they are. OnNext benefits from this, since the previous
    // coordinates stay as the starting values of a new row.
    if (!RowHasName(row)) return;
    const QStringList fields = RowFields(row);
    // Each text set here would otherwise arrive in OnEntryChanged, which would write a half-loaded
    // mixture of two rows back into the table.
    WithoutUpdates([&] {
        SetDlgItemText(kNameId, fields.value(0));
        SetDlgItemText(kEastId, fields.value(1));
        SetDlgItemText(kNorthId, fields.value(2));
        const int valid = KxPointArray::GetValidity(reinterpret_cast<const char16_t*>(fields.value(1).utf16()),
                                                    reinterpret_cast<const char16_t*>(fields.value(2).utf16())) == 3;
        // The state follows the two coordinate texts. m_bValid is set before the check box, so a
        // handler that compares the two sees no change. A dialog without this control keeps its
        // m_bValid.
        if (valid != m_bValid && GetDlgItem(kValidId)) {
            m_bValid = valid;
            CheckDlgButton(kValidId, valid);
        }
        SetDlgItemText(kHeightId, fields.value(3));
        ObjectTypeFromRow(fields);
        ShowObjectType();
    });
}

QString KxPointEntryDialog::NextName() const
{
    return KxPointEntryCommit::ProposeName(GetDlgItemText(kNameId));
}

void KxPointEntryDialog::OnEntryChanged()
{
    // Changes made by the dialog itself are ignored here, as are those that arrive before the
    // table exists.
    if (!m_bUpdate || !m_pList) return;
    m_pList->AddEmptyInitLine();
    // Without a selection the entry goes into the first row.
    const int row = std::max(m_pList->GetCurSel(), 0);
    const QString line = EntryToLine();
    // An unchanged line is not written again, which saves the redraw.
    if (line != RowToLine(row)) {
        m_pList->EditReplace(row, line, 0);
        m_pList->Invalidate();
    }
}

void KxPointEntryDialog::OnObjectType()
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    if (!types || !types->QueryPointInfos(GetDlgItemText(kNameId), &m_info, Feedback())) return;
    ShowObjectType();
    // The chosen type is part of the line that EntryToLine builds from m_info, so this call
    // carries it into the current row.
    OnEntryChanged();
}

void KxPointEntryDialog::OnNext()
{
    if (!m_pList) return;
    // An empty table skips the name check, so the very first call can create the first row.
    if (m_pList->GetItemCount() > 0) {
        const int current = m_pList->GetCurSel();
        // A selected row that has no name yet takes over the fields before the dialog moves on,
        // otherwise its entry would be lost.
        if (current >= 0 && !RowHasName(current)) OnEntryChanged();
        if (GetDlgItemText(kNameId).trimmed().isEmpty()) {
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
            GotoCtrl(kNameId, 0, 0, 0);
            return;
        }
    }
    // With three rows and the last one selected, next is 3, which is past the end, so a row is
    // appended. With the first one selected, next is 1 and that existing row is loaded.
    const int next = m_pList->GetCurSel() + 1;
    if (next < m_pList->GetItemCount()) {
        m_pList->SetCurSel(next);
        LineToEntry(next);
    } else {
        // The old row is still selected while the new name is written. With notifications on,
        // OnEntryChanged would rename that row instead of filling the new one.
        WithoutUpdates([&] {
            const QString name = NextName();
            m_pList->EditInsert(QString(), next);
            SetDlgItemText(kNameId, name);
        });
        m_pList->SetCurSel(next);
        // With the new row selected, this single call fills it with the proposed name and the
        // remaining fields, including the coordinates of the point before.
        OnEntryChanged();
    }
    GotoCtrl(kNameId, 0, 0, 0);
    UpdateMinMaxBox();
    NotifyChanged(0, nullptr);
}

kxw::LRESULT KxPointEntryDialog::OnItemChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bUpdate || !m_pList) return 0;
    const int row = m_pList->GetCurSel();
    // A row that already mirrors the fields needs no loading, so a notice that follows typing ends
    // here without disturbing the field being edited. After an in-place edit or a new selection
    // the texts differ and the row is loaded.
    if (row >= 0 && EntryToLine() != RowToLine(row)) {
        LineToEntry(row);
        UpdateMinMaxBox();
        NotifyChanged(0, nullptr);
    }
    return 0;
}

void KxPointEntryDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    const int last = m_pList->GetItemCount() - 1;
    // A click on the blank last row starts it afresh. Of rows 0 to 3, row 3 is deleted, row 2 is
    // loaded, and OnNext appends a new row 3 whose name is derived from row 2. Row 0 is excluded
    // because no row above it could supply a name.
    if (click.row == last && click.row > 0 && !RowHasName(click.row)) {
        m_pList->DeleteItem(click.row);
        m_pList->SetCurSel(click.row - 1);
        LineToEntry(click.row - 1);
        OnNext();
        return;
    }
    LineToEntry(click.row);
    double x = 0.0, y = 0.0;
    // A nameless row has no position, so the hot place is left alone.
    if (RowPosition(click.row, &x, &y)) SetHotPlace(x, y, 1);
    NotifyChanged(0, nullptr);
}

// ---- Extent and preview -------------------------------------------------------------------------------------------

bool KxPointEntryDialog::RowPosition(int row, double* x, double* y) const
{
    // On failure the outputs are not written, so callers have to test the result before using
    // them.
    if (!RowHasName(row)) return false;
    *x = kxpointentrydialog::Number(m_pList->GetItemText(row, 1));
    *y = kxpointentrydialog::Number(m_pList->GetItemText(row, 2));
    return true;
}

void KxPointEntryDialog::UpdateMinMaxBox()
{
    m_rcMinMax.SetRectEmpty();
    bool any = false;
    const int count = m_pList ? m_pList->GetItemCount() : 0;
    for (int row = 0; row < count; ++row) {
        double x = 0.0, y = 0.0;
        if (!RowPosition(row, &x, &y)) continue;
        // The last argument is 1 for the first row with a position, which starts the box, and 0
        // for those that extend it.
        m_rcMinMax.AddPoint(x, y, any ? 0 : 1);
        any = true;
    }
    // Without positions the box stays empty, which CatchCoords tests for. A single point gives a
    // square of 100 m.
    if (any) m_rcMinMax.InflateRect(kxpointentrydialog::kExtentMargin, kxpointentrydialog::kExtentMargin);
}

void KxPointEntryDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    if (!dc || !m_pList || m_pList->GetItemCount() < 1) return;
    // 8 points at the screen's resolution, times the text scale.
    const int dpi = GetWidget() ? GetWidget()->logicalDpiY() : 96;
    QFont font(QStringLiteral("Arial"));
    // At 96 dpi and scale 1 this is 8 * 96 / 72 = 10.67, rounded to 11 pixels. A scale of 0 or
    // less counts as 1, and the lower limit of 1 keeps the size valid for QFont.
    font.setPixelSize(std::max(1, int(8.0 * dpi / 72.0 * (size > 0.0 ? size : 1.0) + 0.5)));
    font.setWeight(QFont::Medium);
    const QFont previousFont = dc->SelectFont(font);
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    const std::uint32_t active =
        KxCoreServices::Get().GetLayers() ? KxCoreServices::Get().GetLayers()->GetActiveColor(colour) : colour;
    const int current = m_pList->GetCurSel();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        double x = 0.0, y = 0.0;
        if (!RowPosition(row, &x, &y)) continue;
        const bool isCurrent = row == current;
        const QColor textColour = kxw::ColorFromRef(isCurrent ? active : colour);
        // The previous pen and brush are selected again for ordinary rows, since the row drawn
        // before may have been the highlighted one.
        dc->SelectPen(isCurrent ? QPen(textColour, 1) : previousPen);
        dc->SelectBrush(isCurrent ? QBrush(textColour) : previousBrush);
        dc->SetTextColor(textColour);
        const QPoint p = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        dc->Ellipse(QRect(QPoint(p.x() - 2, p.y() - 2), QPoint(p.x() + 3, p.y() + 3)));
        dc->ExtTextOut(p.x() + 4, p.y() + 4, 0, QRect(), m_pList->GetItemText(row, 0).trimmed());
    }
    // The device context belongs to the caller, so its pen, brush and font are put back.
    dc->SelectPen(previousPen);
    dc->SelectBrush(previousBrush);
    dc->SelectFont(previousFont);
}

// ---- Ending -------------------------------------------------------------------------------------------------------

void KxPointEntryDialog::LimitField(int id, int length)
{
    // An id without a control, or with one that is not an edit field, is passed over.
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(id))) edit->SetLimitText(length);
}

void KxPointEntryDialog::AttachNextTip()
{
    if (!m_tip.Create(this)) return;
    m_tip.AddWindowTool(GetDlgItem(kNextId), std::uint64_t(kxpointentrytexts::kNextPointTip));
}

void KxPointEntryDialog::OnCancel()
{
    // The count includes a blank last row. Ten rows close without a question, eleven ask, and an
    // answer other than 1 keeps the dialog open.
    if (m_pList && m_pList->GetItemCount() > kQuietCancelRows &&
        Feedback().Ask(kxptedittexts::kModule, GetHelpID(), kxptedittexts::kWarning, 11,
                       kxw::LoadString(kxpointentrytexts::kDiscardMany), kQuietCancelRows) != 1)
        return;
    KxTaskDialog::OnCancel();
}
