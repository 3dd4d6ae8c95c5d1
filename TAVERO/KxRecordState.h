#pragma once
// KxRecordState: the editing state of a view at one moment of a recording: caret, selection, line marks, bookmarks,
// tab positions, insert mode, line indentation and column input assistance. The recorder keeps one with each
// recorded step and one of the start of the recording; Restore puts a view back into that state.
//
// UI thread only.

#include "editor/KxRecordEvent.h"

#include <cstdint>
#include <vector>

class KxEditView;

class KxRecordState : public KxRecordEvent::State
{
public:
    /// The edit parameters of the recorder: line indentation, column input assistance, insert mode, sound.
    static constexpr unsigned kIndentParam = 10;
    static constexpr unsigned kColAssistParam = 11;
    static constexpr unsigned kInsertParam = 12;
    static constexpr unsigned kSoundParam = 40;

    KxRecordState() = default;
    explicit KxRecordState(KxEditView& view);

    void Restore(KxEditView& view) const;

    std::int64_t m_Line = 0;
    std::int64_t m_Column = 0;
    int m_SelKind = 0;
    std::int64_t m_SelLine1 = 0, m_SelCol1 = 0, m_SelLine2 = 0, m_SelCol2 = 0;
    std::vector<std::int64_t> m_LineMarks;
    std::vector<std::int64_t> m_BookMarks;
    std::vector<std::int64_t> m_TabStops;
    unsigned m_InsertMode = 1;
    unsigned m_Indent = 0;
    unsigned m_ColAssist = 0;
};
