// The check before a conversion: which forms or choices of the settlement
// the target kind cannot take, as one message for the user.

#include "conversion/KonwersjaSciezki.h"
#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "conversion/TTrzymanyObiekt.h"
#include "engine/TEnumItem.h"
#include "engine/TFormulDataList.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <QStringList>

using namespace Konwersja;
namespace Klasa = Tq2017::Klasa;
using L = QLatin1StringView;

namespace {

// Builds the message that tells the user why a settlement cannot become another kind.
// CheckConversionTo branches on the source's kind, gathers flags per person in TBlokady and turns
// them into lines through DodajFormularze. For spouses settling separately it also looks for a
// chosen child-relief condition in the PIT/O annexes. The lines are then joined with this
// separator, punctuated and put under a heading; an empty result means that nothing was found.
const QString kCRLF = QStringLiteral("\r\n");

// A missing list counts as no annex, the same as an empty one.
bool MaPIT28B(TFormNode* pPIT28) {
  TFormulDataList* l = Lista(pPIT28, kPIT28_PITy28B);
  return l && l->GetCountWithoutCalcInvok() > 0;
}

// One filled field in one annex is enough, so the search stops at the first; a field that is
// absent or empty does not count.
bool MaPIT28AInnyNizNajem(TFormNode* pPIT28) {
  for (TFormNode* a : Elementy(Lista(pPIT28, kPIT28_PITy28A))) {
    for (QLatin1StringView pole : PrzychodyPIT28AInneNizNajem()) {
      TFormNode* p = Wezel(a, pole);
      if (p && !p->GetEmpty()) return true;
    }
  }
  return false;
}

// What blocks a kind among the forms of one person (or of both).
struct TBlokady {
  bool PIT36L = false;
  bool PIT16A = false;
  bool PIT19A = false;
  bool PIT28B = false;
  bool PIT28A = false;
  bool Formularze = false;  // any form at all

  // Flags are only ever raised, so the order of the forms does not matter. A PIT-28 by itself sets
  // no flag but Formularze; its annexes decide the other two, and they are not searched again once
  // their flag is up.
  void Dodaj(TFormularzKogoData* pForm) {
    Formularze = true;
    PIT36L = PIT36L || pForm->ClassNameIs(Klasa::PIT36L);
    PIT16A = PIT16A || pForm->ClassNameIs(Klasa::PIT16A);
    PIT19A = PIT19A || pForm->ClassNameIs(Klasa::PIT19A);
    if (pForm->ClassNameIs(Klasa::PIT28)) {
      PIT28B = PIT28B || MaPIT28B(pForm);
      PIT28A = PIT28A || MaPIT28AInnyNizNajem(pForm);
    }
  }
};

// The items of one person, with the person's words after the form names
// (none for list A).
void DodajFormularze(QStringList& pLista, const TBlokady& pB, const QString& pOsoba) {
  // The blank belongs to the person's word, so without a person the line ends right after the form
  // name: "PIT-36L podatnika" against "PIT-36L".
  const QString o = pOsoba.isEmpty() ? QString() : u' ' + pOsoba;
  if (pB.PIT36L) pLista << u" - formularz PIT-36L" + o;
  if (pB.PIT16A) pLista << u" - formularz PIT-16A" + o;
  if (pB.PIT19A) pLista << u" - formularz PIT-19A" + o;
  if (pB.PIT28B) pLista << u" - formularz PIT-28/B" + o;
  if (pB.PIT28A) {
    pLista << u" - formularz PIT-28/A" + o + u" (inne poz. niż z najmu, podnajmu, dzierżawy, poddzierżawy)";
  }
}

const QString kFormularzeMalzonka = QStringLiteral(" - formularze małżonka");

// The words finish the heading begun in CheckConversionTo, and their colon leads into the list. An
// undefined kind gives an empty string.
QString SlowaCelu(TDataTransfer_RodzajRozliczenia pRodzaj) {
  switch (pRodzaj) {
    case rrPodatnika:
      return QStringLiteral("indywidualne:");
    case rrOsobySamotnieWychowujacejDziecko:
      return QStringLiteral("jako osoba samotnie wychowująca dzieci:");
    case rrMalzonkowRazem:
      return QStringLiteral("wspólne małżonków:");
    case rrMalzonkowOsobno:
      return QStringLiteral("osobne małżonków:");
    case rrUndefined:
      break;
  }
  return QString();
}

// White space and control characters off both ends.
QString Obetnij(const QString& pText) {
  // The kept part is the half-open range from b to e. Text made up of such characters moves b up
  // to e and gives an empty string; a no-break space (0xA0) lies above the limit and stays.
  qsizetype b = 0;
  qsizetype e = pText.size();
  while (b < e && pText[b].unicode() <= 0x20) ++b;
  while (e > b && pText[e - 1].unicode() <= 0x20) --e;
  return pText.mid(b, e - b);
}

// The PIT/O's child-relief condition of a person without a spouse: the
// caption of the first option chosen, empty when none is.
QString WarunekUlgiNaDzieci(TFormNode* pPITO) {
  // The parts are searched in the order of CzesciUlgiNaDzieci and the options within each part,
  // which settles the caption when several are chosen. A node that is no TEnumItem is passed over.
  TFormNode* ulga = Wezel(pPITO, kPITO_pp3UlgaNaDzieci);
  for (QLatin1StringView czesc : CzesciUlgiNaDzieci()) {
    for (QLatin1StringView opcja : OpcjeUlgiBezMalzonka()) {
      auto* o = dynamic_cast<TEnumItem*>(Wezel(Wezel(ulga, czesc), opcja));
      if (o && o->GetValue()) return o->GetCaption();
    }
  }
  return QString();
}

}  // namespace

