// KxTimeFormatDialog: the user's date and time formats, chosen from lists with a live preview.

#include "framework/ui/KxTimeFormatDialog.h"

#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxTime.h"

#include <QDateTime>

#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

// The lists 1055 to 1057 and 1058 to 1060 must keep consecutive ids: FillList and ReadPart are
// given the first id plus 0, 1 or 2, and the message map binds them as ranges.
KXW_REGISTER_RESOURCES(KxTimeFormatDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(1050, u"Format von Datum und Zeit").font(u"Microsoft Sans Serif", 8)
                    .group(-1, u"&Datum").dropList(1055, TabStop).edit(1063).dropList(1056, TabStop).edit(1064)
                        .dropList(1057, TabStop).end()
                    .group(-1, u"&Zeit").dropList(1058, TabStop).edit(1061).dropList(1059, TabStop).edit(1062)
                        .dropList(1060, TabStop).end()
                    .group(-1, u"Vorschau").label(1051, u"").label(1065, u"").end()
                    .defButton(IDOK, u"OK"));
}

namespace
{
constexpr int kDateLists = 1055;
constexpr int kTimeLists = 1058;
constexpr int kDateSeparators[2] = {1063, 1064};
constexpr int kTimeSeparators[2] = {1061, 1062};
// The preview labels also carry state: OnOK takes an empty one as a selection that cannot be
// accepted.
constexpr int kDatePreview = 1051;
constexpr int kTimePreview = 1065;

// One string holds both formats, date before the bar and time after it. Its number is a string id;
// strings 1054 and 1055 are likewise unrelated to controls with such numbers.
QString Defaults()
{
    return kxframework::Text(1053, QStringLiteral("%2d-%3B-%4Y|%2H:%2M"));
}

// LoadFormat dereferences KxWinApp::Current() without a test of its own, relying on the null check
// made here.
bool TracingTimeFormatDialog()
{
    KxWinApp* app = KxWinApp::Current();
    return app && IsKxWinApp() && app->GetTraceMode();
}
} // namespace

KxTimeFormatDialog::KxTimeFormatDialog(Wnd* parent) : KxDialog(kTemplateId, parent) {}

