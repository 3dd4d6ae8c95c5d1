#pragma once
// KxNASFileLoadPage3: the page "Linien + Flächen" (dialog 7513) of the NAS import wizard: the line and area classes
// of the chosen reference system (KxNASFileClassPage) and the switch USEFUNCS (section "NASFILE"): lines of a
// class and one value of its function attribute get object types of their own, chosen in "&Funktionen..."
// (KxNASFileLoadFuncsDlg). With the switch on, the hand-over adds "function|code" for every ticked function.
//
// UI thread only.

#include "nas/ui/KxNASFileClassPage.h"

class KxNASFileLoadPage3 : public KxNASFileClassPage
{
public:
    static constexpr unsigned kTemplateId = 7513;
    static constexpr int kHiddenLabel = 7515;

    explicit KxNASFileLoadPage3(KxNASFileLoadDlg& dialog);
    ~KxNASFileLoadPage3() override;

    /// After OK: USEFUNCS.
    int GetData() const { return m_useFunctions; }
    /// The functions: "class_value" as the mapping found them, "check|class_value|code" once chosen.
    QStringList& Functions() { return m_functions; }
    /// "&Funktionen...": the functions dialog on the class list and the functions.
    void OnFunctions();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void InitBands();
    void OnUseFunctions();
    /// The stored choices of the functions, without showing the functions dialog.
    void TakeStoredFunctions();
    void RegisterMoreKeys() override;
    void HandOverMore() override;

    QStringList m_functions;
    int m_useFunctions = 0;
};
