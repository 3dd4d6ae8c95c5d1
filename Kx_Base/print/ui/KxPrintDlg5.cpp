/*
 * Moves header text between the editor, m_TopText and three slots. UpdateData is the hub: storing
 * reads the editor through GetHeaderLines into the shown slot, showing copies the slot to
 * m_TopText and on to the editor through SetHeaderLines. ShownSlot derives the slot from
 * m_bEqualTop and m_nChosen, so the handlers store first, then change one of these fields, then
 * show. Slot 2 is a working copy: OnInitDialog seeds it from slot 1, and leaving the page or
 * saving writes it back while the common header is on.
 */
#include "print/ui/KxPrintDlg5.h"

#include "editor/ui/KxEditCtrl.h"
#include "files/ui/KxFileDialog.h"
#include "framework/CPrintParams.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxResourceRegistry.h"
#include "print/ui/KxPrintDialog.h"
#include "utilities/KxFrameworkText.h"

#include <QColor>
#include <QPalette>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
const QString kLineEnd = QStringLiteral("\r\n");
/// The editor's colours: text background and ruler background.
constexpr unsigned kColorBkText = 17;
constexpr unsigned kColorBkRuler = 19;

// Packs the colour with red in the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023.
unsigned ColorRefOf(QPalette::ColorRole role)
{
    const QColor color = QPalette().color(role);
    return unsigned(color.red()) | unsigned(color.green()) << 8 | unsigned(color.blue()) << 16;
}

/// The lines of a slot text (each ended by CR LF) as the editor shows them.
QString EditorText(const QString& text)
{
    QString shown = text;
    shown.replace(kLineEnd, QStringLiteral("\n"));
    // Drops a single line end, so that blank lines at the end survive: "A\r\n\r\n" becomes "A\n",
    // which SlotText turns back into two lines.
    if (shown.endsWith(u'\n')) shown.chop(1);
    return shown;
}

/// Each line cut to `maxLength` characters and ended by CR LF; the number of lines.
QString SlotText(const QString& shown, int maxLength, std::int64_t& lines)
{
    QString text;
    lines = 0;
    // Splitting an empty string yields one empty part, which would count as a blank header line.
    if (shown.isEmpty()) return text;
    for (QString line : shown.split(u'\n')) {
        // A CR left at the end of the line would otherwise stand in front of the CR LF added
        // below.
        if (line.endsWith(u'\r')) line.chop(1);
        // The line end comes on top of the limit: with maxLength 256, a line of 300 characters is
        // stored as 256 plus CR LF.
        text += line.left(maxLength) + kLineEnd;
        ++lines;
    }
    return text;
}

QString HeaderFilter()
{
    return kxframework::Text(1535, QStringLiteral("Kopfzeilen (*.HDR)|*.HDR||"));
}
} // namespace

KXW_REGISTER_RESOURCES(KxPrintDlg5)
{
    // Group on the first radio button opens the group that the second one joins. EsWantReturn lets
    // Enter start a new line instead of pressing the default button.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxPrintDlg5::kTemplateId, u"Kopf")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(250, 150)
                    .check(KxPrintDlg5::kEqualTopId, u"Erstse&ite = Folgeseiten")
                    .radio(KxPrintDlg5::kFirstTopId, u"&Erste Seite", Group | TabStop)
                    .radio(KxPrintDlg5::kFollowTopId, u"&Folgeseiten")
                    .end()
                    .group(KxPrintDlg5::kGroupId, u"Folgeseiten")
                    .edit(KxPrintDlg5::kEditorId, u"",
                          Style(ws::EsMultiLine | ws::EsAutoVScroll | ws::EsWantReturn | ws::VScroll | ws::HScroll))
                    .at(8, 40, 234, 70)
                    .end()
                    .check(KxPrintDlg5::kFrameId, u"&Mit Umrahmung")
                    .check(KxPrintDlg5::kHeaderId, u"&Kopfzeilen ausgeben")
                    .button(KxPrintDlg5::kLoadId, u"&Laden...")
                    .button(KxPrintDlg5::kSaveId, u"&Speichern..."));
}

KxPrintDlg5::KxPrintDlg5() : KxPropertyPage(kTemplateId) {}

