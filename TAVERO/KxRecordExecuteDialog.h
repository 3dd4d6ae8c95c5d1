#pragma once
// KxRecordExecuteDialog: "Run Secondary Macro" (30520), the macro form of a sub-macro step: the macro file, and
// whether it runs a number of times, until the end of the text or until its top. A new step starts from the
// values last used (section "MacroRecorder": "FILENAME", "EXEC", "COUNT") and writes them back on OK. Apply
// writes the values into the step after OK.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>

class KxRecordExecuteEvent;

class KxRecordExecuteDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 30520;
    static constexpr int kFromFileId = 30521;
    static constexpr int kPathId = 30522;
    static constexpr int kNumberId = 30523;
    static constexpr int kUntilEndId = 30524;
    static constexpr int kUntilTopId = 30525;
    static constexpr int kCountId = 30526;

    KxRecordExecuteDialog(const KxRecordExecuteEvent& step, kxw::Wnd* parent, bool newStep);

    void Apply(KxRecordExecuteEvent& step) const;

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnFromFile();
    void OnMode();
    void ShowValues();
    void TakeValues();

    bool m_bNew = false;
    QString m_Path;
    int m_Mode = 0;
    std::int64_t m_Count = 1;
};
