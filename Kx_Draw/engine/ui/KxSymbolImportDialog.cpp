// KxSymbolImportDialog: template, strings, the block list with its names and marks, and the import.

#include "engine/ui/KxSymbolImportDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "dxf/KxDxfBlockScan.h"
#include "files/ui/KxFileDialog.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <QPainter>
#include <QWidget>

// Registers the dialog's strings and template, then takes the user from a DXF file to imported
// symbols. Choosing a file scans its block names into m_blocks and the list, a change of the
// prefix recomputes the import names and scope columns, and OK marks the ticked rows, asks before
// overwriting and passes the ticked blocks to the symbol table. A row finds its block through its
// key, not its position. The radio index and the scope number run in opposite directions, so both
// conversions subtract from the highest scope.
KXW_REGISTER_RESOURCES(KxSymbolImportDialog)
{
    using namespace kxw::tpl;
    using D = KxSymbolImportDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const auto add = [&](unsigned id, const char* text) { r.AddString(module, id, QString::fromUtf8(text)); };
    // The order T, L, R, G must match the bits array in UpdateNames, which fills these columns by
    // position.
    add(D::kColumns, "Block Name      |Import Name     |T |L |R |G ");
    add(D::kFilter, "DXF-Format (*.DXF)|*.DXF||");
    add(D::kFileTitle, "Quelldatei auswählen");
    // The last two parts between bars are the answers; OnOK goes on only with answer 1, the first
    // of them.
    add(D::kOverwrite,
        "Ein oder mehrere Symbole existieren bereits und liegen über oder auf der gewählten Speicherebene. Mögliche "
        "Optionen:\n\nÜberschreiben: Die vorhandenen Symbole werden überschrieben, so dass die importierten Symbole "
        "verwendet werden.\n\nAbbrechen: Die vorhandenen Symbole bleiben erhalten. Wählen Sie für die importierten "
        "Symbole eine höhere Speicherebene oder ändern Sie das Namenspräfix.\n\nHinweis: Der Namensbereich von -99 bis "
        "99 ist für interne Symbole reserviert.|&Überschreiben|&Abbrechen");
    add(D::kScaleNotPositive, "Bitte geben Sie eine Einheit größer Null ein.");
    add(D::kNoBlocks, "Es wurden keine Blockdefinitionen gefunden.");
    add(D::kWarnings, "Während des Vorgangs wurden Warnungen ausgegeben.");
    // The four scope radios need consecutive ids, with Group on the first one alone: the message
    // map takes them as a range, DDX_Radio counts the index from the first, and SetScopeButtons
    // computes the id from the scope.
    r.AddDialog(module, kxw::Dlg(D::kTemplateId, u"Symbole importieren")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(300, 236)
                            .label(-1, u"&Datei:")
                            .at(7, 9, 30, 8)
                            .edit(D::kPath, QString(), Style(kxw::ws::EsReadOnly))
                            .at(40, 7, 232, 12)
                            .button(D::kChooseFile, u"...")
                            .at(276, 7, 17, 12)
                            .label(-1, u"1 &DXF Einheit   =")
                            .at(7, 26, 64, 8)
                            .edit(D::kScale)
                            .at(74, 24, 40, 12)
                            .label(-1, u"cm")
                            .at(118, 26, 14, 8)
                            .check(D::kFit, u"&Automatisch einpassen")
                            .at(140, 25, 100, 10)
                            .label(-1, u"&Namenspräfix")
                            .at(7, 43, 64, 8)
                            .edit(D::kPrefix)
                            .at(74, 41, 80, 12)
                            .group(-1, u"Speicherort")
                            .at(7, 58, 286, 24)
                            .radio(D::kTemporaryRadio, u"&Temporär", Group | TabStop)
                            .at(14, 68, 62, 10)
                            .radio(D::kTemporaryRadio + 1, u"&Lokal")
                            .at(82, 68, 62, 10)
                            .radio(D::kTemporaryRadio + 2, u"&Regional")
                            .at(150, 68, 62, 10)
                            .radio(D::kGlobalRadio, u"&Global")
                            .at(218, 68, 62, 10)
                            .end()
                            .picture(D::kList, kxw::ws::SsBlackFrame, Hidden)
                            .at(7, 88, 286, 118)
                            .defButton(IDOK, u"OK")
                            .at(182, 214, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(243, 214, 50, 14));
}

KXW_MAP(KxSymbolImportDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxSymbolImportDialog::kChooseFile, &KxSymbolImportDialog::OnChooseFile)
    .onControl(kxm::EN_CHANGE, KxSymbolImportDialog::kPrefix, &KxSymbolImportDialog::OnPrefixChange)
    .onControlRange(kxm::BN_CLICKED, KxSymbolImportDialog::kTemporaryRadio, KxSymbolImportDialog::kGlobalRadio,
                    &KxSymbolImportDialog::OnScope)
    .onControl(kxm::BN_CLICKED, KxSymbolImportDialog::kFit, &KxSymbolImportDialog::OnFit)
    .on(kxm::ListCheck, &KxSymbolImportDialog::OnListCheck);

namespace kxsymbolimportdialog
{
const QString kModule = QStringLiteral("SymbDlg");
const QString kSection = QStringLiteral("SymbolImportDialog");
constexpr unsigned kWarningPicture = 1085;
constexpr double kSmallestScale = 0.0000001;
constexpr int kImageSize = 16;
/// The characters that DXF names may not hold.
const QString kForbidden = QStringLiteral("\"*,/:;<=>?\\`|");

/// The prefix without the characters DXF names may not hold.
QString DxfSafePrefix(const QString& text)
{
    // Forbidden characters are dropped, not replaced, so the result can be shorter than the input:
    // "a*b|c" becomes "abc".
    QString safe;
    for (const QChar c : text)
        if (c != QChar(u'\0') && !kForbidden.contains(c)) safe += c;
    return safe;
}

/// The row pictures: none, a new symbol (a green plus), an overwritten one (a red cross); white is transparent.
QImage RowImages()
{
    // One strip of three 16-pixel cells, picked by the Image values: cell 0 stays blank, the plus
    // spans x 19 to 28 in cell 1, and the cross lies in cell 2, from x 32 on. A new picture needs
    // a wider strip and a new Image value in the same order.
    QImage strip(3 * kImageSize, kImageSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(QPen(QColor(0, 140, 0), 3));
    painter.drawLine(kImageSize + 3, 8, 2 * kImageSize - 4, 8);
    painter.drawLine(kImageSize + 8, 3, kImageSize + 8, kImageSize - 4);
    painter.setPen(QPen(QColor(200, 0, 0), 3));
    painter.drawLine(2 * kImageSize + 3, 3, 3 * kImageSize - 4, kImageSize - 4);
    painter.drawLine(2 * kImageSize + 3, kImageSize - 4, 3 * kImageSize - 4, 3);
    return strip;
}

// Converts a scope number to its bit in the mask from GetScopesOfKey. The temporary scope has a
// mask of its own; the others use their number as bit position, so global (1) gives 2 and local
// (3) gives 8.
int ScopeBit(int scope)
{
    return scope == KxSymbols::kTemporary ? KxData::kTempMask : 1 << scope;
}
} // namespace kxsymbolimportdialog

// The symbol table must outlive the dialog. With a null table the dialog still opens and lists
// blocks, but all scope buttons are hidden and OK does nothing.
KxSymbolImportDialog::KxSymbolImportDialog(KxSymbols* symbols, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplateId, parent), m_pSymbols(symbols), m_pFeedback(feedback ? feedback : &KxFeedback::Default()),
      m_images(kxsymbolimportdialog::RowImages())
{}

// Defined here because the header only forward-declares KxListCtrl, and the unique_ptr needs the
// complete type to delete it.
KxSymbolImportDialog::~KxSymbolImportDialog() = default;

// The scale travels as text, not as a number, so that OnOK can accept a decimal comma.
void KxSymbolImportDialog::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kScale, m_strScale);
    kxw::DDX_Text(dx, kPrefix, m_strPrefix);
    kxw::DDX_Radio(dx, kTemporaryRadio, m_nScope);
    kxw::DDX_Check(dx, kFit, m_bFit);
}

