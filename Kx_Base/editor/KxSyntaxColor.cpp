#include "editor/KxSyntaxColor.h"

#include "editor/KxColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/KxSharedMethodStore.h"
#include "files/KxFile.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>
#include <array>
#include <memory>

namespace KxSyntaxColorNames
{
constexpr int kScopes = 14; // global, regional and local
const QString kModule = QStringLiteral("SynColor");
const std::array<QString, KxColorMethod::kValueCount> kKeys = {
    QStringLiteral("Name="),     QStringLiteral("Extensions="), QStringLiteral("Case-sensitive="),
    QStringLiteral("Line1="),    QStringLiteral("Lines="),      QStringLiteral("Quotes="),
    QStringLiteral("Block="),    QStringLiteral("Comment="),    QStringLiteral("KeyCount="),
    QStringLiteral("Keywords="), QStringLiteral("KeyColors=")};


KxColorMethod* Of(void* data)
{
    return static_cast<KxColorMethod*>(data);
}

int KeyOf(const QString& text)
{
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (text.startsWith(kKeys[i])) return static_cast<int>(i);
    return -1;
}

/// The values as the reader completes them: missing keyword colours, a single highlight of the old form.
void CompleteValues(QStringList& values)
{
    const QString tab(QChar(9));
    if (values[10].isEmpty()) {
        const qsizetype tabs = values[9].count(QChar(9));
        QString colors;
        for (qsizetype i = 0; i + 1 < tabs; ++i)
            colors += QStringLiteral("-1") + tab;
        values[10] = colors + tab;
    }
    QString& lines = values[4];
    if (lines.isEmpty() || lines.contains(QChar(127))) return;
    if (GetInt(StrPart(lines, 0, 9)) <= 0) {
        lines.clear();
        return;
    }
    lines = lines.mid(lines.indexOf(QChar(9)) + 1) + QChar(127);
}

bool HasBadKeyword(const KxColorMethod& method)
{
    for (const QString& keyword : method.m_Keywords) {
        if (keyword.isEmpty()) return true;
        for (const QChar c : keyword)
            if (c.unicode() < 32 || c == u'"' || c == u'\'') return true;
    }
    return false;
}
} // namespace KxSyntaxColorNames

KxSyntaxColor::KxSyntaxColor(bool load)
{
    SetIgnoreCase(1);
    SetScopes(KxSyntaxColorNames::kScopes);
    SetWrite(KxSyntaxColorNames::kScopes);
    if (load) Load();
}

void KxSyntaxColor::Load()
{
    if (KxServices::IsInstalled()) SetFileNames(QStringLiteral("SynColor.DAT"), 0, 0);
    LoadData(0);
}

KxSyntaxColor::~KxSyntaxColor()
{
    CleanUp(1);
}

KxSyntaxColor& KxSyntaxColor::Shared()
{
    return KxSharedMethodStore<KxSyntaxColor>::Get();
}

void KxSyntaxColor::InstallFinder(KxFeedback& feedback)
{
    KxSharedMethodStore<KxSyntaxColor>::Install(feedback);
}

void KxSyntaxColor::AttachBuffer(KxEditBase& buffer)
{
    if (!KxSharedMethodStore<KxSyntaxColor>::IsInstalled()) return;
    buffer.SetColorMethodFinder(
        [](const QString& name) -> const KxEditColorMethod* { return Shared().FindMethodForFile(name); });
    buffer.CheckForSyntaxColor();
}

KxColorMethod* KxSyntaxColor::FindMethodForFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) return nullptr;
    for (void* data = GetNextData(1, -1); data; data = GetNextData(0, -1))
        if (KxSyntaxColorNames::Of(data)->MatchFile(name)) return KxSyntaxColorNames::Of(data);
    return nullptr;
}

KxColorMethod* KxSyntaxColor::FindMethodByName(const QString& name)
{
    for (void* data = GetNextData(1, -1); data; data = GetNextData(0, -1))
        if (KxSyntaxColorNames::Of(data)->GetName() == name) return KxSyntaxColorNames::Of(data);
    return nullptr;
}

int KxSyntaxColor::CheckExtensions(const KxColorMethod& method, KxFeedback& feedback)
{
    for (const QString& pattern : method.GetPatterns()) {
        for (KxDataSet* set = GetNextDataSet(1, -1); set; set = GetNextDataSet(0, -1)) {
            KxColorMethod* other = KxSyntaxColorNames::Of(set->GetData());
            if (other == &method || CompareKeys(set->GetName(), method.GetName()) == 0) continue;
            QStringList kept = other->GetPatterns();
            for (qsizetype i = kept.size() - 1; i >= 0; --i) {
                if (kept[i].compare(pattern, Qt::CaseInsensitive) != 0) continue;
                const std::int64_t answer = feedback.Ask(
                    KxSyntaxColorNames::kModule, 2900, 1085, 0,
                    kxframework::Text(2973, QStringLiteral("Die Methode %s verwendet ebenfalls die Dateierweiterung "
                                                           "%s. Wollen Sie die Dateierweiterung dort "
                                                           "entfernen?|&Ja|&Abbrechen")),
                    other->GetName(), pattern);
                if (answer != 1) return 0;
                kept.removeAt(i);
                other->m_Extensions = kept.join(u';');
                SetModified(1);
            }
        }
    }
    return 1;
}

