#include "print/ui/KxPrintDlg5.h"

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
#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
const QString kLineEnd = QStringLiteral("\r\n");

/// The lines of a slot text (each ended by CR LF) as the editor shows them.
QString EditorText(const QString& text)
{
    QString shown = text;
    shown.replace(kLineEnd, QStringLiteral("\n"));
    if (shown.endsWith(u'\n'))
        shown.chop(1);
    return shown;
}

/// Each line cut to `maxLength` characters and ended by CR LF; the number of lines.
QString SlotText(const QString& shown, int maxLength, std::int64_t& lines)
{
    QString text;
    lines = 0;
    if (shown.isEmpty())
        return text;
    for (QString line : shown.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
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
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxPrintDlg5::kTemplateId, u"Kopf").font(u"Microsoft Sans Serif", 8).size(250, 150)
                    .check(KxPrintDlg5::kEqualTopId, u"Erstse&ite = Folgeseiten")
                    .radio(KxPrintDlg5::kFirstTopId, u"&Erste Seite", Group | TabStop).radio(KxPrintDlg5::kFollowTopId, u"&Folgeseiten").end()
                    .group(KxPrintDlg5::kGroupId, u"Folgeseiten")
                        .edit(KxPrintDlg5::kEditorId, u"", Style(ws::EsMultiLine | ws::EsAutoVScroll | ws::EsWantReturn | ws::VScroll | ws::HScroll))
                            .at(8, 40, 234, 70)
                    .end()
                    .check(KxPrintDlg5::kFrameId, u"&Mit Umrahmung")
                    .check(KxPrintDlg5::kHeaderId, u"&Kopfzeilen ausgeben")
                    .button(KxPrintDlg5::kLoadId, u"&Laden...")
                    .button(KxPrintDlg5::kSaveId, u"&Speichern..."));
}

KxPrintDlg5::KxPrintDlg5() : KxPropertyPage(kTemplateId) {}

CPrintParams* KxPrintDlg5::GetPrintParams() const
{
    auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet());
    return sheet ? sheet->GetParams() : nullptr;
}

// ---- the editor and the slots --------------------------------------------------------------------------

void KxPrintDlg5::GetHeaderLines(int slot)
{
    auto* editor = dynamic_cast<Edit*>(GetDlgItem(kEditorId));
    if (!editor)
        return;
    m_TopText = SlotText(editor->GetText(), kMaxEditorLine, m_nLines[slot]);
    if (m_pApp && m_pApp->GetTraceMode()) {
        const QStringList lines = m_TopText.split(kLineEnd, Qt::SkipEmptyParts);
        for (int i = 0; i < lines.size(); ++i)
            m_pApp->Trace(QStringLiteral("PrintDlg.GetHeaderLines: Line=%d m_TopText=%s"), i, lines[i]);
    }
    m_Text[slot] = m_TopText;
}

void KxPrintDlg5::SetHeaderLines()
{
    auto* editor = dynamic_cast<Edit*>(GetDlgItem(kEditorId));
    if (!editor)
        return;
    editor->SetText(EditorText(m_TopText));
    editor->SetModify(false);
    editor->SetFocus();
}

