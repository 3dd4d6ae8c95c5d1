// KxUniCor2: the columns, conditions and output templates of a user column format, its sample line and
// the write test.

#include "stdfile/ui/KxUniCor2.h"

#include "framework/ui/KxQueryBox.h"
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
constexpr unsigned kUniCor2Modes = 7274, kUniCor2Code = 7275, kUniCor2Attribute = 7276, kUniCor2Missing = 7278;

ComboBox* Combo2Of(Wnd& page, int id)
{
    return dynamic_cast<ComboBox*>(page.GetDlgItem(id));
}
} // namespace

KXW_REGISTER_RESOURCES(KxUniCor2)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, Dlg(7280, u"Format")
                            .font(u"Microsoft Sans Serif", 8)
                            .label(-1, u"&Modus")
                            .dropList(7281)
                            .label(-1, u"&Datenzeile")
                            .edit(7282)
                            .spin(7283)
                            .edit(7284, u"", Opt{ws::EsMultiLine | ws::EsReadOnly, 0})
                            .label(-1, u"&Punktnummer")
                            .edit(7285)
                            .label(-1, u"&Rechtswert")
                            .edit(7286)
                            .label(-1, u"&Hochwert")
                            .edit(7287)
                            .label(-1, u"Höh&e")
                            .edit(7288)
                            .dropList(7289)
                            .edit(7290)
                            .label(-1, u"&Bedingung")
                            .edit(7291)
                            .label(-1, u"Ausgabe")
                            .edit(7292)
                            .button(7294, u"&Ausgabeformat")
                            .button(7295, u"&Schreibtest >>")
                            .edit(7293, u"", Opt{ws::EsReadOnly, 0}));
    r.AddString(module, kUniCor2Modes, QStringLiteral("3D|Nur Lage|Nur Höhe"));
    r.AddString(module, kUniCor2Code, QStringLiteral("Objektart"));
    r.AddString(module, kUniCor2Attribute, QStringLiteral("Attribut %d"));
    r.AddString(module, kUniCor2Missing, QStringLiteral("Es fehlen Angaben."));
}

KxUniCor2::KxUniCor2(KxUniCorDialog* sheet)
    : KxPropertyPage(kTemplateId), m_pSheet(sheet), m_infoColumns(size_t(KxUniFormatSample::QuantityCount() - 4))
{}

KxUniCor2::~KxUniCor2() = default;

void KxUniCor2::LoadSample()
{
    m_nLineNumber = std::clamp<std::int64_t>(m_nLineNumber, 1, std::max<std::int64_t>(m_pSheet->GetLineCount(), 1));
    ReadSample();
}

void KxUniCor2::ReadSample()
{
    if (!KxUniFormatSample::ReadLine(m_pSheet->GetSamplePath(), m_nLineNumber, m_pSheet->GetLineEnd(), &m_strSample))
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
}

void KxUniCor2::LoadModes()
{
    ShowMode(m_nMode);
}

QString KxUniCor2::GetCodeColumn() const
{
    return KxUniFormatSample::SplitGroup(m_pSheet->m_format.group[size_t(m_nMode)])[4];
}

void KxUniCor2::ShowMode(int mode)
{
    const KxUniCorFormat& format = m_pSheet->m_format;
    m_nMode = mode;
    const std::vector<QString> entries = KxUniFormatSample::SplitGroup(format.group[size_t(mode)]);
    m_strName = entries[0];
    m_strX = entries[1];
    m_strY = entries[2];
    m_strZ = entries[3];
    std::copy(entries.begin() + 4, entries.end(), m_infoColumns.begin());
    m_strCondition = format.condition[size_t(mode)];
    m_strTemplate = format.outputTemplate[size_t(mode)];
    m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(mode)]);
    if (!IsWindow()) return;
    m_bUpdating = 1;
    UpdateData(false);
    SelectCombos();
    m_bUpdating = 0;
    EnableCoordinates();
    RedrawMarker();
}

void KxUniCor2::SelectCombos()
{
    if (ComboBox* modes = Combo2Of(*this, kModeId)) modes->SetCurSel(m_nMode);
    if (ComboBox* infos = Combo2Of(*this, kInfoChoiceId)) infos->SetCurSel(m_nInfo);
    SetTextOf(kInfoId, m_infoColumns[size_t(m_nInfo)]);
}

void KxUniCor2::StoreMode()
{
    if (IsWindow()) {
        UpdateData(true);
        m_infoColumns[size_t(m_nInfo)] = GetTextOf(kInfoId);
    }
    std::vector<QString> entries{m_strName, m_strX, m_strY, m_strZ};
    entries.insert(entries.end(), m_infoColumns.begin(), m_infoColumns.end());
    KxUniCorFormat& format = m_pSheet->m_format;
    format.group[size_t(m_nMode)] = KxUniFormatSample::JoinGroup(entries);
    format.condition[size_t(m_nMode)] = m_strCondition;
    format.outputTemplate[size_t(m_nMode)] = m_strTemplate;
    m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(m_nMode)]);
}

