/*
 * Builds the editor's settings sheet and moves its values between the editor, the application's
 * numbered edit parameters, the INI settings and the pages. Run is the whole path: SetParameters
 * fills the pages, DoModal shows the sheet, and OnInitDialog adds the program settings. OnOK
 * writes parameters and settings back, and only then does Run apply tab stops and line end to the
 * editor. The pages are members of the sheet and hold the values being edited, so results must be
 * read while the sheet object still exists.
 */
#include "editor/ui/KxEditSetDialog.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

// Registers one dialog template per page, all 300 by 150 units in size. Control ids come from
// constants of the page classes, so a control changed here has to stay in step with its page;
// plain labels and frames that need no access carry -1.
KXW_REGISTER_RESOURCES(KxEditSetDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, Dlg(KxEdiSetDlg1::kTemplateId, u"Dateien").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .group(-1, u"Beim Öffnen wiederherstellen")
                                .check(KxEdiSetDlg1::kSaveCaretId, u"Letzte &Caret-Stellung")
                                .check(KxEdiSetDlg1::kSaveMarkId, u"Letzte &Markierung").end()
                            .label(-1, u"&Anzahl der zuletzt geöffneten Dateien").edit(KxEdiSetDlg1::kMaxMruId)
                            .spin(KxEdiSetDlg1::kMaxMruSpinId)
                            .check(KxEdiSetDlg1::kExclusiveId, u"Dateien &exklusiv öffnen"));
    r.AddDialog(module, Dlg(KxEdiSetDlg2::kTemplateId, u"Laufweiten").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .label(-1, u"Vertikaler Bildlauf:").at(7, 7, 100, 9)
                            .slider(KxEdiSetDlg2::kSliderId, TabStop).at(7, 18, 20, 100)
                            .picture(KxEdiSetDlg2::kGaugeId).at(32, 18, 80, 100)
                            .label(-1, u"&Bildlauf (Zeichenanzahl)").at(122, 18, 100, 9)
                            .edit(KxEdiSetDlg2::kHScrollId).at(122, 30, 40, 12)
                            .spin(KxEdiSetDlg2::kHScrollSpinId).at(162, 30, 10, 12)
                            .check(KxEdiSetDlg2::kFindDispId, u"Fundstelle zentrieren", TabStop).at(122, 50, 100, 10));
    // The stops label starts empty but has an id of its own, unlike the fixed labels, so that code
    // can address it.
    r.AddDialog(module, Dlg(KxEdiSetDlg3::kTemplateId, u"Tabulator").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .label(-1, u"&Tabstopps:").combo(KxEdiSetDlg3::kTabStopsId, TabStop)
                            .label(-1, u"Sprung&weite").edit(KxEdiSetDlg3::kTabSizeId).spin(KxEdiSetDlg3::kTabSizeSpinId)
                            .label(KxEdiSetDlg3::kStopsTextId, u"")
                            .check(KxEdiSetDlg3::kAutoIndentId, u"&Neue Zeile automatisch einrücken")
                            .check(KxEdiSetDlg3::kColAssistId, u"&Unterstützung für die Spalteneingabe"));
    // The Group style on the first radio button starts the CR/LF group, and the one on the check
    // box behind it ends that group. Without the second, the following controls would count as
    // part of it.
    r.AddDialog(module, Dlg(KxEdiSetDlg4::kTemplateId, u"Zeilenende").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .group(-1, u"Zeilenende-Zeichen")
                                .radio(KxEdiSetDlg4::kCrId, u"&CR (Windows, DOS)", Group | TabStop)
                                .radio(KxEdiSetDlg4::kLfId, u"&LF (Unix und Derivate)").end()
                            .check(KxEdiSetDlg4::kEolVisibleId, u"&EOL sichtbar als", Group | TabStop)
                            .edit(KxEdiSetDlg4::kEolCodeId).spin(KxEdiSetDlg4::kEolSpinId)
                            .label(KxEdiSetDlg4::kSampleId, u" ")
                            .check(KxEdiSetDlg4::kBinVisibleId, u"&Binäre Zeichen sichtbar", TabStop));
    // The two halves mirror each other, the right one shifted by 146 units: the frame goes from 7
    // to 153, the labels from 14 to 160, the lists from 50 to 196. Move both when changing one.
    r.AddDialog(module, Dlg(KxEdiSetDlg5::kTemplateId, u"Caret").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .group(-1, u"Einfügen").at(7, 4, 140, 140)
                                .label(-1, u"&Höhe").at(14, 18, 34, 9)
                                .dropList(KxEdiSetDlg5::kInsertHeightId, TabStop).at(50, 16, 90, 100)
                                .label(-1, u"&Breite").at(14, 36, 34, 9)
                                .dropList(KxEdiSetDlg5::kInsertWidthId, TabStop).at(50, 34, 90, 100)
                                .picture(KxEdiSetDlg5::kInsertPreviewId).at(14, 54, 126, 82).end()
                            .group(-1, u"Überschreiben").at(153, 4, 140, 140)
                                .label(-1, u"Höhe:").at(160, 18, 34, 9)
                                .dropList(KxEdiSetDlg5::kOverHeightId, TabStop).at(196, 16, 90, 100)
                                .label(-1, u"B&reite").at(160, 36, 34, 9)
                                .dropList(KxEdiSetDlg5::kOverWidthId, TabStop).at(196, 34, 90, 100)
                                .picture(KxEdiSetDlg5::kOverPreviewId).at(160, 54, 126, 82).end());
    r.AddDialog(module, Dlg(KxEdiSetDlg6::kTemplateId, u"Zeilen").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .check(KxEdiSetDlg6::kShowLinesId, u"&Zeilennummern anzeigen", TabStop).at(7, 7, 200, 10)
                            .label(-1, u"&Aktive Zeile").at(7, 24, 100, 9)
                            .dropList(KxEdiSetDlg6::kCurLineId, TabStop).at(110, 22, 120, 60)
                            .label(-1, u"&Zusätzlicher Zeilenabstand").at(7, 42, 100, 9)
                            .edit(KxEdiSetDlg6::kLineGapId).at(110, 40, 40, 12)
                            .spin(KxEdiSetDlg6::kLineGapSpinId).at(150, 40, 10, 12)
                            .picture(KxEdiSetDlg6::kPreviewId).at(7, 60, 286, 82));
    r.AddDialog(module, Dlg(KxEdiSetDlg7::kTemplateId, u"Sicherung").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .check(KxEdiSetDlg7::kPeriodCheckId, u"Automatische Sicherung alle (Minuten):", TabStop)
                            .at(7, 8, 150, 10)
                            .edit(KxEdiSetDlg7::kPeriodId).at(160, 7, 50, 12)
                            .spin(KxEdiSetDlg7::kPeriodSpinId).at(210, 7, 10, 12)
                            .check(KxEdiSetDlg7::kBakId, u"&Sicherung als BAK-Datei", TabStop).at(7, 26, 200, 10)
                            .label(-1, u"Die Sicherungsdateien werden gelöscht, sobald TAVERO regulär beendet wird. "
                                       u"Beim Absturz bleiben die Sicherungsdateien jedoch erhalten und werden beim "
                                       u"nächsten Aufruf automatisch geladen.")
                            .at(7, 46, 286, 40));
    r.AddDialog(module, Dlg(KxEdiSetDlg8::kTemplateId, u"Drucken").font(u"Microsoft Sans Serif", 8).size(300, 150)
                            .label(-1, u"Druckkonfiguration für Drucktaste und Strg+P:").at(7, 8, 200, 9)
                            .dropList(KxEdiSetDlg8::kConfigId, TabStop).at(7, 20, 200, 100));
}

