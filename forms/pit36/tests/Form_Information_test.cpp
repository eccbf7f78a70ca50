// The head and foot of the tax-scale return: the other information with the
// footnote-8 note, the art. 44 ust. 7a boxes, the tax office and the captions
// the return gives boxes of its sections.

#include "forms/pit36/TPITSkala.h"

#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkalaUrzadSkarbowy.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPITSkala_Pola.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "taxyear/TPITGlobalSettings.h"

#include <QHash>

#include <gtest/gtest.h>

namespace Form_Information_test {

using namespace pit36_test;

namespace {

// Answers box-number queries from a fixed table, so the texts expected in the tests can quote 222,
// 223 and 22 without depending on any other source of numbers.
class TNumeryPol : public IAnalyticFieldNumbers {
 public:
  // A path missing from the table gives an empty string and adds no entry, so a test that quotes
  // another box by a literal number needs a new row first.
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override { return FNumery.value(pAnalytic); }
  // The first two paths are the same box in the taxpayer's and the spouse's column, quoted by the
  // footnote notes. The third supplies the "poz. 22 na PIT/BR" that the last test of this fixture
  // looks for in a caption.
  QHash<QString, QString> FNumery{
      {QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota"), QStringLiteral("222")},
      {QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_RoznicaPomZryczPodAPodZaplZaGranica.Kwota"), QStringLiteral("223")},
      {QStringLiteral("PITBR.PITBR_KwDoZwrotu.Kwota"), QStringLiteral("22")}};
};

// Singular wording, expected when only the taxpayer's difference calls for the note.
const QString kNota1 = QStringLiteral("Kwot\u0119 w poz. 222 obliczono z zastosowaniem przypisu 8).");
// Plural wording, expected when both columns call for it; one note then names both boxes instead
// of two notes standing side by side.
const QString kNota2 = QStringLiteral("Kwoty w poz. 222 i 223 obliczono z zastosowaniem przypisu 8).");
// The ending both notes share. Used alone it makes texts that hold the end of a note without its
// beginning.
const QString kKoniec = QStringLiteral("obliczono z zastosowaniem przypisu 8).");

// Works on a joint settlement, because the tests need both columns of the return: differences,
// exemption boxes and captions are read for person 1 and person 2.
class Information : public ::testing::Test {
 protected:
  void SetUp() override {
    set = NowyZestaw(rroMalzonkowRazem);
    // The table is installed before the form is created and first calculated, so a box number
    // asked for during either step already comes from it.
    PITGlobalSettings(set.get())->SetAnalyticFieldNumbers(std::make_shared<TNumeryPol>());
    form = NowyPITSkala(set.get());
    // A fatal failure in SetUp keeps the test body from running, so the tests may use form without
    // checking it again.
    ASSERT_NE(form, nullptr);
    Przelicz(set.get());
  }
  // Column k is 1 for the taxpayer and 2 for the spouse.
  TPIT36_RoznicaPomZryczPodAPodZaplZaGranica* Roznica(int k) {
    return form->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(k)->PIT36_RoznicaPomZryczPodAPodZaplZaGranica;
  }
  // Sets the value first and then locks it as the user's, so that the passes that follow keep the
  // amount the test chose instead of working it out again.
  void UstawRoznice(int k, Currency v) {
    Roznica(k)->SetValue(v);
    Roznica(k)->SetCalcLockByUser(true);
  }
  TPITSkala_InneInformacje* Inne() { return form->PITSkala_InneInformacje; }
  // Enters text the way a user does and lets the set settle, then makes the box calculate once
  // more on top of that text. The second pass is the one whose result the tests compare, with the
  // note added where it is due.
  void Wpisz(const QString& pText) {
    Inne()->SetValue(pText);
    Przelicz(set.get());
    // Entering a value leaves the box protected for a while; the protection is lifted here so that
    // the requested calculation can add to the text.
    Inne()->SetShortLock(false);
    Inne()->SetToCalculate(true);
    Przelicz(set.get());
  }
  TDodatkoweInformacjePodatnika* Info(int k) { return form->DodatkoweInformacje->GetDodatkoweInformacje(k); }
  // The form is created from this set and reached through a plain pointer, which the fixture does
  // not delete; it is good only as long as the set lives.
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* form = nullptr;
};

}  // namespace

// Walks one text through four states: a fraction in one column, fractions in both, whole amounts,
// and the other kind of return. The amounts show the raw scale of 10000 to one złoty: 1005000 is
// 100,50 and 12345 is 1,2345.
TEST_F(Information, FootnoteNoteFollowsTheFlatRateDifferences) {
  UstawRoznice(1, Currency::FromRaw(1005000));  // 100,50 zł
  Wpisz(QStringLiteral("tel. 123"));
  EXPECT_EQ(Inne()->GetValue(), QStringLiteral("tel. 123 ") + kNota1);
  // The note comes from the program, yet the box must go on counting as the user's, since the rest
  // of its text is theirs.
  EXPECT_FALSE(Inne()->IsResultField());
  // Recalculating keeps one note.
  Inne()->SetToCalculate(true);
  // The old note has to be taken out before the new one is added; otherwise this pass would leave
  // the text with two.
  Przelicz(set.get());
  EXPECT_EQ(Inne()->GetValue(), QStringLiteral("tel. 123 ") + kNota1);
  EXPECT_TRUE(Komunikaty(Inne()).isEmpty());

  // Even a fraction finer than a grosz counts as not whole, so the spouse's box joins the note.
  UstawRoznice(2, Currency::FromRaw(12345));  // 1,2345 zł
  Inne()->SetToCalculate(true);
  Przelicz(set.get());
  // The singular note is replaced by the plural one, so the search for old notes must recognise
  // both wordings.
  EXPECT_EQ(Inne()->GetValue(), QStringLiteral("tel. 123 ") + kNota2);

  // Whole złoty need no note; the user's text stays.
  UstawRoznice(1, Currency::FromUnits(100));
  UstawRoznice(2, Currency());
  Inne()->SetToCalculate(true);
  Przelicz(set.get());
  // The space that joined the note to the text goes away together with the note.
  EXPECT_EQ(Inne()->GetValue(), QStringLiteral("tel. 123"));

  // A PIT-37 never gets the note.
  UstawRoznice(1, Currency::FromRaw(1005000));
  // Value 0 of the kind selects PIT-37. The difference is set back to 100,50 just before, so only
  // the kind can be what keeps the note away.
  form->PITSkala_CzymJestem->SetValue(0);
  Inne()->SetToCalculate(true);
  Przelicz(set.get());
  EXPECT_EQ(Inne()->GetValue(), QStringLiteral("tel. 123"));
}

// Checks the removal first as a plain text function and then through the box, where each
// calculation removes the old note and writes it again.
TEST_F(Information, NoteRemovalSearchesTheEndAfterTheStartAndKeepsOtherText) {
  struct TPrzypadek {
    QString Tekst;
    QString Wynik;
  };
  // In the second row the marker after "A" has no start before it and stays, while the whole note
  // between "B" and "C" goes with one of its two spaces, giving "B C". In the third row both notes
  // go and the remaining "x" is trimmed at both ends.
  const TPrzypadek przypadki[] = {
      // The end marker before a start that has no end of its own (the text
      // that once made the removal loop forever).
      {kKoniec + QStringLiteral(" Kwot\u0119 w poz. 5 zap\u0142acono."),
       kKoniec + QStringLiteral(" Kwot\u0119 w poz. 5 zap\u0142acono.")},
      {QStringLiteral("A ") + kKoniec + QStringLiteral(" B ") + kNota1 + QStringLiteral(" C"),
       QStringLiteral("A ") + kKoniec + QStringLiteral(" B C")},
      {kNota2 + QStringLiteral(" x ") + kNota1, QStringLiteral("x")},
      {QStringLiteral("Kwoty w poz. 1"), QStringLiteral("Kwoty w poz. 1")},
      // The user's own sentence that starts like a note stays whole (it was
      // once cut up to the program's note that followed it).
      {QStringLiteral("Kwot\u0119 w poz. 12 poda\u0142em sam. ") + kNota1,
       QStringLiteral("Kwot\u0119 w poz. 12 poda\u0142em sam.")},
      {QStringLiteral("Kwoty w poz. 5 i 6 dotycz\u0105 najmu. ") + kNota2 + QStringLiteral(" tel. 123"),
       QStringLiteral("Kwoty w poz. 5 i 6 dotycz\u0105 najmu. tel. 123")},
  };
  // The function is called without a form, so these rows depend on the text alone; the input is
  // printed because the rows have no names.
  for (const TPrzypadek& p : przypadki) {
    EXPECT_EQ(TPITSkala_InneInformacje::UsunNotyPrzypisu8(p.Tekst), p.Wynik) << p.Tekst.toStdString();
  }
  // On the box: a marker written before a note, and the note renewed.
  UstawRoznice(1, Currency::FromRaw(1005000));
  // The typed text ends with something that begins like a note. Once the program's note is
  // appended, an end marker does follow that beginning, and pairing the two would swallow the
  // user's words.
  Wpisz(kKoniec + QStringLiteral(" Kwot\u0119 w poz. 9"));
  EXPECT_EQ(Inne()->GetValue(), kKoniec + QStringLiteral(" Kwot\u0119 w poz. 9 ") + kNota1);
  // On the box: the user's sentence about a box survives the renewed note.
  Wpisz(QStringLiteral("Kwot\u0119 w poz. 12 poda\u0142em sam."));
  EXPECT_EQ(Inne()->GetValue(), QStringLiteral("Kwot\u0119 w poz. 12 poda\u0142em sam. ") + kNota1);
  // Calculating again is the harder case: the box now holds the user's sentence and the note, and
  // only the note may be taken out and rewritten.
  Inne()->SetToCalculate(true);
  Przelicz(set.get());
  EXPECT_EQ(Inne()->GetValue(), QStringLiteral("Kwot\u0119 w poz. 12 poda\u0142em sam. ") + kNota1);
}

// --- art. 44 ust. 7a --------------------------------------------------------------------------

namespace {

// One year to enter and whether the message about the five-year limit is expected for it.
struct TRokZwolnienia {
  int Rok;
  bool Komunikat;
};

// Adds the parameter to the existing fixture; WithParamInterface is used because Information
// already derives from Test.
class ExemptionYear : public Information, public ::testing::WithParamInterface<TRokZwolnienia> {};

}  // namespace

TEST_P(ExemptionYear, FiveYearsAfterTheExemption) {
  // Switched on before the pass, because messages are gathered while the pass runs.
  set->SetCheckAllErrors(true);
  // The five-year box is ticked so that a year is called for; a year without the tick brings a
  // different message, which the next test covers.
  Info(1)->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
  Info(1)->PIT36_RokZwolnieniaArt44Ust7a->SetValue(GetParam().Rok);
  Przelicz(set.get());
  const QString text = QStringLiteral(
      "Zwolnienie podatnika, o kt\u00f3rym mowa w art. 44 ust.7a ustawy, mo\u017cna dolicza\u0107 przez 5 lat "
      "nast\u0119puj\u0105cych bezpo\u015brednio po roku, w kt\u00f3rym podatnik korzysta\u0142 ze zwolnienia.");
  // Looks for this one message in the list, so other messages on the same box do not disturb the
  // result.
  EXPECT_EQ(Komunikaty(Info(1)->PIT36_RokZwolnieniaArt44Ust7a).contains(text), GetParam().Komunikat);
}

// Both edges of the allowed span are tested from inside and outside: 2012 to 2016 are five years
// and pass, 2011 is one too early and 2017 one too late.
INSTANTIATE_TEST_SUITE_P(Form, ExemptionYear,
                         ::testing::Values(TRokZwolnienia{2011, true}, TRokZwolnienia{2012, false},
                                           TRokZwolnienia{2016, false}, TRokZwolnienia{2017, true}));

// Goes through the conflicts in turn on one form: both boxes ticked, a year without a tick, a
// PIT/Z without a tick, and last a PIT-37. Each step clears what the one before it left behind.
TEST_F(Information, ExemptionBoxesAgreeWithEachOtherAndWithPITZ) {
  TDodatkoweInformacjePodatnika* i = Info(1);
  i->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
  i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
  Przelicz(set.get());
  // A copy of the messages is kept because two separate ones are looked for in the same list.
  const QStringList piecLat = Komunikaty(i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a);
  EXPECT_TRUE(piecLat.contains(QStringLiteral("Zaznaczono kwadraty w poz. %1 i %2. Mo\u017cna zaznaczy\u0107 tylko jeden "
                                              "z nich.")
                                   .arg(i->PIT36_InfDodat_RokZwolnienieArt44Ust7a->NumerPola(),
                                        i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->NumerPola())));
  // Without a PIT/Z both ticked boxes are reported, with the person.
  EXPECT_TRUE(piecLat.contains(QStringLiteral("Zaznaczono kwadrat w poz. %1 a nie do\u0142\u0105czono do zestawu PIT/Z "
                                              "podatnika.")
                                   .arg(i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->NumerPola())));

  // With both ticks gone and a year entered, the message appears at the five-year box and not at
  // the year, and it must be the only one there.
  i->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(false);
  i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(false);
  i->PIT36_RokZwolnieniaArt44Ust7a->SetValue(2014);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a),
            QStringList{QStringLiteral("Nie zaznaczono kwadratu w poz. %1 albo niepotrzebnie podano rok w poz. %2.")
                            .arg(i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->NumerPola(),
                                 i->PIT36_RokZwolnieniaArt44Ust7a->NumerPola())});

