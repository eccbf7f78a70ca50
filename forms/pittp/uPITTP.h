/*
 * Declares the node tree of one annex, from the single fields up to the node that holds them.
 * InitializeChilds builds it from the top down: the annex creates its fields and transaction
 * kinds, each kind creates its row, and the row creates its own fields. Several DoCheck overrides
 * judge a field by its neighbours, so they need the tree complete and the member pointers set.
 * Macros write the repetitive parts: one makes the question classes, and one list of transaction
 * kinds is expanded first into classes and then into members of the annex, which keeps the two in
 * step.
 */
#pragma once

// PIT/TP: the simplified report on transactions with related parties that a
// taxpayer attaches to a business-income return (the scale return as PIT-36,
// PIT-36L). A questionnaire: yes/no questions on the relations, the numbers
// of related parties, the activity codes and the function profile, changes
// and compensations during the year, one row per kind of transaction and six
// questions on free-of-charge services and transfers. It computes nothing;
// its checks see that the answers are complete and consistent. The owners
// only count the annexes of their lists.

#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TPFEnum.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFProcent.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Pole.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"
#include "taxyear/Tq2017_Rok.h"

// A forward declaration is enough here, because the set is only passed by pointer to the
// registration function.
class TZestawFormularzy;

// A choice is answered when one of its options is chosen.
bool Odpowiedziano(TPFEnum* pPole);

// --- questions ----------------------------------------------------------------------------

// A yes/no question of the annex; in the all-errors mode an unanswered one
// draws its message (nullptr: none).
class TPITTP_Pytanie : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  // The text is handed out as a bare pointer, so an override must return something that outlives
  // the call, such as a string literal.
  virtual const char* Brak() const { return nullptr; }
  // The two group classes below replace this check with their own. An override that does not call
  // the one it replaces drops the message for an unanswered question.
  void DoCheck() override;
};

// Boxes 25 to 28: answered exactly when box 24 is "Tak".
class TPITTP_PytanieRekompensaty : public TPITTP_Pytanie {
 public:
  using TPITTP_Pytanie::TPITTP_Pytanie;

 protected:
  // The rule works both ways. With "Tak" in box 24 an open box 26 is an error, and with box 24 at
  // "Nie" or open an answer in box 26 is one.
  void DoCheck() override;
};

// Boxes 135 to 138: all four answered, or none.
class TPITTP_PytanieBezWynagrodzenia : public TPITTP_Pytanie {
 public:
  using TPITTP_Pytanie::TPITTP_Pytanie;

 protected:
  // The four boxes are judged as a group: all open passes, all answered passes, but 135 and 136
  // answered with 137 and 138 open does not.
  void DoCheck() override;
};

// Makes one question class with the constructors of its base. Base decides which group rule the
// question inherits, and Name gets its own message through Brak. Brak is only declared here, so
// each use needs a definition in a source file or the program will not link. The macro ends with
// its own semicolon, so its uses carry none.
#define PITTP_PYTANIE(Name, Base)                      \
  class Name : public Base {                           \
   public:                                             \
    using Base::Base;                                  \
                                                       \
   protected:                                          \
    const char* Brak() const override;                 \
  };

