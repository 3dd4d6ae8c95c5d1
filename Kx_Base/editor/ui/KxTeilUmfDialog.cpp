#include "editor/ui/KxTeilUmfDialog.h"

#include "editor/CTeilUmformung.h"
#include "editor/CUmformung.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditCtrl.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxSizeBand.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <array>

using namespace kxw;
using namespace kxw::tpl;

namespace KxTeilUmfDialogParts
{
using TUD = KxTeilUmfDialog;
const QString kPartialModule = QStringLiteral("UmForDlg");
constexpr int64_t kMaxColumn = 999;

/// The kinds (bits 0 to 3) each control shows for.
struct Shown
{
    int id;
    unsigned kinds;
};
constexpr std::array<Shown, 28> kShown{{
    {TUD::kTargetLabelId, 15}, {TUD::kTargetFromId, 15}, {TUD::kTargetToLabelId, 15}, {TUD::kTargetToId, 15},
    {TUD::kInterpretId, 1}, {TUD::kSourceLabelId, 2}, {TUD::kSourceFromId, 2}, {TUD::kSourceToLabelId, 2},
    {TUD::kSourceToId, 2}, {TUD::kElementLabelId, 4}, {TUD::kElementId, 4}, {TUD::kSeparatorLabelId, 4},
    {TUD::kSeparatorId, 4}, {TUD::kAccessNoteId, 6}, {TUD::kAccessId, 6}, {TUD::kTextLabelId, 9},
    {TUD::kTextId, 1}, {TUD::kTermId, 8}, {TUD::kStyleLabelId, 14}, {TUD::kStyleFirstId, 14},
    {TUD::kStyleFirstId + 1, 14}, {TUD::kStyleFirstId + 2, 14}, {TUD::kFormatLabelId, 14}, {TUD::kMaskId, 8},
    {TUD::kRoundLabelId, 8}, {TUD::kRoundFirstId, 8}, {TUD::kRoundFirstId + 1, 8}, {TUD::kRoundFirstId + 2, 8},
}};

QString Str(unsigned id, const char* text)
{
    return kxframework::Text(id, QString::fromUtf8(text));
}

QString KindNames()
{
    return Str(2524, "Konstanter Text|Kopiere Textbereich|Kopiere Textelement|Mathematische Formel");
}

/// The mask cut on the left or filled with "#" on the left to the width.
QString FittedMask(const QString& mask, int64_t width)
{
    if (width <= 0) return mask;
    if (mask.size() >= width) return mask.right(qsizetype(width));
    return QString(qsizetype(width) - mask.size(), QLatin1Char('#')) + mask;
}

std::unique_ptr<CTeilUmformung> CopyOf(const CTeilUmformung& partial, int codePage)
{
    auto copy = std::make_unique<CTeilUmformung>(partial.Kind(), codePage);
    copy->CopyFrom(partial);
    return copy;
}
} // namespace KxTeilUmfDialogParts
using namespace KxTeilUmfDialogParts;

