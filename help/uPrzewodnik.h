#pragma once

// The person wording of the guides: a label text may carry the placeholders
// "%podatnik", "%podatnika" and "%podatnikowi", shown as the wording for
// the taxpayer, the spouse or both spouses.

#include <QString>

#include <cstdint>

// Whose data a guide works on.
enum TKogoPrzewodnik : std::uint8_t { pr_podatnika = 0, pr_malzonka = 1, pr_malzonkow = 2 };

// The wording of one placeholder word ("%podatnika", compared in lower
// case) for the person; "?" for any other word or kind.
QString PodatnikWordForm(const QString& Word, TKogoPrzewodnik Kind);

// Text with every placeholder word replaced: a word is "%podatnik" (any
// letter case) and the ASCII letters that follow it.
QString ReplacePodatnikWords(QString Text, TKogoPrzewodnik Kind);
