// The user interface may fetch the services: not counted.
void KxPlantedFetchDialog::Show()
{
    KxCoreServices::Get().Show();
}
