// KxIniProjDialog: the settings viewer (dialog 1320).

#include "files/ui/KxIniProjDialog.h"

#include "editor/ui/KxEditCtrl.h"
#include "files/KxCfgSection.h"
#include "files/KxConfigData.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxIniProjDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxIniProjDialog::kTemplateId, u"Persistenz")
                    .font(u"Microsoft Sans Serif", 8)
                    .placeholder(1321, Kind::ListView)
                    .edit(1322, QString(), Style(ws::EsMultiLine | ws::EsReadOnly | ws::EsNoHideSel) | NoTab)
                    .group(-1, u"Speicherort")
                    .radio(1327, u"&CONFIG.INI", Group | TabStop)
                    .radio(1326, u"Kx&User.INI")
                    .radio(1325, u"&Regional")
                    .radio(1324, u"&Global")
                    .end()
                    .button(1323, u"&Suche...")
                    .button(IDCANCEL, u"Schließen"));
}

namespace
{
const QString kModuleIniProjDialog = QStringLiteral("Persist");
constexpr int kEditor = 1322;
constexpr int kSearchButton = 1323;
} // namespace

KXW_MAP(KxIniProjDialog, KxConfigDialog)
    .on(kxm::ListClick, &KxIniProjDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, kSearchButton, &KxIniProjDialog::OnSearch);

KxIniProjDialog::KxIniProjDialog(KxConfigData* store, Wnd* parent) : KxConfigDialog(kTemplateId, store, parent) {}

KxIniProjDialog::~KxIniProjDialog() = default;

int KxIniProjDialog::ShowSections(KxPersistence& persist, Wnd* parent)
{
    // The store is owned here and must outlive the dialog, whose rows and current section are
    // plain pointers into it. The result says whether there was a store, not how the dialog was
    // closed.
    std::unique_ptr<KxConfigData> store = persist.CreateCollection(QString());
    if (!store) return 0;
    store->SetFeedback(&KxFeedback::Default());
    KxIniProjDialog dialog(store.get(), parent);
    dialog.DoModal();
    return 1;
}

bool KxIniProjDialog::OnInitDialog()
{
    KxConfigDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(1321, this, nullptr)) return false;
    m_pList->SetTitle(kxframework::Text(1321, QStringLiteral("INI Abschnitte")), 1.0);
    m_pList->SetSortModus(0, 2, 1);
    m_pList->ShowTooltips(nullptr, 1);
    FillList();
    m_pList->SetCurSel(0);
    OnSelect();
    if (!CreateEditor()) return false;
    // The OnSelect above ran before the editor existed, and this flag kept it from loading text.
    // From here on loading is allowed, so the first section is shown by a direct call.
    m_bReady = 1;
    ShowSectionText();
    GotoDlgCtrl(1321, 0);
    return false;
}

bool KxIniProjDialog::CreateEditor()
{
    m_pEditor = std::make_unique<KxEditCtrl>();
    if (!m_pEditor->Initialize(kEditor, this, 0)) {
        // Dropped after a failed start, so that the null checks on m_pEditor keep other methods
        // from using it.
        m_pEditor.reset();
        return false;
    }
    m_pEditor->SetFont(QStringLiteral("Courier New"), 9, m_pEditor->m_FontBold);
    m_pEditor->SetReadOnly(1);
    m_pEditor->InitView();
    return true;
}

void KxIniProjDialog::FillList()
{
    m_pList->DeleteAllItems();
    int row = 0;
    // A first argument of 1 starts the walk and 0 continues it. The address of the data set
    // becomes the key of its row, so the list must be filled again whenever the store may have
    // replaced its sets.
    for (KxDataSet* set = m_pData->GetNextDataSet(1, -1); set; set = m_pData->GetNextDataSet(0, -1)) {
        const auto* section = static_cast<const KxCfgSection*>(set->GetData());
        if (section && section->GetIndex() >= 0)
            m_pList->InsertItem(row++, set->GetName(), reinterpret_cast<std::uint64_t>(set));
    }
}

void KxIniProjDialog::OnSelect()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    m_pCurrent = reinterpret_cast<KxDataSet*>(m_pList->GetKey(row));
    if (!m_pCurrent) return;
    // The radio buttons run against the scopes: scope 3 gives button index 0 and scope 0 gives
    // index 3.
    m_nRadio = std::abs(m_pCurrent->GetScope() - 3);
    const int scopes = m_pData->GetScopesOfKey(m_pCurrent->GetName());
    for (int scope = 0; scope < KxData::kFileScopeCount; ++scope) {
        Ctrl* button = GetDlgItem(kFirstScopeButton + scope);
        // Bit n of the mask stands for scope n: a value of 5 (binary 101) enables the buttons of
        // scopes 0 and 2 and disables the other shown ones.
        if (button && IsShownScope(scope)) button->EnableWindow((scopes >> scope) & 1);
    }
    CheckScope(m_pCurrent->GetScope());
    ShowSectionText();
    m_pList->SetFocus();
}

LRESULT KxIniProjDialog::OnListClick(WPARAM, LPARAM lParam)
{
    // lParam carries the handle of the list that was clicked; clicks in any other list are
    // ignored.
    if (m_pList && lParam == m_pList->GetSafeHwnd().toLParam()) OnSelect();
    return 0;
}