KXW_REGISTER_RESOURCES(KxTeilUmfDialog)
{
    Dlg dialog(TUD::kTemplateId, u"Teilumformung");
    dialog.font(u"Microsoft Sans Serif", 8).size(300, 256).style(ws::ThickFrame)
        .label(-1, u"&Art").at(7, 9, 40, 9)
        .dropList(TUD::kKindId, Group | TabStop).at(50, 7, 120, 80)
        .label(-1, u"&Name", Group).at(178, 9, 25, 9)
        .edit(TUD::kNameId, QString(), TabStop).at(205, 7, 88, 12)
        .label(TUD::kTargetLabelId, u"&Zielspalten").at(7, 26, 48, 9)
        .edit(TUD::kTargetFromId, u"1", TabStop).at(56, 24, 30, 12)
        .label(TUD::kTargetToLabelId, u"bis").at(90, 26, 14, 9)
        .edit(TUD::kTargetToId, u"10", TabStop).at(106, 24, 30, 12)
        .check(TUD::kInterpretId, u"&Interpretiere <#Nr>", TabStop).at(150, 25, 143, 10)
        .label(TUD::kSourceLabelId, u"&Quellbereich").at(7, 43, 48, 9)
        .edit(TUD::kSourceFromId, u"1", TabStop).at(56, 41, 30, 12)
        .label(TUD::kSourceToLabelId, u"bis").at(90, 43, 14, 9)
        .edit(TUD::kSourceToId, u"10", TabStop).at(106, 41, 30, 12)
        .label(TUD::kElementLabelId, u"&Textelement").at(7, 43, 48, 9)
        .edit(TUD::kElementId, u"1", TabStop).at(56, 41, 30, 12)
        .label(TUD::kSeparatorLabelId, u"Trennzeichen").at(90, 43, 48, 9)
        .edit(TUD::kSeparatorId, u"|", TabStop).at(140, 41, 30, 12)
        .label(TUD::kTextLabelId, u"Te&xt").at(7, 43, 48, 9)
        .edit(TUD::kTextId, QString(), TabStop).at(56, 41, 237, 12)
        .edit(TUD::kTermId, QString(), TabStop).at(56, 41, 237, 12)
        .label(TUD::kStyleLabelId, u"Ausrichtung").at(7, 60, 60, 9)
        .radio(TUD::kStyleFirstId, u"links", Group | TabStop).at(70, 60, 50, 10)
        .radio(TUD::kStyleFirstId + 1, u"bleibt").at(125, 60, 50, 10)
        .radio(TUD::kStyleFirstId + 2, u"rechts").at(180, 60, 50, 10)
        .label(TUD::kFormatLabelId, u"Zugriff auf Zeile", Group).at(7, 77, 60, 9)
        .edit(TUD::kAccessId, QString(), TabStop).at(70, 75, 50, 12)
        .edit(TUD::kMaskId, QString(), TabStop).at(70, 75, 100, 12)
        .label(TUD::kAccessNoteId, u"(negativ = Vorzeile, positiv = Folgezeile, a = absolut)").at(125, 77, 168, 9)
        .label(TUD::kRoundLabelId, u"Rundung").at(7, 94, 60, 9)
        .radio(TUD::kRoundFirstId, u"EDV", Group | TabStop).at(70, 94, 50, 10)
        .radio(TUD::kRoundFirstId + 1, u"DIN").at(125, 94, 50, 10)
        .radio(TUD::kRoundFirstId + 2, u"Geodätisch").at(180, 94, 60, 10)
        .label(-1, u"Test&zeile", Group).at(7, 113, 48, 9)
        .edit(TUD::kTestLineId, u"1", TabStop).at(56, 111, 40, 12)
        .spin(TUD::kTestSpinId).at(96, 111, 10, 12)
        .placeholder(TUD::kSourcePreviewId, Kind::Custom).at(7, 128, 286, 44)
        .placeholder(TUD::kTargetPreviewId, Kind::Custom).at(7, 178, 286, 44)
        .label(TUD::kButtonRowId, QString()).at(7, 236, 178, 14)
        .defButton(IDOK, u"OK", Group | TabStop).at(189, 236, 50, 14)
        .button(IDCANCEL, u"Abbrechen", TabStop).at(243, 236, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

KXW_MAP(KxTeilUmfDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, TUD::kKindId, &KxTeilUmfDialog::OnKindChanged)
    .onControl(kxm::EN_CHANGE, TUD::kTargetFromId, &KxTeilUmfDialog::OnTargetChanged)
    .onControl(kxm::EN_CHANGE, TUD::kTargetToId, &KxTeilUmfDialog::OnTargetChanged)
    .onControl(kxm::EN_CHANGE, TUD::kSourceFromId, &KxTeilUmfDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, TUD::kSourceToId, &KxTeilUmfDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, TUD::kElementId, &KxTeilUmfDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, TUD::kSeparatorId, &KxTeilUmfDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, TUD::kMaskId, &KxTeilUmfDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, TUD::kAccessId, &KxTeilUmfDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, TUD::kNameId, &KxTeilUmfDialog::OnFieldChanged)
    .onControl(kxm::EN_CHANGE, TUD::kTextId, &KxTeilUmfDialog::OnTextChanged)
    .onControl(kxm::EN_KILLFOCUS, TUD::kTermId, &KxTeilUmfDialog::OnTermKillFocus)
    .onControl(kxm::EN_CHANGE, TUD::kTestLineId, &KxTeilUmfDialog::OnTestLineChanged)
    .onControlRange(kxm::BN_CLICKED, TUD::kStyleFirstId, TUD::kStyleFirstId + 2, &KxTeilUmfDialog::OnStyle)
    .onControlRange(kxm::BN_CLICKED, TUD::kRoundFirstId, TUD::kRoundFirstId + 2, &KxTeilUmfDialog::OnStyle)
    .on(KxEditCtrl::kMouseUpMessage, &KxTeilUmfDialog::OnPreviewMouseUp);

KxTeilUmfDialog::KxTeilUmfDialog(const CTeilUmformung* partial, int64 testLine, int64 first, int64 last,
                                 int codePage, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_nCodePage(codePage), m_nFirstLine(std::max<int64>(first, 1)),
      m_nLastLine(std::max(last, std::max<int64>(first, 1)))
{
    m_nTestLine = std::clamp(testLine, m_nFirstLine, m_nLastLine);
    LoadINI(QStringLiteral("TYPE"), &m_nKind);
    LoadINI(QStringLiteral("DESTL"), &m_strTargetFrom);
    LoadINI(QStringLiteral("DESTR"), &m_strTargetTo);
    LoadINI(QStringLiteral("SORCL"), &m_strSourceFrom);
    LoadINI(QStringLiteral("SORCR"), &m_strSourceTo);
    LoadINI(QStringLiteral("FIELD"), &m_strElement);
    LoadINI(QStringLiteral("DELIM"), &m_strSeparator);
    LoadINI(QStringLiteral("TEXT"), &m_strText);
    LoadINI(QStringLiteral("TERM"), &m_strTerm);
    LoadINI(QStringLiteral("FORMAT"), &m_strMask);
    LoadINI(QStringLiteral("ACCESS"), &m_strAccess);
    LoadINI(QStringLiteral("ANGLE"), &m_nStyle);
    LoadINI(QStringLiteral("ROUND"), &m_nRounding);
    LoadINI(QStringLiteral("CONVER"), &m_nInterpret);
    LoadINI(1, QStringLiteral("TeilUmfDialog"));
    m_Size.Bind(*this);
    LoadINI(1, QStringLiteral("KxTeilUmfDialog"));
    AddBands();
    m_nKind = std::clamp(m_nKind, 0, 3);
    m_nStyle = std::clamp(m_nStyle, 0, 2);
    m_nRounding = std::clamp(m_nRounding, 0, 2);
    if (partial) TakeOver(*partial);
    m_strName = partial && partial->HasOwnName() ? partial->GetName() : CTeilUmformung::DefaultName(m_nKind);
    m_bOwnName = partial && partial->HasOwnName();
    BuildPartial();
}

KxTeilUmfDialog::~KxTeilUmfDialog() = default;

void KxTeilUmfDialog::TakeOver(const CTeilUmformung& partial)
{
    m_nKind = std::clamp(partial.Kind(), 0, 3);
    m_strTargetFrom = QString::number(partial.GetTargetStart());
    m_strTargetTo = QString::number(partial.GetTargetEnd(0));
    switch (m_nKind) {
    case 0:
        m_strText = partial.GetText();
        while (m_strText.endsWith(QLatin1Char(' '))) m_strText.chop(1);
        m_nInterpret = partial.GetInterpret();
        break;
    case 1:
        m_strSourceFrom = QString::number(partial.GetSourceStart());
        m_strSourceTo = QString::number(partial.GetSourceEnd());
        m_nStyle = partial.GetStyle();
        m_strAccess = partial.GetText();
        break;
    case 2:
        m_strElement = QString::number(partial.GetSourceStart());
        m_strSeparator = SeparatorText(int(partial.GetSourceEnd()));
        m_nStyle = partial.GetStyle();
        m_strAccess = partial.GetText();
        break;
    default:
        m_strTerm = partial.GetText();
        m_nStyle = partial.GetAngleUnit();
        m_strMask = partial.GetText(true);
        m_nRounding = partial.GetStyle();
        break;
    }
}

QString KxTeilUmfDialog::SeparatorText(int code)
{
    return code >= 32 && code <= 126 ? QString(QChar(code)) : QStringLiteral("<#%1>").arg(code);
}

int KxTeilUmfDialog::SeparatorCode() const
{
    if (m_strSeparator.size() > 3 && m_strSeparator.startsWith(QStringLiteral("<#")))
        return int(GetInt(m_strSeparator.mid(2)));
    if (m_strSeparator.isEmpty()) return ' ';
    return m_strSeparator.front().unicode() & 0xff;
}

std::unique_ptr<CTeilUmformung> KxTeilUmfDialog::TakeResult()
{
    return std::move(m_pPartial);
}

int KxTeilUmfDialog::Kind() const
{
    return m_nKind;
}

void KxTeilUmfDialog::AddBands()
{
    using Band = KxSizeBand;
    for (const int preview : {kSourcePreviewId, kTargetPreviewId})
        AddResizingCtrl(AddResizingBand(Band::Stretching), unsigned(preview), Band::Stretching);
    const int buttons = AddResizingBand(Band::Fixed);
    AddResizingCtrl(buttons, kButtonRowId, Band::Stretching);
    AddResizingCtrl(buttons, IDOK, Band::Fixed);
    AddResizingCtrl(buttons, IDCANCEL, Band::Fixed);
}

bool KxTeilUmfDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (const QSize size = m_Size.Restored(*this); size.isValid()) SetSize(size.width(), size.height());
    if (auto* kinds = GetDlgItemAs<ComboBox>(kKindId)) {
        for (int kind = 0; kind < 4; ++kind)
            kinds->AddString(KindNames().section(QLatin1Char('|'), kind, kind));
    }
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kTestSpinId)) {
        spin->SetRange(int(std::min<int64>(m_nFirstLine, 2147483647)), int(std::min<int64>(m_nLastLine, 2147483647)));
        spin->SetPos(int(std::min<int64>(m_nTestLine, 2147483647)));
    }
    m_SourcePreview.Create(kSourcePreviewId, this);
    m_TargetPreview.Create(kTargetPreviewId, this);
    FillControls();
    m_bReady = true;
    ShowKindControls();
    BuildPartial();
    ShowSample();
    return true;
}

