#pragma once
// KxTaBlaEvent: the macro step "EditTabla" that replaces tabs by blanks (task 0) or runs of blanks by tabs (1) in
// a range (0 entire file, 1 selected area, 2 marked lines) with a tab width, optionally on the view's own tab
// positions, which the step carries after its fixed fields.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

#include <vector>

class KxTaBlaEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 80;
    static constexpr int kMaxPositions = 100000;

    KxTaBlaEvent();

    QString Format() override;
    /// Reads the tab positions after the fixed fields up to the first empty one.
    int Parse(const QString& line) override;
    /// Copies the fields and appends the positions to the target's list.
    void CopyTo(KxRecordEvent& event) const override;

    int GetRange() const { return int(GetInt(0)); }
    void SetRange(int value) { SetInt(0, value); }
    int GetTask() const { return int(GetInt(1)); }
    void SetTask(int value) { SetInt(1, value); }
    int GetWidth() const { return int(GetInt(2)); }
    void SetWidth(int value) { SetInt(2, value); }
    int GetUseTabs() const { return int(GetInt(3)); }
    void SetUseTabs(int value) { SetInt(3, value); }

    std::vector<std::int64_t> m_Positions;
};
