/*
 * Edits a colour method live: control notifications copy the fields into the caller's method, and
 * Refresh rebuilds the colouring tables and repaints. The constructor takes a backup of the
 * method's values, which OnCancel restores and OnOK compares against to set the changed flag.
 * m_bInitialized gates the notification handlers, so that nothing is read back from the controls
 * before they are filled or once closing has begun. Small tables tie control ids to method fields,
 * so filling, reading and enabling are plain loops.
 */
#include "editor/ui/KxSyntaxMethodDialog.h"

#include "editor/KxColorMethod.h"
#include "editor/KxSyntaxColor.h"
#include "editor/SynColor.h"
#include "editor/ui/KxColorSwatch.h"
#include "editor/ui/KxSyntaxColorDialog.h"
#include "editor/ui/KxSyntaxKeywordsDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"


using namespace kxw;
using namespace kxw::tpl;

namespace KxSyntaxMethodDialogParts
{
using SMD = KxSyntaxMethodDialog;
/// The controls each switch enables.
struct SwitchRange
{
    int check;
    int first;
    int last;
};
// Each range covers consecutive ids, labels included: the block switch, for example, governs 2929
// to 2933, which are both edits, their labels and the colour button. A new control belonging to a
// switch needs an id inside its range to be enabled and disabled with it.
constexpr SwitchRange kSwitchRanges[] = {{SMD::kKeywordsOn, 2923, 2924}, {SMD::kQuotesOn, 2926, 2927}, {SMD::kBlockOn, 2929, 2933},
                             {SMD::kCommentOn, 2935, 2938}, {SMD::kLine1On, 2940, 2943}};
/// The edits and check boxes with the method field each edits.
struct TextField
{
    int id;
    QString KxColorMethod::*value;
};
// Pointers to members let PutFields and TakeFields share one table, so a field added here is both
// shown and read back.
constexpr TextField kTextFields[] = {{SMD::kName, &KxColorMethod::m_Name},
                                     {SMD::kPatterns, &KxColorMethod::m_Extensions},
                                     {SMD::kBlockStart, &KxColorMethod::m_BlockStart},
                                     {SMD::kBlockEnd, &KxColorMethod::m_BlockEnd},
                                     {SMD::kCommentStart, &KxColorMethod::m_CommentStart},
                                     {SMD::kLine1Text, &KxColorMethod::m_Line1Text}};
struct CheckField
{
    int id;
    int KxColorMethod::*value;
};
constexpr CheckField kCheckFields[] = {{SMD::kCase, &KxColorMethod::m_CaseSensitive},
                                       {SMD::kKeywordsOn, &KxColorMethod::m_KeywordsOn},
                                       {SMD::kQuotesOn, &KxColorMethod::m_QuotesOn},
                                       {SMD::kBlockOn, &KxColorMethod::m_BlockOn},
                                       {SMD::kCommentOn, &KxColorMethod::m_CommentOn},
                                       {SMD::kLine1On, &KxColorMethod::m_Line1On}};
// The title serves twice: as the caption passed to the colour query and as the text passed to the
// swatch.
struct MethodColorButton
{
    int id;
    const char16_t* title;
};
// Each id listed here must also have a case in ColorOf, because PaintColorButtons dereferences its
// result without a test.
constexpr MethodColorButton kMethodColorButtons[] = {{SMD::kKeywordColor, u"Farbe für Schlüsselwörter"},
                                         {SMD::kQuoteColor, u"Farbe für Zeichenketten"},
                                         {SMD::kBlockColor, u"Farbe für Blockkommentare"},
                                         {SMD::kCommentColor, u"Farbe für Kommentare"},
                                         {SMD::kLine1Color, u"Farbe für Zeilenhervorhebung 1"}};
} // namespace KxSyntaxMethodDialogParts
using namespace KxSyntaxMethodDialogParts;

