// The translation unit that compiles the shared precompiled headers
// (cmake/Koltar.cmake, KOLTAR_PCH); it holds no code of its own.
