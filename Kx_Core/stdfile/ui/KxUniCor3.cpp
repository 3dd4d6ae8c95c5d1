// KxUniCor3: the line method of a user column format.

#include "stdfile/ui/KxUniCor3.h"

#include "objects/KxObjectTypes.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxUniFormatSample.h"
#include "stdfile/ui/KxPageControls.h"
#include "stdfile/ui/KxUniCorDialog.h"

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
constexpr unsigned kUniCor3Methods = 7280, kUniCor3Explanations = 7281, kUniCor3ColumnLabels = 7282;
} // namespace

KXW_REGISTER_RESOURCES(KxUniCor3)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, Dlg(7300, u"Linien")
                            .font(u"Microsoft Sans Serif", 8)
                            .label(-1, u"&Methode")
                            .dropList(7301)
                            .label(7290, u"")
                            .label(7289, u"&Element")
                            .edit(7303)
                            .check(7304, u"&Nur Punkte mit gleicher Punktart verbinden")
                            .check(7305, u"&Linien unterbrechen bei Wechsel der Punktart")
                            .button(7302, u"&Liniencodes...")
                            .label(-1, u"&Datenzeile")
                            .edit(7282)
                            .spin(7283)
                            .edit(7284, u"", Opt{ws::EsMultiLine | ws::EsReadOnly, 0}));
    r.AddString(module, kUniCor3Methods,
                QStringLiteral("Keine Linienverbindung|Verbinde zum benannten Punkt|Linien-Nummer|Linien-Steuerung "
                               "1-2...2-3|Negative Punktart nach vorne verbinden|Negative Punktart nach hinten "
                               "verbinden"));
    r.AddString(module, kUniCor3Explanations,
                QStringLiteral(
                    "Es werden nur Punkte, aber keine Linien geladen.|Der Verbindungspunkt liegt als zusätzliches "
                    "Punktattribut vor: Der aktuelle Punkt ergibt mit dem Verbindungspunkt eine Gerade, von denen sich "
                    "mehrere zu einer Polylinie zusammenschließen können.|Die Linienummer liegt als zusätzliches "
                    "Punktattribut vor: Alle Punkte mit gleicher Liniennummer werden zu einer Linie verbunden. Punkte "
                    "mit Liniennummer = 0 werden nicht verbunden.|Der Liniencode liegt als zusätzliches Punktattribut "
                    "vor: Eine Linie beginnt mit Code 1, setzt sich fort über 2 und endet mit Code 3.|Die Punktart "
                    "wurde mit Vorzeichen gespeichert: Ein Punkt mit negativer Punktart wird zum nächsten Punkt "
                    "verbunden. Die Linie endet auf einem Punkt mit positivem Code.|Die Punktart wurde mit Vorzeichen "
                    "gespeichert: Ein Punkt mit negativer Punktart wird zum vorherigen Punkt verbunden. Die Linie "
                    "endet vor einem Punkt mit positivem Code."));
    r.AddString(module, kUniCor3ColumnLabels, QStringLiteral("&Bereich (von-bis)|&Element-Nr"));
}

KxUniCor3::KxUniCor3(KxUniCorDialog* sheet) : KxPropertyPage(kTemplateId), m_pSheet(sheet)
{
    KxObjectTypes::GetLinecodes(m_lineCodes);
}

KxUniCor3::~KxUniCor3() = default;

QString KxUniCor3::MethodText(int method)
{
    return StringTable::Load(kUniCor3Methods).section(u'|', method, method);
}

QString KxUniCor3::Explanation(int method)
{
    return StringTable::Load(kUniCor3Explanations).section(u'|', method, method);
}

bool KxUniCor3::OnInitDialog()
{
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kMethodId)))
        for (int method = 0; method < kMethodCount; ++method)
            combo->AddString(MethodText(method));
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSpinId)))
        spin->SetRange(1, int(std::max<std::int64_t>(m_pSheet->GetLineCount(), 1)));
    ReadSample();
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    m_bUpdating = 0;
    const KxUniCorFormat& format = m_pSheet->m_format;
    ApplyMethod(format.lineMethod);
    if (format.sameCodeOnly || format.breakAtCodeChange) ApplyExclusion(format.sameCodeOnly ? kSameCodeId : kBreakId);
    // Editing the line codes of the object types is not available here.
    kxpages::EnableControl(*this, kLineCodesId, false);
    return result;
}

