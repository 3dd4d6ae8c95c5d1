/*
 * Edits a refraction setting, either a constant coefficient or a table, together with the date and
 * time formats of the raw file. RunRefraDialog works on a copy and writes it back only after OK,
 * so cancelling also drops a table taken over in between. Mode and file name travel through
 * DoDataExchange, while the constant and the formats are set in OnInitDialog and read back in
 * Apply, which OnOK and OnTable must both pass before they go on.
 */
#include "tachy/ui/KxRefraDialog.h"

#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxRefraction.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/ui/KxRefraSheet.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxRefraDialog)
{
    using D = KxRefraDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The place in the list is the index handed to callers and kept in the settings, so reordering
    // would change the meaning of stored values: index 2 is year, month, day.
    r.AddString(module, 22084, QStringLiteral("Tag-Monat-Jahr|Monat-Tag-Jahr|Jahr-Monat-Tag"));
    r.AddString(module, 22085, QStringLiteral("Stunde-Min|Stunde-Min-Sek|Stunde"));
    // Group on the first radio button and on the label after the pair bounds the set, so that
    // DDX_Radio counts the constant as 0 and the table as 1.
    r.AddDialog(module, Dlg(22050, u"Refraktion").font(u"Microsoft Sans Serif", 8)
                            .radio(D::kConstantRadio, u"&Konstant", Group | TabStop).edit(D::kConstantId)
                            .radio(D::kTableRadio, u"").button(D::kTableButton, u"&Tabelle ...")
                            .edit(D::kFileNameId, u"", Style(ws::EsReadOnly))
                            .label(-1, u"In welchem Format sind Datum und Zeit auf Z-Datei registriert?", Group)
                            .dropList(D::kDateFormatId).dropList(D::kTimeFormatId)
                            .defButton(IDOK, u"OK"));
}

void KxRefraDialog::FillFormats(ComboBox* combo, unsigned stringId, int index)
{
    if (!combo)
        return;
    combo->ResetContent();
    const QString parts = kxtachy::Text(stringId);
    // The first empty part ends the list, so a format text must not have a gap in the middle.
    for (int i = 0; !StrPart(parts, i, u'|').isEmpty(); ++i)
        combo->AddString(StrPart(parts, i, u'|'));
    combo->SetCurSel(index);
}

KxRefraDialog::KxRefraDialog(bool allowTable, int dateFormat, int timeFormat, const std::optional<QPoint>& topLeft)
    : KxDialog(kTemplateId, nullptr)
    , m_allowTable(allowTable)
    , m_position(topLeft)
    , m_dateFormat(dateFormat)
    , m_timeFormat(timeFormat)
{
}

KxRefraDialog::~KxRefraDialog() = default;

bool KxRefraDialog::RunRefraDialog(KxRefraction& refraction, bool allowTable, int* dateFormat, int* timeFormat,
                                   const std::optional<QPoint>& topLeft)
{
    // A null format pointer starts its list at index 0 and is skipped again by GetFormats.
    KxRefraDialog dialog(allowTable, dateFormat ? *dateFormat : 0, timeFormat ? *timeFormat : 0, topLeft);
    dialog.GetRefraction().Copy(refraction);
    dialog.GetRefraction().SetProjectLink(refraction.GetProjectLink());
    if (dialog.DoModal() != IDOK)
        return false;
    refraction.Copy(dialog.GetRefraction());
    dialog.GetFormats(dateFormat, timeFormat);
    return true;
}

KxRefraction& KxRefraDialog::GetRefraction()
{
    // Created on first use, which lets RunRefraDialog fill it before the window exists.
    if (!m_pRefraction)
        m_pRefraction = std::make_unique<KxRefraction>();
    return *m_pRefraction;
}

void KxRefraDialog::GetFormats(int* date, int* time) const
{
    if (date)
        *date = m_dateFormat;
    if (time)
        *time = m_timeFormat;
}

bool KxRefraDialog::HasTable()
{
    // A single entry does not count as a table; OnTable applies the same bound to what the sheet
    // returns.
    return GetRefraction().GetCount() >= 2;
}