KXW_REGISTER_RESOURCES(KxSyntaxMethodDialog)
{
    Dlg dialog(SMD::kTemplateId, u"Methode definieren");
    dialog.font(u"Microsoft Sans Serif", 8).size(330, 262);
    dialog.label(-1, u"&Name der Methode").at(7, 9, 90, 9).edit(SMD::kName).at(100, 7, 223, 13)
        .label(-1, u"&Dateinamen (*.A; *.B...)").at(7, 26, 90, 9).edit(SMD::kPatterns).at(100, 24, 223, 13)
        .check(SMD::kCase, u"&Groß- / Kleinschreibung", TabStop).at(7, 42, 150, 10)
        .check(SMD::kKeywordsOn, u"&Schlüsselwörter", TabStop).at(7, 58, 90, 10)
        .button(SMD::kKeywordsEdit, u"&Ändern...", TabStop).at(100, 56, 50, 14)
        .button(SMD::kKeywordColor, u"", TabStop).at(300, 56, 23, 14)
        .check(SMD::kQuotesOn, u"&Zeichenketten", TabStop).at(7, 76, 90, 10)
        .label(2926, u"\"Text\"  'Text'").at(100, 77, 100, 9)
        .button(SMD::kQuoteColor, u"", TabStop).at(300, 74, 23, 14)
        .check(SMD::kBlockOn, u"&Blockkommentar", TabStop).at(7, 94, 90, 10)
        .label(2930, u"St&art").at(100, 95, 25, 9).edit(SMD::kBlockStart).at(127, 92, 60, 13)
        .label(2932, u"Ende").at(195, 95, 25, 9).edit(SMD::kBlockEnd).at(222, 92, 60, 13)
        .button(SMD::kBlockColor, u"", TabStop).at(300, 92, 23, 14)
        .check(SMD::kCommentOn, u"&Kommentar", TabStop).at(7, 112, 90, 10)
        .label(2935, u"Sta&rt").at(100, 113, 25, 9).edit(SMD::kCommentStart).at(127, 110, 60, 13)
        .label(2936, u"bis Zeilenende").at(195, 113, 80, 9)
        .button(SMD::kCommentColor, u"", TabStop).at(300, 110, 23, 14)
        .check(SMD::kLine1On, u"Ze&ilenhervorhebung 1", TabStop).at(7, 130, 90, 10)
        .label(2941, u"&Text").at(100, 131, 25, 9).edit(SMD::kLine1Text).at(127, 128, 60, 13)
        .label(2942, u"ab Spalte 1").at(195, 131, 80, 9)
        .button(SMD::kLine1Color, u"", TabStop).at(300, 128, 23, 14)
        .label(-1, u"&Weitere Zeilenhervorhebungen").at(7, 148, 150, 9)
        .placeholder(SMD::kList, Kind::ListView).at(7, 159, 316, 76)
        .defButton(IDOK, u"OK", TabStop).at(212, 241, 50, 14)
        .button(IDCANCEL, u"Abbrechen", TabStop).at(273, 241, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

// The name and pattern edits have no change handler; their text reaches the method with the next
// TakeFields, at the latest in OnOK. The range entry covers just kCase and kKeywordsOn, whose ids
// are adjacent.
KXW_MAP(KxSyntaxMethodDialog, KxDialog)
    .onControlRange(kxm::BN_CLICKED, SMD::kCase, SMD::kKeywordsOn, &KxSyntaxMethodDialog::OnCheck)
    .onControl(kxm::BN_CLICKED, SMD::kQuotesOn, &KxSyntaxMethodDialog::OnCheck)
    .onControl(kxm::BN_CLICKED, SMD::kBlockOn, &KxSyntaxMethodDialog::OnCheck)
    .onControl(kxm::BN_CLICKED, SMD::kCommentOn, &KxSyntaxMethodDialog::OnCheck)
    .onControl(kxm::BN_CLICKED, SMD::kLine1On, &KxSyntaxMethodDialog::OnCheck)
    .onControl(kxm::BN_CLICKED, SMD::kKeywordsEdit, &KxSyntaxMethodDialog::OnKeywords)
    .onControl(kxm::EN_CHANGE, SMD::kBlockStart, &KxSyntaxMethodDialog::OnEditChange)
    .onControl(kxm::EN_CHANGE, SMD::kBlockEnd, &KxSyntaxMethodDialog::OnEditChange)
    .onControl(kxm::EN_CHANGE, SMD::kCommentStart, &KxSyntaxMethodDialog::OnEditChange)
    .onControl(kxm::EN_CHANGE, SMD::kLine1Text, &KxSyntaxMethodDialog::OnEditChange)
    .onControl(kxm::BN_CLICKED, SMD::kKeywordColor, &KxSyntaxMethodDialog::OnColorButton)
    .onControl(kxm::BN_CLICKED, SMD::kQuoteColor, &KxSyntaxMethodDialog::OnColorButton)
    .onControl(kxm::BN_CLICKED, SMD::kBlockColor, &KxSyntaxMethodDialog::OnColorButton)
    .onControl(kxm::BN_CLICKED, SMD::kCommentColor, &KxSyntaxMethodDialog::OnColorButton)
    .onControl(kxm::BN_CLICKED, SMD::kLine1Color, &KxSyntaxMethodDialog::OnColorButton)
    .on(kxm::ListChanged, &KxSyntaxMethodDialog::OnListChanged);

KxSyntaxMethodDialog::KxSyntaxMethodDialog(KxColorMethod& method, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_Method(method), m_pBackup(std::make_unique<KxColorMethod>())
{
    // The backup must be taken before the controls exist, since the handlers write straight into
    // m_Method.
    m_pBackup->SetValues(m_Method.GetValues());
}

KxSyntaxMethodDialog::~KxSyntaxMethodDialog() = default;

bool KxSyntaxMethodDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTopLeft(20, 20, GetParent());
    // m_bInitialized is still 0 here, so a change notification raised while the edits are being
    // filled cannot make TakeFields overwrite the method with controls that are not yet set.
    PutFields();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        m_pList->SetTitle(kxframework::Text(2921, QStringLiteral("Text|Spalte|Farbe|")), 1.0);
        m_pList->SetSortModus(0, 1, 1);
        m_pList->SetSortModus(1, 3, 1);
        m_pList->SetSortModus(2, 3, 1);
        m_pList->SetColorMode(2, 1);
        m_pList->SetSeparator(u'\t');
        m_pList->EnableEdit(kxframework::Text(2922, QStringLiteral("Text|Spalte|Farbe|")), nullptr, 1, 1, 1);
        int row = 0;
        // The loop walks m_Highlights itself, and OnListChanged would clear that container. The
        // zero m_bInitialized keeps the handler out until the rows are complete.
        for (const tagLINEHIGHLIGHT& entry : m_Method.m_Highlights)
            m_pList->InsertItem(row++, QStringLiteral("%1\t%2\t%3").arg(entry.text).arg(entry.column).arg(int(entry.color)));
        if (row > 0) m_pList->SetCurSel(0);
    } else {
        // With the pointer null, CollectHighlights leaves the method's highlights alone instead of
        // emptying them.
        m_pList.reset();
    }
    // Must precede OnCheck, which returns at once while the flag is 0 and would then neither set
    // the enabled states nor paint the colour buttons.
    m_bInitialized = 1;
    OnCheck();
    return true;
}

void KxSyntaxMethodDialog::PutFields()
{
    for (const TextField& field : kTextFields) SetTextOf(field.id, m_Method.*field.value);
    for (const CheckField& field : kCheckFields) SetCheckOf(field.id, m_Method.*field.value);
}

// Writes into the method being edited, not into a copy, so the values count as soon as they are
// read; check boxes are stored as 1 or 0.
void KxSyntaxMethodDialog::TakeFields()
{
    for (const TextField& field : kTextFields) m_Method.*field.value = GetTextOf(field.id);
    for (const CheckField& field : kCheckFields) m_Method.*field.value = GetCheckOf(field.id) ? 1 : 0;
}

// Ids in a range that have no control are passed over. Disabled fields keep their contents, and
// TakeFields still reads them, so switching a section off does not lose its texts.
void KxSyntaxMethodDialog::EnableFields()
{
    for (const SwitchRange& range : kSwitchRanges) {
        const bool on = GetCheckOf(range.check) != 0;
        for (int id = range.first; id <= range.last; ++id)
            if (Ctrl* ctrl = GetDlgItem(id)) ctrl->EnableWindow(on);
    }
}

void KxSyntaxMethodDialog::OnCheck()
{
    if (!m_bInitialized) return;
    TakeFields();
    EnableFields();
    Refresh();
}

// Unlike OnCheck it leaves the enabled states alone, since those depend on the check boxes only.
void KxSyntaxMethodDialog::OnEditChange()
{
    if (!m_bInitialized) return;
    TakeFields();
    Refresh();
}

void KxSyntaxMethodDialog::OnKeywords()
{
    // The keyword dialog works on the method's own lists and fills them on its OK, so there is
    // nothing to copy back here.
    KxSyntaxKeywordsDialog(m_Method.m_Keywords, m_Method.m_KeywordColors, this).DoModal();
    Refresh();
}

// Returns a pointer into m_Method, so writing through it changes the method directly; an id that
// is not a colour button gives null.
std::uint32_t* KxSyntaxMethodDialog::ColorOf(int id)
{
    switch (id) {
    case kKeywordColor:
        return &m_Method.m_KeywordColor;
    case kQuoteColor:
        return &m_Method.m_QuoteColor;
    case kBlockColor:
        return &m_Method.m_BlockColor;
    case kCommentColor:
        return &m_Method.m_CommentColor;
    case kLine1Color:
        return &m_Method.m_Line1Color;
    default:
        return nullptr;
    }
}

void KxSyntaxMethodDialog::OnColorButton(unsigned id)
{
    std::uint32_t* color = ColorOf(int(id));
    KxWinApp* app = KxWinApp::Current();
    if (!color || !app) return;
    QString title;
    for (const MethodColorButton& button : kMethodColorButtons)
        if (button.id == int(id)) title = QString::fromUtf16(button.title);
    // The query works on a copy, so a declined choice leaves the method's colour as it was and
    // skips the repaint.
    std::uint32_t chosen = *color;
    if (!app->QueryColor(&chosen, 0, &title, this)) return;
    *color = chosen;
    Refresh();
}

void KxSyntaxMethodDialog::PaintColorButtons()
{
    for (const MethodColorButton& entry : kMethodColorButtons)
        KxColorSwatch::Show(GetDlgItem(entry.id), *ColorOf(entry.id), QString::fromUtf16(entry.title));
}

// The tables are prepared first, so the repaints that follow find them matching the changed
// method. Code that changes m_Method calls this afterwards.
void KxSyntaxMethodDialog::Refresh()
{
    SynColor::PrepareTables(m_Method);
    PaintColorButtons();
    Invalidate();
    KxSyntaxColorDialog::RepaintEditors(false);
}

// Rebuilds the highlights from nothing in displayed row order, so sorting the list also changes
// their order in the method.
void KxSyntaxMethodDialog::CollectHighlights()
{
    if (!m_pList) return;
    m_Method.m_Highlights.clear();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        tagLINEHIGHLIGHT entry;
        entry.text = m_pList->GetItemText(row, 0);
        entry.column = GetInt(m_pList->GetItemText(row, 1));
        // The reverse of the cast to int in OnInitDialog. A colour of 0xFF8000 is shown as
        // 16744448 and read back as the same value; one above 0x7FFFFFFF appears as a negative
        // number and is cast back to unsigned.
        entry.color = std::uint32_t(GetInt(m_pList->GetItemText(row, 2)));
        m_Method.m_Highlights.push_back(entry);
    }
}