bool KxSymbolImportDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("SCOPE"), &m_nScope);
    LoadINI(QStringLiteral("ADJUST"), &m_bFit);
    LoadINI(QStringLiteral("SCALE"), &m_strScale);
    LoadINI(QStringLiteral("PREFIX"), &m_strPrefix);
    LoadINI(1, kxsymbolimportdialog::kSection);
    // A stored prefix gets the same treatment as a typed one. Filtering comes before cutting, so
    // that forbidden characters do not use up any of the 31 places.
    m_strPrefix = kxsymbolimportdialog::DxfSafePrefix(m_strPrefix).left(kMaxPrefix);
    m_nStoredScope = m_nScope;
    // Putting the values into the controls notifies the prefix change: the filter waits until they are all in.
    m_bFiltering = true;
    KxDialog::OnInitDialog();
    m_bFiltering = false;
    SetScopeButtons();
    auto list = std::make_unique<KxListCtrl>();
    // The member is set only when the control was created; the other methods take a null m_pList
    // as "no list" and return early.
    if (list->Create(unsigned(kList), this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(kColumns, 1.0);
        m_pList->SetListMode(1, 1);
        m_pList->SetSortModus(0, 2, 1);
        m_pList->SetImageList(&m_images, 2, 0xFFFFFFu);
    }
    if (auto* prefix = dynamic_cast<kxw::Edit*>(GetDlgItem(kPrefix))) prefix->SetLimitText(kMaxPrefix);
    if (kxw::Wnd* scale = GetDlgItem(kScale)) scale->EnableWindow(!m_bFit);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(false);
    return true;
}

