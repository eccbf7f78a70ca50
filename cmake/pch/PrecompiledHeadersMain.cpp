// The program that compiles the test programs' precompiled headers
// (cmake/Koltar.cmake, KOLTAR_PCH); it is never run.
int main() { return 0; }
