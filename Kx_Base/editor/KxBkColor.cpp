#include "editor/KxBkColor.h"

#include "editor/KxBkColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/KxSharedMethodStore.h"
#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <array>
#include <memory>

namespace KxBkColorNames
{
constexpr int kScopes = 14; // global, regional and local
constexpr int kValueCount = 4;
const QString kModule = QStringLiteral("BkColor");
const QStringList kKeys = {QStringLiteral("Name="), QStringLiteral("Extensions="), QStringLiteral("ColColors"),
                           QStringLiteral("RowColors")};
/// The stripe lists' values begin after the line's tenth character ("ColColors=").
constexpr qsizetype kListValueStart = 10;


KxBkColorMethod* Of(void* data)
{
    return static_cast<KxBkColorMethod*>(data);
}

QStringList ValuesOf(const KxBkColorMethod& method)
{
    QString name, patterns, columns, lines;
    method.GetValues(name, patterns, columns, lines);
    return {name, patterns, columns, lines};
}

bool HasEndlessPeriod(const std::vector<KxBkHighlight>& stripes)
{
    return std::any_of(stripes.begin(), stripes.end(),
                       [](const KxBkHighlight& stripe) { return stripe.free > 0 && stripe.coloured + stripe.free <= 0; });
}
} // namespace KxBkColorNames

KxBkColor::KxBkColor(bool load)
{
    SetIgnoreCase(1);
    SetScopes(KxBkColorNames::kScopes);
    SetWrite(KxBkColorNames::kScopes);
    if (load) Load();
}

void KxBkColor::Load()
{
    if (KxServices::IsInstalled()) SetFileNames(QStringLiteral("BkColor.DAT"), 0, 0);
    LoadData(0);
}

KxBkColor::~KxBkColor()
{
    CleanUp(1);
}

KxBkColor& KxBkColor::Shared()
{
    return KxSharedMethodStore<KxBkColor>::Get();
}

void KxBkColor::InstallFinder(KxFeedback& feedback)
{
    KxSharedMethodStore<KxBkColor>::Install(feedback);
}

void KxBkColor::AttachBuffer(KxEditBase& buffer)
{
    if (!KxSharedMethodStore<KxBkColor>::IsInstalled()) return;
    buffer.SetBkColorMethodFinder(
        [](const QString& name) -> const KxBkColorMethod* { return Shared().FindMethodForFile(name); });
    buffer.CheckForBkColor();
}

KxBkColorMethod* KxBkColor::FindMethodForFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) return nullptr;
    for (void* data = GetNextData(1, -1); data; data = GetNextData(0, -1))
        if (KxBkColorNames::Of(data)->MatchFile(name)) return KxBkColorNames::Of(data);
    return nullptr;
}

int KxBkColor::CheckExtensions(const KxBkColorMethod& method, KxFeedback& feedback)
{
    for (const QString& pattern : method.GetPatterns()) {
        for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
            KxBkColorMethod* other = KxBkColorNames::Of(set->GetData());
            if (other == &method || CompareKeys(set->GetName(), method.GetName()) == 0) continue;
            QStringList values = KxBkColorNames::ValuesOf(*other);
            QStringList kept = other->GetPatterns();
            for (qsizetype i = kept.size() - 1; i >= 0; --i) {
                if (kept[i].compare(pattern, Qt::CaseInsensitive) != 0) continue;
                const std::int64_t answer = feedback.Ask(
                    KxBkColorNames::kModule, 3070, 1085, 0,
                    kxframework::Text(3070, QStringLiteral("Die Methode %s verwendet ebenfalls die Dateierweiterung "
                                                           "%s. Wollen Sie die Dateierweiterung dort "
                                                           "entfernen?|&Ja|&Abbrechen")),
                    other->GetName(), pattern);
                if (answer != 1) return 0;
                kept.removeAt(i);
                other->SetValues(values[0], kept.join(u';'), values[2], values[3]);
                SetModified(1);
            }
        }
    }
    return 1;
}

QStringList KxBkColor::CheckMethod(const KxBkColorMethod& method)
{
    QStringList messages;
    if (KxBkColorNames::HasEndlessPeriod(method.ColumnStripes()) ||
        KxBkColorNames::HasEndlessPeriod(method.LineStripes()))
        messages << QStringLiteral("Ein zyklischer Farbstreifen hat keine positive Periode (Farbig + Frei).");
    return messages;
}

void KxBkColor::DeleteData(void* data)
{
    delete KxBkColorNames::Of(data);
}

void* KxBkColor::CopyData(const void* data) const
{
    if (!data) return nullptr;
    return static_cast<const KxBkColorMethod*>(data)->Clone().release();
}

int KxBkColor::CompareData(const void* a, const void* b) const
{
    const QStringList first = KxBkColorNames::ValuesOf(*static_cast<const KxBkColorMethod*>(a));
    const QStringList second = KxBkColorNames::ValuesOf(*static_cast<const KxBkColorMethod*>(b));
    if (const int order = CompareKeys(first[0], second[0])) return order;
    for (qsizetype i = 1; i < first.size(); ++i)
        if (const int order = first[i].compare(second[i])) return order;
    return 0;
}

void KxBkColor::Refuse(KxFile& file, const QStringList& messages)
{
    const QString text = kxframework::Text(3093, QStringLiteral("Bei der Überprüfung der Methode sind Fehler "
                                                                "aufgetreten:\n\n")) +
                         messages.join(u'\n') + QStringLiteral("\n\n") + file.GetName();
    Feedback().Ask(KxBkColorNames::kModule, 0, 1090, 1, QStringLiteral("%s"), text);
}

int KxBkColor::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QStringList values;
    bool tooLong = false;
    if (!m_Reader.Next(file, line, KxBkColorNames::kKeys, values, tooLong)) return 0;
    // The stripe lists begin after the line's tenth character, whatever it is.
    for (const int list : {2, 3})
        values[list] = values[list].mid(KxBkColorNames::kListValueStart - KxBkColorNames::kKeys[list].size());
    auto method = std::make_unique<KxBkColorMethod>();
    method->SetValues(values[0], values[1], values[2], values[3]);
    QStringList problems = CheckMethod(*method);
    if (tooLong)
        problems.prepend(kxw::Format(QStringLiteral("Eine Zeile der Methode <%s> ist länger als %d Zeichen."),
                                     method->GetName(), kMaxLineChars));
    if (!problems.isEmpty()) {
        Refuse(file, problems);
        return 0;
    }
    set->SetName(method->GetName());
    set->SetData(method.release());
    return 1;
}

void KxBkColor::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const QStringList values = KxBkColorNames::ValuesOf(*KxBkColorNames::Of(set->GetData()));
    static const std::array<QString, KxBkColorNames::kValueCount> written = {
        QStringLiteral("Name="), QStringLiteral("Extensions="), QStringLiteral("ColColors="),
        QStringLiteral("RowColors=")};
    file.Write(kxw::Format(QStringLiteral("[METHOD%02d]"), ++m_Section), 2);
    for (size_t i = 0; i < written.size(); ++i)
        if (!file.Write(written[i] + values[static_cast<qsizetype>(i)], 2)) return;
}

void KxBkColor::SaveComment(KxFile&, int)
{
    m_Section = 0;
}
