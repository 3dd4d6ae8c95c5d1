// KxFileAttrDialog: size, times and write protection of one file.

#include "files/ui/KxFileAttrDialog.h"

#include "files/KxDirectory.h"
#include "files/KxFileAPI.h"
#include "files/KxFileFind.h"
#include "files/KxFullName.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
// Shows one file's size, times and attributes and writes the changes back on OK. OnInitDialog
// reads the file once and keeps its three times as day counts in m_times, while the two pickers
// show the one that m_nTimeIndex selects. ShowTime moves a value from the array into the pickers
// and ReadPickers moves it back, so whoever changes the index or closes with OK must store the
// pickers' value first. m_bFound stays 0 when the file cannot be read, and OnTimeSelected and OnOK
// test it before they touch the times or the file.
constexpr int kNameEdit = 1171;
constexpr int kSizeLabelFileAttrDialog = 1172;
// Runs parallel to kAttributeBits: the check box at index i shows the bit at index i. Index 0 must
// stay the write protection, because OnOK reads that box and OnInitDialog disables the boxes from
// index 1 on.
constexpr int kAttributeChecks[6] = {1176, 1177, 1178, 1179, 1180, 1181};
constexpr uint32_t kAttributeBits[6] = {KX_ATTR_READONLY, KX_ATTR_HIDDEN,     KX_ATTR_ARCHIVE,
                                        KX_ATTR_SYSTEM,   KX_ATTR_COMPRESSED, KX_ATTR_TEMPORARY};
const QString kTagFileAttrDialog = QStringLiteral("FileAPI");

// Converts a day count into the form utimensat takes. The result has whole seconds, with the
// nanoseconds set to 0.
timespec TimespecOf(double dayCount)
{
    const KxFileTime time = KxFileFind::FileTimeOfDays(dayCount);
    return timespec{time_t(time.ToUnixSeconds()), 0};
}
} // namespace

KXW_REGISTER_RESOURCES(KxFileAttrDialog)
{
    // The date and time placeholders are filled by the Create calls in OnInitDialog, and the size
    // label stays empty until the file has been read. The check box ids written out here must
    // match kAttributeChecks.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxFileAttrDialog::kTemplateId, u"Datei-Attribute").font(u"Microsoft Sans Serif", 8).size(202, 134)
                    .label(-1, u"Dateiname").at(5, 10, 43, 8)
                    .edit(kNameEdit, {}, Style(ws::EsReadOnly)).at(50, 7, 147, 14)
                    .label(-1, u"&Zeit").at(5, 28, 43, 8)
                    .dropList(KxFileAttrDialog::kTimeList, TabStop).at(50, 25, 147, 60)
                    .placeholder(KxFileAttrDialog::kDate, Kind::DateTime).at(50, 42, 77, 14)
                    .placeholder(KxFileAttrDialog::kTime, Kind::DateTime).at(132, 42, 65, 14)
                    .label(-1, u"Dateigröße").at(5, 62, 43, 8)
                    .label(kSizeLabelFileAttrDialog, u"").at(50, 61, 150, 8)
                    .label(-1, u"&Attribute").at(5, 75, 43, 8)
                    .check(1176, u"&schreibgeschützt").at(50, 75, 72, 10)
                    .check(1177, u"&versteckt").at(125, 75, 72, 10)
                    .check(1178, u"&Archiv").at(50, 87, 72, 10)
                    .check(1179, u"S&ystem").at(125, 87, 72, 10)
                    .check(1180, u"&komprimiert").at(50, 99, 72, 10)
                    .check(1181, u"&temporär").at(125, 99, 72, 10)
                    .defButton(IDOK, u"OK").at(75, 114, 50, 14));
}

