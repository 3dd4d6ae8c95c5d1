#pragma once
// KxNumberSelDialog: "Symbole nummerieren", the modeless task that gives the selected symbols of the plans ticked in
// its plan list new names (KxSymbolNumbering): counted from a start name in steps of an increment, or made from a
// name mask in which <N> stands for the current name. Only the name changes, code and attributes stay. Every ticked
// plan is counted from the start name and renamed in one undo group of its own; locked symbols stay.
//
// Settings section "NumberSelDialog" (MODE, MASK), written on OK.
//
// UI thread only.

#include "selection/ui/KxDrawMultiDialog.h"

#include <QString>
#include <memory>

class KxFeedback;

class KxNumberSelDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 11975;
    static constexpr unsigned kTaskId = 33137;
    static constexpr int kInfoLine = 11918;
    static constexpr int kModeCombo = 11976;
    static constexpr int kNewNameLabel = 12035;
    static constexpr int kIncrementLabel = 12036;
    static constexpr int kStartEdit = 11916;
    static constexpr int kStartLabel = 11982;
    static constexpr int kIncrementEdit = 11979;
    static constexpr int kIncrementSpin = 12105;
    static constexpr int kEndEdit = 11977;
    static constexpr int kEndLabel = 11978;
    static constexpr int kMaskEdit = 12102;
    static constexpr int kMaskResult = 11960;

    /// The task on `sheet` of the drawing view `view`.
    KxNumberSelDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxNumberSelDialog() override;

    /// The drawing view's command 33137: the task when the sheet has selected symbols, messages to `feedback`;
    /// null otherwise or when the window cannot be made.
    static std::unique_ptr<KxNumberSelDialog> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    /// A plan with elements; `*mark` tells whether it has selected ones.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;

    int GetMode() const { return m_nMode; }
    QString GetMask() const { return m_strMask; }
    /// The names of the first and the last named selected symbol over the ticked plans.
    QString GetFirstName() const { return m_strFirst; }
    QString GetLastName() const { return m_strLast; }

    bool OnInitDialog() override;
    void OnOK() override;
    void ChangeSheet(KxDrawSheet* sheet) override;
    void OnModeChanged();
    void OnStartChanged();
    void OnMaskChanged();
    void OnNumberPlanCheckChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnNumberPlanSelChanged(kxw::WPARAM wParam, kxw::LPARAM lParam);
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void FillModeCombo();
    void InitFields();
    void UpdateInfo();
    void UpdateNameLabels();
    void GetFirstLastNames();
    std::int64_t SelectedSymbols() const;
    /// The checks of OK before anything changes; false keeps the dialog open.
    bool AcceptMask();
    bool AcceptStart(std::int64_t count);
    void Ask(unsigned helpId, const QString& text);

    int m_nMode = 0;
    QString m_strMask = QStringLiteral("PP_<N>");
    int m_nIncrement = 1;
    QString m_strFirst;
    QString m_strLast;
    bool m_bReady = false;
};
