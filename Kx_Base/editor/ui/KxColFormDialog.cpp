#include "editor/ui/KxColFormDialog.h"

#include "editor/KxColFormEvent.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditColumnExec.h"
#include "editor/ui/KxEditCore.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <vector>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxColFormDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxColFormDialog::kTemplateId, u"Zahlenspalte formatieren").font(u"Microsoft Sans Serif", 8)
                    .size(220, 130)
                    .group(-1, u"Ausgabe + Test").at(7, 4, 206, 70)
                        .label(-1, u"Zahlenformat").at(14, 17, 60, 9)
                        .edit(KxColFormDialog::kFormatId, u"", TabStop).at(76, 15, 130, 12)
                        .check(KxColFormDialog::kExtendId, u"Zu kurze Zeilen &verlängern", TabStop).at(14, 31, 190, 10)
                        .label(-1, u"&Rundung").at(14, 45, 40, 9)
                        .radio(KxColFormDialog::kEdvId, u"EDV", Group | TabStop).at(56, 44, 40, 10)
                        .radio(KxColFormDialog::kDinId, u"DIN").at(100, 44, 40, 10)
                        .radio(KxColFormDialog::kGeodeticId, u"Geodätisch").at(144, 44, 60, 10).end()
                    .label(-1, u"Zeile").at(14, 59, 24, 9)
                    .edit(KxColFormDialog::kTestLineId, u"1", Group | TabStop).at(40, 57, 40, 12)
                    .spin(KxColFormDialog::kSpinId).at(80, 57, 10, 12)
                    .label(KxColFormDialog::kPreviewId, u"123").at(96, 59, 110, 9)
                    .check(KxColFormDialog::kMarkedOnlyId, u"&Beschränkung auf markierte Zeilen", Group | TabStop)
                    .at(7, 80, 206, 10)
                    .placeholder(KxColFormDialog::kProgressId, Kind::Progress).at(7, 94, 206, 10)
                    .defButton(IDOK, u"OK", Group | TabStop).at(109, 110, 50, 14)
                    .button(IDCANCEL, u"Abbrechen", TabStop).at(163, 110, 50, 14));
}

KXW_MAP(KxColFormDialog, KxColumnToolDialog)
    .onControl(kxm::EN_CHANGE, KxColFormDialog::kFormatId, &KxColFormDialog::ShowPreview)
    .onControl(kxm::EN_CHANGE, KxColFormDialog::kTestLineId, &KxColFormDialog::ShowPreview)
    .onControlRange(kxm::BN_CLICKED, KxColFormDialog::kExtendId, KxColFormDialog::kGeodeticId,
                    &KxColFormDialog::ShowPreview);

KxColFormDialog::KxColFormDialog(KxEditCore* editor, KxColFormEvent* event, Wnd* parent)
    : KxColumnToolDialog(kTemplateId, KxColFormEvent::kType, editor, event, parent)
{
    if (event) {
        m_strFormat = event->GetFormat();
        m_nRounding = event->GetRounding();
        m_nExtend = event->GetExtend();
        m_nMarkedOnly = event->GetMarkedOnly();
        return;
    }
    if (MarkedLinesInSelection()) LoadINI(QStringLiteral("ONLY"), &m_nMarkedOnly);
    LoadINI(QStringLiteral("RUND"), &m_nRounding);
    LoadINI(QStringLiteral("EXTEND"), &m_nExtend);
    LoadINI(1, QStringLiteral("ColFormDialog"));
    if (m_nRounding < 0 || m_nRounding > 2) m_nRounding = 0;
    m_strFormat = FormatOfFirstLine();
}

QString KxColFormDialog::FormatOfFirstLine() const
{
    const Column column = SelectedColumn();
    KxEditBase* base = m_pEditor ? m_pEditor->GetEditBase() : nullptr;
    if (!base || column.Width() < 1) return QStringLiteral("####.####");
    std::vector<char16_t> text(static_cast<size_t>(column.col2) + 1, u'\0');
    base->TextOfLine(column.line1, text.data(), column.col2, 0, -1, 0, 0);
    const int64 length = std::min(base->LineLength(column.line1, 0), column.col2);
    if (length <= column.col1) return QStringLiteral("####.####");
    QString format = QString::fromUtf16(text.data() + column.col1, qsizetype(length - column.col1));
    bool digitSeen = false;
    bool minusSeen = false;
    for (QChar& c : format) {
        const bool digit = c.unicode() >= u'0' && c.unicode() <= u'9';
        if (digit || c == QLatin1Char(':') || (!digitSeen && c == QLatin1Char(' '))) {
            digitSeen = digitSeen || digit;
            c = QLatin1Char('#');
        } else if (c == QLatin1Char('-') && !minusSeen) {
            minusSeen = true;
            c = QLatin1Char('#');
        }
    }
    return format;
}

bool KxColFormDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTextOf(kFormatId, m_strFormat);
    SetCheckOf(kExtendId, m_nExtend);
    SetRounding(kEdvId, m_nRounding);
    InitCommon(kProgressId, kMarkedOnlyId, m_nMarkedOnly);
    InitTestLine(kTestLineId, kSpinId, kPreviewId);
    ShowPreview();
    return true;
}

void KxColFormDialog::TakeControls()
{
    m_strFormat = GetTextOf(kFormatId);
    m_nExtend = GetCheckOf(kExtendId);
    m_nRounding = GetRounding(kEdvId);
    m_nMarkedOnly = GetCheckOf(kMarkedOnlyId);
}

void KxColFormDialog::ShowPreview()
{
    if (!IsWorkingMode() || !m_bInitialised) return;
    TakeControls();
    const int64 line = TestLine(kTestLineId, kSpinId) - 1;
    SetTextOf(kPreviewId, PreviewOf(line, 1.0, 0.0, m_strFormat, m_nExtend ? 3 : 1, m_nRounding));
}

void KxColFormDialog::FillEvent(KxRecordEvent& event)
{
    auto& form = static_cast<KxColFormEvent&>(event);
    form.SetParams(m_strFormat, m_nRounding, m_nExtend, m_nMarkedOnly);
    form.m_Type = KxColFormEvent::kType;
}

void KxColFormDialog::OnOK()
{
    if (AbortAsked()) return;
    TakeControls();
    const QString question =
        kxframework::Text(2342, QStringLiteral("Soll die Formatierung der Zahlenspalte abgebrochen werden?|&Ja|&Nein"));
    RunAndClose(question, [this](KxFeedback& progress) {
        return KxEditColumnExec(*m_pEditor, &progress)
            .ExecuteColCalc(m_nMarkedOnly ? 18u : 2u, m_nExtend ? 3 : 1, 1.0, 0.0, m_strFormat, m_nRounding);
    });
}