void KxUniCor3::DoDataExchange(DataExchange& dx)
{
    KxUniCorFormat& format = m_pSheet->m_format;
    DDX_CBIndex(dx, kMethodId, format.lineMethod);
    DDX_Check(dx, kSameCodeId, format.sameCodeOnly);
    DDX_Check(dx, kBreakId, format.breakAtCodeChange);
    if (format.lineMethod >= 1 && format.lineMethod <= 3) DDX_Text(dx, kColumnId, format.lineCodeColumn);
    if (!dx.m_bSaveAndValidate) {
        QString number = QString::number(m_nLineNumber);
        DDX_Text(dx, kLineNumberId, number);
    }
}

bool KxUniCor3::OnSetActive()
{
    const KxUniCorFormat& format = m_pSheet->m_format;
    SetTextOf(kColumnLabelId, StringTable::Load(kUniCor3ColumnLabels)
                                  .section(u'|', format.fixedColumns ? 0 : 1, format.fixedColumns ? 0 : 1));
    ApplyMethod(format.lineMethod);
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnSetActive();
    m_bUpdating = 0;
    RedrawMarker();
    return result;
}

void KxUniCor3::ApplyMethod(int method)
{
    SetTextOf(kExplanationId, Explanation(method));
    kxpages::EnableControl(*this, kColumnLabelId, method != 0);
    kxpages::EnableControl(*this, kColumnId, method >= 1 && method <= 3);
    kxpages::ShowControl(*this, kSameCodeId, method >= 2);
    kxpages::ShowControl(*this, kBreakId, method >= 1);
    kxpages::ShowControl(*this, kLineCodesId, method == 3);
    m_bUpdating = 1;
    SetTextOf(kColumnId, method >= 4 ? m_pSheet->GetLineCodeColumn() : m_pSheet->m_format.lineCodeColumn);
    m_bUpdating = 0;
}

void KxUniCor3::ApplyExclusion(int checkedId)
{
    const int other = checkedId == kSameCodeId ? kBreakId : kSameCodeId;
    if (GetCheckOf(checkedId)) {
        SetCheckOf(other, 0);
        kxpages::EnableControl(*this, other, false);
    } else {
        kxpages::EnableControl(*this, other, true);
    }
}

void KxUniCor3::ReadSample()
{
    if (!KxUniFormatSample::ReadLine(m_pSheet->GetSamplePath(), m_nLineNumber, m_pSheet->GetLineEnd(), &m_strSample))
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
}

void KxUniCor3::RedrawMarker()
{
    const KxUniCorFormat& format = m_pSheet->m_format;
    m_strMarker = KxUniFormatSample::LineCodeMarkerLine(format.fixedColumns != 0, m_strSample, format.separator,
                                                        format.eachSeparator, GetTextOf(kColumnId));
    SetTextOf(kSampleId, m_strSample + QStringLiteral("\r\n") + m_strMarker + QStringLiteral("\r\n \r\n"));
}

void KxUniCor3::OnMethodChange()
{
    auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kMethodId));
    if (!combo) return;
    m_pSheet->m_format.lineMethod = combo->GetCurSel();
    ApplyMethod(m_pSheet->m_format.lineMethod);
    RedrawMarker();
}

void KxUniCor3::OnSameCode()
{
    if (IsInitialised()) ApplyExclusion(kSameCodeId);
}

void KxUniCor3::OnBreak()
{
    if (IsInitialised()) ApplyExclusion(kBreakId);
}

void KxUniCor3::OnColumnChange()
{
    if (m_bUpdating) return;
    if (m_pSheet->m_format.lineMethod >= 1 && m_pSheet->m_format.lineMethod <= 3)
        m_pSheet->m_format.lineCodeColumn = GetTextOf(kColumnId);
    RedrawMarker();
}

void KxUniCor3::OnLineNumberChange()
{
    if (m_bUpdating) return;
    std::int64_t number =
        std::min<std::int64_t>(GetTextOf(kLineNumberId).trimmed().toLongLong(), m_pSheet->GetLineCount());
    if (number < 1) return;
    m_nLineNumber = number;
    ReadSample();
    RedrawMarker();
}

KXW_MAP(KxUniCor3, KxPropertyPage)
    .onControl(kxm::CBN_SELCHANGE, KxUniCor3::kMethodId, &KxUniCor3::OnMethodChange)
    .onControl(kxm::BN_CLICKED, KxUniCor3::kSameCodeId, &KxUniCor3::OnSameCode)
    .onControl(kxm::BN_CLICKED, KxUniCor3::kBreakId, &KxUniCor3::OnBreak)
    .onControl(kxm::EN_CHANGE, KxUniCor3::kColumnId, &KxUniCor3::OnColumnChange)
    .onControl(kxm::EN_CHANGE, KxUniCor3::kLineNumberId, &KxUniCor3::OnLineNumberChange);
