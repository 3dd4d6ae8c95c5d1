/*
 * Reads and writes colouring methods as sections of a text file and connects text buffers to the
 * shared store. Each LoadDataSet call takes one section, moves the caller's line counter on, sorts
 * the values into slots by key, completes and checks them and passes the outcome to Accept. The
 * order of the key table is the slot order that loading, completing and saving share.
 */
#include "editor/KxSyntaxColor.h"

#include "editor/KxEditBase.h"
#include "utilities/KxNumbers.h"

#include <array>

namespace KxSyntaxColorNames
{
// The position is the slot in the value list; CompleteValues relies on 4 for "Lines=", 9 for
// "Keywords=" and 10 for "KeyColors=".
const std::array<QString, KxColorMethod::kValueCount> kKeys = {
    QStringLiteral("Name="),     QStringLiteral("Extensions="), QStringLiteral("Case-sensitive="),
    QStringLiteral("Line1="),    QStringLiteral("Lines="),      QStringLiteral("Quotes="),
    QStringLiteral("Block="),    QStringLiteral("Comment="),    QStringLiteral("KeyCount="),
    QStringLiteral("Keywords="), QStringLiteral("KeyColors=")};

int KeyOf(const QString& text)
{
    // Each key ends in "=", so none is the beginning of another and the order of the tests does
    // not matter.
    for (size_t i = 0; i < kKeys.size(); ++i)
        if (text.startsWith(kKeys[i])) return static_cast<int>(i);
    return -1;
}

/// The values as the reader completes them: missing keyword colours, a single highlight of the old form.
void CompleteValues(QStringList& values)
{
    const QString tab(QChar(9));
    // Without colours, each tab of the keyword list but the last gives one "-1" entry, and a tab
    // closes the list: three tabs yield two entries.
    if (values[10].isEmpty()) {
        const qsizetype tabs = values[9].count(QChar(9));
        QString colors;
        for (qsizetype i = 0; i + 1 < tabs; ++i)
            colors += QStringLiteral("-1") + tab;
        values[10] = colors + tab;
    }
    QString& lines = values[4];
    // Character 127 ends a highlight, so a text that holds it already has the newer form.
    if (lines.isEmpty() || lines.contains(QChar(127))) return;
    if (GetInt(StrPart(lines, 0, 9)) <= 0) {
        lines.clear();
        return;
    }
    // Drops the leading number and adds the end mark: 1, tab, abc becomes abc and 127.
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
    : KxMethodFileStore(QStringLiteral("SynColor.DAT"), {QStringLiteral("SynColor"), 2900, 2973, 2971})
{
    // KxSharedMethodStore passes false and calls Load after SetFeedback, so that faults found
    // while reading have somewhere to go.
    if (load) Load();
}

void KxSyntaxColor::AttachBuffer(KxEditBase& buffer)
{
    if (!KxSharedMethodStore<KxSyntaxColor>::IsInstalled()) return;
    buffer.SetColorMethodFinder(
        [](const QString& name) -> const KxEditColorMethod* { return Shared().FindMethodForFile(name); });
    // Must follow the setting of the finder, which the renewed choice is to use.
    buffer.CheckForSyntaxColor();
}

KxColorMethod* KxSyntaxColor::FindMethodByName(const QString& name)
{
    for (void* data = GetNextData(1, -1); data; data = GetNextData(0, -1))
        if (Of(data)->GetName() == name) return Of(data);
    return nullptr;
}

QStringList KxSyntaxColor::CheckMethod(const KxColorMethod& method, bool withNames)
{
    using kxframework::Text;
    QStringList messages;
    if (method.m_BlockOn && (method.m_BlockStart.isEmpty() || method.m_BlockEnd.isEmpty())) messages << Text(2962);
    // Two empty delimiters are also equal, so such a block gives both 2962 and 2963.
    if (method.m_BlockOn && method.m_BlockStart == method.m_BlockEnd) messages << Text(2963);
    if (method.m_CommentOn && method.m_CommentStart.isEmpty()) messages << Text(2964);
    if (method.m_Line1On && method.m_Line1Text.isEmpty()) messages << Text(2965);
    for (const tagLINEHIGHLIGHT& entry : method.m_Highlights) {
        if (!entry.text.isEmpty()) continue;
        messages << Text(2966);
        // One message stands for any number of empty highlights.
        break;
    }
    if (withNames && method.m_KeywordsOn && method.m_Keywords.isEmpty()) messages << Text(2967);
    if (method.m_KeywordsOn && KxSyntaxColorNames::HasBadKeyword(method)) messages << Text(2968);
    if (withNames && method.m_Name.isEmpty()) messages << Text(2969);
    if (withNames && method.m_Extensions.isEmpty()) messages << Text(2970);
    return messages;
}

// Copies by way of the value list, so a member that GetValues leaves out would not be carried
// over. The caller gets a new object as a raw pointer.
void* KxSyntaxColor::CopyData(const void* data) const
{
    if (!data) return nullptr;
    auto* copy = new KxColorMethod;
    copy->SetValues(static_cast<const KxColorMethod*>(data)->GetValues());
    return copy;
}

bool KxSyntaxColor::ReadBounded(KxFile& file, int64_t line, QString& text, bool& tooLong)
{
    m_Line.resize(static_cast<size_t>(kMaxLineChars) + 1);
    const int64_t length = file.Read(m_Line.data(), m_Line.size(), static_cast<uint64_t>(line), 0);
    if (length < 0) return false;
    // The flag is only ever raised, so one long line marks the whole section, whichever lines
    // follow.
    tooLong = tooLong || length > kMaxLineChars;
    text = QString::fromUtf16(m_Line.data(), static_cast<qsizetype>(std::min<int64_t>(length, kMaxLineChars)));
    return true;
}

int KxSyntaxColor::LoadDataSet(KxFile& file, KxDataSet* set, int64_t& line)
{
    QString text;
    bool tooLong = false;
    for (;;) {
        // An empty line before a section header ends the loading just as the end of the file does;
        // -1 tells the caller so.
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
    // Repeated keys count towards the eleven as well, and the later value replaces the earlier.
    while (recognised < KxColorMethod::kValueCount) {
        if (!ReadBounded(file, line, text, tooLong)) {
            line = -1;
            break;
        }
        // The counter is not moved past this header, so the next call starts on it.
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
    // Problems and overlong lines do not stop the method here; they go to Accept together with it.
    return Accept(file, set, std::move(method), std::move(problems), tooLong);
}

void KxSyntaxColor::SaveDataSet(KxFile& file, const KxDataSet* set)
{
    SaveSection(file, set, KxSyntaxColorNames::kKeys);
}