// Maps scope 4 (temporary) to the first radio and scope 1 (global) to the last. Scopes that are
// not wanted or not readable are hidden, read-only ones stay visible but disabled. The arrow is
// appended to the present label, so a second call on the same dialog would append it twice.
void KxSymbolImportDialog::SetScopeButtons()
{
    for (int scope = KxSymbols::kGlobal; scope <= KxSymbols::kTemporary; ++scope) {
        auto* radio = dynamic_cast<kxw::Button*>(GetDlgItem(kTemporaryRadio + 4 - scope));
        if (!radio) continue;
        if (!m_pSymbols || !m_pSymbols->IsDesiredScope(scope) || !m_pSymbols->CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        const bool writable = m_pSymbols->CanWriteToScope(scope) != 0;
        radio->EnableWindow(writable);
        if (scope != KxSymbols::kTemporary)
            radio->SetWindowText(radio->GetWindowText() + (writable ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        if (QWidget* widget = radio->GetWidget()) widget->setToolTip(m_pSymbols->GetOriginText(scope));
    }
}

bool KxSymbolImportDialog::SetFile(const QString& path)
{
    QStringList blocks;
    // The scan fills a local list first, so that a failed read leaves the path, the rows and the
    // OK button untouched. A readable file without blocks does replace the old rows and then
    // brings up the message.
    if (!KxDxfBlockScan::Scan(path, &blocks)) return false;
    m_strPath = path;
    SetDlgItemText(kPath, path);
    FillList(blocks);
    if (blocks.isEmpty()) m_pFeedback->Ask(kxsymbolimportdialog::kModule, kTemplateId, 0, 0, kNoBlocks);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!blocks.isEmpty());
    return true;
}

void KxSymbolImportDialog::FillList(const QStringList& blocks)
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    // Must be set before UpdateNames runs, which looks up each row's block here.
    m_blocks = blocks;
    // The list separates its columns by "|", which a block name may hold: the row shows it as a broken bar.
    for (int row = 0; row < blocks.size(); ++row) {
        // Only the displayed copy is changed; m_blocks keeps the true name, which the import needs
        // to find the block. The five bars add empty cells for the import name and the four
        // scopes, and the key stores the index into m_blocks.
        const QString shown = QString(blocks[row]).replace(u'|', QChar(0xA6));
        m_pList->InsertItem(row, shown + QStringLiteral("|||||"), std::uint64_t(row), 0, kNone);
    }
    UpdateNames();
}

QString KxSymbolImportDialog::BlockOf(int row) const
{
    // The row is only a position in the list, which can be sorted; the key stays with the row. If
    // row 0 has key 5, its block is m_blocks[5]. A key out of range gives an empty name.
    const std::uint64_t index = m_pList->GetKey(row);
    return index < std::uint64_t(m_blocks.size()) ? m_blocks[qsizetype(index)] : QString();
}

QString KxSymbolImportDialog::ImportName(const QString& block) const
{
    // The prefix is joined on before the conversion, so the DXF name rules apply to the whole name
    // and not just to the block's part.
    return KxSymbol::MakeDxfName(m_strPrefix + block);
}

void KxSymbolImportDialog::UpdateNames()
{
    if (!m_pList || !m_pSymbols) return;
    const int bits[] = {KxData::kTempMask, 1 << KxSymbols::kLocal, 1 << KxSymbols::kRegional, 1 << KxSymbols::kGlobal};
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // Marks left by an earlier OK were worked out for the old prefix and scope, so they are
        // cleared.
        m_pList->SetImageNo(row, kNone);
        const QString name = ImportName(BlockOf(row));
        m_pList->SetItemText(row, 1, name);
        const int scopes = m_pSymbols->GetScopesOfKey(name);
        // Example: a name present in the local and global scopes gets an "x" in columns 3 and 5,
        // while columns 2 and 4 are emptied.
        for (int column = 0; column < 4; ++column)
            m_pList->SetItemText(row, 2 + column, scopes & bits[column] ? QStringLiteral("x") : QString());
    }
}

