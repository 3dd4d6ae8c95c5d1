/*
 * Edits a table of slope classes in a list control, with edit fields and a colour swatch for the
 * current row. While the dialog is open the list holds the working data: FillList writes m_classes
 * into it, ShowRow copies a row into the fields, ApplyEdit writes the fields back, and TakeRows
 * rebuilds m_classes from the rows. Code that needs current classes must therefore call TakeRows
 * first, as saving, the ramp and OK do. m_filling is set while the program itself changes list or
 * fields, so that the handlers do not take this for user input.
 */
#include "display/ui/KxSlopeDialog.h"

#include "display/KxColorScheme.h"
#include "display/KxDtmViewSections.h"
#include "display/ui/KxColorSchemeFileDialog.h"
#include "display/ui/KxEditGradientSDialog.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QColor>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace kxslopedialog
{
// The order of the columns is fixed throughout: limit, description, colour number. RowText,
// EditText and TakeRows depend on it.
const char16_t* const kTitles = u"Bis Neigung    |Beschreibung         |Farbe   ";
const char16_t* const kNextTip = u"Nächste Klasse";
const char16_t* const kDeleteTip = u"Löschen";
const char16_t* const kDefaultFile = u"GRADIENT.CLS";
const char16_t* const kFilter = u"Farben für Neigungen (*.CLS)|*.CLS";
} // namespace kxslopedialog

KXW_MAP(KxSlopeDialog, KxDialog)
    .onCommand(KxSlopeDialog::kNext, &KxSlopeDialog::OnNext)
    .onCommand(KxSlopeDialog::kDelete, &KxSlopeDialog::OnDelete)
    .onCommand(KxSlopeDialog::kLoad, &KxSlopeDialog::LoadScheme)
    .onCommand(KxSlopeDialog::kSave, &KxSlopeDialog::SaveScheme)
    .onCommand(KxSlopeDialog::kRamp, &KxSlopeDialog::EditRamp)
    .onControl(kxm::EN_CHANGE, KxSlopeDialog::kLimit, &KxSlopeDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxSlopeDialog::kDescription, &KxSlopeDialog::OnEditChanged)
    .on(kxm::ListClick, &KxSlopeDialog::OnListClick)
    .on(kxm::WM_LBUTTONDOWN, &KxSlopeDialog::OnLButtonDown);

// Both the settings and the feedback are held as references. The settings are read again in
// OnDestroy and must still exist then.
KxSlopeDialog::KxSlopeDialog(unsigned templateId, const KxDtmViewSettings& current, kxw::Wnd* parent,
                             KxFeedback* feedback)
    : KxDialog(templateId, parent), m_current(current), m_feedback(feedback ? *feedback : KxFeedback::Default()),
      m_fileName(KxColorSchemeFileDialog::DefaultPath(QString::fromUtf16(kxslopedialog::kDefaultFile)))
{
    // Old settings have to be moved before the LoadINI calls, or these would miss them on the
    // first run. Without installed services a null pointer is passed.
    KxDtmViewSections::TakeOverOldSettings(KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr);
    LoadINI(QStringLiteral("DTMSLOPEMODE"), &m_mode);
    LoadINI(QStringLiteral("DTMSLOPECOLOR"), &m_slopeColor);
    LoadINI(QStringLiteral("DTMSLOPEVIEW"), &m_settingsText);
    LoadINI(QStringLiteral("FILENAME"), &m_fileName);
    LoadINI(1, KxDtmViewSections::Slope());
}

KxSlopeDialog::~KxSlopeDialog() = default;

// Call it before the list is filled in OnInitDialog; it does not refresh the list itself. A
// negative mode leaves colour, mode and classes alone. If there are still no classes, those of the
// stored slope text are used, but not its colour or mode.
void KxSlopeDialog::SetSlopeClasses(std::int32_t color, int mode, const std::vector<KxDtmSlopeClass>& classes)
{
    if (mode >= 0) {
        m_slopeColor = color;
        m_mode = mode;
        m_classes = classes;
    }
    if (!m_classes.empty() || m_settingsText.isEmpty()) return;
    KxDtmViewSettings stored;
    stored.SetSlopeViewParams(m_settingsText);
    m_classes = stored.slopeClasses;
}

// Edits made in the list show up here only after TakeRows has run.
void KxSlopeDialog::GetSlopeClasses(std::int32_t& color, int& mode, std::vector<KxDtmSlopeClass>& classes) const
{
    color = m_slopeColor;
    mode = m_mode;
    classes = m_classes;
}