// Of the 18 questions, ten take the plain base, four the compensation rule and four the
// all-or-none rule. The last two also concern free-of-charge transfers but stay on the plain base,
// since the all-or-none group ends with box 138. Moving a question to another base changes which
// boxes it is checked against.
PITTP_PYTANIE(TPITTP_UdzialWKapitInnePodmNieMniejNiz25Proc, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_UdzialWKapitInnePodmNieMniejNiz50Proc, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_UdzialWZarzadzaniuLubKontrolPodmiot, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_WystepPowiazOCharakterRodzin, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_PosiadaZagranicznyZaklad, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_JestZakladZagranicznPodmiot, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_ZmienilStruktureLubFormePrawna, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_ZmianWFunkcjachRyzykachAktywach, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz, TPITTP_PytanieRekompensaty)
PITTP_PYTANIE(TPITTP_RekompNiePieniezZaPrzenNaRzeczPodmPowiaz, TPITTP_PytanieRekompensaty)
PITTP_PYTANIE(TPITTP_RekompPieniezZaPrzejeteOdPodmPowiaz, TPITTP_PytanieRekompensaty)
PITTP_PYTANIE(TPITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz, TPITTP_PytanieRekompensaty)
PITTP_PYTANIE(TPITTP_PodatWykUslug, TPITTP_PytanieBezWynagrodzenia)
PITTP_PYTANIE(TPITTP_PodmPowWykUslug, TPITTP_PytanieBezWynagrodzenia)
PITTP_PYTANIE(TPITTP_PodatDokPrzekTow, TPITTP_PytanieBezWynagrodzenia)
PITTP_PYTANIE(TPITTP_PodmPowDokPrzekTow, TPITTP_PytanieBezWynagrodzenia)
PITTP_PYTANIE(TPITTP_PodatOtrzymNieodpl, TPITTP_Pytanie)
PITTP_PYTANIE(TPITTP_PodatDokNieodplatPrzekaz, TPITTP_Pytanie)

#undef PITTP_PYTANIE

// --- numbers and codes --------------------------------------------------------------------------

// Box 14: the related parties at home; with box 15 empty as well it draws
// the count message.
class TPITTP_MajacSiedzibeNaTerytoriumRP : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  // The pair is checked from box 14 alone, so that two empty boxes give one message and not two.
  // If box 14 is empty and box 15 holds 3, the count is given and no message is due.
  void DoCheck() override;
};
// Box 15 declares no check of its own here; the check of box 14 reads it.
TQ2017_POLE(TPITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt, TPFNumeryczne)

// Box 16: the main activity code.
class TPITTP_KodPodstawDzialalnWgPKD1 : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  // Only the main code has a check of its own declared; the second activity code below is a plain
  // text field.
  void DoCheck() override;
};
TQ2017_POLE(TPITTP_KodPodstawDzialalnWgPKD2, TPFTekst)

// --- function profiles ---------------------------------------------------------------------------

TQ2017_POLE(TRozbudowaneFunkcjeIRyzyka, TEnumItem)
TQ2017_POLE(TOgraniczoneRyzyka, TEnumItem)
TQ2017_POLE(TProstaUslugaProdukcyjna, TEnumItem)
TQ2017_POLE(TKomisant, TEnumItem)
TQ2017_POLE(TBank, TEnumItem)
TQ2017_POLE(TPozabankowaDzialalnFinans, TEnumItem)
TQ2017_POLE(TUbezpieczenia, TEnumItem)
TQ2017_POLE(TPosrednictwoFinansowe, TEnumItem)
TQ2017_POLE(TUslugiONiskiejWartosciDodanej, TEnumItem)

class TPITTP_Produkcja : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

 protected:
  // The five profile classes differ only in the options they create here. The option types above
  // are separate classes, so a new option needs a type there and its creation in the profile
  // concerned.
  void InitializeChilds() override;
};
class TPITTP_Dystrybucja : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

 protected:
  void InitializeChilds() override;
};
class TPITTP_BadaniaIRozwoj : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

 protected:
  void InitializeChilds() override;
};
class TPITTP_Finanse : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

 protected:
  void InitializeChilds() override;
};
class TPITTP_Uslugi : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

 protected:
  void InitializeChilds() override;
};

// --- transaction rows -------------------------------------------------------------------------------

TQ2017_POLE(TOdPolDo10, TEnumItem)
TQ2017_POLE(TPowyz10Do50, TEnumItem)
TQ2017_POLE(TPowyz50, TEnumItem)

// The value range of a transaction, in millions of złoty.
class TPITTP_WartTransak : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

 protected:
  // Creates the options of the range. The field holds a chosen band and not an amount, so the
  // values of several rows cannot be added up.
  void InitializeChilds() override;
};

