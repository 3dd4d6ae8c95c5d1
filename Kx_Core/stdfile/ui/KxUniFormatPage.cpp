// KxUniFormatPage: the template, the values of the mode shown, the marker line, the proposed template and the
// write test of both user format editors' page "Format".

#include "stdfile/ui/KxUniFormatPage.h"

#include "stdfile/ui/KxUniFormatSheet.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"

#include <algorithm>

namespace
{
kxw::ComboBox* FormatPageComboOf(kxw::Wnd& page, int id)
{
    return dynamic_cast<kxw::ComboBox*>(page.GetDlgItem(id));
}
} // namespace

kxw::Dlg KxUniFormatPage::Template(unsigned templateId, const std::array<int, 3>& labelIds,
                                   const std::array<const char16_t*, 3>& labels)
{
    using namespace kxw;
    using namespace kxw::tpl;
    return Dlg(templateId, u"Format")
        .font(u"Microsoft Sans Serif", 8)
        .label(-1, u"&Modus")
        .dropList(kModeId)
        .label(-1, u"&Datenzeile")
        .edit(kLineNumberId)
        .spin(kSpinId)
        .edit(kSampleId, u"", Opt{ws::EsMultiLine | ws::EsReadOnly, 0})
        .label(-1, u"&Punktnummer")
        .edit(kNameId)
        .label(labelIds[0], labels[0])
        .edit(kFirstId)
        .label(labelIds[1], labels[1])
        .edit(kSecondId)
        .label(labelIds[2], labels[2])
        .edit(kThirdId)
        .dropList(kInfoChoiceId)
        .edit(kInfoId)
        .label(-1, u"&Bedingung")
        .edit(kConditionId)
        .label(-1, u"Ausgabe")
        .edit(kTemplateEditId)
        .button(kProposeId, u"&Ausgabeformat")
        .button(kWriteTestId, u"&Schreibtest >>")
        .edit(kResultId, u"", Opt{ws::EsReadOnly, 0});
}

KxUniFormatPage::KxUniFormatPage(unsigned templateId, KxUniFormatSheet* sheet, bool blanksStay)
    : KxPropertyPage(templateId), m_infoColumns(size_t(KxUniFormatSample::QuantityCount() - 4)), m_pFormatSheet(sheet),
      m_bBlanksStay(blanksStay)
{}

KxUniFormatPage::~KxUniFormatPage() = default;

void KxUniFormatPage::ReadSample()
{
    if (!KxUniFormatSample::ReadLine(m_pFormatSheet->GetSamplePath(), m_nLineNumber, m_pFormatSheet->GetLineEnd(),
                                     &m_strSample))
        kxw::Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
}

void KxUniFormatPage::TakeMode(int mode)
{
    const Format format = Edited();
    m_nMode = mode;
    const std::vector<QString> entries = KxUniFormatSample::SplitGroup(format.group[size_t(mode)]);
    m_strName = entries[0];
    m_strFirst = entries[1];
    m_strSecond = entries[2];
    m_strThird = entries[3];
    std::copy(entries.begin() + 4, entries.end(), m_infoColumns.begin());
    m_strCondition = format.condition[size_t(mode)];
    m_strTemplate = format.outputTemplate[size_t(mode)];
    m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(mode)]);
}

void KxUniFormatPage::PutFields()
{
    m_bUpdating = 1;
    UpdateData(false);
    SelectCombos();
    m_bUpdating = 0;
}

void KxUniFormatPage::SelectCombos()
{
    if (kxw::ComboBox* modes = FormatPageComboOf(*this, kModeId)) modes->SetCurSel(m_nMode);
    if (kxw::ComboBox* infos = FormatPageComboOf(*this, kInfoChoiceId)) infos->SetCurSel(m_nInfo);
    SetTextOf(kInfoId, m_infoColumns[size_t(m_nInfo)]);
}