// Defined here because the class header only declares KxEditCtrl, and unique_ptr needs the
// complete type to delete it.
KxPrintDlg5::~KxPrintDlg5() = default;

// Null when the page sits in no sheet or in one that is no KxPrintDialog; the callers check for
// it.
CPrintParams* KxPrintDlg5::GetPrintParams() const
{
    auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet());
    return sheet ? sheet->GetParams() : nullptr;
}

// ---- the editor and the slots --------------------------------------------------------------------------

void KxPrintDlg5::GetHeaderLines(int slot)
{
    if (!m_pEditor) return;
    // Every line with text is a header line, also a last one that the user did not end.
    const std::int64_t last = m_pEditor->GetLineCount();
    m_TopText.clear();
    std::int64_t lines = 0;
    // The line count serves as the index of the last line, hence the <=. Blank lines before the
    // last are kept, an empty last one is not: "A", "", "" with last = 2 gives "A\r\n\r\n" and 2
    // lines.
    for (std::int64_t line = 0; line <= last; ++line) {
        const QString text = m_pEditor->GetLineText(line, 0);
        if (line == last && text.isEmpty()) break;
        m_TopText += text.left(kMaxEditorLine) + kLineEnd;
        ++lines;
        if (m_pApp && m_pApp->GetTraceMode())
            m_pApp->Trace(QStringLiteral("PrintDlg.GetHeaderLines: Line=%d m_TopText=%s"), int(line), text);
    }
    // Count and text are replaced together; OnKillActive judges a changed header by the count
    // alone.
    m_nLines[slot] = lines;
    m_Text[slot] = m_TopText;
}

// Also asks for the focus after a successful load, so showing a slot puts the user into the
// editor. A failed load leaves the editor emptied and skips the rest.
void KxPrintDlg5::SetHeaderLines()
{
    if (!m_pEditor) return;
    m_pEditor->Empty();
    if (!m_pEditor->LoadText(m_TopText, 0, 0)) return;
    m_pEditor->InitView();
    m_pEditor->update();
    m_pEditor->setFocus();
}

void KxPrintDlg5::UpdateData(bool store, bool copy)
{
    const int slot = ShownSlot();
    if (store) {
        // Must precede the copies below: the exchange fills m_bFrameCheck and m_bHeaderCheck from
        // the controls, and without it the slot would get their previous values.
        KxPropertyPage::UpdateData(true);
        GetHeaderLines(slot);
        m_bFrame[slot] = m_bFrameCheck;
        m_bHead[slot] = m_bHeaderCheck;
        // The handlers that switch headers pass copy = false, so slot 1 keeps its own header while
        // the user tries the common one. Slot 0 is not touched by the copy.
        if (m_bEqualTop && copy) {
            m_Text[1] = m_Text[2];
            m_nLines[1] = m_nLines[2];
            m_bFrame[1] = m_bFrame[2];
            m_bHead[1] = m_bHead[2];
        }
        return;
    }
    m_TopText = m_Text[slot];
    SetHeaderLines();
    // The check members are set before the exchange writes them to the controls, and
    // EnableHeaderControls comes after them because it reads m_bHeaderCheck.
    m_bFrameCheck = m_bFrame[slot];
    m_bHeaderCheck = m_bHead[slot];
    KxPropertyPage::UpdateData(false);
    ShowChoice();
    EnableHeaderControls();
}

// The check box kHeaderId is left out of the list, so that a header switched off can be switched
// on again.
void KxPrintDlg5::EnableHeaderControls()
{
    const bool on = m_bHeaderCheck != 0;
    for (int id : {kFrameId, kLoadId, kSaveId, kEditorId})
        if (Wnd* item = GetDlgItem(id)) item->EnableWindow(on);
    if (!m_pEditor) return;
    m_pEditor->SetColor(ColorRefOf(on ? QPalette::Base : QPalette::Button), kColorBkText);
    m_pEditor->SetColor(ColorRefOf(QPalette::Button), kColorBkRuler);
    m_pEditor->EnableWindow(on ? 1 : 0);
    m_pEditor->setFocus();
}

