#pragma once
// KxTableRepEvent: the macro event "EditTableRep" (type code 86), a replace-by-table step: the table file, the
// options case, jokers, character input, area and marked lines, and the action (1-4 find, 5 replace once,
// 6 replace all; a line without it reads as 1). The table file is written shortened against the macro file
// and the program folders and resolved against them when read, so the main file is set before Parse. CheckTable
// tells whether the step can run: its table file is there and holds pairs.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

#include <array>

class KxFeedback;

class KxTableRepEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 86;

    KxTableRepEvent();

    QString GetTableName() const { return GetText(0); }
    void SetTableName(const QString& name) { SetText(0, name); }
    /// Case, jokers, character input, area, marked lines (the sixth, extend, is always 0).
    std::array<int, 6> GetOptions() const;
    void SetOptions(const std::array<int, 6>& options);
    int GetAction() const { return int(GetInt(6)); }
    void SetAction(int action) { SetInt(6, action); }

    /// After the line is read: 1 when the table file exists, holds at least two bytes and at least one pair.
    /// Else 0 with message 1945 (file missing or too short) or 2246 (no valid pair) to the feedback.
    int CheckTable(KxFeedback& feedback) const;

protected:
    QString WrittenText(int field) const override;
    void TakeText(int field, const QString& text) override;
    void TakeMissing(int field) override;
};
