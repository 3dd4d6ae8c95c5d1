#pragma once
// KxProcessProtocol: the cooperative process protocol of the wizard pages and the form views, and the
// settings sections they registered.
//
// A long computation on the UI thread marks its process as started and continuing (Start), calls
// Continue at each step (one waiting message is dispatched; Escape or Pause asks the abort question;
// the result is the continuing flag, 0 meaning stop) and End at the end. When the window goes while the
// process continues, WarnClosed tells the user (message 5391) and stops it.
//
// UI thread only.

#include "utilities/KxFeedback.h"

#include <QString>
#include <QStringList>

class KxPersistence;

class KxProcessProtocol
{
public:
    /// module: the tag of the questions ("StepDlg", "FormView"); questionId: the default question; persist: the
    /// settings chain the sections are read from and written into (the program's; null: none).
    KxProcessProtocol(const QString& module, unsigned questionId, KxPersistence* persist);
    /// Releases the registered sections.
    ~KxProcessProtocol();
    KxProcessProtocol(const KxProcessProtocol&) = delete;
    KxProcessProtocol& operator=(const KxProcessProtocol&) = delete;

    // ---- sections --------------------------------------------------------------------------------------
    KxPersistence* Persist() const { return m_pPersist; }
    /// Remembers the section and reads the registered keys from it.
    int LoadSection(int scope, const QString& section);
    /// Writes every remembered section; with `release` the list is emptied. The last result, 0 without.
    int SaveSections(int release);
    int HasSections() const { return m_sections.isEmpty() ? 0 : 1; }

    // ---- process ---------------------------------------------------------------------------------------
    /// Started and continuing; a non-empty question replaces the current one. Presses of Escape and Pause
    /// made before are forgotten.
    void Start(const QString& question);
    /// The text of string `id`, empty for 0.
    static QString QuestionText(unsigned id);
    /// Dispatches at most one waiting message; asks (through `feedback`) when Escape or Pause is down;
    /// the continuing flag.
    int Continue(unsigned helpId, KxFeedback& feedback);
    /// Asks the question through `feedback` (picture 1095 with `stronger`, else 1075) while started and
    /// continuing; "&Ja" clears the continuing flag. 1 when it asked.
    int Ask(unsigned helpId, int stronger, KxFeedback& feedback);
    void End();
    /// When the process continues: message 5391 through `feedback` and the process stops.
    void WarnClosed(unsigned helpId, KxFeedback& feedback);
    int IsStarted() const { return m_nStarted; }
    int IsContinuing() const { return m_nContinuing; }
    const QString& Question() const { return m_strQuestion; }

private:
    QString m_strModule;
    QString m_strQuestion;
    KxPersistence* m_pPersist = nullptr;
    QStringList m_sections;
    int m_nStarted = 0;
    int m_nContinuing = 0;
};
