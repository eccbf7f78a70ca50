// PIT-28: the captions of the deduction, lump-sum and settlement boxes, found
// by member name on a new return.

#include <gtest/gtest.h>

#include "forms/pit28/tests/PIT28Fixture.h"

namespace TPIT28_Podpisy_test {

using namespace pit28_test;

namespace {

// The member name is both the key the box is found by and the name of the test case, so it must
// occur once in the table.
struct PodpisPola {
  const char* member;
  const char* caption;  // UTF-8, line breaks as CR LF
};

// Captions are compared whole, so a change of wording, of spacing or of a CR LF has to be made
// here too. The caption of PIT28_WtymSkladki refers to the contributions box by its member name
// and not by a number, and is expected in just that form.
const PodpisPola kPodpisy[] = {
    {"PIT28_StratyZLatUbieglych", "Straty z lat ubiegłych - w wysokości nieprzekraczającej przychodu"},
    {"PIT28_WtymSkladki",
     "w tym składki, o których mowa w art. 26 ust. 1 pkt 2a ustawy o podatku dochodowym w związku z art. 11 "
     "ustawy - w wysokości nieprzekraczającej kwoty z poz. PIT28_SkladkiZUS"},
    {"PIT28_OdliczeniaOgolem", "Odliczenia ogółem"},
    {"PIT28_Ryczalt55", "5,5% kwoty przychodów po odliczeniach, opodatkowanych stawką ryczałtu 5,5%"},
    {"PIT28_RyczaltArt17", "Ryczałt od przychodów określonych przez organ podatkowy na podstawie art. 17 ustawy"},
    {"PIT28_KwotaNaleznegoRyczaltu", "Kwota należnego ryczałtu po zmniejszeniu"},
    {"PIT28_Zaliczka06",
     "Kwoty ryczałtu od przychodów ewidencjonowanych, obliczone i wykazane przez podatnika w ewidencji przychodów "
     "w poszczególnych miesiącach (kwartałach), a także obliczone przez podatnika, o którym mowa w art. 15 ust. 3 "
     "ustawy (po dokonanych odliczeniach)\r\nVI / II kwartał\r\nKwota ryczałtu"},
    {"PIT28_SumaZaliczek", "Łączna kwota ryczałtu od stycznia do listopada (lub za I, II i III kwartał)"},
    {"PIT28_Zaliczka12", "Za grudzień (lub za IV kwartał)\r\nKwota ryczałtu"},
};

// Holds no state of its own. Each caption is checked on a form built for it alone.
class PIT28Podpisy : public ::testing::TestWithParam<PodpisPola> {};

}  // namespace

// The caption is read through the general node found by name, so boxes of different types share
// one test. A name that is not found stops the case before the node is used.
TEST_P(PIT28Podpisy, TheBoxCarriesItsCaption) {
  PIT28Fixture f;
  TFormNode* pole = f.pit->FindMember(QString::fromLatin1(GetParam().member));
  ASSERT_NE(pole, nullptr);
  EXPECT_EQ(pole->Caption(), QString::fromUtf8(GetParam().caption));
}

// Names the cases after the members, so a failure shows which box has the wrong caption.
INSTANTIATE_TEST_SUITE_P(PIT28, PIT28Podpisy, ::testing::ValuesIn(kPodpisy),
                         [](const ::testing::TestParamInfo<PodpisPola>& i) { return std::string(i.param.member); });

}  // namespace TPIT28_Podpisy_test