bool KxUniCor2::OnInitDialog()
{
    if (ComboBox* modes = Combo2Of(*this, kModeId))
        for (const QString& text : StringTable::Load(kUniCor2Modes).split(u'|'))
            modes->AddString(text);
    if (ComboBox* infos = Combo2Of(*this, kInfoChoiceId)) {
        infos->AddString(StringTable::Load(kUniCor2Code));
        for (size_t i = 1; i < m_infoColumns.size(); ++i)
            infos->AddString(StringTable::Load(kUniCor2Attribute).replace(QStringLiteral("%d"), QString::number(i)));
    }
    if (auto* spin = dynamic_cast<SpinCtrl*>(GetDlgItem(kSpinId)))
        spin->SetRange(1, int(std::max<std::int64_t>(m_pSheet->GetLineCount(), 1)));
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnInitDialog();
    SelectCombos();
    m_bUpdating = 0;
    EnableCoordinates();
    RedrawMarker();
    return result;
}

void KxUniCor2::DoDataExchange(DataExchange& dx)
{
    DDX_Text(dx, kNameId, m_strName);
    DDX_Text(dx, kXId, m_strX);
    DDX_Text(dx, kYId, m_strY);
    DDX_Text(dx, kZId, m_strZ);
    DDX_Text(dx, kConditionId, m_strCondition);
    DDX_Text(dx, kTemplateEditId, m_strTemplate);
    DDX_Text(dx, kResultId, m_strResult);
    if (!dx.m_bSaveAndValidate) {
        QString number = QString::number(m_nLineNumber);
        DDX_Text(dx, kLineNumberId, number);
    }
}

bool KxUniCor2::OnSetActive()
{
    RememberEdit(-1);
    ShowMode(m_nMode);
    const bool writing = m_pSheet->m_page1.m_nForWriting != 0;
    kxpages::EnableControl(*this, kResultId, writing);
    kxpages::EnableControl(*this, kWriteTestId, writing);
    m_bUpdating = 1;
    const bool result = KxPropertyPage::OnSetActive();
    m_bUpdating = 0;
    RedrawMarker();
    return result;
}

bool KxUniCor2::OnKillActive()
{
    StoreMode();
    return KxPropertyPage::OnKillActive();
}

void KxUniCor2::EnableCoordinates()
{
    kxpages::EnableControl(*this, kXId, m_nMode != 2);
    kxpages::EnableControl(*this, kYId, m_nMode != 2);
    kxpages::EnableControl(*this, kZId, m_nMode != 1);
}

void KxUniCor2::RedrawMarker()
{
    const KxUniCorFormat& format = m_pSheet->m_format;
    m_strMarker = KxUniFormatSample::MarkerLine(format.fixedColumns != 0, m_strSample, format.separator,
                                                format.eachSeparator, m_columns);
    if (IsWindow())
        SetTextOf(kSampleId, m_strSample + QStringLiteral("\r\n") + m_strMarker + QStringLiteral("\r\n \r\n"));
}

void KxUniCor2::ProposeTemplate()
{
    const KxUniCorFormat& format = m_pSheet->m_format;
    m_strTemplate = KxUniFormatSample::ProposeTemplate(format.fixedColumns != 0, m_strSample, format.separator,
                                                       format.eachSeparator, m_columns, false);
    m_bUpdating = 1;
    SetTextOf(kTemplateEditId, m_strTemplate);
    m_bUpdating = 0;
}

void KxUniCor2::OnColumnChange(int edit)
{
    if (m_bUpdating) return;
    static const int kIds[] = {kNameId, kXId, kYId, kZId, kInfoId};
    const int quantity = edit < 4 ? edit : 4 + m_nInfo;
    int start = -1;
    int length = 0;
    if (!KxUniFormatSample::ParseReference(GetTextOf(kIds[edit]), &start, &length)) return;
    m_columns.starts[size_t(quantity)] = start;
    m_columns.lengths[size_t(quantity)] = length;
    RedrawMarker();
    if (edit > 0) ProposeTemplate();
}

void KxUniCor2::OnInfoChoice()
{
    ComboBox* infos = Combo2Of(*this, kInfoChoiceId);
    if (!infos) return;
    m_infoColumns[size_t(m_nInfo)] = GetTextOf(kInfoId);
    m_nInfo = std::max(0, infos->GetCurSel());
    m_bUpdating = 1;
    SetTextOf(kInfoId, m_infoColumns[size_t(m_nInfo)]);
    m_bUpdating = 0;
}

void KxUniCor2::OnModeChange()
{
    ComboBox* modes = Combo2Of(*this, kModeId);
    if (!modes) return;
    const int mode = modes->GetCurSel();
    const int previous = m_nMode;
    StoreMode();
    KxUniCorFormat& format = m_pSheet->m_format;
    std::vector<QString> target = KxUniFormatSample::SplitGroup(format.group[size_t(mode)]);
    if (target[1].isEmpty() && target[2].isEmpty() && target[3].isEmpty()) {
        const std::vector<QString> source = KxUniFormatSample::SplitGroup(format.group[size_t(previous)]);
        for (size_t i = 0; i < source.size(); ++i) {
            const bool dropped = (mode == 2 && (i == 1 || i == 2)) || (mode == 1 && i == 3);
            if (!source[i].isEmpty() && !dropped) target[i] = source[i];
        }
        format.group[size_t(mode)] = KxUniFormatSample::JoinGroup(target);
    }
    m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(mode)]);
    ShowMode(mode);
    RememberEdit(-1);
}