// These three buttons are not part of DoDataExchange, so their marks are set here from the
// members. That also restores the marks after a click that changes nothing.
void KxPrintDlg5::ShowChoice()
{
    SetCheckOf(kEqualTopId, m_bEqualTop);
    SetCheckOf(kFirstTopId, m_nChosen == 0);
    SetCheckOf(kFollowTopId, m_nChosen == 1);
    for (int id : {kFirstTopId, kFollowTopId})
        if (Wnd* radio = GetDlgItem(id)) radio->EnableWindow(!m_bEqualTop);
    const QString caption = m_bEqualTop      ? QString()
                            : m_nChosen == 0 ? kxframework::Text(1531, QStringLiteral("Erste Seite"))
                                             : kxframework::Text(1532, QStringLiteral("Folgeseiten"));
    SetTextOf(kGroupId, caption);
}

// ---- page life -----------------------------------------------------------------------------------------

bool KxPrintDlg5::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    // Slot 2 is seeded whatever m_bEqualTop says, so that it has content when the user turns the
    // common header on. Slots 0 and 1 have to be filled before the page's window is made.
    m_Text[2] = m_Text[1];
    m_nLines[2] = m_nLines[1];
    m_bFrame[2] = m_bFrame[1];
    m_bHead[2] = m_bHead[1];
    m_nChosen = 1;
    m_pEditor = std::make_unique<KxEditCtrl>();
    if (m_pEditor->Initialize(kEditorId, this, KxEditCtrl::kClientEdge))
        m_pEditor->SetMargins(0, 1);
    else
        m_pEditor.reset();
    m_TopText = m_Text[ShownSlot()];
    SetHeaderLines();
    // The state OnKillActive compares with. Slot 2 needs no entry because its content reaches slot
    // 1 before the comparison.
    for (int slot = 0; slot < 2; ++slot) {
        m_nLinesInit[slot] = m_nLines[slot];
        m_bHeadInit[slot] = m_bHead[slot];
    }
    // By the Windows dialog convention, false says that the focus has been set already, here by
    // SetHeaderLines.
    return false;
}

void KxPrintDlg5::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, kFrameId, m_bFrameCheck);
    DDX_Check(dx, kHeaderId, m_bHeaderCheck);
}

bool KxPrintDlg5::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    UpdateData(false, false);
    // Asked for at each activation, since the font page may have changed the header font in the
    // meantime.
    ShowHeaderFont();
    return result;
}

/// The editor in the font the header is printed in; a font that is no ANSI TrueType font is warned about.
void KxPrintDlg5::ShowHeaderFont()
{
    auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet());
    if (!m_pEditor || !sheet) return;
    const KxPrintDlg4::FontChoice font = sheet->m_Page4.GetHeaderFont();
    // Both bits are required: type 3 passes, while type 1 (ANSI, not TrueType) and type 2 bring
    // the warning. The font is set in either case.
    if ((font.type & 3) != 3) m_pEditor->CommentFontType(unsigned(font.type));
    m_pEditor->SetFont(font.name, font.size, font.bold);
    m_pEditor->InitView();
    m_pEditor->update();
}

bool KxPrintDlg5::OnKillActive()
{
    if (m_pEditor && m_pEditor->GetModify()) m_pEditor->SetModify(0);
    // Has to run before the comparison, which would otherwise miss the edits of this visit. A
    // common header grown from 3 to 4 lines reaches slot 1 here, and 4 != 3 then makes the sheet
    // update its pages.
    UpdateData(true, true);
    bool changed = false;
    for (int slot = 0; slot < 2; ++slot)
        changed = changed || m_nLines[slot] != m_nLinesInit[slot] || m_bHead[slot] != m_bHeadInit[slot];
    if (changed)
        if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet())) sheet->UpdatePageSelect();
    return true;
}

bool KxPrintDlg5::PreTranslateMessage(Msg& msg)
{
    // Ctrl+Tab goes to the base class like any other message; plain Tab and Shift+Tab are given a
    // fixed target below.
    if (msg.message != kxm::WM_KEYDOWN || int(msg.wParam) != kxm::VK_TAB ||
        KeyState::Instance().IsDown(kxm::VK_CONTROL))
        return KxPropertyPage::PreTranslateMessage(msg);
    const int target = KeyState::Instance().IsDown(kxm::VK_SHIFT) ? kSaveId : kEqualTopId;
    if (Wnd* item = GetDlgItem(target)) item->SetFocus();
    return true;
}