void KxSlopeDialog::AddClassGroup(kxw::Dlg& d, int top)
{
    using namespace kxw::tpl;
    d.group(kGroup, u"Neigungsklassen").at(7, top, 236, 150);
    d.placeholder(kList, kxw::Kind::ListView).at(13, top + 12, 224, 80);
    d.label(kLimitLabel, u"&Bis Neigung").at(13, top + 98, 50, 10).edit(kLimit, u"", TabStop).at(65, top + 96, 60, 12);
    d.picture(kClassSwatch, kxw::ws::SsBlackFrame).at(130, top + 96, 30, 12);
    d.defButton(kNext, u">>", TabStop).at(190, top + 96, 22, 12).button(kDelete, u"X", TabStop).at(215, top + 96, 22, 12);
    d.label(kDescriptionLabel, u"Beschreibung").at(13, top + 114, 50, 10);
    d.edit(kDescription, u"", TabStop).at(65, top + 112, 172, 12);
    d.button(kLoad, u"&Laden...", TabStop).at(13, top + 130, 60, 14);
    d.button(kSave, u"&Speichern...", TabStop).at(77, top + 130, 60, 14);
    d.button(kRamp, u"&Farbverlauf...", TabStop).at(141, top + 130, 64, 14);
    d.end();
}

int KxSlopeDialog::CompareRows(const QString& a, const QString& b)
{
    const double first = KxDtmViewSettings::GetInclination(a);
    const double second = KxDtmViewSettings::GetInclination(b);
    // The negated comparisons also catch NaN. Inclinations 0 and 0.5 give 1, so the first row goes
    // behind; 0.5 and 0 give -1; two rows without a usable limit count as equal, which leaves
    // their order to the stable sort.
    if (!(first > 0.0) || !(second > 0.0)) return (first > 0.0) - (second > 0.0) == 0 ? 0 : (first > 0.0 ? -1 : 1);
    return first < second ? -1 : (first > second ? 1 : 0);
}

bool KxSlopeDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        // The factor has to be set by now; a derived dialog loads its own before calling this
        // method.
        m_pList->SetTitle(QString::fromUtf16(kxslopedialog::kTitles), m_listFactor);
        m_pList->SetDisplayStyle(1);
        m_pList->SetListMode(0, 0);
        m_pList->SetColorMode(2, 1);
        m_pList->ShowTooltips(nullptr, 1);
    }
    FillList();
    m_pTips = std::make_unique<KxToolTipCtrl>();
    if (m_pTips->Create(this)) {
        if (kxw::Wnd* next = GetDlgItem(kNext)) m_pTips->AddWindowTool(next, kxslopedialog::kNextTip);
        if (kxw::Wnd* remove = GetDlgItem(kDelete)) m_pTips->AddWindowTool(remove, kxslopedialog::kDeleteTip);
    }
    m_pEvents = KxPaintClickFilter::Install(*this, [this](QPainter& painter) { PaintSwatches(painter); }, true);
    return true;
}

// Rebuilds the list from m_classes, dropping edits not yet taken over, and appends the empty row
// for a new class. With 3 classes the keys are 0 to 2, the empty row gets 3 and m_nextKey becomes
// 4, so that later rows get unused keys.
void KxSlopeDialog::FillList()
{
    if (!m_pList) return;
    m_filling = true;
    m_pList->DeleteAllItems();
    for (std::size_t i = 0; i < m_classes.size(); ++i) {
        const KxDtmSlopeClass& slope = m_classes[i];
        m_pList->InsertItem(static_cast<int>(i), slope.text + u'|' + slope.description + u'|' +
                                                     QString::number(slope.color) + u'|', i);
    }
    m_pList->InsertItem(static_cast<int>(m_classes.size()), QStringLiteral("|||"), m_classes.size());
    m_nextKey = m_classes.size() + 1;
    m_pList->SetCheck(0, 1);
    m_pList->SetCurSel(0);
    m_filling = false;
    // The selection was made under m_filling, so the fields must be filled explicitly.
    ShowRow(0);
}

// Leaves m_filling false in every case, so a caller that needs the guard afterwards must set it
// again.
void KxSlopeDialog::ShowRow(int row)
{
    if (!m_pList) return;
    m_limitText = m_pList->GetItemText(row, 0);
    m_descriptionText = m_pList->GetItemText(row, 1);
    m_classColor = static_cast<std::int32_t>(GetInt(m_pList->GetItemText(row, 2)));
    // Without the guard, setting the limit would trigger ApplyEdit while the description field
    // still holds the old row's text, and that text would end up in the new row.
    m_filling = true;
    SetTextOf(kLimit, m_limitText);
    SetTextOf(kDescription, m_descriptionText);
    m_filling = false;
    Invalidate();
}

