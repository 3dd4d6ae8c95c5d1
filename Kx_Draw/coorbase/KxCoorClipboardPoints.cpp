// KxCoorClipboard: pasting point text (from this program or a spreadsheet) into the project.

#include "coorbase/KxCoorClipboard.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorPointEdits.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"
#include "coorbase/KxCoorUndo.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>
#include <vector>

namespace kxpointpaste
{
/// The progress text of a long paste.
const QString kProgressText = QStringLiteral("Punkte einfügen...");
/// Texts longer than this show progress: into an empty project, into one with data.
constexpr qsizetype kFastProgressLength = 10000;
constexpr qsizetype kProgressLength = 1000;
constexpr qsizetype kProgressStep = 50;

/// A coordinate field in brackets counts as not given.
bool IsBracketed(QStringView field)
{
    if (field.isEmpty()) return false;
    const QChar first = field.front();
    const QChar last = field.back();
    return first == u'(' || first == u'[' || last == u')' || last == u']';
}

/// The end of the field that starts at pos: the next separator or line end, else n.
qsizetype FieldEnd(const char16_t* chars, qsizetype pos, qsizetype n, char16_t separator)
{
    // Letters and digits stand above the separator and both line ends, so one comparison passes them.
    const char16_t highest = std::max(separator, u'\r');
    qsizetype end = pos;
    while (end < n && (chars[end] > highest || (chars[end] != separator && chars[end] != u'\r' && chars[end] != u'\n')))
        ++end;
    return end;
}

double FieldValue(QStringView field)
{
    return GetDouble(reinterpret_cast<const char16_t*>(field.utf16()), 0, field.size(), 1, nullptr);
}
} // namespace kxpointpaste

struct KxCoorClipboard::PointPasteState
{
    bool fast = false;
    int mode = 0;
    char16_t name[KxPointArray::kNameLength + 1] = {};
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    std::uint32_t validity = 0;
    /// The code and the attributes, MAXATT + 1 texts: views into the pasted text, which outlives the paste.
    std::vector<QStringView> texts;
    int field = 0;
    std::int64_t added = 0;
    std::int64_t last = -1;

    void Reset()
    {
        std::fill(name, name + KxPointArray::kNameLength, u' ');
        name[KxPointArray::kNameLength] = 0;
        // Only the texts of the fields taken since the last reset can hold anything; the rest are empty still.
        const auto taken = static_cast<std::ptrdiff_t>(std::clamp(field - 4, 0, static_cast<int>(texts.size())));
        std::fill(texts.begin(), texts.begin() + taken, QStringView());
        x = y = z = 0.0;
        validity = 0;
        field = 0;
    }
    /// Takes one trimmed field (fields are counted from 1).
    void TakeField(QStringView text)
    {
        ++field;
        if (text.isEmpty()) return;
        if (field == 1) {
            StrEntry(name, KxPointArray::kNameLength, reinterpret_cast<const char16_t*>(text.utf16()), text.size(), 0,
                     0);
        } else if (field == 2 || field == 3) {
            (field == 2 ? x : y) = kxpointpaste::FieldValue(text);
            if (!kxpointpaste::IsBracketed(text)) validity |= field == 2 ? 1u : 2u;
        } else if (field == 4) {
            z = kxpointpaste::FieldValue(text);
            validity |= KxPointArray::kHeight;
        } else if (static_cast<std::size_t>(field - 5) < texts.size()) {
            texts[static_cast<std::size_t>(field - 5)] = text;
        }
    }
    /// The information of the last field texts and its presentation entry: consecutive points of one code and
    /// attributes are read once.
    std::vector<QString> lastTexts;
    tag_OBJINFO lastInfo;
    std::int64_t lastEntry = -1;

