#include "niv/KxNivTitle.h"

#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxnivtitle
{
struct TitleString
{
    unsigned id;
    const char* text;
};

/// The captions of the title pages, the rows' defaults (description "|" history) and the caption of the box that
/// edits a description. The date and the weather of a survey start empty: only the user or the data can know them,
/// and a header must not show a day or a sky that nobody gave.
const TitleString kTitleStrings[] = {
    {22226, "Projekt"},           {22227, "Trupp"},          {22228, "Messung"},        {22229, "Objekt|"},
    {22230, "Bezirk|"},           {22231, "Lagesystem|GK"},  {22232, "Höhensystem|NN"}, {22233, "Beobachter|"},
    {22234, "Datum|"},            {22235, "Verfahren|RVVR"}, {22236, "Instrument|"},    {22237, "Wetter|"},
    {22269, "Beschreibung"},
};

/// The default string of each page's rows, 0 for a row that starts empty.
constexpr unsigned kDefaultRows[KxNivTitle::kPageCount][KxNivTitle::kRowCount] = {
    {22229, 22230, 22231, 22232, 0, 0},
    {22233, 22234, 0, 0, 0, 0},
    {22235, 22236, 22237, 0, 0, 0},
};

constexpr char16_t kLabelEnd = 0x7F;
} // namespace kxnivtitle

KXW_REGISTER_RESOURCES(KxNivTitle)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxnivtitle::TitleString& s : kxnivtitle::kTitleStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxNivTitle::KxNivTitle()
{
    for (int page = 1; page <= kPageCount; ++page) {
        for (int row = 1; row <= kRowCount; ++row) {
            const unsigned id = kxnivtitle::kDefaultRows[page - 1][row - 1];
            if (id == 0) continue;
            const QString text = Text(id);
            KxNivTitleRow& r = GetRow(page, row);
            r.description = text.section(u'|', 0, 0);
            r.history = text.section(u'|', 1);
        }
    }
    EntriesFromHistories();
}

void KxNivTitle::EntriesFromHistories()
{
    for (Page& page : m_pages)
        for (KxNivTitleRow& row : page)
            row.entry = FirstLabel(row.history);
}

KxNivLabelMap KxNivTitle::GetLabelMap() const
{
    KxNivLabelMap labels;
    for (int page = 1; page <= kPageCount; ++page)
        for (int row = 1; row <= kRowCount; ++row) {
            const KxNivTitleRow& r = GetRow(page, row);
            labels.insert(10 * page + row, r.description + u'|' + r.entry);
        }
    return labels;
}

QString KxNivTitle::LabelKey(int page, int row)
{
    return QStringLiteral("LABEL%1%2").arg(page).arg(row);
}

QString KxNivTitle::EntryKey(int page, int row)
{
    return QStringLiteral("ENTRY%1%2").arg(page).arg(row);
}

QString KxNivTitle::Section(int page)
{
    return page == kSurveyPage ? QStringLiteral("ReportNivDialog") : QStringLiteral("ReportRichTitle");
}

QString KxNivTitle::FirstLabel(const QString& history)
{
    const qsizetype end = history.indexOf(QChar(kxnivtitle::kLabelEnd));
    return end < 0 ? history : history.left(end);
}

QString KxNivTitle::Text(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}