void KxTeilUmfDialog::FillControls()
{
    m_bSetting = true;
    if (auto* kinds = GetDlgItemAs<ComboBox>(kKindId)) kinds->SetCurSel(m_nKind);
    SetTextOf(kNameId, m_strName);
    SetTextOf(kTargetFromId, m_strTargetFrom);
    SetTextOf(kTargetToId, m_strTargetTo);
    SetTextOf(kSourceFromId, m_strSourceFrom);
    SetTextOf(kSourceToId, m_strSourceTo);
    SetTextOf(kElementId, m_strElement);
    SetTextOf(kSeparatorId, m_strSeparator);
    SetTextOf(kTextId, m_strText);
    SetTextOf(kTermId, m_strTerm);
    SetTextOf(kMaskId, m_strMask);
    SetTextOf(kAccessId, m_strAccess);
    SetTextOf(kTestLineId, QString::number(m_nTestLine));
    for (int i = 0; i < 3; ++i) {
        SetCheckOf(kStyleFirstId + i, i == m_nStyle ? 1 : 0);
        SetCheckOf(kRoundFirstId + i, i == m_nRounding ? 1 : 0);
    }
    SetCheckOf(kInterpretId, m_nInterpret);
    if (Ctrl* interpret = GetDlgItem(kInterpretId)) interpret->EnableWindow(CanConvert(m_strText, m_nCodePage) != 0);
    m_strLastTerm = m_strTerm;
    m_bSetting = false;
}