// Whether the transactions took place only with related parties; in a row
// with other data it must be answered.
class TPITTP_TransWylZPodmPowiaz : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  // The field is judged together with its row. A row left wholly empty passes, but once a value
  // range is chosen or a country code entered, an open answer here is an error.
  void DoCheck() override;
};

// The share in revenue, in whole percent; in a row with other data it must
// be given.
class TPITTP_ProcUdzial : public TPFProcent {
 public:
  using TPFProcent::TPFProcent;
  // Goes together with OutputFormat below: both stand for whole percent. Change them together, or
  // the box may show a figure other than the one it holds.
  double Digit() override { return 1; }
  QString OutputFormat() override { return QStringLiteral("0"); }

 protected:
  // Follows the same row rule as the only-related question: an empty share is an error only when
  // another field of the row is answered.
  void DoCheck() override;
};

// Present in both kinds of row. The codes are kept as one text, so a row needs just one field for
// them.
TQ2017_POLE(TPITTP_KodyPanstw, TPFTekst)

// One row of a transaction kind: the value range and the country codes, and
// in the four-field rows also the only-related question and the share.
class TPITTP_Wiersz : public TFormNode {
 public:
  using TFormNode::TFormNode;

  // The four pointers are null until InitializeChilds has run. In a two-field row the middle two
  // stay null for good, so code that handles rows in general must test them or ask through the
  // methods below.
  TPITTP_WartTransak* PITTP_WartTransak = nullptr;
  TPITTP_TransWylZPodmPowiaz* PITTP_TransWylZPodmPowiaz = nullptr;  // four-field rows only
  TPITTP_ProcUdzial* PITTP_ProcUdzial = nullptr;                    // four-field rows only
  TPITTP_KodyPanstw* PITTP_KodyPanstw = nullptr;

  // Whether the field is answered (the absent fields are not).
  bool OdpowiedzianoWartosc();
  // In a two-field row this and OdpowiedzianoUdzial give false, so a caller can ask about all four
  // fields without first finding out the kind of row.
  bool OdpowiedzianoWylacznie();
  bool OdpowiedzianoUdzial();
  bool OdpowiedzianoKody();

 protected:
  // Decides the shape of the row and must be constant for a class, since the fields are created
  // once. It can be virtual because the children are made in InitializeChilds: a call from the
  // constructor would not reach the override of a derived row, and two-field rows would get four
  // fields.
  virtual bool CzteryPola() const { return true; }
  // Must set the pointers above, as the checks and the Odpowiedziano methods work through them.
  void InitializeChilds() override;
};

// The five row classes differ in name, caption and number of fields: this one and the next two
// have four, the last two have two. All behaviour is in the base.
class TPITTP_TransLubInneZdarz : public TPITTP_Wiersz {
 public:
  using TPITTP_Wiersz::TPITTP_Wiersz;
  // Read by TPITTP_Transakcja through its type parameter and converted as Latin-1, so keep it
  // plain ASCII. Many kinds share one row class, so this name identifies a row only within its
  // kind.
  static constexpr const char* Nazwa = "PITTP_TransLubInneZdarz";
  // Converted from UTF-8, unlike the name, so Polish letters are allowed if the source file is
  // saved as UTF-8.
  static constexpr const char* Opis = "Transakcje lub inne zdarzenia";
};
class TPITTP_TransakcjeFinansowe : public TPITTP_Wiersz {
 public:
  using TPITTP_Wiersz::TPITTP_Wiersz;
  static constexpr const char* Nazwa = "PITTP_TransakcjeFinansowe";
  static constexpr const char* Opis = "Transakcje finansowe";
};
class TPITTP_PozostTransak : public TPITTP_Wiersz {
 public:
  using TPITTP_Wiersz::TPITTP_Wiersz;
  static constexpr const char* Nazwa = "PITTP_PozostTransak";
  static constexpr const char* Opis = "Pozostałe transakcje / inne zdarzenia";
};
class TPITTP_TransakcjeDotAktywow : public TPITTP_Wiersz {
 public:
  using TPITTP_Wiersz::TPITTP_Wiersz;
  static constexpr const char* Nazwa = "PITTP_TransakcjeDotAktywow";
  static constexpr const char* Opis = "Transakcje lub inne zdarzenia dotyczące aktywów";

