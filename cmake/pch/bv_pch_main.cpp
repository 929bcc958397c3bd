// Compiled only to make the precompiled header of the test binaries.
int main() {}