  // A PIT/Z with nothing in its two sections and neither box ticked.
  set->SetCheckAllErrors(true);
  // The year is emptied so that the message of the previous step cannot mix with those of the
  // annex.
  i->PIT36_RokZwolnieniaArt44Ust7a->SetEmpty(true);
  form->PITyB->GetPITyB(2)->AddPITB();
  // The static_cast trusts AddPITZ to create a TPITZ; the check that follows can only catch a null
  // result.
  auto* pitz = static_cast<TPITZ*>(form->PITyZ->GetPITyZ(2)->AddPITZ());
  ASSERT_NE(pitz, nullptr);
  Przelicz(set.get());
  TPFLogiczne* rok2 = Info(2)->PIT36_InfDodat_RokZwolnienieArt44Ust7a;
  // The annex was added for person 2, so the text ends with the spouse, where the message above
  // for person 1 named the taxpayer.
  const QString niepotrzebnie =
      QStringLiteral("Nie zaznaczono kwadratu w poz. %1 lub %2, lub niepotrzebnie do\u0142\u0105czono do zestawu PIT/Z "
                     "ma\u0142\u017conka.")
          .arg(rok2->NumerPola(), Info(2)->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->NumerPola());
  EXPECT_TRUE(Komunikaty(rok2).contains(niepotrzebnie));
  // One złoty in the section for income that is not exempt is enough: the annex now has content of
  // its own, and the message goes although both boxes are still unticked.
  pitz->B()->B2()->PITZ_PrzychodyNiezwolnione->SetValue(Currency::FromUnits(1));
  Przelicz(set.get());
  EXPECT_FALSE(Komunikaty(rok2).contains(niepotrzebnie));
  // Nothing of this on a PIT-37.
  form->PITSkala_CzymJestem->SetValue(0);
  // The same tick without a PIT/Z brought a message in the first step, so the empty list here is
  // the effect of the kind alone.
  i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(i->PIT36_InfDodat_5LatZwolnienieArt44Ust7a).isEmpty());
}