 protected:
  // Leaves the row with the value range and the country codes. PITTP_TransWylZPodmPowiaz and
  // PITTP_ProcUdzial stay null.
  bool CzteryPola() const override { return false; }
};
class TPITTP_UmowOPodzKosztWytwWartNiemat : public TPITTP_Wiersz {
 public:
  using TPITTP_Wiersz::TPITTP_Wiersz;
  static constexpr const char* Nazwa = "PITTP_UmowOPodzKosztWytwWartNiemat";
  static constexpr const char* Opis = "Umowy o podziale kosztów prowadzące do wytworzenia wartości niematerialnych";

 protected:
  bool CzteryPola() const override { return false; }
};

// A kind of transaction: a node holding its one row.
class TPITTP_RodzajTransakcji : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // Returns the row as its base type, so code can go through the kinds without knowing their row
  // classes. It is null until InitializeChilds has run.
  TPITTP_Wiersz* Wiersz() const { return FWiersz; }

 protected:
  // Protected, not private, because the derived template fills it.
  TPITTP_Wiersz* FWiersz = nullptr;
};

// TRow must derive from TPITTP_Wiersz and have static Nazwa and Opis; otherwise the template does
// not compile.
template <class TRow>
class TPITTP_Transakcja : public TPITTP_RodzajTransakcji {
 public:
  using TPITTP_RodzajTransakcji::TPITTP_RodzajTransakcji;

 protected:
  // Runs the base initialisation first, then creates the row with this node as its parent. For
  // TPITTP_SprzedTowar the row is a TPITTP_TransLubInneZdarz named "PITTP_TransLubInneZdarz".
  void InitializeChilds() override {
    TPITTP_RodzajTransakcji::InitializeChilds();
    FWiersz = TFormNode::CreateNamedObj<TRow>(QLatin1String(TRow::Nazwa), this, QString::fromUtf8(TRow::Opis), true);
  }
};

