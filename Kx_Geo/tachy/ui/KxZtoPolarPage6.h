#pragma once
// KxZtoPolarPage6: page 21930 "Instrumente" of the conversion options: the instrument and prism numbers the raw
// file uses, those of them the tables do not define yet, whether the subtense bar was used, and the buttons
// that open the instrument table, the prism table (each at the first undefined number) and the subtense-bar
// settings. The tolerance of equal directions is an angle in gon.
//
// UI thread only.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxPropertyPage.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxInstruments;
class KxIntArray;
class KxPrisms;

class KxZtoPolarPage6 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21930;
    static constexpr int kInstrumentsId = 21931;
    static constexpr int kUsedInstrumentsId = 21932;
    static constexpr int kUndefinedInstrumentsId = 21933;
    static constexpr int kPrismsId = 21934;
    static constexpr int kUsedPrismsId = 21935;
    static constexpr int kUndefinedPrismsId = 21936;
    static constexpr int kSubtenseBarId = 21937;
    static constexpr int kSubtenseBarUsedId = 21938;
    static constexpr int kDirectionTolId = 21939;

    KxZtoPolarPage6();

    /// The tables and used numbers of the raw data (not owned).
    void SetInstruments(KxInstruments* instruments, KxIntArray* used);
    void SetPrisms(KxPrisms* prisms, KxIntArray* used, int subtenseBar);

    /// "Noch nicht definiert: Nr. " and the used numbers the table lacks (0 always counts as defined); empty
    /// when it lacks none.
    QString UndefinedInstruments() const;
    QString UndefinedPrisms() const;
    /// The first used number the table lacks, -1 when it lacks none.
    int FirstUndefinedInstrument() const;
    int FirstUndefinedPrism() const;

    QString m_directionTol; ///< tolerance of equal directions (gon)

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnInstruments();
    void OnPrisms();
    void OnSubtenseBar();
    QPoint TableDialogPosition(int buttonId) const;
    std::vector<std::int64_t> UndefinedInstrumentNumbers() const;
    std::vector<std::int64_t> UndefinedPrismNumbers() const;

    KxInstruments* m_pInstruments = nullptr;
    KxIntArray* m_pUsedInstruments = nullptr;
    KxPrisms* m_pPrisms = nullptr;
    KxIntArray* m_pUsedPrisms = nullptr;
    int m_subtenseBar = 0;
    KxHexEdit m_directionTolEdit;
};
