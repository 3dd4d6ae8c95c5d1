#pragma once
// KxMatOutDialog: "Network Equations" - what the first adjustment run writes to the matrix file and where: the
// list of unknowns, the design matrix (its columns in KxAmatDialog), the normal equations (KxNmatDialog), their
// inverse (KxQmatDialog), the spreadsheet formatting and the file (proposed as the network's file with the
// extension "TXT"). The choices are kept in section "MatOutDialog"; lines of 2000 characters or more are refused
// with a message and the part dialog opens so that the choice can be reduced. The network is not changed: the
// wizard takes the record and the file name (GetOptions) after OK.

#include "adjust/KxNetMatOutParams.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>

class KxMatOutDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 28350;
    static constexpr int kUnknownsId = 28351;
    static constexpr int kDesignId = 28352;
    static constexpr int kDesignOptionsId = 28353;
    static constexpr int kDesignStatusId = 28354;
    static constexpr int kNormalsId = 28355;
    static constexpr int kNormalsOptionsId = 28356;
    static constexpr int kNormalsStatusId = 28357;
    static constexpr int kInverseId = 28358;
    static constexpr int kInverseOptionsId = 28359;
    static constexpr int kInverseStatusId = 28360;
    static constexpr int kFileButtonId = 28361;
    static constexpr int kFileNameId = 28362;
    static constexpr int kExcelId = 28363;

    /// unknowns: the network's current number of unknowns (for the line lengths); networkFile: the network's file.
    KxMatOutDialog(std::int64_t unknowns, const QString& networkFile, kxw::Wnd* parent);

    /// Copies the record; the output file.
    QString GetOptions(MATOUTPARAMS& params) const;

    /// 1 when the line stays below 2000 characters, else the message and 0.
    int CheckAmatLength();
    int CheckNmatLength();
    int CheckQmatLength();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnAmatCheck();
    void OnNmatCheck();
    void OnQmatCheck();
    void OnAmatOptions();
    void OnNmatOptions();
    void OnQmatOptions();
    void OnFileName();

    KXW_DECLARE_MAP();

private:
    /// The defaults, then the stored settings of the section.
    void LoadOptions();
    void ReadForm();
    void ShowForm();
    /// Shows the message of a line of `length` characters; 0.
    int RefuseLength(std::int64_t length);
    static QString StatusText(std::int64_t table, std::int64_t decimals);

    std::int64_t m_unknowns;
    QString m_networkFile;
    QString m_fileName;
    MATOUTPARAMS m_params;
    int m_design = 0;
};
