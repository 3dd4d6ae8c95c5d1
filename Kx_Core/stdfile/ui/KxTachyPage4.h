#pragma once
// KxTachyPage4: the page "Test" (dialog 5700) of the total-station option sheets: one sample record
// shown as the project has it (name, easting, northing, height, code, attributes) and as the format
// writes it (the fields of the preview file with the labels of the coordinate page and the words of
// the attribute page). The index edit with its spin chooses the sample (1 and up); an index without a
// sample beeps and is not taken.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <cstdint>

class KxTachyDialog;

class KxTachyPage4 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5700;
    static constexpr int kFormatId = 5624, kIndexId = 5707, kSpinId = 5708;
    /// Project column: name, easting, northing, height, code, attributes.
    static constexpr int kProjectIds[6] = {5701, 5702, 5703, 5704, 5662, 5705};
    /// Format column: name, easting, northing, height, code, attributes.
    static constexpr int kFormatIds[6] = {5643, 5645, 5646, 5647, 5663, 5706};

    explicit KxTachyPage4(KxTachyDialog* sheet);
    ~KxTachyPage4() override;

    /// Shows the sample of index n in the columns asked for; false (a beep, the index kept) when the
    /// sheet has no sample of that index.
    bool ShowSample(std::int64_t n, bool project, bool format);
    std::int64_t GetIndex() const { return m_nIndex; }
    /// The texts of the project column (0) or the format column (1), field 0 to 5.
    const QString& GetText(int column, int field) const { return m_texts[column][field]; }

    QString m_strFormat;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void ClearColumns();
    void ShowTexts();
    void OnIndexChange();

    KxTachyDialog* m_pSheet = nullptr;
    std::int64_t m_nIndex = 1;
    QString m_texts[2][6];
    bool m_bShowing = false;
};
