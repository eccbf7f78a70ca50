// The footnote notes of the additional-information texts: every note of the
// footnote goes, whatever box label it names, and the user's text stays.

#include "taxyear/Tq2017_NotaPrzypisu.h"

#include <gtest/gtest.h>

namespace Tq2017_NotaPrzypisu_test {

using Tq2017::NotaPrzypisu;
using Tq2017::UsunNotyPrzypisu;

namespace {

// tekst goes in and wynik must come out. name becomes the end of the generated test name, so it
// has to be unique in the list and made of letters and digits only, or gtest rejects it.
struct NotaCase {
  const char* name;
  const char* tekst;
  const char* wynik;
};

class UsunNoty : public ::testing::TestWithParam<NotaCase> {};

// The footnote asked for is 5) in every case, so a note about 3) has to come back unchanged.
TEST_P(UsunNoty, RemovesEveryNoteOfTheFootnote) {
  EXPECT_EQ(UsunNotyPrzypisu(QString::fromUtf8(GetParam().tekst), QStringLiteral("5)")),
            QString::fromUtf8(GetParam().wynik));
}

// Notes come in two shapes, one box ("Kwotę w poz. X") or two ("Kwoty w poz. X i Y"), and an empty
// label leaves two blanks in a row. A note cut from the middle leaves a single blank, so "a",
// note, "b" gives "a b". The user's own sentence may open with the same words as a note, so a
// match must not start there and run on to the end of the note behind it.
INSTANTIATE_TEST_SUITE_P(
    Teksty, UsunNoty,
    ::testing::Values(
        NotaCase{"OnlyTheNote", "Kwotę w poz. 37 obliczono z zastosowaniem przypisu 5).", ""},
        NotaCase{"AfterTheUsersText", "tel. 123 Kwotę w poz. 37 obliczono z zastosowaniem przypisu 5).", "tel. 123"},
        NotaCase{"EmptyLabelOfANestedLookup", "tel. 123 Kwotę w poz.  obliczono z zastosowaniem przypisu 5).",
                 "tel. 123"},
        NotaCase{"StaleAndCurrentLabels",
                 "Kwotę w poz.  obliczono z zastosowaniem przypisu 5). e-mail Kwotę w poz. 37 obliczono z "
                 "zastosowaniem przypisu 5).",
                 "e-mail"},
        NotaCase{"InTheMiddle", "a Kwotę w poz. 37 obliczono z zastosowaniem przypisu 5). b", "a b"},
        NotaCase{"OtherFootnoteStays", "Kwotę w poz. 37 obliczono z zastosowaniem przypisu 3).",
                 "Kwotę w poz. 37 obliczono z zastosowaniem przypisu 3)."},
        NotaCase{"UsersSentenceAboutABoxStays", "Kwotę w poz. 12 podałem sam.", "Kwotę w poz. 12 podałem sam."},
        NotaCase{"TrimmedWithoutNote", "  tel. 123  ", "tel. 123"},
        NotaCase{"TwoBoxes", "tel. 123 Kwoty w poz. 37 i 38 obliczono z zastosowaniem przypisu 5).", "tel. 123"},
        NotaCase{"TwoEmptyLabels", "Kwoty w poz.  i  obliczono z zastosowaniem przypisu 5). e-mail", "e-mail"},
        NotaCase{"UsersSentenceBeforeANote",
                 "Kwotę w poz. 12 podałem sam. Kwotę w poz. 37 obliczono z zastosowaniem przypisu 5).",
                 "Kwotę w poz. 12 podałem sam."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotaPrzypisu, NamesTheBoxAndTheFootnote) {
  EXPECT_EQ(NotaPrzypisu(QStringLiteral("52"), QStringLiteral("3)")),
            QString::fromUtf8("Kwotę w poz. 52 obliczono z zastosowaniem przypisu 3)."));
  // A note built with an empty label must still be found by the removal; as it is the whole text,
  // nothing is left.
  EXPECT_EQ(UsunNotyPrzypisu(NotaPrzypisu(QString(), QStringLiteral("3)")), QStringLiteral("3)")), QString());
  EXPECT_EQ(NotaPrzypisu(QStringLiteral("222"), QStringLiteral("223"), QStringLiteral("8)")),
            QString::fromUtf8("Kwoty w poz. 222 i 223 obliczono z zastosowaniem przypisu 8)."));
}

}  // namespace

}  // namespace Tq2017_NotaPrzypisu_test