// pAbsolute matters for a joint source alone; the other branches do not read it.
QString TKonwerterZestawu::CheckConversionTo(TDataTransfer_RodzajRozliczenia pRodzajRozliczenia, bool pAbsolute) {
  const TDataTransfer_RodzajRozliczenia zrodlo = FSourceZestaw->GetRodzajRozliczenia();
  TZestawFormularzy* zestaw = FSourceZestaw->Zestaw();
  const std::vector<TFormularzKogoData*> formularze = Formularze(zestaw);

  QStringList lista;
  bool liniaC = false;
  switch (zrodlo) {
    case rrPodatnika:
    case rrOsobySamotnieWychowujacejDziecko: {
      // An individual settlement is checked when it turns joint or single-parent, a single-parent
      // one when it turns joint. From single-parent to individual nothing is listed.
      const bool doInnego = pRodzajRozliczenia == rrMalzonkowRazem ||
                            (zrodlo == rrPodatnika && pRodzajRozliczenia == rrOsobySamotnieWychowujacejDziecko);
      if (!doInnego) break;
      TBlokady wszystkie;
      for (TFormularzKogoData* f : formularze) wszystkie.Dodaj(f);
      DodajFormularze(lista, wszystkie, QString());
      break;
    }
    case rrMalzonkowRazem: {
      // Without pAbsolute, or with a target other than one person's settlement, a joint source
      // adds nothing to the list.
      if (!pAbsolute || (pRodzajRozliczenia != rrPodatnika && pRodzajRozliczenia != rrOsobySamotnieWychowujacejDziecko)) {
        break;
      }
      TBlokady podatnik;
      bool malzonek = false;
      bool pitoMalzonka = false;
      // The joint return whose spouse column holds what the spouse typed or
      // brought (income, advances, deductions): one person's return has no
      // place for it. The spouse's annexes count as the spouse's forms.
      QString zwrotZDanymiMalzonka;
      for (TFormularzKogoData* f : formularze) {
        // The spouse's form raises one general flag and is left out of podatnik, so its kind is
        // not named in the taxpayer's lines.
        if (f->GetKogoDane() == kdMal) {
          malzonek = true;
          continue;
        }
        podatnik.Dodaj(f);
        if (auto* skala = dynamic_cast<TPITSkala*>(f)) {
          for (QLatin1StringView l : ListyMalzonkaWspolnego()) {
            // A spouse's column that is no list casts to null and counts as empty.
            auto* lm = dynamic_cast<TFormulDataList*>(KolumnaOsoby(Wezel(skala, l), kdMal));
            malzonek = malzonek || (lm && lm->GetCountWithoutCalcInvok() > 0);
          }
          pitoMalzonka = pitoMalzonka || skala->PITyOZawierajaDaneOsoby(kdMal);
          // The first return with such data gives its name to the line; later ones are not
          // examined for it.
          if (zwrotZDanymiMalzonka.isEmpty() && (DaneOsobyWKolumnie(skala, kdMal) || DanePIT36WKolumnie(skala, kdMal))) {
            zwrotZDanymiMalzonka = JestemPIT36(skala) ? QStringLiteral("PIT-36") : QStringLiteral("PIT-37");
          }
        }
      }
      if (malzonek) lista << kFormularzeMalzonka;
      if (!zwrotZDanymiMalzonka.isEmpty()) {
        lista << u" - dane małżonka w zeznaniu " + zwrotZDanymiMalzonka + u" (dochody, zaliczki lub odliczenia)";
      }
      if (pitoMalzonka) lista << QStringLiteral(" - formularze wspólne z danymi małżonka");
      DodajFormularze(lista, podatnik, QStringLiteral("podatnika"));
      break;
    }
    case rrMalzonkowOsobno: {
      liniaC = true;
      TBlokady podatnik;
      TBlokady malzonek;
      // Whatever does not belong to kdPod is counted as the spouse's.
      for (TFormularzKogoData* f : formularze) (f->GetKogoDane() == kdPod ? podatnik : malzonek).Dodaj(f);
      // For an individual target the taxpayer's own forms are no obstacle, so one general line
      // about the spouse's forms is enough. The other two targets name the blocking kinds of both
      // persons, and a single-parent target adds the general line between them.
      if (pRodzajRozliczenia == rrPodatnika) {
        if (malzonek.Formularze) lista << kFormularzeMalzonka;
      } else if (pRodzajRozliczenia == rrOsobySamotnieWychowujacejDziecko || pRodzajRozliczenia == rrMalzonkowRazem) {
        DodajFormularze(lista, podatnik, QStringLiteral("podatnika"));
        if (pRodzajRozliczenia == rrOsobySamotnieWychowujacejDziecko && malzonek.Formularze) {
          lista << kFormularzeMalzonka;
        }
        DodajFormularze(lista, malzonek, QStringLiteral("małżonka"));
      }
      break;
    }
    case rrUndefined:
      break;
  }

  QString tekst = lista.join(kCRLF);
  if (liniaC) {
    QString c;
    for (int i = 0, n = FSourceZestaw->FormCount(); i < n; ++i) {
      // The hold ends with each turn, so pit and the nodes under it are used within the turn; what
      // outlives it is the text in c.
      TTrzymanyObiekt<IDataTransferForm> forma = Trzymaj(FSourceZestaw->GetForms(i));
      auto* skala = dynamic_cast<TDataTransferPITSkala*>(forma.get());
      TPITSkala* pit = skala ? skala->PITSkala() : nullptr;
      if (!pit) continue;
      for (TFormNode* pito : Elementy(Lista(pit, L("PITyO")))) {
        const QString warunek = WarunekUlgiNaDzieci(pito);
        if (!warunek.isEmpty()) {
          c = u" - zaznaczono poz. " + warunek;
          break;
        }
      }
    }
    // With lines but no caption this leaves a separator at the end, which the trimming below takes
    // off.
    tekst = tekst.isEmpty() ? c : tekst + kCRLF + c;
  }
  if (tekst.isEmpty()) return QString();
  // Commas go in before the trimming, so a separator at the end leaves a lone comma for the chop:
  // "A\r\n" becomes "A,\r\n", then "A,", then "A". The trimming also takes the blank before the
  // first dash, which the return puts back so that the lines stay aligned.
  tekst = Obetnij(tekst.replace(kCRLF, u',' + kCRLF));
  if (tekst.endsWith(u',')) tekst.chop(1);
  return u"W rozliczeniu występują dane uniemożliwiające rozliczenie " + SlowaCelu(pRodzajRozliczenia) + kCRLF +
         u' ' + tekst + u'.';
}