void KxTeilUmfDialog::ShowKindControls()
{
    const unsigned bit = 1u << m_nKind;
    for (const Shown& shown : kShown)
        if (Ctrl* control = GetDlgItem(shown.id)) control->ShowWindow((shown.kinds & bit) ? kxm::SW_SHOW : kxm::SW_HIDE);
    SetTextOf(kSourceLabelId, Str(2550, "&Quellbereich"));
    SetTextOf(kElementLabelId, Str(2549, "&Textelement"));
    SetTextOf(kTextLabelId, m_nKind == 3 ? Str(2553, "F&ormel") : Str(2554, "Te&xt"));
    SetTextOf(kStyleLabelId, m_nKind == 3 ? Str(2542, "Winkel in") : Str(2541, "Ausrichtung"));
    SetTextOf(kFormatLabelId, m_nKind == 3 ? Str(2544, "Zahlenformat") : Str(2540, "Zugriff auf Zeile"));
    const std::array<unsigned, 3> styles = m_nKind == 3 ? std::array<unsigned, 3>{2547, 2543, 2545}
                                                       : std::array<unsigned, 3>{2546, 2552, 2548};
    const std::array<const char*, 3> defaults = m_nKind == 3 ? std::array<const char*, 3>{"Radiant", "Altgrad", "Gon"}
                                                             : std::array<const char*, 3>{"links", "bleibt", "rechts"};
    for (int i = 0; i < 3; ++i)
        SetTextOf(kStyleFirstId + i, Str(styles[size_t(i)], defaults[size_t(i)]));
}

