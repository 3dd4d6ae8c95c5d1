#pragma once
// KxOkstraSaveDialog: "Speichere OKSTRA-Daten" (dialog 8020), the answer to the save decision of an OKSTRA file
// written as a coordinate file. The user chooses the OKSTRA version and the feature meaning list, enters the
// metadata and maps the suite's codes of points, lines and areas to feature meanings of the list on the embedded
// KxOkstraSheet; another list refills the pages with its descriptions and list data files. OK writes the mappings,
// version, list and metadata into the file; Cancel leaves the file as it was. Section "OkstraSaveDialog" of the
// user's settings keeps the choices (first proposed: 1.015 and "alle 1.6") and the dialog's size. OK stays disabled
// while the chosen list is none of the lists found.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "okstra/KxOkstraFeatureTable.h"
#include "okstra/KxOkstraFile.h"

#include <QString>
#include <memory>

class KxOkstraSaveDecision;
class KxOkstraSheet;

class KxOkstraSaveDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 8020;

    explicit KxOkstraSaveDialog(KxOkstraSaveDecision& decision);
    ~KxOkstraSaveDialog() override;

    /// Shows the dialog; true when it was confirmed (the decision then accepted).
    static bool Decide(KxOkstraSaveDecision& decision);

    KxOkstraSheet& Sheet() { return *m_Sheet; }
    const QString& GetFblText() const { return m_FblText; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    /// The feature meaning list chosen in the drop-down, when it is another: its table for every page.
    void OnFblSelect();
    void LoadChosenTable();
    QString ChosenText(int id) const;

    KxOkstraSaveDecision& m_Decision;
    KxOkstraFile& m_File;
    QString m_FileName;
    QString m_Version;
    QString m_FblText;
    QString m_PrevFblText;
    QString m_Description;
    QString m_Author;
    QString m_Organisation;
    QString m_Authorisation;
    KxOkstraFeatureTables m_FblLists;
    KxOkstraFeatureTable m_Features;
    KxOkstraCodeMap m_CodePoints;
    KxOkstraCodeMap m_CodeLines;
    KxOkstraCodeMap m_CodeAreas;
    int m_Width = 0;
    int m_Height = 0;
    std::unique_ptr<KxOkstraSheet> m_Sheet;
};