// --- tax office --------------------------------------------------------------------------------

TEST_F(Information, JointSettlementOfficeFollowsTheTickedPerson) {
  // The office and the mark that puts it on the joint return belong to the person in the set; the
  // return only picks them up when its office box is calculated.
  TCalcPodatnik* mal = set->Podatnicy->GetPodatnik(kdMal);
  mal->UrzadSkarbowy->SetValue(QStringLiteral("US Krak\u00f3w"));
  mal->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->SetValue(true);
  Przelicz(set.get());
  form->UrzadSkarbowy->SetToCalculate(true);
  Przelicz(set.get());
  EXPECT_EQ(form->UrzadSkarbowy->GetValue(), QStringLiteral("US Krak\u00f3w"));
  // An office picked by the mark switches synchronization off, and taking the mark away, further
  // down, has to switch it on again.
  EXPECT_FALSE(form->UrzadSkarbowy->Synchronization());
  EXPECT_FALSE(form->UrzadSkarbowy->IsResultField());
  // Only the start of the caption is compared; the bracketed remark on its second line shows that
  // the office was settled by the mark.
  EXPECT_TRUE(form->UrzadSkarbowy->Caption().startsWith(QStringLiteral("Urz\u0105d ...\r\n(ustalony")));

  mal->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków->SetValue(false);
  Przelicz(set.get());
  form->UrzadSkarbowy->SetToCalculate(true);
  Przelicz(set.get());
  EXPECT_TRUE(form->UrzadSkarbowy->Synchronization());
}