int KxTeilUmfDialog::BuildPartial()
{
    if (m_bReady) {
        m_strName = GetTextOf(kNameId);
        m_strTargetFrom = GetTextOf(kTargetFromId);
        m_strTargetTo = GetTextOf(kTargetToId);
        m_strSourceFrom = GetTextOf(kSourceFromId);
        m_strSourceTo = GetTextOf(kSourceToId);
        m_strElement = GetTextOf(kElementId);
        m_strSeparator = GetTextOf(kSeparatorId);
        m_strText = GetTextOf(kTextId);
        m_strTerm = GetTextOf(kTermId);
        m_strMask = GetTextOf(kMaskId);
        m_strAccess = GetTextOf(kAccessId);
        m_nStyle = std::max(GetRadioOf(kStyleFirstId), 0);
        m_nRounding = std::max(GetRadioOf(kRoundFirstId), 0);
        m_nInterpret = GetCheckOf(kInterpretId);
    }
    auto partial = std::make_unique<CTeilUmformung>(m_nKind, m_nCodePage);
    int ok = partial->SetTargetStart(GetInt(m_strTargetFrom)) & partial->SetTargetEnd(GetInt(m_strTargetTo));
    const QString name = m_strName.isEmpty() ? CTeilUmformung::DefaultName(m_nKind) : m_strName;
    if (!partial->SetName(name)) {
        ok = 0;
        if (m_bReady) GotoDlgCtrl(kNameId, 0);
    }
    switch (m_nKind) {
    case 0: partial->SetText(m_strText, m_nInterpret); break;
    case 1:
        ok &= partial->SetSourceStart(GetInt(m_strSourceFrom)) & partial->SetSourceEnd(GetInt(m_strSourceTo)) &
              partial->SetStyle(m_nStyle);
        partial->SetLineAccess(m_strAccess);
        break;
    case 2:
        ok &= partial->SetSourceStart(GetInt(m_strElement)) & partial->SetSourceEnd(SeparatorCode()) &
              partial->SetStyle(m_nStyle);
        partial->SetLineAccess(m_strAccess);
        break;
    default:
        ok &= partial->SetTerm(m_strTerm);
        partial->SetAngleUnit(m_nStyle);
        partial->SetFormat(m_strMask);
        ok &= partial->SetStyle(m_nRounding);
        break;
    }
    m_pPartial = std::move(partial);
    return ok;
}

void KxTeilUmfDialog::ShowSample()
{
    if (!m_bReady || !m_pEditor || !m_pPartial) return;
    for (KxUmformPreview* preview : {&m_SourcePreview, &m_TargetPreview})
        if (preview->Control() && preview->Control()->IsLMouseDown()) return;
    const int64 line = m_nTestLine - 1;
    m_pEditor->GotoLineCol(line, 0, 0, 0);
    const QString text = KxUmformPreview::TestLine(*m_pEditor, line);
    const int kind = m_pPartial->Kind();
    if (kind == 1 || kind == 2)
        m_SourcePreview.Show(text, m_pPartial->GetSourceStart(&text), m_pPartial->GetSourceEnd(&text));
    else
        m_SourcePreview.Show(text);
    CUmformung single(m_nCodePage);
    single.AppendTeilUmformung(CopyOf(*m_pPartial, m_nCodePage));
    m_TargetPreview.Show(KxUmformPreview::Reformatted(*m_pEditor, line, single), m_pPartial->GetTargetStart(),
                         m_pPartial->GetTargetEnd(0));
}

