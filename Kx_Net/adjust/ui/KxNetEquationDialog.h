#pragma once
// KxNetEquationDialog: the common part of "Normal Equations" (KxNmatDialog) and "Inverted Normal Equations"
// (KxQmatDialog) - the matrix as schema or number table with its decimals, and the right-hand column (the
// right-hand side of N, the unknowns beside Q) with its decimals. The record keeps that column as one signed value:
// its magnitude the decimals, negative when the column is off; the dialog splits it into a check box and the
// decimals and joins them again after OK. All decimals run from 1 to 12.

#include "framework/ui/KxDialog.h"

#include <cstdint>

namespace kxw
{
class CmdUI;
class DataExchange;
class Dlg;
} // namespace kxw

class KxNetEquationDialog : public KxDialog
{
public:
    static constexpr int kSchemaId = 28378;
    static constexpr int kTableId = 28379;
    static constexpr int kDecimalsId = 28380;
    static constexpr int kDecimalsSpinId = 28381;
    static constexpr int kRightId = 28391;
    static constexpr int kRightDecimalsId = 28392;
    static constexpr int kRightDecimalsSpinId = 28393;

    /// The dialog of the template over the record's three values (table 0/1, decimals, signed right decimals).
    KxNetEquationDialog(unsigned templateId, std::int64_t table, std::int64_t decimals, std::int64_t rightDecimals,
                        kxw::Wnd* parent);

    /// The template of both dialogs: its id, caption and the label of the right-hand column's check box.
    static kxw::Dlg Template(unsigned templateId, const QString& caption, const QString& rightLabel);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnUpdateDecimals(kxw::CmdUI* ui);
    void OnUpdateRightDecimals(kxw::CmdUI* ui);

    KXW_DECLARE_MAP();

protected:
    /// The three values after OK, the right decimals negative when the column is off.
    void GetValues(std::int64_t& table, std::int64_t& decimals, std::int64_t& rightDecimals) const;

private:
    int m_table = 0;
    long m_decimals = 4;
    int m_right = 1;
    long m_rightDecimals = 6;
};
