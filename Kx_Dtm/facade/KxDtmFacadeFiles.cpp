// KxDtmFacade: the user's own load and save of the model, the file chosen through the feedback's decision.

#include "facade/KxDtmFacade.h"

#include "api/KxProject.h"
#include "facade/KxDtmExchange.h"
#include "facade/KxDtmFileDecision.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmFileTexts.h"
#include "utilities/KxFeedback.h"

// Lets the user choose a file and a format, then loads or saves the model, where a refused choice
// or an empty path ends the call with nothing changed. Loading keeps a copy of a valid model,
// empties it, clears the project's undo and only then reads; if clearing or reading fails, the
// copy is put back. Saving sends the native format to the two-argument SaveFile and other offered
// formats to the exchange.
int KxDtmFacade::Load(KxFeedback& feedback)
{
    KxDtmBase* base = GetDtmBase();
    if (!base) return 0;
    KxDtmFileDecision decision(false, QStringLiteral("DGM laden"), base->GetFileName(),
                               KxDtmExchange::OfferedFormats(Services()));
    if (!feedback.Decide(decision) || decision.path.isEmpty()) return 0;
    // The model is emptied before the file is read; a read that fails gives it back.
    const KxDtmFileContent previous = IsValid() ? KxDtmExchangeImport::ContentOf(*base) : KxDtmFileContent();
    if (DeleteContents(0, feedback) != 1) return 0;
    int loaded = 0;
    if (!m_pProject || m_pProject->ClearUndo(feedback) == 1) {
        feedback.Progress(kxdtmfiles::Text(16123));
        loaded = LoadFile(decision.path, decision.format, feedback);
        feedback.EndProgress();
    }
    if (!loaded) RestoreContent(previous, feedback);
    return loaded;
}

// Does nothing when the copy holds no points, so a model that was empty before the load stays
// empty. The modified state is read first and set again last, so that putting the content back
// does not alter it.
void KxDtmFacade::RestoreContent(const KxDtmFileContent& previous, KxFeedback& feedback)
{
    if (previous.points.empty()) return;
    const int modified = GetModified();
    QString reason;
    if (!m_pBase->AdoptContent(previous, feedback, &reason))
        feedback.Note(QStringLiteral("Dtm"), kxdtmfiles::Text(29601).arg(reason));
    LinesChanged(nullptr);
    SetModified(modified);
}

int KxDtmFacade::Save(KxFeedback& feedback)
{
    if (!IsValid()) return 0;
    KxDtmFileDecision decision(true, QStringLiteral("DGM speichern"), m_pBase->GetFileName(),
                               KxDtmExchange::OfferedFormats(Services()));
    if (!feedback.Decide(decision) || decision.path.isEmpty()) return 0;
    return SaveFile(decision.path, decision.format, feedback);
}

// Tests the format and the model again because it can be called without the dialog of Save.
int KxDtmFacade::SaveFile(const QString& path, int format, KxFeedback& feedback)
{
    if (!KxDtmExchange::IsOffered(format) || !IsValid()) return 0;
    if (m_pProject) m_pProject->SetNameExt(path, 0, 1);
    if (format != kNativeFormat) return KxDtmExchange(*m_pBase, m_pProject, Services()).Write(path, format, feedback);
    feedback.Progress(kxdtmfiles::Text(16125));
    const int saved = SaveFile(path, feedback);
    feedback.EndProgress();
    return saved;
}