// A null parent, or one that is not a KxDialog, gives flag 0 and all eight pages. Under a dialog
// the backup page is left out and seven remain.
KxEditSetDialog::KxEditSetDialog(Wnd* parent)
    : KxPropertySheet(parent, kTemplateId), m_bParentIsDialog(dynamic_cast<KxDialog*>(parent) ? 1 : 0)
{
    SetSheetFlags(NoApplyNow);
    // Page 1 gets the flag before it is added, so it already knows the kind of parent when the
    // sheet takes it over.
    m_Page1.m_bParentIsDialog = m_bParentIsDialog;
    AddPage(&m_Page1);
    if (!m_bParentIsDialog) AddPage(&m_Page7);
    // The order of this list is the order in which the pages are added, which differs from their
    // numbering. The list type is spelled out because the pages have different classes and are
    // used through their common base.
    for (kxw::PropertyPage* page : std::initializer_list<kxw::PropertyPage*>{&m_Page6, &m_Page4, &m_Page2, &m_Page3,
                                                                              &m_Page5, &m_Page8})
        AddPage(page);
}

KxEditSetDialog::~KxEditSetDialog() = default;

// Fills the pages from the caller's editor values and the application's edit parameters; call it
// before the sheet is shown. Without an application object only tab stops, line end and bold flag
// are set.
void KxEditSetDialog::SetParameters(int eolChar, const std::int64_t* tabStops, std::int64_t tabStopCount,
                                    int fontBold)
{
    // A null array counts as no tab stops, a negative count becomes 0, and anything above
    // kMaxTabStops is cut off.
    const std::int64_t count = tabStops ? std::clamp<std::int64_t>(tabStopCount, 0, kMaxTabStops) : 0;
    // With a null source the count is 0, and the sheet's own array merely stands in as a valid
    // pointer. Page 3 then works on this copy, so the caller's array is not touched by editing.
    std::copy_n(tabStops ? tabStops : m_TabStops.data(), count, m_TabStops.begin());
    m_Page3.m_pTabStops = m_TabStops.data();
    m_Page3.m_nTabStopCount = count;
    // Only character code 10 (LF) selects the Unix setting; 13 and every other value select CR.
    m_Page4.m_nUnix = eolChar == 10 ? 1 : 0;
    m_Page5.m_bBold = m_Page6.m_bBold = fontBold;
    if (KxWinApp* app = KxWinApp::Current()) {
        const auto param = [app](unsigned n) { return int(app->GetEditParam(n)); };
        // This value, like print parameter 39 below, is set again by LoadProgramSettings if that
        // first runs after this method, as it does when the sheet opens.
        m_Page7.m_nBakSave = param(1);
        m_Page4.m_nEolDisplay = param(2);
        m_Page4.m_nEolVisible = param(3);
        m_Page4.m_nBinVisible = param(4);
        // The only parameter limited here: a stored 0 becomes 5 and 250 becomes 100. The others
        // are taken as stored.
        m_Page2.m_nVScroll = std::clamp(param(5), 5, 100);
        m_Page2.m_nHScroll = param(6);
        m_Page6.m_nLineGap = param(7);
        m_Page2.m_nFindDisp = param(8);
        m_Page3.m_nTabSize = param(9);
        m_Page3.m_nAutoIndent = param(10);
        m_Page3.m_nColAssist = param(11);
        m_Page5.m_nInsertHeight = param(13);
        m_Page5.m_nInsertWidth = param(14);
        m_Page5.m_nOverHeight = param(15);
        m_Page5.m_nOverWidth = param(16);
        // The colours bypass the helper and its conversion to int. They serve the previews only
        // and are not written back by WriteParameters.
        m_Page5.m_BkColor = m_Page6.m_BkColor = app->GetEditParam(17);
        m_Page5.m_TextColor = m_Page6.m_TextColor = app->GetEditParam(18);
        m_Page6.m_nShowLines = param(34);
        m_Page6.m_nCurLine = param(35);
        m_Page8.m_nPrintCfg = param(39);
    }
    m_bParametersGiven = 1;
}

