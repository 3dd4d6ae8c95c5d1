#pragma once
// KxRecordExecuteEvent: the macro step "EditExecute" (type code 73) that runs another macro file, a sub-macro: the
// file's path, the repeat mode (0 a number of runs, 1 until the end of the text, 2 until its start) and the number
// of runs. The path is written shortened against the macro file and the program folders and resolved against them
// when read (only to a regular file), so the main file is set before Parse.
//
// UI thread only.

#include "editor/KxFieldEvent.h"

class KxRecordExecuteEvent : public KxFieldEvent
{
public:
    static constexpr std::uint8_t kType = 73;

    KxRecordExecuteEvent();

    QString GetPath() const { return GetText(0); }
    void SetPath(const QString& path) { SetText(0, path); }
    int GetMode() const { return int(GetInt(1)); }
    void SetMode(int mode) { SetInt(1, mode); }
    std::int64_t GetCount() const { return GetInt(2); }
    void SetCount(std::int64_t count) { SetInt(2, count); }

protected:
    QString WrittenText(int field) const override;
    void TakeText(int field, const QString& text) override;
};