KxTimeFormatDialog::KxTimeFormatDialog(const QString& dateFormat, const QString& timeFormat,
                                       const QString& dateOrder, const QString& timeOrder, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_bGiven(1)
{
    m_format.m_strDateFmt = dateFormat;
    m_format.m_strTimeFmt = timeFormat;
    m_format.m_strDateOrder = dateOrder;
    m_format.m_strTimeOrder = timeOrder;
    // Both parses precede Rebuild, which makes the format strings from the parsed components;
    // OnPartChange relies on the same step.
    m_format.ParseDate();
    m_format.ParseTime();
    m_format.Rebuild();
}

// An empty string counts as not loaded. LoadFormat replaces date and time together, so this call
// can also change what GetTimeFmt returns.
QString KxTimeFormatDialog::GetDateFmt()
{
    if (m_format.m_strDateFmt.isEmpty())
        LoadFormat();
    return m_format.m_strDateFmt;
}

QString KxTimeFormatDialog::GetTimeFmt()
{
    if (m_format.m_strTimeFmt.isEmpty())
        LoadFormat();
    return m_format.m_strTimeFmt;
}

QString KxTimeFormatDialog::GetDateOrder()
{
    if (m_format.m_strDateOrder.isEmpty())
        LoadFormat();
    return m_format.m_strDateOrder;
}

QString KxTimeFormatDialog::GetTimeOrder()
{
    if (m_format.m_strTimeOrder.isEmpty())
        LoadFormat();
    return m_format.m_strTimeOrder;
}

void KxTimeFormatDialog::LoadFormat()
{
    const QString defaults = Defaults();
    // With the built-in default the date becomes "%2d-%3B-%4Y" and the time "%2H:%2M". A string
    // without a bar would leave the time format empty.
    m_format.m_strDateFmt = defaults.section(QLatin1Char('|'), 0, 0);
    m_format.m_strTimeFmt = defaults.section(QLatin1Char('|'), 1, 1);
    // The defaults are already in the members whose addresses are passed here, so they must be set
    // before these calls.
    LoadINI(QStringLiteral("DATEFMT"), &m_format.m_strDateFmt);
    LoadINI(QStringLiteral("TIMEFMT"), &m_format.m_strTimeFmt);
    LoadINI(1, QStringLiteral("TimeFormat"));
    m_format.ParseDate();
    m_format.ParseTime();
    m_format.Rebuild();
    if (TracingTimeFormatDialog())
        KxWinApp::Current()->Trace(QStringLiteral("Timex.LoadFormat: Date=%s %s Time=%s %s"), m_format.m_strDateFmt,
                                   m_format.m_strDateOrder, m_format.m_strTimeFmt, m_format.m_strTimeOrder);
}

// Each text is inserted at its own position, so the list index equals the component number held in
// m_nDate or m_nTime.
void KxTimeFormatDialog::FillList(int id, const QStringList& texts, int selected)
{
    auto* list = GetDlgItemAs<ComboBox>(id);
    if (!list)
        return;
    for (int i = 0; i < texts.size(); ++i)
        list->InsertString(i, texts.at(i));
    list->SetCurSel(selected);
}

bool KxTimeFormatDialog::OnInitDialog()
{
    if (!m_bGiven)
        LoadFormat();
    // The separator fields announce their first texts; reading the dialog then would take the fields
    // not yet written as emptied by the user.
    m_bInHandler = 1;
    KxDialog::OnInitDialog();
    // The position of a text is its meaning: OnPartChange stores the chosen index as the
    // component. With these texts 0 is "Jahr" and 5 is "TT", so a translated string must keep the
    // number and order of its entries.
    const QStringList dateTexts = kxframework::Text(1054, QStringLiteral("Jahr|JJ|Monat|MON|MM|TT")).split(u'|');
    const QStringList timeTexts = kxframework::Text(1055, QStringLiteral("HH|MM|SS| ")).split(u'|');
    for (int i = 0; i < 3; ++i) {
        FillList(kDateLists + i, dateTexts, m_format.m_nDate[i]);
        FillList(kTimeLists + i, timeTexts, m_format.m_nTime[i]);
    }
    for (int id : {kDateSeparators[0], kDateSeparators[1], kTimeSeparators[0], kTimeSeparators[1]}) {
        if (Ctrl* field = GetDlgItem(id))
            field->SetFont(GetFont());
    }
    // The guard has to be off before the two calls below, as ReadPart refuses to work while it is
    // set. They fill the previews for the first time.
    m_bInHandler = 0;
    OnDateChange();
    OnTimeChange();
    return true;
}

void KxTimeFormatDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Text(dx, kDateSeparators[0], m_format.m_strDateSep[0]);
    DDX_Text(dx, kDateSeparators[1], m_format.m_strDateSep[1]);
    DDX_Text(dx, kTimeSeparators[0], m_format.m_strTimeSep[0]);
    DDX_Text(dx, kTimeSeparators[1], m_format.m_strTimeSep[1]);
    // Separators are cut only on the way from the fields to the members. The field may then show
    // more than the member holds, until ShowSeparator writes the cut text back.
    if (!dx.m_bSaveAndValidate)
        return;
    for (QString* separator : {&m_format.m_strDateSep[0], &m_format.m_strDateSep[1], &m_format.m_strTimeSep[0],
                               &m_format.m_strTimeSep[1]})
        *separator = KxTimeFormat::CutSeparator(*separator);
}

// The separators go into m_format through UpdateData, while the selections are handed back
// separately, so that OnPartChange can check them before it stores them.
bool KxTimeFormatDialog::ReadPart(int firstList, int selections[3])
{
    if (m_bInHandler)
        return false;
    UpdateData(true);
    for (int i = 0; i < 3; ++i) {
        const auto* list = GetDlgItemAs<ComboBox>(firstList + i);
        // A missing list counts like one without a selection, and OnPartChange then shows no
        // preview.
        selections[i] = list ? list->GetCurSel() : -1;
    }
    return true;
}