void KxTeilUmfDialog::OnKindChanged()
{
    const auto* kinds = GetDlgItemAs<ComboBox>(kKindId);
    const int kind = kinds ? kinds->GetCurSel() : -1;
    if (kind < 0 || kind > 3) return;
    const bool ownName = m_pPartial && m_pPartial->HasOwnName();
    m_nKind = kind;
    if (!ownName) {
        m_bSetting = true;
        SetTextOf(kNameId, CTeilUmformung::DefaultName(kind));
        m_bSetting = false;
    }
    ShowKindControls();
    BuildPartial();
    ShowSample();
    GotoDlgCtrl(kKindId, 0);
}

void KxTeilUmfDialog::OnTargetChanged()
{
    if (m_bSetting || !m_bReady) return;
    const int64 from = GetIntOf(kTargetFromId);
    const int64 to = GetIntOf(kTargetToId);
    const bool valid = from >= 1 && from <= kMaxColumn && to >= from && to <= kMaxColumn;
    if (valid && m_nKind == 3) {
        m_bSetting = true;
        SetTextOf(kMaskId, FittedMask(GetTextOf(kMaskId), to - from + 1));
        m_bSetting = false;
    }
    if (BuildPartial()) ShowSample();
}

void KxTeilUmfDialog::OnFieldChanged()
{
    if (m_bSetting || !m_bReady) return;
    if (BuildPartial()) ShowSample();
}

void KxTeilUmfDialog::OnTextChanged()
{
    if (m_bSetting || !m_bReady) return;
    const bool convertible = CanConvert(GetTextOf(kTextId), m_nCodePage) != 0;
    SetCheckOf(kInterpretId, convertible ? 1 : 0);
    if (Ctrl* interpret = GetDlgItem(kInterpretId)) interpret->EnableWindow(convertible);
    if (BuildPartial()) ShowSample();
}

void KxTeilUmfDialog::OnTermKillFocus()
{
    if (m_bSetting || !m_bReady || m_nKind != 3) return;
    const QString term = GetTextOf(kTermId);
    if (term == m_strLastTerm) return;
    m_strLastTerm = term;
    BuildPartial();
    CTeilUmformung check(3, m_nCodePage);
    if (!check.SetTerm(term, &KxFeedback::Default())) {
        GotoDlgCtrl(kTermId, 0);
        return;
    }
    ShowSample();
}

void KxTeilUmfDialog::OnTestLineChanged()
{
    if (m_bSetting || !m_bReady) return;
    const int64 asked = GetIntOf(kTestLineId);
    const int64 line = std::clamp(asked, m_nFirstLine, m_nLastLine);
    if (line != asked) {
        Beep::Current().MessageBeep(MB_ICONWARNING);
        m_bSetting = true;
        SetTextOf(kTestLineId, QString::number(line));
        m_bSetting = false;
    }
    m_nTestLine = line;
    ShowSample();
}

void KxTeilUmfDialog::OnStyle(unsigned /*id*/)
{
    if (!m_bReady) return;
    if (BuildPartial()) ShowSample();
}

LRESULT KxTeilUmfDialog::OnPreviewMouseUp(WPARAM, LPARAM lParam)
{
    KxEditCtrl* control = KxEditCtrl::FromLParam(lParam);
    if (!control || m_nKind == 2) return 0;
    const bool upper = control == m_SourcePreview.Control();
    KxUmformPreview& preview = upper ? m_SourcePreview : m_TargetPreview;
    int64 from = 0, to = 0;
    if (!preview.SelectedColumns(&from, &to)) return 0;
    if (to >= KxUmformPreview::kLineChars) to = from + 10;
    m_bSetting = true;
    SetTextOf(upper ? kSourceFromId : kTargetFromId, QString::number(from));
    SetTextOf(upper ? kSourceToId : kTargetToId, QString::number(to));
    m_bSetting = false;
    if (BuildPartial()) ShowSample();
    return 0;
}

void KxTeilUmfDialog::OnOK()
{
    if (BuildPartial()) {
        m_Size.Remember(*this);
        SaveINI(1);
        EndDialog(IDOK);
        return;
    }
    // A term that does not parse gives its own syntax message first.
    CTeilUmformung check(3, m_nCodePage);
    if (m_nKind == 3) check.SetTerm(m_strTerm, &KxFeedback::Default());
    QueryBox(kPartialModule, kTemplateId, 1090, 0,
             Str(2556, "Ihre Angaben für die Teilumformung wurden nicht akzeptiert. Prüfen Sie bitte die "
                       "Spaltenbereiche (1...999)."));
}