KxFileAttrDialog::KxFileAttrDialog(const QString& fullName, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strName(fullName)
{
}

bool KxFileAttrDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTextOf(kNameEdit, m_strName);
    m_date.Create(this, kDate, 1);
    m_time.Create(this, kTime, 0);
    for (int i = 1; i < 6; ++i)
        GetDlgItem(kAttributeChecks[i])->EnableWindow(false);  // only the write protection can be set here
    // When the file cannot be read the dialog still opens with its name, but the time list stays
    // empty and m_bFound stays 0, so OK just closes it.
    KX_FILE_DATA data;
    if (!KxFillFileData(m_strName, &data)) {
        QueryBox(kTagFileAttrDialog, GetHelpID(), 1085, 1,
                 kxframework::Text(1171, QStringLiteral("Datei %s nicht da oder nicht zugänglich")),
                 KxFullName(m_strName).GetName(48, 1));
        return true;
    }
    m_bFound = 1;
    m_nAttributes = data.attributes;
    SetTextOf(kSizeLabelFileAttrDialog, KxFileAPI::FormatSize(data.size));
    const QFileInfo info(m_strName);
    const QDateTime born = info.birthTime().isValid() ? info.birthTime() : info.metadataChangeTime();
    m_times[0] = KxFileFind::DaysOfFileTime(KxFileTime::FromUnixSeconds(born.toSecsSinceEpoch()));
    m_times[1] = KxFileFind::DaysOfFileTime(KxFileTime::FromUnixSeconds(info.lastRead().toSecsSinceEpoch()));
    m_times[2] = KxFileFind::DaysOfFileTime(data.lastWriteTime);
    if (auto* list = GetDlgItemAs<ComboBox>(kTimeList)) {
        // The order of the parts is the index into m_times: 0 creation, 1 last access, 2 last
        // write. A replaced text must keep that order.
        for (const QString& item : kxframework::Text(1173, QStringLiteral("Erstellt|Letzter Zugriff|Geändert")).split('|'))
            list->AddString(item);
        list->SetCurSel(m_nTimeIndex);
    }
    ShowTime(m_nTimeIndex);
    for (int i = 0; i < 6; ++i)
        SetCheckOf(kAttributeChecks[i], (m_nAttributes & kAttributeBits[i]) ? 1 : 0);
    return true;
}

// The whole part of the day count goes to the date picker and the fraction to the time picker:
// 45000.75 becomes day 45000 and 0.75, which is 18:00.
void KxFileAttrDialog::ShowTime(int index)
{
    const double days = std::floor(m_times[index]);
    m_date.SetTime(days);
    m_time.SetTime(m_times[index] - days);
}

double KxFileAttrDialog::ReadPickers()
{
    // A value below -9e19 means that the date was refused. It is returned unchanged, so the
    // callers can test for the same limit.
    const double date = m_date.GetTime(1, 1);
    if (date < -9e19)
        return date;
    const double time = m_time.GetTime(0, 1);
    // The date is cut to whole days so that a fraction in it is not added to the time. A time of
    // 1e99 or more counts as no time and gives midnight.
    return std::floor(date) + (time < 1e99 ? time : 0.0);
}

void KxFileAttrDialog::OnTimeSelected()
{
    auto* list = GetDlgItemAs<ComboBox>(kTimeList);
    if (!list || !m_bFound)
        return;
    // The list already stands on the new row here, but the pickers and m_nTimeIndex still belong
    // to the old one. The value is therefore stored under the old index before the index moves on.
    const double value = ReadPickers();
    if (value < -9e19) {
        // A refused date puts the list back on the old row, so that list, pickers and m_nTimeIndex
        // keep naming the same time.
        list->SetCurSel(m_nTimeIndex);
        GotoDlgCtrl(GetDlgItem(kDate));
        return;
    }
    m_times[m_nTimeIndex] = value;
    m_nTimeIndex = std::max(0, list->GetCurSel());
    ShowTime(m_nTimeIndex);
}

void KxFileAttrDialog::OnOK()
{
    if (!m_bFound) {
        EndDialog(IDOK);
        return;
    }
    const double value = ReadPickers();
    if (value < -9e19) {
        GotoDlgCtrl(GetDlgItem(kDate));
        return;
    }
    // Times of rows left earlier were stored by OnTimeSelected. The row still shown has to be
    // stored here, or its last edit would be lost.
    m_times[m_nTimeIndex] = value;
    const int readOnly = GetCheckOf(kAttributeChecks[0]);
    // SetReadOnly is called only when the box differs from the attribute read at the start. Both
    // sides are brought to 0 or 1 for the comparison.
    const bool attributesSet =
        readOnly == ((m_nAttributes & KX_ATTR_READONLY) ? 1 : 0) ||
        KxFileAPI::SetReadOnly(m_strName, readOnly, 0, KxFeedback::Default());
    // utimensat expects the access time first and the modification time second. The creation time
    // in m_times[0] is not passed on.
    const timespec times[2] = {TimespecOf(m_times[1]), TimespecOf(m_times[2])};
    // If the write protection could not be changed, the times are not attempted. Setting it first
    // does not hinder utimensat, since explicit times need ownership of the file, not write
    // permission. After a failure the message appears and the dialog closes all the same.
    if (!attributesSet || ::utimensat(AT_FDCWD, QFile::encodeName(m_strName).constData(), times, 0) != 0)
        QueryBox(kTagFileAttrDialog, GetHelpID(), 1085, 1,
                 kxframework::Text(1172, QStringLiteral("Die Attribute konnten nicht gesetzt werden, vielleicht ist die "
                                                        "Datei geöffnet")));
    EndDialog(IDOK);
}

KXW_MAP(KxFileAttrDialog, KxDialog)
    .onControl(kxm::CBN_SELENDOK, KxFileAttrDialog::kTimeList, &KxFileAttrDialog::OnTimeSelected);
