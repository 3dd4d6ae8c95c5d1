// KxEditCore: the remembered window state (caret and scroll position, kept as line and column or as a
// relative place in a text that may change meanwhile), and the per-document settings that the application
// keeps as "DOCSET01" to "DOCSET12" for the next opening of the document.

#include "editor/ui/KxEditCore.h"

#include "editor/KxEditBase.h"
#include "framework/KxEditParams.h"
#include "framework/ui/KxWinApp.h"

#include "files/KxPersistence.h"

#include <algorithm>

namespace KxEditCoreStateNames
{
/// The editor program's settings sheet keeps whether caret and selection come back ("SAVECARET", "SAVEMARK").
const QString kSettingsSection = QStringLiteral("TaveroSettings");
} // namespace KxEditCoreStateNames

// With a nonzero mode the caret is kept as line and column; with mode 0 as a character index
// together with the text length, so that RestoredIndex can carry it over to a changed text. The
// caller's array needs room for five values, and state[0] tells RestoreState how to read the last
// two. Without a buffer mode 0 stores 0 for both.
void KxEditCore::RememberState(int64* state, int mode)
{
    state[0] = mode;
    state[1] = m_TopLine;
    state[2] = m_LeftCol;
    if (mode) {
        state[3] = m_Line;
        state[4] = m_Col;
        return;
    }
    state[3] = m_pBase ? m_pBase->LineStart(m_Line) + m_Col : 0;
    state[4] = m_pBase ? m_pBase->CharsInDoc() : 0;
    if (m_pApp && m_pApp->IsTraceOn())
        m_pApp->Trace(QStringLiteral("EditCore::RememberState: State=%Id %Id %Id %Id %Id"), state[0], state[1],
                      state[2], state[3], state[4]);
}

// Scales the old caret index to the present text length. An index of 50 in 100 characters becomes
// 200 * 50 / 100 = 100 in a text of 200; an index of 100 in 100 counts as 99 and becomes 198.
KxEditCore::int64 KxEditCore::RestoredIndex(const int64* state)
{
    // The divisor is at least 2, so a state taken from an empty text neither divides by zero nor
    // gives a negative place: the index is then 0.
    const double d = std::max(2.0, static_cast<double>(state[4]));
    const double p = static_cast<double>(state[3]) >= d ? d - 1 : static_cast<double>(state[3]);
    const int64 length = m_pBase->CharsInDoc();
    const auto index = static_cast<int64>(static_cast<double>(length) * p / d);
    return std::clamp<int64>(index, 0, length);
}

void KxEditCore::RestoreState(const int64* state)
{
    if (!m_pBase) return;
    int64 line = state[3];
    int64 column = state[4];
    // In the relative form LineFromIndex also overwrites column, which until here held the old
    // text length.
    if (!state[0]) line = m_pBase->LineFromIndex(RestoredIndex(state), &column);
    UpdateVScroll(0, 1);
    UpdateHScroll(0);
    GotoLineCol(line, column, 1, 1);
    // LineScroll takes distances, not positions, so it has to follow GotoLineCol and measure from
    // the view as that call left it. The relative form skips it, as the old top line means little
    // in a text that has changed.
    if (state[0]) LineScroll(state[1] - m_TopLine, state[2] - m_LeftCol, 1, 1);
    update();
    UpdateViews(0);
}

void KxEditCore::RedrawView(int mode)
{
    int64 state[5] = {};
    RememberState(state, mode);
    RestoreState(state);
}

void KxEditCore::SaveDocSettings()
{
    if (!m_pBase || !m_pApp || m_pBase->GetDocName().isEmpty()) return;
    int64 line1 = 0, column1 = 0, line2 = 0, column2 = 0;
    const int kind = GetSel(&line1, &column1, &line2, &column2);
    if (kind > 0) {
        // A line height of 0, before a font is measured, counts as no rows instead of dividing by
        // zero.
        const int64 rows = m_LineHeight > 0 ? (ClientBottom() - m_TopMargin) / m_LineHeight : 0;
        const int64 lastVisible = m_TopLine + rows + 1;
        if (line2 < m_TopLine || line1 > lastVisible) {
            m_TopLine = std::max<int64>(line1 - 1, 0);
            m_Line = line1;
        }
    }
    const int64 caret = m_pBase->LineStart(m_Line) + m_Col;
    // Without a selection start and end both hold the caret index.
    const int64 start = kind > 0 ? m_pBase->LineStart(line1) + column1 : caret;
    const int64 end = kind > 0 ? m_pBase->LineStart(line2) + column2 : caret;
    m_pApp->InsertDocSet(m_pBase->GetDocName(), KxEditParams::FormatDocSet(m_TopLine, m_Line, m_LeftCol, kind, start,
                                                                           end, m_pBase->CharsInDoc()));
}

// Needs a buffer with its text already loaded, because the stored positions are checked against
// that text.
void KxEditCore::RestoreDocSet()
{
    if (!m_pApp || m_pBase->GetDocName().isEmpty()) return;
    const int entry = m_pApp->SeekDocSet(m_pBase->GetDocName());
    if (entry < 0) return;
    // Both count as on when the application has no settings store.
    int saveCaret = 1;
    int saveMark = 1;
    if (KxPersistence* persist = m_pApp->GetPersist()) {
        persist->LoadKey(1, KxEditCoreStateNames::kSettingsSection, QStringLiteral("SAVECARET"), &saveCaret);
        persist->LoadKey(1, KxEditCoreStateNames::kSettingsSection, QStringLiteral("SAVEMARK"), &saveMark);
    }
    int64 top = 0;
    int64 column = 0;
    const int64 caretLine = m_pApp->ParseDocSetCaret(entry, &top, &column);
    if (saveCaret == 1) {
        // A text that became shorter meanwhile: the caret stays on it.
        m_Line = std::clamp<int64>(caretLine, 0, m_pBase->LinesInDoc());
        // The line is clamped first, since the column limit is the length of the line the caret
        // really lands on.
        m_Col = std::clamp<int64>(column, 0, m_pBase->LineLength(m_Line, 0));
    }
    int64 start = 0, end = 0, length = 0;
    const int kind = m_pApp->ParseDocSetSel(entry, &start, &end, &length);
    const int64 chars = m_pBase->CharsInDoc();
    // A selection comes back only when the text has exactly the length it was saved with: one
    // saved at 500 characters is dropped at 501, where its indexes could cover other words.
    if (saveMark == 1 && kind > 0 && start < end && end <= chars && length == chars) {
        int64 column1 = 0, column2 = 0;
        const int64 line1 = m_pBase->LineFromIndex(start, &column1);
        const int64 line2 = m_pBase->LineFromIndex(end, &column2);
        SetSel(line1, column1, line2, column2, kind, 1);
    }
    if (top > 0 || column > 0) LineScroll(top - m_TopLine, column - m_LeftCol, 0, 1);
}
