#pragma once
// KxUniCor3: the page "Linien" (dialog 7300) of the column format editor: the method that builds lines
// from the points, its switches and the column of the line information, with its own sample line.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxUniCorDialog;

class KxUniCor3 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 7300;
    static constexpr int kMethodId = 7301, kLineCodesId = 7302, kColumnId = 7303, kSameCodeId = 7304, kBreakId = 7305,
                         kColumnLabelId = 7289, kExplanationId = 7290, kLineNumberId = 7282, kSpinId = 7283,
                         kSampleId = 7284;
    static constexpr int kMethodCount = 6;

    explicit KxUniCor3(KxUniCorDialog* sheet);
    ~KxUniCor3() override;

    static QString MethodText(int method);
    static QString Explanation(int method);
    const QString& GetMarkerLine() const { return m_strMarker; }

    /// The line codes handed to the reader of method 3.
    std::vector<QString> m_lineCodes;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;

    KXW_DECLARE_MAP();

private:
    void ApplyMethod(int method);
    void ApplyExclusion(int checkedId);
    void ReadSample();
    void RedrawMarker();
    void OnMethodChange();
    void OnSameCode();
    void OnBreak();
    void OnColumnChange();
    void OnLineNumberChange();

    KxUniCorDialog* m_pSheet = nullptr;
    std::int64_t m_nLineNumber = 1;
    QString m_strSample;
    QString m_strMarker;
    int m_bUpdating = 0;
};
