#pragma once
// KxTachyPageL: the page "Linien" (dialog 5690) of the total-station option sheets and of the option
// sheets of raw measurement files: the line method (KxTachyFile's methods 0 to 5), the field that
// carries the line information (coding word and condition), and the equal and divide options of the
// line builders, which exclude each other. With the point-code methods 4 and 5 the line information is
// the code: the coding word and condition then show those of the linked attribute page, disabled.
//
// XML field books carry the line information in a feature attribute: given the attributes a file offers
// (m_lineAttributes), the page lists them in the combo box of the coding part in place of the coding word
// and condition, and m_strLineAttribute is the one chosen.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <vector>

class KxTachyPage3;

class KxTachyPageL : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 5690;
    static constexpr int kMethodId = 5691;
    static constexpr int kExplanationId = 5692;
    static constexpr int kCodingWordId = 5693;
    static constexpr int kCodingConditionId = 5694;
    static constexpr int kEqualId = 5695;
    static constexpr int kDivideId = 5696;
    static constexpr int kCodingPartId = 5697;
    static constexpr int kLineCodesId = 5698;
    static constexpr int kLastPartId = 5699;
    static constexpr int kMethodCount = 6;

    KxTachyPageL();
    ~KxTachyPageL() override;

    /// Links the attribute page whose code word and condition the point-code methods show.
    void SetAttributePage(KxTachyPage3* page) { m_pAttributePage = page; }
    /// The text of a line method (message 5691), 0 to 5.
    static QString MethodText(int method);

    QString m_strWordHeader;
    QString m_strConditionHeader;
    int m_nMethod = 0;
    int m_nLastPartOnly = 0;
    int m_nEqual = 0;
    int m_nDivide = 0;
    QString m_strCodingWord;
    QString m_strCodingCondition;
    std::vector<QString> m_lineCodes;
    /// The feature attributes that may carry the line information (empty: the coding word and condition).
    std::vector<QString> m_lineAttributes;
    QString m_strLineAttribute;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    /// Enables and shows the controls for the method (see the class comment).
    void ApplyMethod(int method);
    /// Lists the line attributes in the coding part's combo box and hides the coding word and condition.
    void ShowLineAttributes();
    /// Checking one of equal and divide clears and disables the other.
    void ApplyExclusion(int checkedId);
    void OnMethodChange();
    void OnEqual();
    void OnDivide();

    KxTachyPage3* m_pAttributePage = nullptr;
};
