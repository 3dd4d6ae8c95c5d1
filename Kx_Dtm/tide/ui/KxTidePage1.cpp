/*
 * Shows and edits the station data of one gauge and moves that gauge between file and memory. The
 * gauge is the shared state: ShowStation copies it into the fields, and StoreStation goes the
 * other way, with ReadFields checking the text and StoreFields writing differences. Loading first
 * stores the fields and offers to save a modified gauge, then reads the file into a separate
 * object and swaps it in. Update handlers keep the file name current and enable the fields and the
 * save button by the number of readings.
 */
#include "tide/ui/KxTidePage1.h"

#include "files/KxFullName.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxNumberField.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "tide/KxGauge.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <cmath>

namespace kxtidepage1
{
const QString kModule = QStringLiteral("Sonar");
constexpr unsigned kWarning = 1100;
constexpr unsigned kStop = 1085;
constexpr unsigned kOpenTitle = 17492;
constexpr unsigned kFilter = 17493;
constexpr unsigned kSaveTitle = 17504;
constexpr double kSameCoordinate = 0.001;
// SpanText takes a time at or below this value as no time at all.
constexpr double kValidTime = 0.5;
constexpr std::int64_t kGrowBy = 20;

QString DateAndTime(double day)
{
    KxTime time;
    time.SetTime(day, 0);
    return time.FormatDate() + u' ' + time.FormatTime();
}
} // namespace kxtidepage1

KXW_REGISTER_RESOURCES(KxTidePage1)
{
    using namespace kxw;
    using namespace kxw::tpl;
    using P = KxTidePage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The part before the first '|' is the question, the others are its buttons; QuerySave passes
    // the gauge's name for %s.
    r.AddString(module, int(P::kSaveQuestion),
                QString::fromUtf8("Daten der Pegelstation %s wurden geändert. Möchten Sie die Werte auf T-Datei "
                                  "speichern?|&Ja|&Nein|&Abbrechen"));
    r.AddString(module, int(kxtidepage1::kOpenTitle), QString::fromUtf8("Öffne Tide-Datei (Pegelstation)"));
    r.AddString(module, int(kxtidepage1::kFilter), QStringLiteral("Tide-Dateien (*.T)|*.T||"));
    r.AddString(module, int(kxtidepage1::kSaveTitle), QStringLiteral("Pegelwerte speichern"));
    Dlg d(P::kTemplateId, u"Datei");
    d.font(u"Microsoft Sans Serif", 8).size(250, 160);
    d.group(-1, u"Datei").at(7, 4, 236, 46);
    d.button(P::kLoadId, u"&Laden...", Group | TabStop).at(14, 15, 60, 14);
    d.edit(P::kFileNameId, QString(), TabStop).at(80, 16, 156, 12);
    d.button(P::kSaveId, u"&Speichern...", TabStop).at(14, 32, 60, 14);
    d.end();
    d.group(-1, u"Pegelstation").at(7, 54, 236, 74);
    d.label(-1, u"&Stations-Name").at(14, 67, 60, 8);
    d.edit(P::kNameId, QString(), Group | TabStop).at(80, 65, 100, 12);
    d.label(-1, u"&Koordinaten").at(14, 85, 60, 8);
    d.edit(P::kEastId, QString(), TabStop).at(80, 83, 75, 12);
    d.edit(P::kNorthId, QString(), TabStop).at(161, 83, 75, 12);
    d.label(-1, u"Start/Ende").at(14, 103, 60, 8);
    d.label(P::kSpanId, QString()).at(80, 103, 156, 18);
    d.end();
    r.AddDialog(module, d);
}

KxTidePage1::KxTidePage1(KxFeedback& feedback) : KxPropertyPage(kTemplateId), m_feedback(feedback) {}

// Out of line because KxGauge is just a forward declaration in the header, too little for
// destroying the unique_ptr.
KxTidePage1::~KxTidePage1() = default;

KxGauge* KxTidePage1::GetGauge()
{
    // The result is not null, and the methods below rely on that. The pointer ends when SetGauge
    // or OnLoad puts another gauge in place, so callers should fetch it anew instead of keeping
    // it.
    if (!m_pGauge) m_pGauge = std::make_unique<KxGauge>(kxtidepage1::kGrowBy);
    return m_pGauge.get();
}

void KxTidePage1::SetGauge(std::unique_ptr<KxGauge> gauge)
{
    // With null the page keeps the gauge it has. Otherwise the old gauge is destroyed without a
    // save question, unlike in OnLoad.
    if (!gauge) return;
    m_pGauge = std::move(gauge);
    if (IsWindow()) ShowStation();
}

