/*
 * Asks for the observation date of each source file in an editable list. OnInitDialog adds one row
 * per file in the order of Sources, and OnOK reads the date column back by the same index, so row
 * and file must stay in step. Options then passes the dates to the reader as a list of numbers,
 * which is empty until OK has filled it.
 */
#include "gps/ui/KxZeissTo8Dialog.h"

#include "gps/KxGpsSolutionReader.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxTime.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxZeissTo8Dialog)
{
    using D = KxZeissTo8Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Basislinien laden");
    d.placeholder(D::kList, kxw::Kind::ListView).at(6, 4, 268, 60);
    KxGpsFormatDialog::AddCommonControls(d, 66);
    r.AddDialog(module, d);
    r.AddString(module, 21341, QStringLiteral("Basislinien von Geonap"));
    r.AddString(module, 21342, QStringLiteral("Basislinien von GePoS"));
    // The bar separates the two columns, file name and date; OnOK reads the date as column 1,
    // counted from 0.
    r.AddString(module, 21343, QStringLiteral("Datei           |Datum "));
}

KxZeissTo8Dialog::KxZeissTo8Dialog(unsigned kind, const QStringList& sources, kxw::Wnd* parent)
    : KxGpsFormatDialog(sources, kTemplateId, 0, parent), m_zeissKind(kind)
{}

KxZeissTo8Dialog::~KxZeissTo8Dialog() = default;

KxGpsFormatOptions KxZeissTo8Dialog::Options() const
{
    KxGpsFormatOptions options = KxGpsFormatDialog::Options();
    QVariantList dates;
    for (const double date : m_dates)
        dates.push_back(date);
    options.values.insert(KxGpsSolutionReader::DatesKey(), dates);
    return options;
}

bool KxZeissTo8Dialog::OnInitDialog()
{
    const bool done = KxGpsFormatDialog::OnInitDialog();
    QString caption;
    // Kind 14 gets the Geonap caption; any other value gets the GePoS one.
    kxw::StringTable::Load(m_zeissKind == 14 ? 21341 : 21342, caption);
    SetWindowText(caption);
    auto list = std::make_unique<KxListCtrl>();
    // If the list cannot be created, m_list stays null and the dialog still opens; OnOK then uses
    // the date of a newly made KxTime for the files.
    if (!list->Create(kList, this, nullptr, 1)) return done;
    m_list = std::move(list);
    m_list->SetTitle(21343u, 1.0);
    m_list->SetListMode(1, 1);
    m_list->AllowSelMenu(0, nullptr);
    const int lengths[] = {20, 20};
    m_list->EnableEdit(QStringLiteral("|Datum"), lengths, 2, 1, 0);
    const QChar separator(m_list->GetSeparator());
    // File name and date are joined with the list's own separator, which splits the text into the
    // two columns.
    for (qsizetype i = 0; i < Sources().size(); ++i)
        m_list->InsertItem(static_cast<int>(i), QFileInfo(Sources()[i]).fileName() + separator + KxTime().FormatDate());
    return done;
}

void KxZeissTo8Dialog::OnOK()
{
    if (!UpdateData(true) || !CheckTarget()) return;
    TakeMode();
    // Cleared first, so that the list holds exactly one date per source file.
    m_dates.clear();
    for (qsizetype i = 0; i < Sources().size(); ++i) {
        KxTime time;
        if (m_list) time.SetUserTime(m_list->GetItemText(static_cast<int>(i), 1), 0);
        m_dates.push_back(time.GetTime(0));
    }
    EndDialog(IDOK);
}