TEST_F(Information, JointReturnWithNoOfficeTickedSettlesWithTheBufferOn) {
  // The cast gives null both for a missing path and for a node of another type, so the one check
  // after it covers both.
  auto* wspolnie =
      dynamic_cast<TEnumItem*>(form->FindMember(QStringLiteral("PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym")));
  ASSERT_NE(wspolnie, nullptr);
  wspolnie->SetValue(true);
  Przelicz(set.get());
  set->SetBuforDanychIdentyfikacyjnychAktywny(true);
  // The taxpayer has an office but nobody is marked, so neither person's office is singled out for
  // the joint return.
  set->Podatnicy->GetPodatnik(kdPod)->UrzadSkarbowy->SetValue(QStringLiteral("US Krak\u00f3w"));
  form->UrzadSkarbowy->SetToCalculate(true);
  // The result of the passes is examined instead of calling Przelicz, because the point is that
  // they come to an end: the office box must not keep marking nodes for yet another pass.
  const koltar::testing::DrainResult r = koltar::testing::DrainPasses(set.get(), 2000);
  EXPECT_TRUE(r.finished) << "the passes handed back " << r.answers << " nodes";
  EXPECT_TRUE(form->UrzadSkarbowy->Synchronization());
  // A further pass that changes nothing marks nothing.
  form->UrzadSkarbowy->SetToCalculate(true);
  EXPECT_TRUE(koltar::testing::DrainPasses(set.get(), 2000).finished);
}