// The transaction kinds in their printed order: member, row class, caption.
// The captions of PITTP_OtrzWynProd and PITTP_OtrzWynNajem are the program's
// own wording (the received counterparts of the rows of boxes 53 and 65).
#define PITTP_TRANSAKCJE(X)                                                                                         \
  X(PITTP_SprzedTowar, TPITTP_TransLubInneZdarz, "Sprzedaż towarów / wyrobów gotowych / surowców / półproduktów")   \
  X(PITTP_NabycTowar, TPITTP_TransLubInneZdarz, "Nabycie towarów / wyrobów gotowych / surowców / półproduktów")     \
  X(PITTP_OtrzWynKom, TPITTP_TransLubInneZdarz,                                                                     \
    "Otrzymane wynagrodzenie z tytułu pełnionych funkcji komisanta / dystrybutora o ograniczonych ryzykach")        \
  X(PITTP_OtrzWynProd, TPITTP_TransLubInneZdarz,                                                                    \
    "Otrzymane wynagrodzenie z tytułu pełnionych funkcji produkcji prostej / kontraktowej")                         \
  X(PITTP_OtrzWynKontr, TPITTP_TransLubInneZdarz,                                                                   \
    "Otrzymane wynagrodzenie z tytułu pełnionych funkcji kontraktowych prac badawczo - rozwojowych")                \
  X(PITTP_WyplWynKom, TPITTP_TransLubInneZdarz,                                                                     \
    "Wypłacone wynagrodzenie z tytułu pełnionych funkcji komisanta / dystrybutora o ograniczonych ryzykach")        \
  X(PITTP_WyplWynProd, TPITTP_TransLubInneZdarz,                                                                    \
    "Wypłacone wynagrodzenie z tytułu pełnionych funkcji produkcji prostej / kontraktowej")                         \
  X(PITTP_WyplWynKontr, TPITTP_TransLubInneZdarz,                                                                   \
    "Wypłacone wynagrodzenie z tytułu pełnionych funkcji kontraktowych prac badawczo - rozwojowych")                \
  X(PITTP_OtrzWynNajem, TPITTP_TransLubInneZdarz, "Otrzymane wynagrodzenie z tytułu usług najmu i leasingu")       \
  X(PITTP_WyplWynNajem, TPITTP_TransLubInneZdarz, "Wypłacone wynagrodzenie z tytułu usług najmu i leasingu")       \
  X(PITTP_OtrzWynUslug, TPITTP_TransLubInneZdarz, "Otrzymane wynagrodzenie z tytułu usług wewnątrzgrupowych")      \
  X(PITTP_WyplWynUslug, TPITTP_TransLubInneZdarz, "Wypłacone wynagrodzenie z tytułu usług wewnątrzgrupowych")      \
  X(PITTP_PrzychZTytNalezn, TPITTP_TransakcjeFinansowe, "Przychody z tytułu należności (otrzymywane)")              \
  X(PITTP_KosztyZTytZobow, TPITTP_TransakcjeFinansowe, "Koszty z tytułu zobowiązań (wypłacane)")                    \
  X(PITTP_PrzychZTytUdzielGwaran, TPITTP_TransakcjeFinansowe,                                                       \
    "Przychody z tytułu udzielonych gwarancji, poręczeń lub opłat ubezpieczeniowych")                               \
  X(PITTP_KosztyOtrzymGwaran, TPITTP_TransakcjeFinansowe, "Koszty otrzymania gwarancji, poręczeń lub ubezpieczenia") \
  X(PITTP_SprzedRzeczAktywTrwalych, TPITTP_TransakcjeDotAktywow, "Sprzedaż rzeczowych aktywów trwałych")            \
  X(PITTP_NabycRzeczAktywTrwalych, TPITTP_TransakcjeDotAktywow, "Nabycie rzeczowych aktywów trwałych")              \
  X(PITTP_SprzedAktywNiematerialn, TPITTP_TransakcjeDotAktywow, "Sprzedaż aktywów niematerialnych")                 \
  X(PITTP_NabycAktywNiematerialn, TPITTP_TransakcjeDotAktywow, "Nabycie aktywów niematerialnych")                   \
  X(PITTP_OtrzymNaleznLicenc, TPITTP_TransakcjeDotAktywow, "Otrzymywane należności licencyjne lub franczyza")       \
  X(PITTP_WyplacNaleznLicenc, TPITTP_TransakcjeDotAktywow, "Wypłacane należności licencyjne lub franczyza")         \
  X(PITTP_ZbycieUdzialowAkcji, TPITTP_TransakcjeDotAktywow, "Zbycie udziałów / akcji (długo i krótkoterminowych)")  \
  X(PITTP_NabycZorganizCzesciPrzedsieb, TPITTP_TransakcjeDotAktywow, "Nabycie zorganizowanej części przedsiębiorstwa") \
  X(PITTP_SprzedZorganizCzesciPrzedsieb, TPITTP_TransakcjeDotAktywow,                                               \
    "Sprzedaż zorganizowanej części przedsiębiorstwa")                                                              \
  X(PITTP_ObjecUdzialowAkcjiWPodm, TPITTP_TransakcjeDotAktywow, "Objęcie udziałów / akcji w podmiotach")            \
  X(PITTP_SprzedDlugotermAktywFinans, TPITTP_TransakcjeDotAktywow, "Sprzedaż długoterminowych aktywów finansowych") \
  X(PITTP_NabycDlugotermAktywFinans, TPITTP_TransakcjeDotAktywow, "Nabycie długoterminowych aktywów finansowych")   \
  X(PITTP_WartoscCCA, TPITTP_UmowOPodzKosztWytwWartNiemat, "Wartość CCA")                                           \
  X(PITTP_WysWkladPodatnDoCCA, TPITTP_UmowOPodzKosztWytwWartNiemat, "Wysokość wkładu podatnika do CCA")             \
  X(PITTP_PrzychZTytUczestWCCA, TPITTP_UmowOPodzKosztWytwWartNiemat, "Przychody z tytułu uczestnictwa w CCA")       \
  X(PITTP_WysWyplPrzezPodatDoplatCCA, TPITTP_UmowOPodzKosztWytwWartNiemat,                                          \
    "Wysokość wypłaconych przez podatnika dopłat innym uczestnikom CCA")                                            \
  X(PITTP_WysOtrzymPrzezPodatDoplatCCA, TPITTP_UmowOPodzKosztWytwWartNiemat,                                        \
    "Wysokość otrzymanych przez podatnika dopłat od innych uczestników CCA")                                        \
  X(PITTP_OtrzymWynagrZTytInnychNizPowyzsze, TPITTP_PozostTransak,                                                  \
    "Otrzymane wynagrodzenie z tytułu innych transakcji / zdarzeń niż wymienione w częściach powyższych")           \
  X(PITTP_WyplacWynagrZTytInnychNizPowyzsze, TPITTP_PozostTransak,                                                  \
    "Wypłacone wynagrodzenie z tytułu innych transakcji / zdarzeń niż wymienione w częściach powyższych")