bool KxTidePage1::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    // Holds typing to the length that ReadFields cuts to as well.
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kNameId))) name->SetLimitText(KxGauge::kNameLength);
    if (auto* file = dynamic_cast<kxw::Edit*>(GetDlgItem(kFileNameId))) file->SetReadOnly(true);
    ShowStation();
    return result;
}

void KxTidePage1::ShowStation()
{
    KxGauge* gauge = GetGauge();
    double x = 0.0;
    double y = 0.0;
    // All bits of the mask are required. A gauge without a full position shows blank coordinates,
    // so that an unknown place does not look like the point 0.000, 0.000.
    const bool placed = (gauge->GetPosition(&x, &y) & KxGauge::kValidPosition) == KxGauge::kValidPosition;
    SetTextOf(kNameId, gauge->GetName());
    SetTextOf(kEastId, placed ? kxw::Format(QStringLiteral("%.3f"), x) : QString());
    SetTextOf(kNorthId, placed ? kxw::Format(QStringLiteral("%.3f"), y) : QString());
    SetTextOf(kFileNameId, ShownPath());
    ShowSpan();
}

QString KxTidePage1::ShownPath() const
{
    // Works on m_pGauge directly, since a const method cannot call GetGauge, which may create the
    // gauge. No gauge and no file name both give an empty text.
    if (!m_pGauge || m_pGauge->GetFileName().isEmpty()) return QString();
    KxFullName path(m_pGauge->GetFileName());
    return path.GetName(kShownPath);
}

bool KxTidePage1::ReadFields(Fields& fields)
{
    fields.name = GetTextOf(kNameId).trimmed().left(KxGauge::kNameLength);
    const QString east = GetTextOf(kEastId).trimmed();
    const QString north = GetTextOf(kNorthId).trimmed();
    // Blank is accepted, as a station may have no position. East is tested before north, so with
    // two bad fields the user is sent to east. The gauge is not touched here, so a failure leaves
    // it unchanged.
    for (const auto& [id, text] : {std::pair{kEastId, east}, std::pair{kNorthId, north}}) {
        if (text.isEmpty() || KxNumberField::IsNumber(text, 1)) continue;
        m_feedback.Ask(kxtidepage1::kModule, kTemplateId, kxtidepage1::kStop, 0, kxw::DataExchange::MsgNumber());
        GotoDlgCtrl(GetDlgItem(id));
        return false;
    }
    // A position needs both coordinates. With one field filled the other is 0.0, and placed being
    // false keeps StoreFields from writing that half position.
    fields.placed = !east.isEmpty() && !north.isEmpty();
    fields.x = east.isEmpty() ? 0.0 : GetDouble(east, 0, 0, 1);
    fields.y = north.isEmpty() ? 0.0 : GetDouble(north, 0, 0, 1);
    return true;
}

void KxTidePage1::StoreFields(const Fields& fields)
{
    KxGauge* gauge = GetGauge();
    double x = 0.0;
    double y = 0.0;
    gauge->GetPosition(&x, &y);
    const bool moved = std::fabs(fields.x - x) > kxtidepage1::kSameCoordinate ||
                       std::fabs(fields.y - y) > kxtidepage1::kSameCoordinate;
    // Returns before any setter is called, so merely looking at the page does not write the
    // rounded display values back.
    if (fields.name == gauge->GetName() && !moved) return;
    gauge->SetName(fields.name);
    if (fields.placed) gauge->SetPosition(fields.x, fields.y, 0.0, KxGauge::kValidPosition);
}

bool KxTidePage1::StoreStation()
{
    // Without a window there are no edits to read. That counts as success, so QuerySave also works
    // for a page that was not shown.
    if (!IsWindow()) return true;
    Fields fields;
    if (!ReadFields(fields)) return false;
    StoreFields(fields);
    return true;
}

bool KxTidePage1::OnKillActive()
{
    StoreStation();
    return KxPropertyPage::OnKillActive();
}

bool KxTidePage1::QuerySave()
{
    // The fields go into the gauge first, so that the tests below see it with the latest edits.
    if (!StoreStation()) return false;
    if (!m_pGauge || m_pGauge->GetCount() < 2 || !m_pGauge->IsModified()) return true;
    const std::int64_t answer =
        m_feedback.Ask(kxtidepage1::kModule, kTemplateId, kxtidepage1::kWarning, 1, kSaveQuestion, m_pGauge->GetName());
    // -2 goes on without saving, 1 saves, and any other answer holds the caller back.
    if (answer == -2) return true;
    if (answer != 1) return false;
    const QString path = QueryFileName(false);
    if (path.isEmpty()) return true;
    // A gauge that could not be written stays in the sheet, so that nothing typed is lost.
    if (!m_pGauge->SaveFile(path, m_feedback)) return false;
    // A page without a window can get here too, hence the test before the field is written.
    if (IsWindow()) SetTextOf(kFileNameId, ShownPath());
    return true;
}

