// Fixture of the resource list check: a registering source that the list leaves out.
KXW_REGISTER_RESOURCES(KxFooDialog)
{
}
