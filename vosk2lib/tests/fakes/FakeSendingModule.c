/* A stand-in for an outside sending module with the version record that the
   build writes into modules: FAKE_VERSION is its file version. */

__attribute__((section(".koltar_version"), used)) static const char kRecord[] =
    "FileVersion=" FAKE_VERSION "\n"
    "ProductVersion=" FAKE_VERSION "\n"
    "FileType=2\n"
    "Translation=041504E2\n"
    "S:ProductName=Fake sending module\n";

int FakeSendingModuleEntry(void) { return 0; }