void KxUniFormatPage::StoreMode()
{
    if (IsWindow()) {
        UpdateData(true);
        m_infoColumns[size_t(m_nInfo)] = GetTextOf(kInfoId);
    }
    std::vector<QString> entries{m_strName, m_strFirst, m_strSecond, m_strThird};
    entries.insert(entries.end(), m_infoColumns.begin(), m_infoColumns.end());
    const Format format = Edited();
    format.group[size_t(m_nMode)] = KxUniFormatSample::JoinGroup(entries);
    format.condition[size_t(m_nMode)] = m_strCondition;
    format.outputTemplate[size_t(m_nMode)] = m_strTemplate;
    m_columns = KxUniFormatSample::ParseGroup(format.group[size_t(m_nMode)]);
}

bool KxUniFormatPage::InheritColumns(int mode, int previous, bool (*dropped)(int mode, size_t entry))
{
    const Format format = Edited();
    std::vector<QString> target = KxUniFormatSample::SplitGroup(format.group[size_t(mode)]);
    if (!(target[1].isEmpty() && target[2].isEmpty() && target[3].isEmpty())) return false;
    const std::vector<QString> source = KxUniFormatSample::SplitGroup(format.group[size_t(previous)]);
    for (size_t i = 0; i < source.size(); ++i)
        if (!source[i].isEmpty() && !dropped(mode, i)) target[i] = source[i];
    format.group[size_t(mode)] = KxUniFormatSample::JoinGroup(target);
    return true;
}

void KxUniFormatPage::FillInfoChoice()
{
    if (kxw::ComboBox* infos = FormatPageComboOf(*this, kInfoChoiceId)) {
        infos->AddString(kxw::StringTable::Load(kCodeEntry));
        for (size_t i = 1; i < m_infoColumns.size(); ++i)
            infos->AddString(kxw::StringTable::Load(kAttributeEntry).replace(QStringLiteral("%d"), QString::number(i)));
    }
    if (auto* spin = dynamic_cast<kxw::SpinCtrl*>(GetDlgItem(kSpinId)))
        spin->SetRange(1, int(std::max<std::int64_t>(m_pFormatSheet->GetLineCount(), 1)));
}

void KxUniFormatPage::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Text(dx, kNameId, m_strName);
    kxw::DDX_Text(dx, kFirstId, m_strFirst);
    kxw::DDX_Text(dx, kSecondId, m_strSecond);
    kxw::DDX_Text(dx, kThirdId, m_strThird);
    kxw::DDX_Text(dx, kConditionId, m_strCondition);
    kxw::DDX_Text(dx, kTemplateEditId, m_strTemplate);
    kxw::DDX_Text(dx, kResultId, m_strResult);
    if (!dx.m_bSaveAndValidate) {
        QString number = QString::number(m_nLineNumber);
        kxw::DDX_Text(dx, kLineNumberId, number);
    }
}

bool KxUniFormatPage::OnKillActive()
{
    StoreMode();
    return KxPropertyPage::OnKillActive();
}

void KxUniFormatPage::RedrawMarker()
{
    const Format format = Edited();
    m_strMarker = KxUniFormatSample::MarkerLine(format.fixedColumns != 0, m_strSample, *format.separator,
                                                format.eachSeparator, m_columns);
    if (IsWindow())
        SetTextOf(kSampleId, m_strSample + QStringLiteral("\r\n") + m_strMarker + QStringLiteral("\r\n \r\n"));
}

QString KxUniFormatPage::ProposedTemplate() const
{
    const Format format = Edited();
    return KxUniFormatSample::ProposeTemplate(format.fixedColumns != 0, m_strSample, *format.separator,
                                              format.eachSeparator, m_columns, m_bBlanksStay);
}

void KxUniFormatPage::ProposeTemplate()
{
    m_strTemplate = ProposedTemplate();
    PutText(kTemplateEditId, m_strTemplate);
}

void KxUniFormatPage::PutText(int id, const QString& text)
{
    m_bUpdating = 1;
    SetTextOf(id, text);
    m_bUpdating = 0;
}

