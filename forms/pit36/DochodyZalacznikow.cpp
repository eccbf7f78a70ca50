/*
 * Fetches amounts, counts and flags for a box of the return from the annexes of the person in
 * whose column the box stands, and words the messages about those annexes. Lista goes from the box
 * to the return and the column and then asks the return for the list; Liczba, Pierwszy and Suma
 * build on it. KomunikatZalacznika uses the count to choose between two templates, and the Tekst
 * functions make templates whose %s places fit its arguments.
 */
#include "forms/pit36/DochodyZalacznikow.h"
#include "engine/NodeKind.h"

#include "engine/TFormulDataList.h"
#include "engine/TFormulKogoData.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

namespace zalaczniki {

namespace {
// The column of the box (a column asked for itself answers itself).
TFormulKogoData* Kolumna(const TFormNode* pPole) { return pPole->GetSelfOrContextClass<TFormulKogoData>(); }
}  // namespace

// Null when the box has no return or no column around it. The callers here treat a null list as a
// person without annexes.
TFormulDataList* Lista(const TFormNode* pPole, const QString& pKlasa) {
  TPITSkala* form = PITSkalaZKontekstu(pPole);
  TFormulKogoData* kolumna = Kolumna(pPole);
  if (!form || !kolumna) return nullptr;
  return form->AnnexListOfPerson(pKlasa, kolumna->GetKogoDane());
}

int Liczba(const TFormNode* pPole, const QString& pKlasa) {
  TFormulDataList* lista = Lista(pPole, pKlasa);
  return lista ? lista->Count() : 0;
}

TFormNode* Pierwszy(const TFormNode* pPole, const QString& pKlasa) {
  TFormulDataList* lista = Lista(pPole, pKlasa);
  return lista && lista->Count() > 0 ? lista->GetItem(0) : nullptr;
}

// A null annex gives no amount, so the result of Pierwszy can be passed in without a test.
KwotaPola Kwota(const TFormNode* pZalacznik, const QString& pSciezka) {
  if (!pZalacznik) return std::nullopt;
  return Tq2017::Kwota(NodeCast<TPFKwotowe>(pZalacznik->FindMember(pSciezka)));
}

KwotaPola KwotaPod(const TFormNode* pWezel, const QString& pCzlon) {
  return Tq2017::Kwota(PITSkala::ZnajdzPoleTypu<TPFKwotowe>(pWezel, pCzlon));
}

KwotaPola Suma(const TFormNode* pPole, const QString& pKlasa, const QString& pSciezka) {
  // Starts as nothing and not as zero, so a person without annexes gets no amount instead of 0.
  KwotaPola suma;
  if (TFormulDataList* lista = Lista(pPole, pKlasa)) {
    for (int i = 0; i < lista->Count(); ++i) suma = Tq2017::Suma(suma, Kwota(lista->GetItem(i), pSciezka));
  }
  return suma;
}

// If the return, the column or the person's additional information cannot be found, the flags come
// back as they were default-made. Both boxes are read without a null test, so they must exist
// whenever the information does.
FlagiArt44Ust7a Flagi(const TFormNode* pPole) {
  FlagiArt44Ust7a f;
  TPITSkala* form = PITSkalaZKontekstu(pPole);
  TFormulKogoData* kolumna = Kolumna(pPole);
  if (!form || !kolumna || !form->DodatkoweInformacje) return f;
  TDodatkoweInformacjePodatnika* info = form->DodatkoweInformacje->DodatkoweInformacjeOsoby(kolumna->GetKogoDane());
  if (!info) return f;
  f.Rok = info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->GetValue();
  f.PiecLat = info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->GetValue();
  return f;
}

// A null result means that there is nothing to report, as on a PIT-37 and outside a column. With
// pKazdaKolumna the test for an open column is left out.
std::unique_ptr<TError> KomunikatZalacznika(TPoleFormularza* pPole, const QString& pKlasa, const QString& pBrak,
                                            const QString& pJest, bool pKazdaKolumna) {
  TFormulKogoData* kolumna = Kolumna(pPole);
  if (!kolumna || PITSkala::JestPIT37(pPole)) return nullptr;
  if (!pKazdaKolumna && !PITSkala::KolumnaOtwarta(kolumna)) return nullptr;
  const QString p = dochody::SlowoOsoby(kolumna);
  if (Liczba(pPole, pKlasa) == 0) {
    // The arguments fill the %s places in order, so pBrak must hold four: person, box number,
    // person, person. pJest, used below when there is an annex, holds three: box number, person,
    // person.
    return std::make_unique<TError>(errHigh, TUserMsg{pBrak, QString()},
                                    std::initializer_list<TFormatArg>{p, pPole->NumerPola(), p, p});
  }
  return std::make_unique<TError>(errHigh, TUserMsg{pJest, QString()},
                                  std::initializer_list<TFormatArg>{pPole->NumerPola(), p, p});
}

// Puts in the symbol at once and leaves four %s places, in the order KomunikatZalacznika fills for
// a missing annex.
QString TekstBrakuZalacznika(const char* pSymbol, bool pMnoga) {
  const QString s = QString::fromLatin1(pSymbol);
  return QStringLiteral("Nie załączono załącznika") + (pMnoga ? QStringLiteral("(-ów) ") : QStringLiteral(" ")) +
         s + QStringLiteral(" %s. Do poz. %s zostanie przeniesiona kwota z załącznika ") + s +
         QStringLiteral(" %s - proszę załączyć ") + s + QStringLiteral(" %s i wypełnić na nim odpowiednie pozycje.");
}

namespace {
// Z and W give two case forms of the same word. Each ends in a space, so the symbol can follow
// directly; pMnoga adds the bracketed plural ending.
QString Z(bool pMnoga) { return QString::fromUtf8(pMnoga ? "załącznika(-ów) " : "załącznika "); }
QString W(bool pMnoga) { return QString::fromUtf8(pMnoga ? "załączniku(-ach) " : "załączniku "); }
}  // namespace

// Leaves three %s places (box number, person, person) to suit the message for an annex that is
// present. The text about costs below keeps the same order.
QString TekstPrzychoduZZalacznika(const char* pSymbol, bool pMnoga) {
  const QString s = QString::fromLatin1(pSymbol);
  return QStringLiteral("Do poz. %s zostanie przeniesiona kwota przychodu z ") + Z(pMnoga) + s +
         QStringLiteral(" %s. Proszę wypełnić odpowiednie pozycje w ") + W(pMnoga) + s + QStringLiteral(" %s.");
}

QString TekstKosztowZZalacznika(const char* pSymbol, bool pMnoga) {
  const QString s = QString::fromLatin1(pSymbol);
  return QStringLiteral("Do poz. %s zostanie przeniesiona kwota kosztów uzyskania przychodu z ") + Z(pMnoga) + s +
         QStringLiteral(" %s. Proszę wpisać kwotę kosztów uzyskania przychodu w ") + W(pMnoga) + s +
         QStringLiteral(" %s.");
}

}  // namespace zalaczniki