// --- captions that quote boxes --------------------------------------------------------------------

TEST_F(Information, CaptionsQuoteTheBoxesOfTheirColumn) {
  using PITSkala::PoleKolumny;
  // Fetches a box by section, column and member name. Only the end of its caption is compared,
  // since that is where the person is named.
  TFormNode* obnizka2 = PoleKolumny(form, QStringLiteral("OdliczeniaOdDochoduMalzonkow"), 2,
                                    QStringLiteral("PIT36_DodatkowaObnizkaDochod"));
  ASSERT_NE(obnizka2, nullptr);
  EXPECT_TRUE(obnizka2->Caption().endsWith(QStringLiteral(
      "- ma\u0142\u017conka - w wysoko\u015bci nieprzekraczaj\u0105cej limitu")));
  TFormNode* strefa1 = PoleKolumny(form, QStringLiteral("OdliczeniaOdDochoduMalzonkow"), 1,
                                   QStringLiteral("PIT36_ppDochodZwolnionyOdPodatku"));
  ASSERT_NE(strefa1, nullptr);
  EXPECT_TRUE(strefa1->Caption().endsWith(QStringLiteral("zm.) podatnika")));
  // The numbers quoted in this caption are read from boxes of the same column, so a caption built
  // from the other column's numbers would not match.
  auto* kolumna = form->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(2);
  EXPECT_EQ(PITSkala::ZnajdzPole(kolumna, QStringLiteral("PIT36_ZryczPodDochArt29_30_30a"))->Caption(),
            QStringLiteral("Zrycza\u0142towany podatek dochodowy, o kt\u00f3rym mowa w art. 29, 30 i 30a ustawy, "
                           "je\u017celi podatek ten nie zosta\u0142 pobrany przez p\u0142atnika, z wyj\u0105tkiem "
                           "podatku wykazanego w poz. %1, %2 i w cz\u0119\u015bci L")
                .arg(kolumna->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5->NumerPola(),
                     PITSkala::ZnajdzPoleTypu<TPoleFormularza>(kolumna,
                                                               QStringLiteral("PIT36_PodZaplaconyZaGranicaArt30aUst9"))
                         ->NumerPola()));
  TFormNode* zagr = PoleKolumny(form, QStringLiteral("OdliczeniaOdPodatkuMalzonkow"), 1,
                                QStringLiteral("PIT36PIT37_ZagraniczneSkladkaZdrowotna"));
  ASSERT_NE(zagr, nullptr);
  EXPECT_TRUE(zagr->Caption().startsWith(QStringLiteral("w tym zagraniczne podatnika, o kt\u00f3rych mowa")));
  // This caption takes a number from another form: the 22 comes from the PIT/BR entry of the
  // fixture's number table.
  TFormNode* rd = PoleKolumny(form, QStringLiteral("OdliczeniaOdDochoduMalzonkow"), 2,
                              QStringLiteral("PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan"));
  ASSERT_NE(rd, nullptr);
  EXPECT_TRUE(rd->Caption().contains(QStringLiteral("W przypadku gdy ma\u0142\u017conek chce skorzysta\u0107 ze zwrotu "
                                                    "na podstawie art. 26ea ustawy (wykazywanego w poz. 22 na PIT/BR)")));
  EXPECT_TRUE(rd->Caption().endsWith(QStringLiteral("zaznacz \"nie\" i oblicz kwot\u0119 samodzielnie.")));
}

}  // namespace Form_Information_test