// Turns an entry of the list into a class of its own: PITTP_SprzedTowar with
// TPITTP_TransLubInneZdarz becomes class TPITTP_SprzedTowar, derived from
// TPITTP_Transakcja<TPITTP_TransLubInneZdarz>. Caption is not used here, but the macro must accept
// it because the list passes three arguments.
#define PITTP_KLASA_TRANSAKCJI(Name, Row, Caption) \
  class T##Name : public TPITTP_Transakcja<Row> {  \
   public:                                         \
    using TPITTP_Transakcja<Row>::TPITTP_Transakcja; \
  };
// Gives 35 classes. Of these, 18 kinds have four-field rows and 17 have two-field rows, 72 + 34 =
// 106 boxes, which fill the form exactly from box 29 to box 134. The seventh kind,
// PITTP_WyplWynProd, thus starts at 29 + 6 * 4 = 53. A kind added, dropped, moved or given another
// row class breaks this match with the printed form.
PITTP_TRANSAKCJE(PITTP_KLASA_TRANSAKCJI)
#undef PITTP_KLASA_TRANSAKCJI

// --- the annex --------------------------------------------------------------------------------------

class TPITTP : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;

  // The members from here on are null until InitializeChilds has created the nodes. They are
  // public, so a field's check can reach its neighbours through the annex.
  TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
  TPFTekst* NrDokumentu = nullptr;
  TRok* Rok = nullptr;
  // The members follow the printed order; these six questions come just before box 14.
  TPITTP_UdzialWKapitInnePodmNieMniejNiz25Proc* PITTP_UdzialWKapitInnePodmNieMniejNiz25Proc = nullptr;
  TPITTP_UdzialWKapitInnePodmNieMniejNiz50Proc* PITTP_UdzialWKapitInnePodmNieMniejNiz50Proc = nullptr;
  TPITTP_UdzialWZarzadzaniuLubKontrolPodmiot* PITTP_UdzialWZarzadzaniuLubKontrolPodmiot = nullptr;
  TPITTP_WystepPowiazOCharakterRodzin* PITTP_WystepPowiazOCharakterRodzin = nullptr;
  TPITTP_PosiadaZagranicznyZaklad* PITTP_PosiadaZagranicznyZaklad = nullptr;
  TPITTP_JestZakladZagranicznPodmiot* PITTP_JestZakladZagranicznPodmiot = nullptr;
  // Boxes 14 and 15 are checked as a pair, from this field.
  TPITTP_MajacSiedzibeNaTerytoriumRP* PITTP_MajacSiedzibeNaTerytoriumRP = nullptr;
  TPITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt* PITTP_MajacSiedzibeWInnymPanstwLubInnymTeryt = nullptr;
  TPITTP_KodPodstawDzialalnWgPKD1* PITTP_KodPodstawDzialalnWgPKD1 = nullptr;
  TPITTP_KodPodstawDzialalnWgPKD2* PITTP_KodPodstawDzialalnWgPKD2 = nullptr;
  // The five profiles stand between the activity codes of boxes 16 and 17 and the two questions on
  // changes in boxes 23 and 24.
  TPITTP_Produkcja* PITTP_Produkcja = nullptr;
  TPITTP_Dystrybucja* PITTP_Dystrybucja = nullptr;
  TPITTP_BadaniaIRozwoj* PITTP_BadaniaIRozwoj = nullptr;
  TPITTP_Finanse* PITTP_Finanse = nullptr;
  TPITTP_Uslugi* PITTP_Uslugi = nullptr;
  TPITTP_ZmienilStruktureLubFormePrawna* PITTP_ZmienilStruktureLubFormePrawna = nullptr;
  // Box 24, on which the next four questions depend: changing its answer can make them wrong
  // without their being touched.
  TPITTP_ZmianWFunkcjachRyzykachAktywach* PITTP_ZmianWFunkcjachRyzykachAktywach = nullptr;
  TPITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz* PITTP_RekompPieniezZaPrzenNaRzeczPodmPowiaz = nullptr;
  TPITTP_RekompNiePieniezZaPrzenNaRzeczPodmPowiaz* PITTP_RekompNiePieniezZaPrzenNaRzeczPodmPowiaz = nullptr;
  TPITTP_RekompPieniezZaPrzejeteOdPodmPowiaz* PITTP_RekompPieniezZaPrzejeteOdPodmPowiaz = nullptr;
  TPITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz* PITTP_RekompNiePieniezZaPrzejeteOdPodmPowiaz = nullptr;