QStringList KxSyntaxColor::CheckMethod(const KxColorMethod& method, bool withNames)
{
    using kxframework::Text;
    QStringList messages;
    if (method.m_BlockOn && (method.m_BlockStart.isEmpty() || method.m_BlockEnd.isEmpty()))
        messages << Text(2962, QStringLiteral("Beim Blockkommentar fehlen die Definitionen."));
    if (method.m_BlockOn && method.m_BlockStart == method.m_BlockEnd)
        messages << Text(2963, QStringLiteral("Start und Ende des Blockkommentars sind identisch."));
    if (method.m_CommentOn && method.m_CommentStart.isEmpty())
        messages << Text(2964, QStringLiteral("Leerer Eintrag beim Kommentar."));
    if (method.m_Line1On && method.m_Line1Text.isEmpty())
        messages << Text(2965, QStringLiteral("Die Zeilenhervorhebung 1 hat keinen Eintrag."));
    for (const tagLINEHIGHLIGHT& entry : method.m_Highlights) {
        if (!entry.text.isEmpty()) continue;
        messages << Text(2966, QStringLiteral("Die Liste für weitere Zeilenhervorhebungen enthält einen ungültigen "
                                              "Eintrag."));
        break;
    }
    if (withNames && method.m_KeywordsOn && method.m_Keywords.isEmpty())
        messages << Text(2967, QStringLiteral("Die Liste der Schlüsselwörter ist leer."));
    if (method.m_KeywordsOn && KxSyntaxColorNames::HasBadKeyword(method))
        messages << Text(2968, QStringLiteral("Unzulässige Zeichen (<= ASCII 32) in Schlüsselwörtern gefunden."));
    if (withNames && method.m_Name.isEmpty()) messages << Text(2969, QStringLiteral("Kein Name angegeben."));
    if (withNames && method.m_Extensions.isEmpty())
        messages << Text(2970, QStringLiteral("Keine Dateierweiterung angegeben."));
    return messages;
}

void KxSyntaxColor::DeleteData(void* data)
{
    delete KxSyntaxColorNames::Of(data);
}

void* KxSyntaxColor::CopyData(const void* data) const
{
    if (!data) return nullptr;
    auto* copy = new KxColorMethod;
    copy->SetValues(static_cast<const KxColorMethod*>(data)->GetValues());
    return copy;
}

int KxSyntaxColor::CompareData(const void* a, const void* b) const
{
    const QStringList first = static_cast<const KxColorMethod*>(a)->GetValues();
    const QStringList second = static_cast<const KxColorMethod*>(b)->GetValues();
    if (const int order = CompareKeys(first[0], second[0])) return order;
    for (qsizetype i = 1; i < first.size(); ++i)
        if (const int order = first[i].compare(second[i])) return order;
    return 0;
}

bool KxSyntaxColor::ReadBounded(KxFile& file, int64_t line, QString& text, bool& tooLong)
{
    m_Line.resize(static_cast<size_t>(kMaxLineChars) + 1);
    const int64_t length = file.Read(m_Line.data(), m_Line.size(), static_cast<uint64_t>(line), 0);
    if (length < 0) return false;
    tooLong = tooLong || length > kMaxLineChars;
    text = QString::fromUtf16(m_Line.data(), static_cast<qsizetype>(std::min<int64_t>(length, kMaxLineChars)));
    return true;
}

void KxSyntaxColor::Refuse(KxFile& file, const QStringList& messages)
{
    const QString text = kxframework::Text(2971, QStringLiteral("Bei der Überprüfung der Methode sind Fehler "
                                                                "aufgetreten:\n\n")) +
                         messages.join(u'\n') + QStringLiteral("\n\n") + file.GetName();
    Feedback().Ask(KxSyntaxColorNames::kModule, 0, 1090, 1, QStringLiteral("%s"), text);
}

int KxSyntaxColor::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    bool tooLong = false;
    for (;;) {
        if (!ReadBounded(file, line++, text, tooLong) || text.isEmpty()) {
            line = -1;
            return 0;
        }
        if (text.startsWith(u'[')) break;
    }
    QStringList values;
    for (int i = 0; i < KxColorMethod::kValueCount; ++i)
        values << QString();
    int recognised = 0;
    while (recognised < KxColorMethod::kValueCount) {
        if (!ReadBounded(file, line, text, tooLong)) {
            line = -1;
            break;
        }
        if (text.startsWith(u'[')) break;
        ++line;
        const int key = KxSyntaxColorNames::KeyOf(text);
        if (key < 0) continue;
        values[key] = text.mid(KxSyntaxColorNames::kKeys[size_t(key)].size());
        ++recognised;
    }
    KxSyntaxColorNames::CompleteValues(values);
    auto method = std::make_unique<KxColorMethod>();
    method->SetValues(values);
    QStringList problems = CheckMethod(*method, false);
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

void KxSyntaxColor::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    const QStringList values = KxSyntaxColorNames::Of(set->GetData())->GetValues();
    file.Write(kxw::Format(QStringLiteral("[METHOD%02d]"), ++m_Section), 2);
    for (size_t i = 0; i < KxSyntaxColorNames::kKeys.size(); ++i)
        if (!file.Write(KxSyntaxColorNames::kKeys[i] + values[static_cast<qsizetype>(i)], 2)) return;
}

void KxSyntaxColor::SaveComment(KxFile&, int)
{
    m_Section = 0;
}