bool KxRefraDialog::OnInitDialog()
{
    // Mode and file name are set before the base class call because DoDataExchange transfers them;
    // the lists and the constant are not part of it and follow by hand.
    m_mode = GetRefraction().GetMode();
    m_fileName = GetRefraction().GetFileName();
    if (m_position)
        SetTopLeft(m_position->x(), m_position->y(), nullptr);
    const bool result = KxDialog::OnInitDialog();
    FillFormats(dynamic_cast<ComboBox*>(GetDlgItem(kDateFormatId)), 22084, m_dateFormat);
    FillFormats(dynamic_cast<ComboBox*>(GetDlgItem(kTimeFormatId)), 22085, m_timeFormat);
    SetTextOf(kConstantId, kxw::Format(QStringLiteral("%.2f"), GetRefraction().GetConstant()));
    EnableControls();
    return result;
}

void KxRefraDialog::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, kConstantRadio, m_mode);
    DDX_Text(dx, kFileNameId, m_fileName);
}

void KxRefraDialog::EnableControls()
{
    const int mode = GetRadioOf(kConstantRadio);
    const bool table = m_allowTable && HasTable();
    // Table mode can be chosen only once there is a table, whereas the table button below needs
    // just the permission, since the sheet is where a table comes from.
    if (Wnd* radio = GetDlgItem(kTableRadio))
        radio->EnableWindow(table);
    for (int id : {kTableButton, kFileNameId}) {
        if (Wnd* control = GetDlgItem(id))
            control->EnableWindow(m_allowTable);
    }
    if (Wnd* constant = GetDlgItem(kConstantId))
        constant->EnableWindow(!(GetRefraction().GetMode() == 1 && HasTable()));
    // The formats matter only with a table. The mode comes from the radio buttons in the window,
    // so a click counts before m_mode is updated.
    for (int id : {kDateFormatId, kTimeFormatId}) {
        if (Wnd* combo = GetDlgItem(id))
            combo->EnableWindow(mode == 1);
    }
}

bool KxRefraDialog::Apply()
{
    if (!UpdateData(true))
        return false;
    // Letters would set a coefficient of 0 without a word.
    KxDialogFeedback feedback(this);
    QString constant;
    if (!KxNumberField::Take(*this, kConstantId, constant, feedback, 1, kTemplateId))
        return false;
    const double k = GetDoubleOf(kConstantId);
    // If the constant is refused below, the mode has already changed, but only in the dialog's own
    // copy; the formats are still the old ones.
    GetRefraction().SetMode(m_mode);
    if (!GetRefraction().SetConstant(k, feedback))
        return false;
    m_dateFormat = GetIndexOf(kDateFormatId);
    m_timeFormat = GetIndexOf(kTimeFormatId);
    return true;
}

void KxRefraDialog::OnOK()
{
    // A refused entry leaves the dialog open.
    if (Apply())
        EndDialog(IDOK);
}

void KxRefraDialog::OnTable()
{
    // Applied first so that the sheet starts from the current entries; a refused constant keeps it
    // closed.
    if (!m_allowTable || !Apply())
        return;
    if (!m_pSheet)
        m_pSheet = std::make_unique<KxRefraSheet>(this);
    // The sheet is kept between calls but its table is loaded afresh each time, so changes
    // cancelled there do not come back.
    m_pSheet->GetTable().Copy(GetRefraction());
    if (m_pSheet->DoModal() != IDOK || m_pSheet->GetTable().GetCount() < 2)
        return;
    GetRefraction().Copy(m_pSheet->GetTable());
    // Set after the copy, so that the new table is in use whatever mode came with it.
    GetRefraction().SetMode(1);
    m_mode = 1;
    m_fileName = GetRefraction().GetFileName();
    // Must precede EnableControls, which reads the mode from the radio buttons and would otherwise
    // still see the old choice.
    UpdateData(false);
    EnableControls();
}

KXW_MAP(KxRefraDialog, KxDialog)
    .onCommand(KxRefraDialog::kTableButton, &KxRefraDialog::OnTable)
    .onControl(kxm::BN_CLICKED, KxRefraDialog::kConstantRadio, &KxRefraDialog::OnRadio)
    .onControl(kxm::BN_CLICKED, KxRefraDialog::kTableRadio, &KxRefraDialog::OnRadio);