// Tells whether importing the name to the target scope meets a symbol at that level or above. A
// temporary one counts for every target. With target regional (2) the loop tests 2 and 3, so a
// symbol that is only global (1) is no conflict. With target temporary (4) the loop does not run.
// A built-in symbol is a conflict whatever the target.
bool KxSymbolImportDialog::Conflicts(const QString& name, int target) const
{
    using kxsymbolimportdialog::ScopeBit;
    const int scopes = m_pSymbols->GetScopesOfKey(name);
    if (scopes & ScopeBit(KxSymbols::kTemporary)) return true;
    for (int scope = target; scope <= KxSymbols::kLocal; ++scope)
        if (scopes & ScopeBit(scope)) return true;
    const KxSymbol* symbol = m_pSymbols->GetSymbol(name, 0);
    return symbol && symbol->IsInternal();
}

// Goes through all rows even after a conflict is found, because each ticked row needs its mark and
// its place in the block list. It appends to the list, so the caller passes an empty one, and it
// reads m_nScope, so UpdateData must have run before.
bool KxSymbolImportDialog::MarkTicked(QStringList& blocks)
{
    bool conflict = false;
    const int target = KxSymbols::kTemporary - m_nScope;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) {
            m_pList->SetImageNo(row, kNone);
            continue;
        }
        const QString block = BlockOf(row);
        blocks << block;
        const bool replaces = Conflicts(ImportName(block), target);
        m_pList->SetImageNo(row, replaces ? kReplace : kNew);
        conflict = conflict || replaces;
    }
    return conflict;
}