// ---- commands ------------------------------------------------------------------------------------------

void KxPrintDlg5::OnEqualTop()
{
    // Stored while ShownSlot still names the old slot. After the flip the same text would land in
    // the wrong header: with m_nChosen 1, turning the common header off saves to slot 2 and then
    // shows slot 1.
    UpdateData(true, false);
    m_bEqualTop = !m_bEqualTop;
    UpdateData(false, false);
}

// If the first page is chosen already, nothing is stored or reloaded and only the marks are set
// again. OnFollowTop mirrors this.
void KxPrintDlg5::OnFirstTop()
{
    if (m_nChosen != 1) {
        ShowChoice();
        return;
    }
    UpdateData(true, false);
    m_nChosen = 0;
    UpdateData(false, false);
}

void KxPrintDlg5::OnFollowTop()
{
    if (m_nChosen == 1) {
        ShowChoice();
        return;
    }
    UpdateData(true, false);
    m_nChosen = 1;
    UpdateData(false, false);
}

// Reads the check boxes only. The editor keeps its unsaved text, and the slot's flag follows at
// the next storing UpdateData.
void KxPrintDlg5::OnHeader()
{
    KxPropertyPage::UpdateData(true);
    EnableHeaderControls();
}

// The parameters' name is a fallback for the first use. Once a name is set, it is returned
// unchanged even when m_nChosen changes.
QString KxPrintDlg5::HeaderFilePath()
{
    if (m_strLastHeadFile.isEmpty())
        if (CPrintParams* params = GetPrintParams()) m_strLastHeadFile = params->GetTopFileName(0, m_nChosen);
    return m_strLastHeadFile;
}

void KxPrintDlg5::OnLoad()
{
    KxFileDialog dialog(1, QStringLiteral("HDR"), HeaderFilePath(), 0, HeaderFilter(), this);
    dialog.m_pTitle = kxframework::Text(1533, QStringLiteral("Kopfzeilen laden"));
    if (dialog.DoModal() != IDOK) return;
    if (m_pEditor) m_pEditor->SetModify(0);
    m_strLastHeadFile = dialog.GetPathName();
    std::int64_t lines = 0;
    std::int64_t width = 0;
    CPrintParams* params = GetPrintParams();
    const QString text = params ? params->LoadTopFile(m_strLastHeadFile, lines, width) : QString();
    std::int64_t kept = 0;
    // Both steps normalise the file's line ends: "A\r\nB" becomes "A\r\nB\r\n". The text goes no
    // further than m_TopText and the editor; the slot gets it, with its line count, when
    // UpdateData next stores.
    m_TopText = SlotText(EditorText(text), kMaxFileLine, kept);
    SetHeaderLines();
}

void KxPrintDlg5::OnSave()
{
    // Brings the slot up to date with the editor, because the slot's text is what SaveTopFile
    // gets. This happens even if the file dialog is cancelled.
    UpdateData(true, true);
    const QString start = HeaderFilePath();
    KxFileDialog dialog(0, QStringLiteral("HDR"), start, 0, HeaderFilter(), this);
    dialog.m_pTitle = kxframework::Text(1534, QStringLiteral("Kopfzeilen speichern"));
    if (dialog.DoModal() != IDOK) return;
    m_strLastHeadFile = dialog.GetPathName();
    if (CPrintParams* params = GetPrintParams()) params->SaveTopFile(m_strLastHeadFile, m_Text[ShownSlot()]);
}

KXW_MAP(KxPrintDlg5, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, kEqualTopId, &KxPrintDlg5::OnEqualTop)
    .onControl(kxm::BN_CLICKED, kFirstTopId, &KxPrintDlg5::OnFirstTop)
    .onControl(kxm::BN_CLICKED, kFollowTopId, &KxPrintDlg5::OnFollowTop)
    .onControl(kxm::BN_CLICKED, kHeaderId, &KxPrintDlg5::OnHeader)
    .onControl(kxm::BN_CLICKED, kLoadId, &KxPrintDlg5::OnLoad)
    .onControl(kxm::BN_CLICKED, kSaveId, &KxPrintDlg5::OnSave);