// Has the same form as RowText, so that ApplyEdit can compare the two directly.
QString KxSlopeDialog::EditText() const
{
    return GetTextOf(kLimit) + u'|' + GetTextOf(kDescription) + u'|' + QString::number(m_classColor) + u'|';
}

QString KxSlopeDialog::RowText(int row) const
{
    QString text;
    for (int column = 0; column < 3; ++column) text += m_pList->GetItemText(row, column) + u'|';
    return text;
}

// Writes only when the fields differ from the row. The closing separator yields an empty last part
// on splitting; the first three parts are the columns.
void KxSlopeDialog::ApplyEdit()
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    const QString edit = EditText();
    if (RowText(row) == edit) return;
    const QStringList parts = edit.split(u'|');
    for (int column = 0; column < 3; ++column) m_pList->SetItemText(row, column, parts[column]);
}

void KxSlopeDialog::OnEditChanged()
{
    if (!m_filling) ApplyEdit();
}

kxw::LRESULT KxSlopeDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    if (m_filling || wParam < 0) return 0;
    // The row is the thousands part of the value: 2001 means row 2.
    ShowRow(static_cast<int>(wParam / 1000));
    return 0;
}

// Moves on only from a row with a limit; otherwise it beeps and returns to the limit field. With
// no selection, row is -1 and the first row comes next.
void KxSlopeDialog::OnNext()
{
    if (!m_pList) return;
    const int rows = m_pList->GetItemCount();
    const int row = m_pList->GetCurSel();
    if (rows > 0 && row >= 0 && m_pList->GetItemText(row, 0).isEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_SIMPLEBEEP);
        ShowRow(row);
        GotoDlgCtrl(kLimit, 0);
        return;
    }
    std::uint64_t key = 0;
    if (row + 1 >= rows) {
        // A new empty row after the last; the fields keep the values of the row before it, so that the next
        // edit fills the new row with them.
        key = m_nextKey++;
        m_filling = true;
        m_pList->InsertItem(rows, QStringLiteral("|||"), key);
        m_pList->SetCurSel(rows);
        m_filling = false;
    } else {
        // The key is noted because sorting changes the indices. If "40 %" is current and "10 %"
        // follows, the latter moves to the front, and the key still finds it there.
        key = m_pList->GetKey(row + 1);
        m_pList->SetCurSel(row + 1);
        ShowRow(row + 1);
    }
    SortRows();
    m_filling = true;
    m_pList->SetCurSel(m_pList->SeekIndexOfKey(key));
    m_filling = false;
    GotoDlgCtrl(kLimit, 0);
}

// Empties and refills the list under the same keys. The selection does not survive this, so the
// caller has to set it again, as OnNext does by key.
void KxSlopeDialog::SortRows()
{
    // The list's own sort puts empty cells first; rows without a limit belong last here.
    struct Row
    {
        QString text;
        std::uint64_t key;
    };
    std::vector<Row> rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) rows.push_back({RowText(row), m_pList->GetKey(row)});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return CompareRows(a.text.section(u'|', 0, 0), b.text.section(u'|', 0, 0)) < 0;
    });
    m_filling = true;
    m_pList->DeleteAllItems();
    for (std::size_t i = 0; i < rows.size(); ++i) m_pList->InsertItem(static_cast<int>(i), rows[i].text, rows[i].key);
    m_filling = false;
}

void KxSlopeDialog::OnDelete()
{
    if (!m_pList || m_pList->GetItemCount() < 2) return;
    int lastSelected = -1;
    // Runs from the bottom so that a deletion does not shift the rows still to be checked. Rows
    // without a limit are skipped, which preserves the empty row for new classes.
    for (int row = m_pList->GetItemCount() - 1; row >= 0; --row) {
        if (!m_pList->IsSelected(row) || m_pList->GetItemText(row, 0).isEmpty()) continue;
        if (lastSelected < 0) lastSelected = row;
        m_pList->DeleteItem(row);
    }
    if (lastSelected < 0) return;
    // lastSelected is the highest deleted index and may now lie beyond the end: with rows 1 and 3
    // of 5 deleted, min(3, 2) selects row 2.
    const int current = std::min(lastSelected, m_pList->GetItemCount() - 1);
    m_pList->SetCurSel(current);
    ShowRow(current);
}

