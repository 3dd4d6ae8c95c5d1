#pragma once
// KxAmatDialog: "Observation Equations" - the columns of the design-matrix rows in the matrix file (observation
// number, points and type, observed and abbreviated value, a-priori standard error, weight), whether the design
// matrix itself is written and as schema or number table with its decimals (1 to 12). It works on a copy of the
// record; GetOptions copies its part (YES2 to DECI) back after OK.

#include "adjust/KxNetMatOutParams.h"
#include "framework/ui/KxDialog.h"

namespace kxw
{
class CmdUI;
class DataExchange;
} // namespace kxw

class KxAmatDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 28370;
    static constexpr int kNumberId = 28371;
    static constexpr int kPointsId = 28372;
    static constexpr int kObservedId = 28373;
    static constexpr int kReducedId = 28374;
    static constexpr int kSigmaId = 28375;
    static constexpr int kWeightId = 28376;
    static constexpr int kMatrixId = 28377;
    static constexpr int kSchemaId = 28378;
    static constexpr int kTableId = 28379;
    static constexpr int kDecimalsId = 28380;
    static constexpr int kDecimalsSpinId = 28381;

    KxAmatDialog(const MATOUTPARAMS& params, kxw::Wnd* parent);
    /// Copies YES2 to YES8, VAL and DECI into the record.
    void GetOptions(MATOUTPARAMS& params) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The radios only while the design matrix is chosen, the decimals only while also the number table is.
    void OnUpdateRadios(kxw::CmdUI* ui);
    void OnUpdateDecimals(kxw::CmdUI* ui);

    KXW_DECLARE_MAP();

private:
    MATOUTPARAMS m_params;
    int m_columns[7] = {};
    int m_table = 0;
    long m_decimals = 4;
};