// Declares a member with the name of the list entry and the class made from it above, for example
// TPITTP_SprzedTowar* PITTP_SprzedTowar. Row and Caption are unused.
#define PITTP_POLE_TRANSAKCJI(Name, Row, Caption) T##Name* Name = nullptr;
  // Expands the same list as the classes did, so a new entry gets its class and its member
  // together.
  PITTP_TRANSAKCJE(PITTP_POLE_TRANSAKCJI)
#undef PITTP_POLE_TRANSAKCJI
  TPITTP_PodatWykUslug* PITTP_PodatWykUslug = nullptr;
  // Second of the four all-or-none questions, which run from PITTP_PodatWykUslug to
  // PITTP_PodmPowDokPrzekTow.
  TPITTP_PodmPowWykUslug* PITTP_PodmPowWykUslug = nullptr;
  TPITTP_PodatDokPrzekTow* PITTP_PodatDokPrzekTow = nullptr;
  TPITTP_PodmPowDokPrzekTow* PITTP_PodmPowDokPrzekTow = nullptr;
  // This question and the next lie outside the all-or-none group and are answered independently of
  // it.
  TPITTP_PodatOtrzymNieodpl* PITTP_PodatOtrzymNieodpl = nullptr;
  TPITTP_PodatDokNieodplatPrzekaz* PITTP_PodatDokNieodplatPrzekaz = nullptr;

 protected:
  // Has to create the children and set the pointers above. PITTP_TRANSAKCJE stays defined after
  // this header, unlike the helper macros, so the list can be expanded again where the kinds are
  // created; the captions are there for such a use.
  void InitializeChilds() override;
};

// Registers TPITTP with the set, so the returns' PIT/TP lists create it.
void RejestrujPITTP(TZestawFormularzy* pZestaw);
