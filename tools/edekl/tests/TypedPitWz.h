#pragma once

// The form-data text of a PIT-WZ typed in its own window (kept apart from
// the e-form engine's headers, whose dialog types share names with the
// stand-alone forms').

#include <QString>

namespace edekl_test {

// A joint PIT-WZ with two children (the first for the whole year, the
// second from September), as its send hands it to the library.
QString TypedPitWzText();

}  // namespace edekl_test
