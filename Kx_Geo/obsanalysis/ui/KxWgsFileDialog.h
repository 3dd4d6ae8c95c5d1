#pragma once
// KxWgsFileDialog: the modal dialogs "WGS-Punkte laden" (template 21297) and "WGS-Punkte speichern" (21298) that
// answer KxWgsFileDecision: the file (typed or chosen with "..."), its type among the geographic point formats of
// the file-type registry that are read without a converter, and the options - a report of the import, or the
// selected points only and appending to the file.

#include "framework/ui/KxDialog.h"

#include <QList>

class KxStdType;
class KxWgsFileDecision;

class KxWgsFileDialog : public KxDialog
{
public:
    static constexpr int kPath = 21301;
    static constexpr int kBrowse = 21302;
    static constexpr int kType = 21303;
    static constexpr int kReport = 21304;
    static constexpr int kSelected = 21305;
    static constexpr int kAppend = 21306;

    /// The decision is filled on OK (not owned); registry may be null (no types offered).
    KxWgsFileDialog(KxWgsFileDecision& decision, KxStdType* registry, kxw::Wnd* parent);

    /// The types offered, in list order.
    const QList<unsigned>& GetTypes() const { return m_types; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnBrowse();

    KXW_DECLARE_MAP();

private:
    KxWgsFileDecision& m_decision;
    KxStdType* m_registry;
    QList<unsigned> m_types;
    QString m_path;
    int m_typeIndex = 0;
    int m_report = 0;
    int m_selected = 0;
    int m_append = 0;
};