void KxPrintDlg5::UpdateData(bool store, bool copy)
{
    const int slot = ShownSlot();
    if (store) {
        KxPropertyPage::UpdateData(true);
        GetHeaderLines(slot);
        m_bFrame[slot] = m_bFrameCheck;
        m_bHead[slot] = m_bHeaderCheck;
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
    m_bFrameCheck = m_bFrame[slot];
    m_bHeaderCheck = m_bHead[slot];
    KxPropertyPage::UpdateData(false);
    ShowChoice();
    EnableHeaderControls();
}

void KxPrintDlg5::EnableHeaderControls()
{
    const bool on = m_bHeaderCheck != 0;
    for (int id : {kFrameId, kLoadId, kSaveId, kEditorId})
        if (Wnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    if (Wnd* editor = GetDlgItem(kEditorId); editor && editor->GetWidget()) {
        QWidget* widget = editor->GetWidget();
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, on ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
        widget->setPalette(palette);
        editor->SetFocus();
    }
}

void KxPrintDlg5::ShowChoice()
{
    SetCheckOf(kEqualTopId, m_bEqualTop);
    SetCheckOf(kFirstTopId, m_nChosen == 0);
    SetCheckOf(kFollowTopId, m_nChosen == 1);
    for (int id : {kFirstTopId, kFollowTopId})
        if (Wnd* radio = GetDlgItem(id))
            radio->EnableWindow(!m_bEqualTop);
    const QString caption = m_bEqualTop ? QString()
                            : m_nChosen == 0 ? kxframework::Text(1531, QStringLiteral("Erste Seite"))
                                             : kxframework::Text(1532, QStringLiteral("Folgeseiten"));
    SetTextOf(kGroupId, caption);
}

// ---- page life -----------------------------------------------------------------------------------------

bool KxPrintDlg5::OnInitDialog()
{
    KxPropertyPage::OnInitDialog();
    m_Text[2] = m_Text[1];
    m_nLines[2] = m_nLines[1];
    m_bFrame[2] = m_bFrame[1];
    m_bHead[2] = m_bHead[1];
    m_nChosen = 1;
    for (int slot = 0; slot < 2; ++slot) {
        m_nLinesInit[slot] = m_nLines[slot];
        m_bHeadInit[slot] = m_bHead[slot];
    }
    m_TopText = m_Text[ShownSlot()];
    SetHeaderLines();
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
    auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet());
    if (Wnd* editor = GetDlgItem(kEditorId); editor && sheet) {
        const KxPrintDlg4::FontChoice font = sheet->m_Page4.GetHeaderFont();
        QFont shown(font.name);
        const int dpi = m_pApp ? m_pApp->GetScreenResolution(2) : 96;
        shown.setPixelSize(std::max(1, font.size * dpi / 72));
        shown.setWeight(font.bold ? QFont::Bold : QFont::Normal);
        shown.setFixedPitch(true);
        editor->SetFont(shown);
    }
    return result;
}

bool KxPrintDlg5::OnKillActive()
{
    if (auto* editor = dynamic_cast<Edit*>(GetDlgItem(kEditorId)); editor && editor->GetModify())
        editor->SetModify(false);
    UpdateData(true, true);
    bool changed = false;
    for (int slot = 0; slot < 2; ++slot)
        changed = changed || m_nLines[slot] != m_nLinesInit[slot] || m_bHead[slot] != m_bHeadInit[slot];
    if (changed)
        if (auto* sheet = dynamic_cast<KxPrintDialog*>(GetPropertySheet()))
            sheet->UpdatePageSelect();
    return true;
}

bool KxPrintDlg5::PreTranslateMessage(Msg& msg)
{
    if (msg.message != kxm::WM_KEYDOWN || int(msg.wParam) != kxm::VK_TAB || KeyState::Instance().IsDown(kxm::VK_CONTROL))
        return KxPropertyPage::PreTranslateMessage(msg);
    const int target = KeyState::Instance().IsDown(kxm::VK_SHIFT) ? kSaveId : kEqualTopId;
    if (Wnd* item = GetDlgItem(target))
        item->SetFocus();
    return true;
}

// ---- commands ------------------------------------------------------------------------------------------

void KxPrintDlg5::OnEqualTop()
{
    UpdateData(true, false);
    m_bEqualTop = !m_bEqualTop;
    UpdateData(false, false);
}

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

void KxPrintDlg5::OnHeader()
{
    KxPropertyPage::UpdateData(true);
    EnableHeaderControls();
}

QString KxPrintDlg5::HeaderFilePath()
{
    if (m_strLastHeadFile.isEmpty())
        if (CPrintParams* params = GetPrintParams())
            m_strLastHeadFile = params->GetTopFileName(0, m_nChosen);
    return m_strLastHeadFile;
}

void KxPrintDlg5::OnLoad()
{
    KxFileDialog dialog(1, QStringLiteral("HDR"), HeaderFilePath(), 0, HeaderFilter(), this);
    dialog.m_pTitle = kxframework::Text(1533, QStringLiteral("Kopfzeilen laden"));
    if (dialog.DoModal() != IDOK)
        return;
    auto* editor = dynamic_cast<Edit*>(GetDlgItem(kEditorId));
    if (editor)
        editor->SetModify(false);
    m_strLastHeadFile = dialog.GetPathName();
    std::int64_t lines = 0;
    std::int64_t width = 0;
    CPrintParams* params = GetPrintParams();
    const QString text = params ? params->LoadTopFile(m_strLastHeadFile, lines, width) : QString();
    std::int64_t kept = 0;
    m_TopText = SlotText(EditorText(text), kMaxFileLine, kept);
    SetHeaderLines();
}

void KxPrintDlg5::OnSave()
{
    UpdateData(true, true);
    const QString start = HeaderFilePath();
    KxFileDialog dialog(0, QStringLiteral("HDR"), start, 0, HeaderFilter(), this);
    dialog.m_pTitle = kxframework::Text(1534, QStringLiteral("Kopfzeilen speichern"));
    if (dialog.DoModal() != IDOK)
        return;
    m_strLastHeadFile = dialog.GetPathName();
    if (CPrintParams* params = GetPrintParams())
        params->SaveTopFile(m_strLastHeadFile, m_Text[ShownSlot()]);
}

KXW_MAP(KxPrintDlg5, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, kEqualTopId, &KxPrintDlg5::OnEqualTop)
    .onControl(kxm::BN_CLICKED, kFirstTopId, &KxPrintDlg5::OnFirstTop)
    .onControl(kxm::BN_CLICKED, kFollowTopId, &KxPrintDlg5::OnFollowTop)
    .onControl(kxm::BN_CLICKED, kHeaderId, &KxPrintDlg5::OnHeader)
    .onControl(kxm::BN_CLICKED, kLoadId, &KxPrintDlg5::OnLoad)
    .onControl(kxm::BN_CLICKED, kSaveId, &KxPrintDlg5::OnSave);