void KxUniFormatPage::OnColumnChange(int edit)
{
    if (m_bUpdating) return;
    static const int kIds[] = {kNameId, kFirstId, kSecondId, kThirdId, kInfoId};
    const int quantity = edit < 4 ? edit : 4 + m_nInfo;
    int start = -1;
    int length = 0;
    if (!KxUniFormatSample::ParseReference(GetTextOf(kIds[edit]), &start, &length)) return;
    m_columns.starts[size_t(quantity)] = start;
    m_columns.lengths[size_t(quantity)] = length;
    RedrawMarker();
    if (edit > 0) ProposeTemplate();
    AfterColumnChange(edit);
}

void KxUniFormatPage::OnInfoChoice()
{
    kxw::ComboBox* infos = FormatPageComboOf(*this, kInfoChoiceId);
    if (!infos) return;
    m_infoColumns[size_t(m_nInfo)] = GetTextOf(kInfoId);
    m_nInfo = std::max(0, infos->GetCurSel());
    PutText(kInfoId, m_infoColumns[size_t(m_nInfo)]);
}

void KxUniFormatPage::OnLineNumberChange()
{
    if (m_bUpdating) return;
    const std::int64_t number =
        std::min<std::int64_t>(GetTextOf(kLineNumberId).trimmed().toLongLong(), m_pFormatSheet->GetLineCount());
    if (number < 1) return;
    m_nLineNumber = number;
    ReadSample();
    RedrawMarker();
    AfterLineNumberChange();
}

void KxUniFormatPage::OnPropose()
{
    ProposeTemplate();
    RedrawMarker();
}

bool KxUniFormatPage::SampleFulfilsCondition() const
{
    const QString condition = IsWindow() ? GetTextOf(kConditionId) : m_strCondition;
    const Format format = Edited();
    return KxUniFormatSample::FulfilsCondition(condition, *format.separator, format.eachSeparator, m_strSample,
                                               m_nLineNumber);
}

void KxUniFormatPage::OnWriteTest()
{
    if (!SampleFulfilsCondition()) {
        kxw::Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        if (kxw::Wnd* edit = GetDlgItem(kConditionId)) edit->SetFocus();
        return;
    }
    StoreMode();
    const int ids[] = {kFirstId, kSecondId, kThirdId};
    const QString* texts[] = {&m_strFirst, &m_strSecond, &m_strThird};
    for (int axis = 0; axis < 3; ++axis)
        if (NeedsCoordinate(axis) && texts[axis]->trimmed().isEmpty()) {
            QueryBox(QStringLiteral("UserFmt"), 0, 1085, 0, kMissingColumn);
            if (kxw::Wnd* edit = GetDlgItem(ids[axis])) edit->SetFocus();
            return;
        }
    m_strResult = m_pFormatSheet->WriteTest();
    SetTextOf(kResultId, m_strResult);
}

KXW_MAP(KxUniFormatPage, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxUniFormatPage::kNameId, &KxUniFormatPage::OnNameChange)
    .onControl(kxm::EN_CHANGE, KxUniFormatPage::kFirstId, &KxUniFormatPage::OnFirstChange)
    .onControl(kxm::EN_CHANGE, KxUniFormatPage::kSecondId, &KxUniFormatPage::OnSecondChange)
    .onControl(kxm::EN_CHANGE, KxUniFormatPage::kThirdId, &KxUniFormatPage::OnThirdChange)
    .onControl(kxm::EN_CHANGE, KxUniFormatPage::kInfoId, &KxUniFormatPage::OnInfoChange)
    .onControl(kxm::EN_CHANGE, KxUniFormatPage::kLineNumberId, &KxUniFormatPage::OnLineNumberChange)
    .onControl(kxm::CBN_SELCHANGE, KxUniFormatPage::kInfoChoiceId, &KxUniFormatPage::OnInfoChoice)
    .onControl(kxm::CBN_SELCHANGE, KxUniFormatPage::kModeId, &KxUniFormatPage::OnModeChange)
    .onCommand(KxUniFormatPage::kProposeId, &KxUniFormatPage::OnPropose)
    .onCommand(KxUniFormatPage::kWriteTestId, &KxUniFormatPage::OnWriteTest);
