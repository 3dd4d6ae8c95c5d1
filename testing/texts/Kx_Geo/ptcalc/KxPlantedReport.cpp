// Planted: one inline text, below the ceiling of two.
void KxPlantedReport::Refuse(KxFeedback& feedback)
{
    Refuse(QStringLiteral("Die Messung ist unvollständig."));
}