void KxUniCor2::OnLineNumberChange()
{
    if (m_bUpdating) return;
    std::int64_t number = GetTextOf(kLineNumberId).trimmed().toLongLong();
    number = std::min<std::int64_t>(number, m_pSheet->GetLineCount());
    if (number < 1) return;
    m_nLineNumber = number;
    ReadSample();
    RedrawMarker();
    RememberEdit(-1);
}

void KxUniCor2::OnPropose()
{
    ProposeTemplate();
    RedrawMarker();
}

bool KxUniCor2::SampleFulfilsCondition() const
{
    const QString condition = IsWindow() ? GetTextOf(kConditionId) : m_strCondition;
    const KxUniCorFormat& format = m_pSheet->m_format;
    return KxUniFormatSample::FulfilsCondition(condition, format.separator, format.eachSeparator, m_strSample,
                                               m_nLineNumber);
}

void KxUniCor2::OnWriteTest()
{
    if (!SampleFulfilsCondition()) {
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        if (Wnd* edit = GetDlgItem(kConditionId)) edit->SetFocus();
        return;
    }
    StoreMode();
    const struct
    {
        int id;
        const QString* text;
        bool required;
    } columns[] = {{kXId, &m_strX, m_nMode != 2}, {kYId, &m_strY, m_nMode != 2}, {kZId, &m_strZ, m_nMode != 1}};
    for (const auto& column : columns)
        if (column.required && column.text->trimmed().isEmpty()) {
            QueryBox(QStringLiteral("UserFmt"), 0, 1085, 0, kUniCor2Missing);
            if (Wnd* edit = GetDlgItem(column.id)) edit->SetFocus();
            return;
        }
    m_strResult = m_pSheet->WriteTest();
    SetTextOf(kResultId, m_strResult);
}

void KxUniCor2::RememberEdit(int edit)
{
    m_nLastEdit = edit;
    m_lastSelection = {-1, -1};
}

void KxUniCor2::OnUpdateSample(kxw::CmdUI*)
{
    static const int kIds[] = {kNameId, kXId, kYId, kZId, kInfoId};
    auto* view = dynamic_cast<Edit*>(GetDlgItem(kSampleId));
    if (!view || m_nLastEdit < 0 || !m_pSheet->m_format.fixedColumns) return;
    int start = 0;
    int end = 0;
    view->GetSel(start, end);
    if (start >= end || end > m_strSample.size() || std::make_pair(start, end) == m_lastSelection) return;
    m_lastSelection = {start, end};
    const int id = kIds[m_nLastEdit];
    int shownStart = -1;
    int shownLength = 0;
    if (KxUniFormatSample::ParseReference(GetTextOf(id), &shownStart, &shownLength) && shownStart == start &&
        shownStart + shownLength == end)
        return;
    SetTextOf(id, QStringLiteral("%1-%2").arg(start + 1).arg(end));
}

KXW_MAP(KxUniCor2, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxUniCor2::kNameId, &KxUniCor2::OnNameChange)
    .onControl(kxm::EN_CHANGE, KxUniCor2::kXId, &KxUniCor2::OnXChange)
    .onControl(kxm::EN_CHANGE, KxUniCor2::kYId, &KxUniCor2::OnYChange)
    .onControl(kxm::EN_CHANGE, KxUniCor2::kZId, &KxUniCor2::OnZChange)
    .onControl(kxm::EN_CHANGE, KxUniCor2::kInfoId, &KxUniCor2::OnInfoChange)
    .onControl(kxm::EN_CHANGE, KxUniCor2::kLineNumberId, &KxUniCor2::OnLineNumberChange)
    .onControl(kxm::CBN_SELCHANGE, KxUniCor2::kInfoChoiceId, &KxUniCor2::OnInfoChoice)
    .onControl(kxm::CBN_SELCHANGE, KxUniCor2::kModeId, &KxUniCor2::OnModeChange)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kNameId, &KxUniCor2::OnNameFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kXId, &KxUniCor2::OnXFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kYId, &KxUniCor2::OnYFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kZId, &KxUniCor2::OnZFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kInfoId, &KxUniCor2::OnInfoFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kConditionId, &KxUniCor2::OnOtherFocus)
    .onControl(kxm::EN_SETFOCUS, KxUniCor2::kTemplateEditId, &KxUniCor2::OnOtherFocus)
    .onUpdateUI(KxUniCor2::kSampleId, &KxUniCor2::OnUpdateSample)
    .onCommand(KxUniCor2::kProposeId, &KxUniCor2::OnPropose)
    .onCommand(KxUniCor2::kWriteTestId, &KxUniCor2::OnWriteTest);