// Comparing first leaves the field alone, and with it the caret, while the user types a text that
// needs no cutting.
void KxTimeFormatDialog::ShowSeparator(int id, const QString& separator)
{
    if (GetDlgItemText(id) != separator)
        SetDlgItemText(id, separator);  // sends EN_CHANGE, which the handler guard ignores
}

// Reads the clock at each call; the preview therefore shows the time of the last change and does
// not run on.
QString KxTimeFormatDialog::Now(const QString& format) const
{
    KxTime now;
    now.SetTimeValue(QDateTime::currentSecsSinceEpoch());
    return now.Format(format);
}

void KxTimeFormatDialog::OnDateChange()
{
    OnPartChange(true);
}

void KxTimeFormatDialog::OnTimeChange()
{
    OnPartChange(false);
}

void KxTimeFormatDialog::OnPartChange(bool date)
{
    int selected[3];
    if (!ReadPart(date ? kDateLists : kTimeLists, selected))
        return;
    const int preview = date ? kDatePreview : kTimePreview;
    const bool valid = selected[0] >= 0 && selected[1] >= 0 && selected[2] >= 0;
    // The index test comes first, so the conflict checks see no -1. With "Jahr", "JJ" and "TT"
    // chosen (0, 1, 5) two years conflict: the preview is emptied, and m_nDate and the format keep
    // their last accepted values.
    if (!valid || (date ? KxTimeFormat::DateConflict(selected) : KxTimeFormat::TimeConflict(selected))) {
        SetDlgItemText(preview, QString());
        return;
    }
    // The writes below send EN_CHANGE, which leads back here through the message map; the flag
    // makes ReadPart end that inner call.
    m_bInHandler = 1;
    int* components = date ? m_format.m_nDate : m_format.m_nTime;
    const QString* separators = date ? m_format.m_strDateSep : m_format.m_strTimeSep;
    const int* fields = date ? kDateSeparators : kTimeSeparators;
    std::copy(selected, selected + 3, components);
    // Needs the new components from the copy above and the separators from ReadPart; the preview
    // in turn needs the rebuilt format.
    m_format.Rebuild();
    ShowSeparator(fields[0], separators[0]);
    ShowSeparator(fields[1], separators[1]);
    SetDlgItemText(preview, Now(date ? m_format.m_strDateFmt : m_format.m_strTimeFmt));
    m_bInHandler = 0;
}

void KxTimeFormatDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    // The date is checked before the time. The focus goes to the first list of the failing part
    // and the dialog stays open.
    if (GetDlgItemText(kDatePreview).isEmpty()) {
        GotoDlgCtrl(GetDlgItem(kDateLists));
        return;
    }
    if (GetDlgItemText(kTimePreview).isEmpty()) {
        GotoDlgCtrl(GetDlgItem(kTimeLists));
        return;
    }
    // Given formats are not stored in the settings; the caller gets the result through the
    // getters.
    if (!m_bGiven)
        SaveINI(1);
    EndDialog(IDOK);
}

// The literal ids must match kDateLists, kTimeLists and the separator arrays. A handler bound to
// the wrong part would rebuild the other format and leave its own preview stale.
KXW_MAP(KxTimeFormatDialog, KxDialog)
    .onControlRange(kxm::CBN_SELENDOK, 1055, 1057, &KxTimeFormatDialog::OnDateChange)
    .onControl(kxm::EN_CHANGE, 1063, &KxTimeFormatDialog::OnDateChange)
    .onControl(kxm::EN_CHANGE, 1064, &KxTimeFormatDialog::OnDateChange)
    .onControlRange(kxm::CBN_SELENDOK, 1058, 1060, &KxTimeFormatDialog::OnTimeChange)
    .onControl(kxm::EN_CHANGE, 1061, &KxTimeFormatDialog::OnTimeChange)
    .onControl(kxm::EN_CHANGE, 1062, &KxTimeFormatDialog::OnTimeChange);
