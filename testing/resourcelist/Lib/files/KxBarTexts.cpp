// Fixture of the resource list check: a registering source that the list names.
KXW_REGISTER_RESOURCES(KxBarTexts)
{
}