QString KxTidePage1::QueryFileName(bool open)
{
    using namespace kxtidepage1;
    // The gauge's present file name is the starting value. Existence is demanded just for opening,
    // because saving may create a new file.
    KxFileDialog dialog(open ? 1 : 0, QStringLiteral("T"), GetGauge()->GetFileName(),
                        open ? KxFileDialog::kFileMustExist : 0, kxw::LoadString(kFilter), this);
    dialog.m_pTitle = kxw::LoadString(open ? kOpenTitle : kSaveTitle);
    if (dialog.DoModal() != IDOK) return QString();
    return dialog.GetPathName();
}

void KxTidePage1::OnLoad()
{
    // The save question comes before the file dialog, so stopping there leaves the gauge in place
    // before a new file is chosen.
    if (!StoreStation() || !QuerySave()) return;
    const QString path = QueryFileName(true);
    if (path.isEmpty()) return;
    // Read into a new gauge: if LoadFile fails, that one is dropped and the present gauge and
    // fields stay as they were. After the swap, pointers to the old gauge are dead.
    auto loaded = std::make_unique<KxGauge>(kxtidepage1::kGrowBy);
    if (!loaded->LoadFile(path, m_feedback)) return;
    m_pGauge = std::move(loaded);
    ShowStation();
}

void KxTidePage1::OnSave()
{
    const QString path = QueryFileName(false);
    if (path.isEmpty()) return;
    Fields fields;
    if (!ReadFields(fields)) return;
    if (GetGauge()->SaveFile(path, m_feedback)) SetTextOf(kFileNameId, ShownPath());
}

QString KxTidePage1::SpanText()
{
    const KxGauge* gauge = GetGauge();
    const double first = gauge->GetFirstTime();
    const double last = gauge->GetLastTime();
    // Both ends must be valid; one missing time gives an empty span instead of half a text.
    if (first <= kxtidepage1::kValidTime || last <= kxtidepage1::kValidTime) return QString();
    return kxtidepage1::DateAndTime(first) + QStringLiteral(" ... ") + kxtidepage1::DateAndTime(last);
}

void KxTidePage1::OnUpdateStation(kxw::CmdUI* ui)
{
    // Name and coordinates can be edited once the gauge has at least one reading.
    ui->Enable(GetGauge()->GetCount() > 0);
}

void KxTidePage1::ShowSpan()
{
    const QString text = SpanText();
    // Only a changed text is written, which spares the label a needless repaint.
    if (GetTextOf(kSpanId) != text) SetTextOf(kSpanId, text);
}

bool KxTidePage1::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    // Taken afresh when the page comes to the front, since the gauge's readings may have changed
    // meanwhile.
    ShowSpan();
    return result;
}

void KxTidePage1::OnUpdateFileName(kxw::CmdUI*)
{
    const QString text = ShownPath();
    // Follows the gauge's file name without a call from whoever changed it. The comparison matters
    // here, as update handlers run again and again.
    if (GetTextOf(kFileNameId) != text) SetTextOf(kFileNameId, text);
}

void KxTidePage1::OnUpdateSave(kxw::CmdUI* ui)
{
    // The same limit of two readings as in QuerySave, so the button and the question agree on what
    // is worth a file.
    ui->Enable(GetGauge()->GetCount() >= 2);
}

// Name, east and north share one update handler, so they are enabled and disabled together.
KXW_MAP(KxTidePage1, KxPropertyPage)
    .onCommand(KxTidePage1::kLoadId, &KxTidePage1::OnLoad)
    .onCommand(KxTidePage1::kSaveId, &KxTidePage1::OnSave)
    .onUpdateUI(KxTidePage1::kNameId, &KxTidePage1::OnUpdateStation)
    .onUpdateUI(KxTidePage1::kEastId, &KxTidePage1::OnUpdateStation)
    .onUpdateUI(KxTidePage1::kNorthId, &KxTidePage1::OnUpdateStation)
    .onUpdateUI(KxTidePage1::kFileNameId, &KxTidePage1::OnUpdateFileName)
    .onUpdateUI(KxTidePage1::kSaveId, &KxTidePage1::OnUpdateSave);
