// Planted: a dialog may word its own questions; ui/ folders are not read.
void KxPlantedMessagesDialog::OnOK()
{
    m_feedback.Ask(kModule, 0, 1085, 0, QStringLiteral("Wollen Sie wirklich schließen?|&Ja|&Nein"));
}