// Rows without a limit are left out, whatever their description or colour. The inclination is
// recomputed from the text, and the classes keep the order of the list, which is sorted in OnNext
// and not here.
void KxSlopeDialog::TakeRows()
{
    if (!m_pList) return;
    m_classes.clear();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QStringList fields = RowText(row).split(u'|');
        if (fields[0].isEmpty()) continue;
        KxDtmSlopeClass slope;
        slope.text = fields[0];
        slope.inclination = KxDtmViewSettings::GetInclination(slope.text);
        slope.description = fields[1];
        slope.color = static_cast<std::int32_t>(GetInt(fields[2]));
        m_classes.push_back(slope);
    }
}

void KxSlopeDialog::LoadScheme()
{
    const QString path =
        KxColorSchemeFileDialog::Ask(true, m_fileName, QString::fromUtf16(kxslopedialog::kFilter), this);
    if (path.isEmpty()) return;
    // The path is remembered even if loading then fails; the list is refilled only on success.
    m_fileName = path;
    if (KxColorScheme::LoadSlopes(path, m_classes, m_feedback)) FillList();
}

void KxSlopeDialog::SaveScheme()
{
    // Comes before the file question, so m_classes holds the edits even when that is cancelled.
    TakeRows();
    const QString path =
        KxColorSchemeFileDialog::Ask(false, m_fileName, QString::fromUtf16(kxslopedialog::kFilter), this);
    if (path.isEmpty()) return;
    m_fileName = path;
    KxColorScheme::WriteSlopes(path, m_classes, m_feedback);
}

// The ramp is applied to m_classes, hence TakeRows before and FillList after it. A single class of
// "10 %" gives a ramp from "10 %" to "100 %". Cancelling leaves the list as it is.
void KxSlopeDialog::EditRamp()
{
    TakeRows();
    const QString from = m_classes.empty() ? QStringLiteral("0 %") : m_classes.front().text;
    const QString to = m_classes.size() >= 2 ? m_classes.back().text : QStringLiteral("100 %");
    KxEditGradientSDialog ramp(from, to, this, &m_feedback);
    if (ramp.DoModal() != IDOK) return;
    ramp.ApplyToClasses(m_classes);
    FillList();
}

// A negative colour means none and paints nothing. Red is in the lowest byte, so 0xFFFF gives red
// 255, green 255, blue 0, a yellow. The area is inset by one pixel on each side to spare the
// frame.
void KxSlopeDialog::PaintSwatch(QPainter& painter, int id, std::int32_t color) const
{
    if (color < 0) return;
    const auto rgb = static_cast<std::uint32_t>(color);
    painter.fillRect(GetRectOf(id).adjusted(1, 1, -1, -1),
                     QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)));
}

void KxSlopeDialog::PaintSwatches(QPainter& painter) const
{
    if (ShowsClassSwatch()) PaintSwatch(painter, kClassSwatch, m_classColor);
}

// Starts from black when there is no colour yet. The variable changes only if a colour was chosen,
// and the mask to 24 bits keeps the result from being negative.
bool KxSlopeDialog::ChooseColor(std::int32_t& color)
{
    KxWinApp* app = KxWinApp::Current();
    auto chosen = static_cast<std::uint32_t>(color < 0 ? 0 : color);
    if (!app || app->QueryColor(&chosen, 0, nullptr, this) != 1) return false;
    color = static_cast<std::int32_t>(chosen & 0xFFFFFF);
    Invalidate();
    return true;
}

bool KxSlopeDialog::OnSwatchClick(const QPoint& at)
{
    if (!GetRectOf(kClassSwatch).contains(at) || !ShowsClassSwatch()) return false;
    // ApplyEdit carries the new colour into the row, since EditText includes m_classColor. The
    // click counts as handled even if the choice was cancelled.
    if (ChooseColor(m_classColor)) ApplyEdit();
    return true;
}

void KxSlopeDialog::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    // The casts to short preserve the sign of the coordinates: 0xFFFF becomes -1, not 65535.
    OnSwatchClick(QPoint(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16))));
}

// Takes the rows over while the list still exists, so that GetSlopeClasses returns them after
// closing. Settings are not saved here but in OnDestroy.
void KxSlopeDialog::OnOK()
{
    if (!UpdateData(true)) return;
    TakeRows();
    if (m_pList) m_listFactor = m_pList->GetFactor();
    EndDialog(IDOK);
}

void KxSlopeDialog::OnDestroy()
{
    // Stores the text of the settings passed in, not of the edited classes; SetSlopeClasses falls
    // back on it in a later dialog.
    m_settingsText = m_current.GetSlopeViewParams();
    SaveINI(1);
    KxDialog::OnDestroy();
}