// Works once per sheet. The flag is set at the start, so a later call cannot replace values the
// user has changed meanwhile.
void KxEditSetDialog::LoadProgramSettings()
{
    if (m_bProgramSettingsLoaded) return;
    m_bProgramSettingsLoaded = 1;
    // The defaults must be assigned before the LoadINI calls receive pointers to the same members;
    // assigned later, they would overwrite what was loaded.
    m_Page1.m_nSaveCaret = 1;
    m_Page1.m_nSaveMark = 1;
    m_Page1.m_nMaxMru = 4;
    m_Page1.m_nExclusive = 0;
    m_Page7.m_nPeriod = 30;
    m_Page7.m_nBakSave = 0;
    m_Page3.m_strHistory.clear();
    m_Page8.m_nPrintCfg = 0;
    LoadINI(QStringLiteral("SAVECARET"), &m_Page1.m_nSaveCaret);
    LoadINI(QStringLiteral("SAVEMARK"), &m_Page1.m_nSaveMark);
    LoadINI(QStringLiteral("MAXMRU"), &m_Page1.m_nMaxMru);
    LoadINI(QStringLiteral("EXCLUSIVE"), &m_Page1.m_nExclusive);
    LoadINI(QStringLiteral("PERIOD"), &m_Page7.m_nPeriod);
    LoadINI(QStringLiteral("SAVEBAK"), &m_Page7.m_nBakSave);
    LoadINI(QStringLiteral("TABSTOP"), &m_Page3.m_strHistory);
    LoadINI(QStringLiteral("PRINTCFG"), &m_Page8.m_nPrintCfg);
    LoadINI(1, QStringLiteral("TaveroSettings"));
    // Limits the value only after the last LoadINI call, so that a loaded number is covered too: 0
    // becomes 1 and 40 becomes 16.
    m_Page1.m_nMaxMru = std::clamp(m_Page1.m_nMaxMru, 1, 16);
}