LRESULT KxSyntaxMethodDialog::OnListChanged(WPARAM, LPARAM)
{
    if (!m_bInitialized) return 0;
    CollectHighlights();
    Refresh();
    return 0;
}

// Checks m_Method, not the controls, so TakeFields and CollectHighlights have to run first. The
// messages are shown in one box, one per line.
bool KxSyntaxMethodDialog::Validate()
{
    const QStringList messages = KxSyntaxColor::CheckMethod(m_Method, true);
    if (messages.isEmpty()) return true;
    QueryBox(QStringLiteral("SynColor"), kTemplateId, 1090, 1,
             kxframework::Text(2971, QStringLiteral("Bei der Überprüfung der Methode sind Fehler aufgetreten:\n\n")) +
                 messages.join(QChar(u'\n')));
    return false;
}

void KxSyntaxMethodDialog::OnOK()
{
    const Wnd* focused = Wnd::GetFocus();
    // Without a focused window the id is 0, which matches no colour button, so OK goes ahead
    // normally.
    const int focus = focused ? focused->GetDlgCtrlID() : 0;
    for (const MethodColorButton& button : kMethodColorButtons)
        if (button.id == focus) {
            // OK arriving while a colour button has the focus, as when Enter is pressed there,
            // opens that button's colour choice and keeps the dialog open.
            OnColorButton(unsigned(focus));
            return;
        }
    TakeFields();
    CollectHighlights();
    // On failure the dialog stays live: m_bInitialized is still 1, and the method keeps the values
    // just read, so the user can go on correcting them or cancel.
    if (!Validate()) return;
    // From here on, late notifications no longer write into the method, so the comparison with the
    // backup on the next line stays true to what was accepted.
    m_bInitialized = 0;
    m_bChanged = m_Method.IsEqual(*m_pBackup) ? 0 : 1;
    Refresh();
    EndDialog(IDOK);
}

void KxSyntaxMethodDialog::OnCancel()
{
    // Restoring comes before Refresh so that the tables and editors are rebuilt from the old
    // values and no trace of the live preview remains. m_bChanged keeps its initial 0 on this
    // path.
    m_Method.SetValues(m_pBackup->GetValues());
    Refresh();
    m_bInitialized = 0;
    EndDialog(IDCANCEL);
}