void KxIniProjDialog::ShowSectionText()
{
    if (!m_pCurrent) {
        GotoDlgCtrl(IDCANCEL, 0);
        return;
    }
    if (!m_bReady || !m_pEditor || !m_pList || m_pList->GetCurSel() < 0) return;
    QString text;
    // Without section data the text stays empty, and loading it still clears what the previous
    // section left in the editor.
    if (const auto* section = static_cast<const KxCfgSection*>(m_pCurrent->GetData())) {
        for (int64_t line = 0; line < section->GetLineCount(); ++line)
            text += section->GetLineText(line) + QStringLiteral("\r\n");
    }
    // Read-only is lifted just for the exchange of the text and set again right after it.
    m_pEditor->SetReadOnly(0);
    m_pEditor->Empty();
    m_pEditor->LoadText(text, 0, 1);
    m_pEditor->SetReadOnly(1);
}

// ---- storage-place menu ------------------------------------------------------------------------------

bool KxIniProjDialog::PreTranslateMessage(Msg& msg)
{
    // Right clicks are taken here before the button gets them. A current section is required
    // because EditLocationOf reads its name. Hidden and disabled buttons are passed over, so the
    // menu opens only for a scope that can be chosen.
    if (msg.message == kxm::WM_RBUTTONDOWN && m_pCurrent) {
        for (int scope = 0; scope < KxData::kFileScopeCount; ++scope) {
            Ctrl* button = GetDlgItem(kFirstScopeButton + scope);
            if (!button || msg.hwnd != button->GetSafeHwnd() || !button->IsWindowVisible() ||
                !button->IsWindowEnabled())
                continue;
            EditLocationOf(scope, msg.pt);
            return true;
        }
    }
    return KxConfigDialog::PreTranslateMessage(msg);
}

int KxIniProjDialog::EditLocationOf(int scope, const QPoint& at)
{
    const QString names = kxframework::Text(1323, QStringLiteral("Global|Regional|Benutzer|Lokal"));
    if (!m_pData->EditLocation(m_pCurrent->GetName(), scope, at, this, names, 1)) return 0;
    // The shown data set may be gone: the list is filled anew from the store.
    const int row = m_pList->GetCurSel();
    // Cleared first because OnSelect returns early on an empty list and would otherwise leave the
    // old pointer in place.
    m_pCurrent = nullptr;
    FillList();
    // Keeps the selection in range when entries have gone: row 4 with 4 rows left becomes row 3.
    // An empty list gives -1.
    m_pList->SetCurSel(std::min(row, m_pList->GetItemCount() - 1));
    OnSelect();
    return 1;
}

// ---- search ------------------------------------------------------------------------------------------

QString KxIniProjDialog::AskSearchText()
{
    QPoint at = GetRectOf(kSearchButton).topLeft() + QPoint(3, 1);
    if (QWidget* widget = GetWidget()) at = widget->mapToGlobal(at);
    const QString prompt = kxframework::Text(1324, QStringLiteral("Suchtext"));
    for (;;) {
        KxMiniDialog ask(at, prompt, m_strLastSearch, this);
        ask.SetHelpID(kTemplateId);
        if (ask.DoModal() != IDOK) return QString();
        // An empty entry asks again, so an empty result means to OnSearch that the user cancelled.
        if (!ask.GetText().isEmpty()) return ask.GetText();
    }
}

const KxCfgSection* KxIniProjDialog::SectionOfRow(int row) const
{
    const auto* set = reinterpret_cast<const KxDataSet*>(m_pList->GetKey(row));
    return set ? static_cast<const KxCfgSection*>(set->GetData()) : nullptr;
}

void KxIniProjDialog::OnSearch()
{
    const int count = m_pList ? m_pList->GetItemCount() : 0;
    if (count == 0) return;
    const QString text = AskSearchText();
    if (text.isEmpty()) return;
    int row = std::max(0, m_pList->GetCurSel());
    if (text != m_strLastSearch) {
        m_nStartRow = row;
        // The stop row lies just before the start in the ring, so one round visits each row once:
        // with 5 rows and start 2 the order is 2, 3, 4, 0, 1. From row 0 the stop is row 4.
        m_nStopRow = row == 0 ? count - 1 : row - 1;
        m_nLine = 0;
        m_nColumn = 0;
        m_strLastSearch = text;
    } else {
        // The same text again means "find next": the search resumes one column after the beginning
        // of the last hit, which would otherwise be found again.
        ++m_nColumn;
    }
    for (;;) {
        const KxCfgSection* section = SectionOfRow(row);
        // Search moves line and column to the hit, so it gets copies and the members change only
        // when something was found.
        int64_t line = m_nLine;
        int column = m_nColumn;
        if (section && section->Search(text, line, column)) {
            m_nLine = line;
            m_nColumn = column;
            SelectMatch(row, line, column, text.size());
            return;
        }
        if (row == m_nStopRow) break;
        row = (row + 1) % count;
        m_nLine = 0;
        m_nColumn = 0;
    }
    // Nothing found in the whole round: the selection goes back to the row where the search for
    // this text began.
    m_pList->SetCurSel(m_nStartRow);
    OnSelect();
    QueryBox(kModuleIniProjDialog, kTemplateId, 1090, 0,
             kxframework::Text(1325, QStringLiteral("Text '%s' wurde nicht gefunden.")), text);
}

void KxIniProjDialog::SelectMatch(int row, int64_t line, int column, qsizetype length)
{
    m_pList->SetCurSel(row);
    // Has to come before SetSel, because it loads the section's text into the editor, and the
    // position refers to that text. A hit of 3 characters at column 4 is marked from 4 to 7.
    OnSelect();
    if (m_pEditor) m_pEditor->SetSel(line, column, line, column + length, 1, 1);
}