bool KxEditSetDialog::OnInitDialog()
{
    // A forgotten SetParameters is only traced; the sheet opens all the same, with whatever the
    // pages hold.
    if (!m_bParametersGiven)
        kxw::Trace(QStringLiteral("EditSetDialog::OnInitDialog: WARNING: SetParameters() forgotten?"));
    // Runs before the base class sets up the sheet, so that the page members already have their
    // values by then.
    LoadProgramSettings();
    const bool result = KxPropertySheet::OnInitDialog();
    SetWindowText(kxframework::Text(1700, QStringLiteral("TAVERO Einstellungen")));
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 0, 0);
    return result;
}

void KxEditSetDialog::OnOK()
{
    kxw::PropertyPage* active = GetActivePage();
    // The active page may refuse to be left. Then nothing has been written yet and the sheet stays
    // open with its values.
    if (active && !active->OnKillActive()) return;
    WriteParameters();
    KxWinApp* app = KxWinApp::Current();
    // The backup period is passed on only if the sheet has the backup page, since otherwise the
    // user had no chance to see or change it.
    if (app && HasBackupPage()) app->SetNewBackupPeriod(m_Page7.m_nPeriod);
    if (app) app->SetExclusiveMode(m_Page1.m_nExclusive);
    SaveINI(1);
    EndDialog(IDOK);
}

// Writes the page values back under the numbers that SetParameters reads them from. A new
// parameter needs an entry in both places, or a change to it is lost or never shown.
void KxEditSetDialog::WriteParameters()
{
    KxWinApp* app = KxWinApp::Current();
    if (!app) return;
    const std::pair<unsigned, int> values[] = {
        {2, m_Page4.m_nEolDisplay},   {3, m_Page4.m_nEolVisible},   {4, m_Page4.m_nBinVisible},
        {10, m_Page3.m_nAutoIndent},  {5, m_Page2.m_nVScroll},      {6, m_Page2.m_nHScroll},
        {8, m_Page2.m_nFindDisp},     {9, m_Page3.m_nTabSize},      {11, m_Page3.m_nColAssist},
        {13, m_Page5.m_nInsertHeight}, {14, m_Page5.m_nInsertWidth}, {15, m_Page5.m_nOverHeight},
        {16, m_Page5.m_nOverWidth},   {7, m_Page6.m_nLineGap},      {1, m_Page7.m_nBakSave},
        {34, m_Page6.m_nShowLines},   {35, m_Page6.m_nCurLine},     {39, m_Page8.m_nPrintCfg}};
    for (const auto& [param, value] : values) app->SetEditParam(param, unsigned(value));
}

// Returns 1 after OK and 0 otherwise; on 0 the editor is left as it was. An editor without a base
// object shows CR (13) as its line end, and the line end chosen is then not applied.
int KxEditSetDialog::Run(KxEditCore& editor, Wnd* parent)
{
    KxEditBase* base = editor.GetEditBase();
    KxEditSetDialog sheet(parent);
    sheet.SetParameters(base ? base->GetEOLType() : 13, editor.m_TabStops.data(), editor.m_TabStopCount,
                        editor.m_FontBold);
    if (sheet.DoModal() != IDOK) return 0;
    // The old stops are removed first, because adding alone would mix them with the new list.
    editor.ClearTabStops();
    for (std::int64_t i = 0; i < sheet.GetTabStopCount(); ++i) editor.AddTabStop(sheet.GetTabStops()[i]);
    if (base) {
        // The sheet hands out the characters as numbers, so they are narrowed to char16_t for the
        // base object.
        base->SetEOLType(char16_t(sheet.GetEolChar()));
        base->SetEOLDisplay(char16_t(sheet.GetEolDisplay()), sheet.GetEolVisible());
    }
    editor.InitFont(nullptr, 1, 0); // the line spacing and the line numbers; InitView would drop the tab stops
    editor.update();
    return 1;
}
