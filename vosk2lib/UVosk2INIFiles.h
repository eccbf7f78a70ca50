#pragma once

// In-memory INI files: a pure in-memory INI text, or a file-backed INI file
// whose parsed sections are shared by every object open on the same name.
