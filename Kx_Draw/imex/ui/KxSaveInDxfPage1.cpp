// KxSaveInDxfPage1: the general choices of the drawing's DXF export.

#include "imex/ui/KxSaveInDxfPage1.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QStringList>

namespace
{
// Shows the general DXF choices and takes them back into the page's public members.
// KxSaveInDxfSheet sets those members before the controls exist, and OnInitDialog puts the file
// name and the two definition modes into their controls. Ticks, factor and frame unit travel
// through DoDataExchange, while the two combo boxes are read in OnKillActive. The getters read the
// members and not the controls, so a combo choice counts once OnKillActive has run.
constexpr unsigned kSaveInDxfPage1ModesId = 10216;
} // namespace

KXW_REGISTER_RESOURCES(KxSaveInDxfPage1)
{
    using P = KxSaveInDxfPage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the two entries carries meaning: index 0 stands for mode 1 (all) and index 1
    // for mode 0 (used ones). FillDefinitionCombo and DefinitionModeOf both rely on it.
    r.AddString(module, kSaveInDxfPage1ModesId, QStringLiteral("Alle|Nur benutzte"));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Allgemein")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(230, 143)
                            .label(-1, u"DXF-Datei")
                            .at(7, 9, 40, 8)
                            .edit(P::kFileEdit, u"")
                            .at(50, 7, 173, 12)
                            .label(-1, u"&Layerdefinitionen (Farbe, Linienart) ausgeben")
                            .at(7, 26, 150, 8)
                            .dropList(P::kLayerDefCombo)
                            .at(160, 24, 63, 60)
                            .label(-1, u"&Symboldefinitionen ausgeben")
                            .at(7, 42, 150, 8)
                            .dropList(P::kSymbolDefCombo)
                            .at(160, 40, 63, 60)
                            .check(P::kVisibleOnlyCheck, u"Nur Elemente auf &eingeschalteten Layern")
                            .at(7, 58, 216, 10)
                            .check(P::kZeroZCheck, u"Alle &Z-Werte auf Null setzen")
                            .at(7, 72, 216, 10)
                            .check(P::kSplitCheck, QString::fromUtf8("&Höhenkoten splitten"))
                            .at(7, 86, 216, 10)
                            .label(-1, u"&Globaler LT-Faktor")
                            .at(7, 102, 80, 8)
                            .edit(P::kLineTypeFactorEdit, u"")
                            .at(90, 100, 40, 12)
                            .label(-1, u"Einheit des Planrahmens im DXF-Layout")
                            .at(7, 120, 140, 8)
                            .radio(P::kFrameCmRadio, u"&cm")
                            .at(150, 119, 30, 10)
                            .radio(P::kFrameMmRadio, u"&mm")
                            .at(185, 119, 30, 10)
                            .end());
}

KxSaveInDxfPage1::KxSaveInDxfPage1() : KxPropertyPage(kTemplateId) {}

bool KxSaveInDxfPage1::OnInitDialog()
{
    const bool focus = KxPropertyPage::OnInitDialog();
    if (kxw::Wnd* file = GetDlgItem(kFileEdit)) {
        SetTextOf(kFileEdit, m_fileName);
        // The name is for display; nothing on this page reads it back into m_fileName.
        if (auto* edit = dynamic_cast<kxw::Edit*>(file)) edit->SetReadOnly(true);
    }
    FillDefinitionCombo(kLayerDefCombo, m_layerDefMode);
    FillDefinitionCombo(kSymbolDefCombo, m_symbolDefMode);
    // The box is hidden but still takes part in DoDataExchange, so the stored choice survives,
    // while GetSplitElevations reports 1 as long as the split is not offered.
    if (!m_splitOffered) {
        if (kxw::Wnd* split = GetDlgItem(kSplitCheck)) split->ShowWindow(kxm::SW_HIDE);
    }
    return focus;
}

void KxSaveInDxfPage1::FillDefinitionCombo(unsigned id, int all)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(id));
    if (!combo) return;
    for (const QString& mode : kxw::StringTable::Load(kSaveInDxfPage1ModesId).split(u'|'))
        combo->AddString(mode);
    // Mode and index run opposite ways: mode 1 selects entry 0, mode 0 selects entry 1.
    // DefinitionModeOf must stay the exact inverse.
    combo->SetCurSel(all ? 0 : 1);
}

int KxSaveInDxfPage1::DefinitionModeOf(unsigned id)
{
    // Entry 0 "Alle", or nothing chosen, writes every definition.
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(id));
    // Index 1 gives 0; index 0, no selection (-1) and a missing combo box all give 1.
    return !combo || combo->GetCurSel() <= 0 ? 1 : 0;
}

void KxSaveInDxfPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kVisibleOnlyCheck, m_visibleOnly);
    kxw::DDX_Check(dx, kZeroZCheck, m_zeroZ);
    kxw::DDX_Check(dx, kSplitCheck, m_splitElevations);
    // The factor stays text here; GetLineTypeFactor trims and converts it when asked, so " 2.5 "
    // gives 2.5.
    kxw::DDX_Text(dx, kLineTypeFactorEdit, m_lineTypeFactor);
    // The first button stands for the whole group, and the member holds the position of the chosen
    // one: 0 for cm, 1 for mm.
    kxw::DDX_Radio(dx, kFrameCmRadio, m_frameUnit);
}

bool KxSaveInDxfPage1::OnKillActive()
{
    // When the base class refuses the change, both modes keep their former values.
    if (!KxPropertyPage::OnKillActive()) return false;
    m_layerDefMode = DefinitionModeOf(kLayerDefCombo);
    m_symbolDefMode = DefinitionModeOf(kSymbolDefCombo);
    return true;
}
