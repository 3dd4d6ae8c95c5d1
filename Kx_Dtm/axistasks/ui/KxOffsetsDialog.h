#pragma once
// KxOffsetsDialog (template 16620), "Achsabstände": the list of offsets from an alignment (distances across it,
// negative to the left) for tasks that work station by station and offset by offset, modal. It edits a sorted copy
// of the caller's offsets: a start, end and step give a series (anchored at 0 when it runs from the left to the
// right), single values are typed, offsets are loaded from and saved to offset files (".STO"), the selected rows or
// all are deleted. Offsets within 0.0005 m count as one. After IDOK the caller takes GetOffsets and shows
// GetOffsetsText. Settings: section "OffsetsDialog" (STEP), written on OK.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <memory>

class KxListCtrl;

class KxOffsetsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16620;
    enum : int
    {
        kList = 16600,
        kGroup = 16601,
        kStart = 16605,
        kStep = 16607,
        kEnd = 16609,
        kAdd = 16616,
        kDelete = 16618,
        kDeleteAll = 16619,
        kLoad = 16620,
        kSave = 16621,
    };

    /// Starts from a sorted copy of the offsets (may be null; only read).
    explicit KxOffsetsDialog(const KxDoubleArray* offsets, kxw::Wnd* parent = nullptr);
    ~KxOffsetsDialog() override;

    /// The edited offsets (m, ascending); owned by the dialog.
    const KxDoubleArray* GetOffsets() const { return &m_offsets; }
    /// The summary: the first two offsets, the zero offset and the last one.
    QString GetOffsetsText() const;

    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    /// Adds what the fields ask for; true when at least one offset was added.
    bool OnAdd();
    void OnAddClicked() { OnAdd(); }
    void OnDelete();
    void OnDeleteAll();
    void OnLoad();
    void OnSave();
    void OnRefresh();
    void FillList();
    void SelectOffset(double offset);

    std::unique_ptr<KxListCtrl> m_pList;
    KxDoubleArray m_offsets{1};
    QString m_fileName;
    QString m_startText;
    QString m_endText;
    QString m_stepText = QStringLiteral("5.0");
    QString m_lastStepText = QStringLiteral("5.0");
    int m_bAdded = 0;
    double m_firstAdded = 0.0;
    bool m_bStarted = false;
};
