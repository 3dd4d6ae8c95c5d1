// Planted: a dialog may name a fallback of its own; ui/ folders are not read.
void KxPlantedLookupsDialog::OnInitDialog()
{
    SetWindowText(kxframework::Text(7411, QStringLiteral("Plan speichern")));
}