    bool SameTextsAsLast() const
    {
        return std::equal(texts.begin(), texts.end(), lastTexts.begin(), lastTexts.end(),
                          [](QStringView text, const QString& last) { return text == last; });
    }
    void KeepTextsAsLast()
    {
        lastTexts.resize(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            lastTexts[i] = texts[i].toString();
    }
};

bool KxCoorClipboard::AddPastedPoint(PointPasteState& state, KxFeedback& feedback)
{
    const double tolerance = m_state.app->GetTolerance(0, 0);
    if (!(state.validity & KxPointArray::kPosition) && (std::abs(state.x) > tolerance || std::abs(state.y) > tolerance))
        state.validity |= 1u;
    if (!(state.validity & 7u)) return true;
    if (!state.SameTextsAsLast() || state.added == 0) {
        QString infoText;
        for (const QStringView text : state.texts) {
            infoText += text;
            infoText += u'|';
        }
        state.lastInfo = tag_OBJINFO();
        m_state.app->GetObjectTypes()->ObjInfoFromString(infoText, &state.lastInfo, 0, 1);
        state.KeepTextsAsLast();
        state.lastEntry = state.fast ? m_parts.objTypes.GetObjTypeIndex(&state.lastInfo) : -1;
    }
    const tag_OBJINFO& info = state.lastInfo;
    std::int64_t index = -1;
    if (state.fast) {
        // The fast path skips undo and the equal-name handling, not the gate for new points.
        if (!m_parts.access.CheckPoint(state.name, &state.x, &state.y, &state.z, state.validity, 1, feedback))
            return false;
        const std::int64_t entry = state.lastEntry;
        const std::uint64_t userSlots[6] = {static_cast<std::uint64_t>(entry), 0, 0, 0, 0, 0};
        index =
            m_calls.pointArray()->AddPoint(state.name, state.x, state.y, state.z, state.validity, &info, userSlots);
        if (index >= 0 && entry >= 0) m_parts.objTypes.SetObjTypeVisibility(static_cast<int>(entry), 1);
    } else {
        index = m_parts.edits.AddNewPoint(state.name, state.x, state.y, state.z, state.validity, info, 1, &state.mode,
                                          1, feedback);
    }
    if (index < 0) return false;
    ++state.added;
    state.last = index;
    return true;
}

int KxCoorClipboard::PastePointsFromClipboard(const QString& text, KxFeedback& feedback)
{
    KxCoorUndo* undo = m_parts.undo.GetUndo();
    KxPointArray* store = m_calls.pointArray();
    if (!undo || !store) return 0;
    PointPasteState state;
    state.fast = m_calls.isEmpty() != 0;
    state.texts.resize(static_cast<std::size_t>(std::max(m_state.app->GetSetting(KxCoreServices::kMaxAtt), 0) + 1));
    state.Reset();
    const char16_t separator = text.contains(u'\t') ? u'\t' : u',';
    // A group the user does not grant (too large to be undone, and he stops) pastes nothing.
    if (!state.fast && !undo->StartGroup(0, 0)) return 0;
    m_calls.lockView(1);
    if (state.fast) store->InitFastLoad();
    const bool progress =
        text.size() > (state.fast ? kxpointpaste::kFastProgressLength : kxpointpaste::kProgressLength);
    bool going = !progress || feedback.Progress(kxpointpaste::kProgressText);
    const qsizetype n = text.size();
    const char16_t* const chars = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype pos = 0;
    qsizetype nextProgress = 0;
    while (going && pos < n) {
        // Every 50 characters read the share of the text goes to the progress; a stop drops the record being read.
        if (progress && pos >= nextProgress) {
            nextProgress = pos + kxpointpaste::kProgressStep;
            if (!feedback.Progress(100.0 * double(pos) / double(n))) {
                going = false;
                break;
            }
        }
        const char16_t c = chars[pos];
        if (c == u'\r' || c == u'\n') {
            if (state.field > 0) going = AddPastedPoint(state, feedback);
            state.Reset();
            ++pos;
            continue;
        }
        const qsizetype end = kxpointpaste::FieldEnd(chars, pos, n, separator);
        state.TakeField(QStringView(text).mid(pos, end - pos).trimmed());
        pos = end < n && chars[end] == separator ? end + 1 : end;
    }
    if (going && state.field > 0) AddPastedPoint(state, feedback);
    if (progress) feedback.EndProgress();

    if (state.fast)
        store->FinishFastLoad(feedback);
    else
        undo->CloseGroup();
    m_calls.lockView(0);
    // Into an empty project the one point pasted is the store's first.
    if (state.added == 1) m_parts.selection.ActivatePoint(state.fast ? 0 : state.last);
    return state.added > 0 ? 1 : 0;
}
