/*
 * Lets the user choose which points of GeoTracer POS files are read and type a GNSS week for each
 * file. OnInitDialog restores the method and fills one list row per source, OnOK turns the rows
 * back into m_weeks, and Options hands method and weeks on under the keys of KxGpsGeoTracerReader.
 * Row i and m_weeks[i] both belong to Sources()[i], so the three must stay in the same order.
 */
#include "gps/ui/KxGeoPosTo8Dialog.h"

#include "gps/KxGpsGeoTracerReader.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

KXW_REGISTER_RESOURCES(KxGeoPosTo8Dialog)
{
    using namespace kxw::tpl;
    using D = KxGeoPosTo8Dialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Basislinien von GeoGenius POS laden");
    d.group(-1, u"Punkte").at(6, 4, 268, 26);
    d.radio(D::kEvents, u"Punkte mit &Events", Group | TabStop).at(12, 15, 100, 10);
    d.radio(D::kAllPoints, u"&Alle Punkte").at(120, 15, 100, 10);
    d.end();
    d.placeholder(D::kList, kxw::Kind::ListView).at(6, 34, 268, 60);
    KxGpsFormatDialog::AddCommonControls(d, 96);
    r.AddDialog(module, d);
    r.AddString(module, 21337, QStringLiteral("Datei                 |GNSS-Woche"));
}

KxGeoPosTo8Dialog::KxGeoPosTo8Dialog(const QStringList& sources, kxw::Wnd* parent)
    : KxGpsFormatDialog(sources, kTemplateId, 0, parent)
{}

KxGeoPosTo8Dialog::~KxGeoPosTo8Dialog() = default;

KxGpsFormatOptions KxGeoPosTo8Dialog::Options() const
{
    KxGpsFormatOptions options = KxGpsFormatDialog::Options();
    options.values.insert(QLatin1String(KxGpsGeoTracerReader::kMethodKey), m_method);
    QVariantList weeks;
    for (const unsigned week : m_weeks)
        weeks.push_back(week);
    options.values.insert(QLatin1String(KxGpsGeoTracerReader::kWeeksKey), weeks);
    return options;
}

bool KxGeoPosTo8Dialog::OnInitDialog()
{
    m_method = 0;
    LoadINI(QLatin1String(KxGpsGeoTracerReader::kMethodKey), &m_method); // bound with the base's section
    const bool done = KxGpsFormatDialog::OnInitDialog();
    // The radio group has two buttons, so only 0 (kEvents) and 1 (kAllPoints) name one. A stored
    // value such as 5 falls back to 0 and is sent to the buttons again, because the base has
    // already initialised them.
    if (m_method < 0 || m_method > 1) {
        m_method = 0;
        UpdateData(false);
    }
    // The list becomes m_list only after Create has succeeded; with a null m_list, OnOK takes the
    // default week for every file.
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr, 1)) return done;
    m_list = std::move(list);
    m_list->SetTitle(21337u, 1.0);
    m_list->SetListMode(1, 1);
    m_list->AllowSelMenu(0, nullptr);
    const int lengths[] = {30, 10};
    m_list->EnableEdit(QStringLiteral("|GNSS-Woche"), lengths, 2, 1, 0);
    const QChar separator(m_list->GetSeparator());
    for (qsizetype i = 0; i < Sources().size(); ++i)
        m_list->InsertItem(static_cast<int>(i),
                           QFileInfo(Sources()[i]).fileName() + separator + QString::number(kDefaultWeek));
    return done;
}

void KxGeoPosTo8Dialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxGpsFormatDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kEvents, m_method);
}

void KxGeoPosTo8Dialog::OnOK()
{
    if (!UpdateData(true) || !CheckTarget()) return;
    TakeMode();
    // Cleared first, since a second pass through OnOK would otherwise append to the weeks of the
    // one before.
    m_weeks.clear();
    for (qsizetype i = 0; i < Sources().size(); ++i) {
        // Column 1 holds the week. An emptied cell or a missing list gives kDefaultWeek, so
        // m_weeks gets exactly one entry per source.
        const QString text = m_list ? m_list->GetItemText(static_cast<int>(i), 1) : QString();
        m_weeks.push_back(text.isEmpty() ? kDefaultWeek : static_cast<unsigned>(GetInt(text)));
    }
    SaveINI(1);
    EndDialog(IDOK);
}
