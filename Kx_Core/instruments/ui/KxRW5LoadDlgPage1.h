#pragma once
// KxRW5LoadDlgPage1: the page "Punktcode / Linien" (dialog 7580) of both RW5 dialogs: whether descriptions carry
// line control words ("&Linienzüge erfasst"), whether lines are built ("&Linien laden") and the three control
// words. Mode 1 (points) keeps lines off, mode 2 (lines) keeps them on; mode 3 (raw conversion) leaves both
// choices to the user. The words are editable while either box is ticked; the first box only while lines are off.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxRW5LoadDlgPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7580;
    static constexpr int kLineCodeId = 7581, kStartId = 7582, kEndId = 7583, kCloseId = 7584, kLoadLinesId = 7585;

    explicit KxRW5LoadDlgPage1(int mode);
    ~KxRW5LoadDlgPage1() override;

    int m_nLineCode = 0;
    QString m_strLineStart;
    QString m_strLineEnd;
    QString m_strLineClose;
    int m_nLoadLines = 0;
    int m_nMode = 1;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The controls into the members, then which controls may be used.
    void UpdateControls();

    KXW_DECLARE_MAP();

private:
    void OnCheck();
};