void KxSymbolImportDialog::OnOK()
{
    using namespace kxsymbolimportdialog;
    if (!m_pSymbols || !m_pList || !UpdateData(true)) return;
    // Accepts a decimal comma: "2,54" is read as 2.54. Text that is not a number gives 0 and is
    // refused below, unless fitting is on, when the scale is not checked.
    const double scale = QString(m_strScale).replace(u',', u'.').trimmed().toDouble();
    if (scale < kSmallestScale && !m_bFit) {
        GotoDlgCtrl(GetDlgItem(kScale));
        m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kScaleNotPositive);
        return;
    }
    QStringList blocks;
    int overwrite = 0;
    if (MarkTicked(blocks)) {
        // Repaints at once, so that the red crosses are already visible while the question is
        // open.
        if (QWidget* widget = m_pList->GetWidget()) widget->repaint();
        // With any other answer the dialog stays open and keeps its marks, so the user can see
        // which rows to change.
        if (m_pFeedback->Ask(kModule, kTemplateId, kWarningPicture, 0, kOverwrite) != 1) return;
        overwrite = 1;
    }
    const int target = KxSymbols::kTemporary - m_nScope;
    const std::int64_t warnings =
        m_pSymbols->LoadFromDXF(m_strPath, &blocks, m_strPrefix, m_bFit, scale, target, nullptr, overwrite, 0);
    // A negative result keeps the dialog open and the settings unsaved. A positive one is
    // reported, but the import still counts as done.
    if (warnings < 0) return;
    if (warnings > 0)
        if (KxReports* reports = KxCoreServices::Get().GetReports(1))
            reports->ShowErrMessage(kxw::LoadString(kWarnings));
    SaveINI(1);
    EndDialog(IDOK);
}

void KxSymbolImportDialog::OnChooseFile()
{
    KxFileDialog dialog(1, QStringLiteral("DXF"), m_strPath, KxFileDialog::kFileMustExist, kxw::LoadString(kFilter),
                        this);
    dialog.m_pTitle = kxw::LoadString(kFileTitle);
    if (dialog.DoModal() != IDOK) return;
    SetFile(dialog.GetPathName(0));
}

void KxSymbolImportDialog::OnPrefixChange()
{
    if (m_bFiltering) return;
    auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kPrefix));
    if (!edit) return;
    // SetWindowText below sends the change notification again; the flag stops that nested call.
    m_bFiltering = true;
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    const QString text = edit->GetWindowText();
    const QString safe = kxsymbolimportdialog::DxfSafePrefix(text);
    if (safe != text) {
        // Keeps the cursor in place after characters are removed: typing "*" after "ab" puts it at
        // 3, the shift is -1, and it ends at 2 behind "ab".
        const int shift = int(safe.size() - text.size());
        edit->SetWindowText(safe);
        edit->SetSel(std::max(0, start + shift), std::max(0, end + shift));
    }
    // Refreshes m_strPrefix, from which UpdateNames builds the names.
    UpdateData(true);
    UpdateNames();
    m_bFiltering = false;
}

void KxSymbolImportDialog::OnScope(unsigned)
{
    UpdateData(true);
    // A click on the radio already chosen changes nothing. For a real change, names and columns
    // come out the same, as they do not depend on the target; the call serves to clear the marks
    // made for the old one.
    if (m_nScope == m_nStoredScope) return;
    m_nStoredScope = m_nScope;
    UpdateNames();
}

void KxSymbolImportDialog::OnFit()
{
    UpdateData(true);
    if (kxw::Wnd* scale = GetDlgItem(kScale)) scale->EnableWindow(!m_bFit);
}

void KxSymbolImportDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    EnableOk();
}

void KxSymbolImportDialog::EnableOk()
{
    bool ticked = false;
    // Stops at the first ticked row; without a list nothing counts as ticked and OK is disabled.
    for (int row = 0; m_pList && row < m_pList->GetItemCount() && !ticked; ++row) ticked = m_pList->GetCheck(row) != 0;
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(ticked);
}
