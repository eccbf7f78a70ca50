#include "document/forms/UPITFormuls.h"

#include "document/URozliczenie.h"
#include "transfer/UDataTransferPITImpl.h"

namespace dokumenty {

// --- name records --------------------------------------------------------------------------

#define KOLTAR_NAME(C, S, N) const TFormulNameRecord C::kName{QStringLiteral(S), QStringLiteral(N)};
KOLTAR_NAME(TPIT37, "P37_24", "PIT-37")
KOLTAR_NAME(TPIT36, "P36_25", "PIT-36")
KOLTAR_NAME(TPIT36L, "P36L_14", "PIT-36L")
KOLTAR_NAME(TPIT38, "P38_12", "PIT-38")
KOLTAR_NAME(TPIT39, "P39_8", "PIT-39")
KOLTAR_NAME(TPIT28, "P28_20", "PIT-28")
KOLTAR_NAME(TPIT16A, "P16A_9", "PIT-16A")
KOLTAR_NAME(TPIT19A, "P19A_8", "PIT-19A")
KOLTAR_NAME(TPITCFC, "PCFC_2", "PIT-CFC")
KOLTAR_NAME(TZAP3, "Z3_4", "ZAP-3")
KOLTAR_NAME(TPITO, "PO_22A", "PIT/O")
KOLTAR_NAME(TPITB, "PB_15", "PIT/B")
KOLTAR_NAME(TPITD, "PD_26A", "PIT/D")
KOLTAR_NAME(TPITDS, "PDS_2", "PIT/DS")
KOLTAR_NAME(TPITBR, "PBR_2", "PIT/BR")
KOLTAR_NAME(TPIT2K, "P2K_8B", "PIT-2K")
KOLTAR_NAME(TPITZ, "PZ_6A", "PIT/Z")
KOLTAR_NAME(TPITZG, "PZG_5C", "PIT/ZG")
KOLTAR_NAME(TPITM, "PM_7A", "PIT/M")
KOLTAR_NAME(TPIT28A, "P28A_17", "PIT-28/A")
KOLTAR_NAME(TPIT28B, "P28B_14", "PIT-28/B")
KOLTAR_NAME(TSPRMT, "SPRMT_1", "SPR/MT")
KOLTAR_NAME(TORDZU, "ORZU_2B", "ORD-ZU")
KOLTAR_NAME(TSSEA, "SEA_2", "SSE/A")
KOLTAR_NAME(TSSERA, "SERA_3", "SSE-R/A")
KOLTAR_NAME(TSSER, "SSE_5A", "SSE-R")
KOLTAR_NAME(TPITTP, "PTP_1", "PIT/TP")
KOLTAR_NAME(TUSPW1, "USP1_3S1", "Przelew podat.")
KOLTAR_NAME(TUSPW2, "USP5_3S1", "Przelew podat.")
KOLTAR_NAME(TUPO, "UPO_4S1", "UPO")
KOLTAR_NAME(TPIT11, "P11_23", "PIT-11 (przychody z Polski)")
KOLTAR_NAME(TPITR, "PR_18", "PIT-R")
KOLTAR_NAME(TPITRZal, "PR_18", "PIT-R")
KOLTAR_NAME(TPIT40A11A, "p40a_11a", "PIT-40A/11A")
KOLTAR_NAME(TPIT8C, "P8C_8", "PIT-8C")
KOLTAR_NAME(TPITOP, "POP_1", "PIT-OP")
KOLTAR_NAME(TPITOPBIS, "POPBIS_1", "PIT-OP")
KOLTAR_NAME(TPITWZ, "PWZ_1", "PIT-WZ")
#undef KOLTAR_NAME

// --- facts ------------------------------------------------------------------------------------------

#define P37 u"PIT37.PIT36PIT37."
#define P36 u"PIT36.PIT36PIT37."
const TFormulInfo TPIT37::kInfo{
    'B', u"PIT37_24", u"PIT37_24", u"PIT37_24_M", P37 "PIT37_KwotaDoZaplaty.Kwota", P37 "PIT37_Nadplata.Kwota",
    P37 "PIT36PIT37_PrzyslugKwRoznicy.Kwota", P37 "Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
    P37 "Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
    P37 "Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
    P37 "Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
    P37 "Podatnik.DaneIdentyfikacyjneOsobyFizycznej.PodatnBezMalzonk.Logiczny", u"PIT37.PIT36PIT37"};
const TFormulInfo TPIT36::kInfo{
    'B', u"PIT36_25", u"PIT36_25", u"PIT36_25_M", P36 "PIT36_KwotaDoZaplaty.Kwota", P36 "PIT36_Nadplata.Kwota",
    P36 "PIT36PIT37_PrzyslugKwRoznicy.Kwota", P36 "Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
    P36 "Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
    P36 "Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
    P36 "Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
    P36 "Podatnik.DaneIdentyfikacyjneOsobyFizycznej.PodatnBezMalzonk.Logiczny", u"PIT36.PIT36PIT37"};
#undef P37
#undef P36
#define KOLTAR_RETURN_INFO(C, F, SEND, AP, AM, OPP)                                                              \
  const TFormulInfo C::kInfo{'A', SEND, AP, AM, F "." F "_KwotaDoZaplaty.Kwota", F "." F "_Nadplata.Kwota", nullptr, \
                             F ".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",                                  \
                             F ".DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst", nullptr, nullptr, nullptr, OPP};
KOLTAR_RETURN_INFO(TPIT36L, u"PIT36L", u"P36L_14", u"P36L_14", u"P36L_14_M", u"PIT36L")
KOLTAR_RETURN_INFO(TPIT38, u"PIT38", u"PIT38_12", u"PIT38_12", u"PIT38_12_M", u"PIT38")
KOLTAR_RETURN_INFO(TPIT39, u"PIT39", u"PIT39_8", u"PIT39_8", u"PIT39_8_M", u"PIT39")
KOLTAR_RETURN_INFO(TPIT28, u"PIT28", u"P28_20", u"P28_20", u"P28_20_M", u"PIT28")
#undef KOLTAR_RETURN_INFO
#define KOLTAR_NAMED_INFO(C, F, SEND, AP, AM)                                                         \
  const TFormulInfo C::kInfo{'A', SEND, AP, AM, nullptr, nullptr, nullptr,                          \
                             F ".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",                       \
                             F ".DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"};
KOLTAR_NAMED_INFO(TPIT16A, u"PIT16A", u"PIT16A_9A", u"PIT16A_9A", u"PIT16A_9A_M")
KOLTAR_NAMED_INFO(TPIT19A, u"PIT19A", u"PIT19A_8A", u"PIT19A_8A", u"PIT19A_8A_M")
KOLTAR_NAMED_INFO(TZAP3, u"ZAP3", u"ZAP3_4", u"ZAP3", u"ZAP3_MAL")
#undef KOLTAR_NAMED_INFO
const TFormulInfo TPITCFC::kInfo{'A',
                                 u"PCFC_2",
                                 u"PCFC_2_Z%n",
                                 u"PCFC_2_M_Z%n",
                                 u"PITCFC.PITCFC_PodatekNaleznyPoOdliczZaRokPodatk.Kwota",
                                 nullptr,
                                 nullptr,
                                 u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
                                 u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 u"PITCFC"};
// A spouse's statement gets an alias of its own that no other form uses.
const TFormulInfo TPITOP::kInfo{'A', u"PITOP_1", u"PITOP", u"PITOP_M"};
const TFormulInfo TPITOPBIS::kInfo{'A'};
const TFormulInfo TPITWZ::kInfo{'A'};

#define KOLTAR_INFO_FORM(C, TREE, GP, GM)                                                                     \
  const TFormulInfo C::kInfo{'A',     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
                             nullptr, nullptr, nullptr, nullptr, TREE,    GP,      GM,      false};
KOLTAR_INFO_FORM(TPIT11, nullptr, u"16e053dacd194f64a7b41e1f232d12b9", u"01c56e9dcad940d1a6c0a892a7bcb170")
KOLTAR_INFO_FORM(TPITR, u"PITR.NazwaOpisPlatnika.Tekst", u"5baeac12234f4cac95571e8adf45929c",
                 u"3fb659f1c27d4b3f880881e8b0f1333f")
KOLTAR_INFO_FORM(TPIT40A11A, u"PIT40A11A.NazwaOpisPlatnika.Tekst", u"c02866205c584eaa8107593f0bbefa1d",
                 u"3626b5326faa450a99a38ca7069bba33")
KOLTAR_INFO_FORM(TPIT8C, u"PIT8C.NazwaOpisPlatnika.Tekst", u"759190d7f4e84a3f9b46f424c09a9b61",
                 u"e1c1e8bf4fd140a287c9bd41bf2ebaad")
#undef KOLTAR_INFO_FORM
const TFormulInfo TPITRZal::kInfo{'D',     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"PITR.NazwaOpisPlatnika.Tekst",
                                  nullptr, nullptr, false};

#define KOLTAR_BEZ(F) u"" F ".Podatnik.DaneIdentyfikacyjneOsobyFizycznej.PodatnBezMalzonk.Logiczny"
const TFormulInfo TPITO::kInfo{'B',     u"PITO_22A", u"PITO_Z%n", u"PITO_M_Z%n", nullptr, nullptr,
                               nullptr, nullptr,     nullptr,     nullptr,       nullptr, KOLTAR_BEZ("PITO")};
const TFormulInfo TPITD::kInfo{'B',     u"PITD_26A", u"PITD",  u"PITD_M", nullptr, nullptr,
                               nullptr, nullptr,     nullptr,  nullptr,   nullptr, KOLTAR_BEZ("PITD")};
const TFormulInfo TPIT2K::kInfo{'B',     u"PIT2K_8C", u"PIT2K", u"PIT2K_M", nullptr, nullptr,
                                nullptr, nullptr,     nullptr,  nullptr,    nullptr, KOLTAR_BEZ("PIT2K")};
#undef KOLTAR_BEZ
const TFormulInfo TPITB::kInfo{'A', u"PITB_15", u"PITB_Z%n", u"PITB_M_Z%n"};
const TFormulInfo TPITZ::kInfo{'A', u"PITZ_6B", u"PITZ", u"PITZ_M"};
const TFormulInfo TPITM::kInfo{'A', u"PITM_7B", u"PITM_Z%n", u"PITM_M_Z%n"};
const TFormulInfo TPITDS::kInfo{'A', u"PITDS_2", u"PITDS_Z%n", u"PITDS_M_Z%n"};
const TFormulInfo TPITBR::kInfo{'A', u"PITBR_2", u"PITBR_Z%n", u"PITBR_M_Z%n"};
const TFormulInfo TPIT28A::kInfo{'A',     u"P28A_17", u"PIT28A_Z%n", u"PIT28A_MAL_Z%n", nullptr, nullptr, nullptr,
                                 nullptr, nullptr,    nullptr,       nullptr,           nullptr, nullptr,
                                 u"PIT28A.PIT28A_Rodzaj.Tekst"};
const TFormulInfo TPIT28B::kInfo{'A', u"P28B_14A", u"PIT28B_Z%n", u"PIT28B_MAL_Z%n"};
const TFormulInfo TSSER::kInfo{'A', u"SSER_5A", u"SSER_Z%n", u"_SSER_M_Z%n"};
const TFormulInfo TPITZG::kInfo{'A',     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"PITZG.PITZG_Panstwo.Tekst"};
const TFormulInfo TSPRMT::kInfo{'A'};
const TFormulInfo TPITTP::kInfo{'A'};
const TFormulInfo TSSEA::kInfo{'A'};
const TFormulInfo TSSERA::kInfo{'A'};
const TFormulInfo TORDZU::kInfo{'C'};
const TFormulInfo TUSPW1::kInfo{'C'};
const TFormulInfo TUSPW2::kInfo{'C'};
const TFormulInfo TUPO::kInfo{'C'};

// --- caption rules ----------------------------------------------------------------------------------

template <class Base>
void TInfoFormul<Base>::ApplyCaptionRule(TPITFormul* Owner) {
  const TDataTransfer_RodzajRozliczenia r = this->Rozliczenie()->RodzajRozliczenia();
  const QString person = KogoText(this->Kogo());
  char rule = FInfo.Rule;
  // PIT/O of a PIT-28 names its person; of a tax-scale return, rule B.
  if (dynamic_cast<TPITO*>(this) && dynamic_cast<TPIT28*>(Owner)) rule = 'A';
  switch (rule) {
    case 'A':
      if (r == rrMalzonkowRazem || r == rrMalzonkowOsobno) this->AppendToName(person);
      break;
    case 'B':
      if (r == rrMalzonkowRazem) this->AppendToName(QStringLiteral("wspólny"));
      else if (r == rrMalzonkowOsobno) this->AppendToName(person);
      break;
    case 'C':
      if (r == rrMalzonkowRazem && (dynamic_cast<TPIT36*>(Owner) || dynamic_cast<TPIT37*>(Owner))) {
        this->AppendToName(QStringLiteral("wspólny"));
      } else {
        this->AppendToName(person);
      }
      break;
    default:
      this->AppendToName(person);
  }
}

// --- annexes --------------------------------------------------------------------------------------------

TPITFormulZal::TPITFormulZal(TRozliczenie* Rozliczenie, const TFormulNameRecord& FormulName, TKogoDanePIT Kogo,
                             TIntf<IDataTransferForm> DataTransferForm, TPITFormul* OwnerFormul)
    : TPITFormul(Rozliczenie, FormulName, Kogo, std::move(DataTransferForm)), FOwnerFormul(OwnerFormul) {}

int TPITFormulZal::Ordinal(TPITFormul* owner, TPITFormul* doc, int notFound) {
  if (!owner) return notFound;
  int n = 0;
  for (TFormulCollection* c : owner->SubFormulCollectionList()) {
    if (c->FormulName().Symbol != doc->FormulName().Symbol) continue;
    for (int i = 0; i < c->Count(); ++i) {
      TPITFormul* f = c->GetFormul(i);
      if (f->Kogo() != doc->Kogo()) continue;
      ++n;
      if (f == doc) return n;
    }
  }
  return notFound < 0 ? n : notFound;
}

QString TPITFormulZal::GetSendAlias(const QString& TaxpayerText, const QString& SpouseText) {
  QString alias = TPITFormul::GetSendAlias(TaxpayerText, SpouseText);
  if (!FOwnerFormul || !alias.contains(u"%n")) return alias;
  const int n = Ordinal(FOwnerFormul, this, 0);
  if (n > 0) alias.replace(QStringLiteral("%n"), QString::number(n));
  return alias;
}

namespace {

template <class... Owners>
bool OwnerIs(TPITFormul* o) {
  return ((dynamic_cast<Owners*>(o) != nullptr) || ...);
}

// Replaces the first "%n" (any case) by the number.
void ReplaceFirstN(QString& s, int n) {
  const qsizetype i = s.indexOf(u"%n", 0, Qt::CaseInsensitive);
  if (i >= 0) s.replace(i, 2, QString::number(n));
}

}  // namespace

TFormulSendNameRecord TPITZG::GetFormulSendNameRecord() {
  TPITFormul* o = OwnerFormul();
  const char16_t* p = nullptr;
  const char16_t* m = nullptr;
  if (OwnerIs<TPIT36>(o)) p = u"PITZG_Z%n", m = u"PITZG_M_Z%n";
  else if (OwnerIs<TPIT36L>(o)) p = u"PITZG36L_Z%n", m = u"PITZG36L_M_Z%n";
  else if (OwnerIs<TPIT38>(o)) p = u"PITZG38_Z%n", m = u"PITZG38_M_Z%n";
  else if (OwnerIs<TPIT39>(o)) p = u"PITZG39_Z%n", m = u"PITZG39_M_Z%n";
  if (!p) return {};
  return {QStringLiteral("PITZG_5C"), GetSendAlias(QString::fromUtf16(p), QString::fromUtf16(m)), FormulName().Name};
}

TFormulSendNameRecord TSPRMT::GetFormulSendNameRecord() {
  TPITFormul* o = OwnerFormul();
  const char16_t* p = nullptr;
  const char16_t* m = nullptr;
  if (OwnerIs<TPIT28>(o)) p = u"SPROFPIT28_Z%n", m = u"SPROFPIT28_M_Z%n";
  else if (OwnerIs<TPIT36>(o)) p = u"SPROFPIT36_Z%n", m = u"SPROFPIT36_M_Z%n";
  else if (OwnerIs<TPIT36L>(o)) p = u"SPROFPIT36L_Z%n", m = u"SPROFPIT36L_M_Z%n";
  if (!p) return {};
  return {QStringLiteral("SPROF_1"), GetSendAlias(QString::fromUtf16(p), QString::fromUtf16(m)), FormulName().Name};
}

TFormulSendNameRecord TPITTP::GetFormulSendNameRecord() {
  TPITFormul* o = OwnerFormul();
  if (OwnerIs<TPIT36>(o)) {
    return {QStringLiteral("PITTP_1"), GetSendAlias(QStringLiteral("PITTPPIT36_Z1"), QStringLiteral("PITTPPIT36_M_Z1")),
            FormulName().Name};
  }
  if (OwnerIs<TPIT36L>(o)) {
    return {QStringLiteral("PITTP_1"),
            GetSendAlias(QStringLiteral("PITTPPIT36L_Z1"), QStringLiteral("PITTPPIT36L_M_Z1")), FormulName().Name};
  }
  return {};
}

TFormulSendNameRecord TORDZU::GetFormulSendNameRecord() {
  static const struct {
    bool (*is)(TPITFormul*);
    const char16_t* p;
    const char16_t* m;
  } kAliases[] = {
      {OwnerIs<TPIT28>, u"ORDZUPIT28", u"ORDZUPIT28_M"},     {OwnerIs<TPIT16A>, u"ORDZUPIT16A", u"ORDZUPIT16A_M"},
      {OwnerIs<TPIT19A>, u"ORDZUPIT19A", u"ORDZUPIT19A_M"},  {OwnerIs<TPIT36>, u"ORDZUPIT36", u"ORDZUPIT36_M"},
      {OwnerIs<TPIT37>, u"ORDZUPIT37", u"ORDZUPIT37_M"},     {OwnerIs<TPIT36L>, u"ORDZUPIT36L", u"ORDZUPIT36L_M"},
      {OwnerIs<TPIT38>, u"ORDZUPIT38", u"ORDZUPIT38_M"},     {OwnerIs<TPIT39>, u"ORDZUPIT39", u"ORDZUPIT39_M"},
      {OwnerIs<TPITCFC>, u"ORDZUPITCFC_M%N", u"ORDZUPITCFC_M_M%N"},
  };
  for (const auto& a : kAliases) {
    if (a.is(OwnerFormul())) {
      return {QStringLiteral("ORZU_2B"), GetSendAlias(QString::fromUtf16(a.p), QString::fromUtf16(a.m)),
              FormulName().Name};
    }
  }
  return {};
}

namespace {

// The record of an SSE-R annex: the SSE-R's ordinal first, then the annex's.
TFormulSendNameRecord TwoLevel(TPITFormulZal* doc, const QString& symbol, const QString& podTemplate,
                               const QString& malTemplate) {
  TPITFormul* sser = doc->OwnerFormul();
  auto* sserZal = dynamic_cast<TPITFormulZal*>(sser);
  QString alias = sser && sser->Kogo() == kogo_malzonka ? malTemplate : podTemplate;
  if (sserZal) ReplaceFirstN(alias, TPITFormulZal::Ordinal(sserZal->OwnerFormul(), sser, -1));
  ReplaceFirstN(alias, TPITFormulZal::Ordinal(sser, doc, -1));
  return {symbol, alias, doc->FormulName().Name};
}

}  // namespace

TFormulSendNameRecord TSSEA::GetFormulSendNameRecord() {
  return TwoLevel(this, QStringLiteral("SSEA_2"), QStringLiteral("SSER_Z%n_SSEA_Z%n"),
                  QStringLiteral("_SSER_M_Z%n_SSEA_Z%n"));
}

TFormulSendNameRecord TSSERA::GetFormulSendNameRecord() {
  return TwoLevel(this, QStringLiteral("SERA_3A"), QStringLiteral("SSER_Z%n_SERA_Z%n"),
                  QStringLiteral("_SSER_M_Z%n_SERA_Z%n"));
}

void TPITD::AfterImportFormul() {
  if (!Rozliczenie()->Importing() || !Rozliczenie()->IsCurrentYearFile()) return;
  SetAmountByAnalytic(Rozliczenie()->PITD_OdliczBezPokryciaWDochodzie(),
                      QStringLiteral("PITD.PITD_OdliczBezPokryciaWDochodzie.Kwota"));
  SetAmountByAnalytic(Rozliczenie()->PITD_KwotaOdliczBezPokryciaWLatachUbieglych(),
                      QStringLiteral("PITD.PITD_KwotaOdliczBezPokryciaWLatachUbieglych.Kwota"));
}

// --- constructors and destructors -----------------------------------------------------------------

#define KOLTAR_TOP_CTOR(C)                                                        \
  C::C(TRozliczenie* Rozliczenie, TKogoDanePIT Kogo, TIntf<IDataTransferForm> Form) \
      : TInfoFormul<TPITFormul>(kInfo, Rozliczenie, kName, Kogo, std::move(Form)) {  \
    ApplyCaptionRule(nullptr);
#define KOLTAR_ZAL_CTOR(C)                                                                            \
  C::C(TRozliczenie* Rozliczenie, TKogoDanePIT Kogo, TIntf<IDataTransferForm> Form, TPITFormul* Owner) \
      : TInfoFormul<TPITFormulZal>(kInfo, Rozliczenie, kName, Kogo, std::move(Form), Owner) {         \
    ApplyCaptionRule(Owner);
#define KOLTAR_SUB(Coll) Coll##Collection = new T##Coll##Collection(Rozliczenie, this);
#define KOLTAR_SUB_AS(Member, Class) Member = new Class(Rozliczenie, this);

KOLTAR_TOP_CTOR(TPIT37)
KOLTAR_SUB(PITO) KOLTAR_SUB(PITD) KOLTAR_SUB(PIT2K) KOLTAR_SUB(ORDZU) KOLTAR_SUB(USPW1) KOLTAR_SUB(USPW2)
KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT36)
KOLTAR_SUB(PITO) KOLTAR_SUB(PITD) KOLTAR_SUB(PIT2K) KOLTAR_SUB(PITB) KOLTAR_SUB(PITZ) KOLTAR_SUB(PITBR)
KOLTAR_SUB(PITZG) KOLTAR_SUB(PITDS) KOLTAR_SUB(PITM) KOLTAR_SUB(PITTP) KOLTAR_SUB(SPRMT) KOLTAR_SUB(SSER)
KOLTAR_SUB(ORDZU) KOLTAR_SUB(USPW1) KOLTAR_SUB(USPW2) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT36L)
KOLTAR_SUB(PITB) KOLTAR_SUB(PITZ) KOLTAR_SUB(PITBR) KOLTAR_SUB(PITZG) KOLTAR_SUB(PITDS) KOLTAR_SUB(SPRMT)
KOLTAR_SUB(PITTP) KOLTAR_SUB(ORDZU) KOLTAR_SUB(USPW1) KOLTAR_SUB(USPW2) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT38)
KOLTAR_SUB(PITZG) KOLTAR_SUB(ORDZU) KOLTAR_SUB(USPW1) KOLTAR_SUB(USPW2) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT39)
KOLTAR_SUB(PITZG) KOLTAR_SUB(ORDZU) KOLTAR_SUB(USPW1) KOLTAR_SUB(USPW2) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT28)
KOLTAR_SUB(PIT28A) KOLTAR_SUB(PIT28B) KOLTAR_SUB(PITO) KOLTAR_SUB(PITD) KOLTAR_SUB(PIT2K) KOLTAR_SUB(SPRMT)
KOLTAR_SUB(ORDZU) KOLTAR_SUB(USPW1) KOLTAR_SUB(USPW2) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT16A)
KOLTAR_SUB(ORDZU) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT19A)
KOLTAR_SUB(ORDZU) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPITCFC)
KOLTAR_SUB(ORDZU) KOLTAR_SUB(USPW1) KOLTAR_SUB(USPW2) KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TZAP3)
KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPITOP)
KOLTAR_SUB(UPO)
}
KOLTAR_TOP_CTOR(TPIT11)
KOLTAR_SUB_AS(PITRCollection, TPITRZalCollection)
}
KOLTAR_TOP_CTOR(TPITR) }
KOLTAR_TOP_CTOR(TPIT40A11A) }
KOLTAR_TOP_CTOR(TPIT8C) }
KOLTAR_TOP_CTOR(TPITOPBIS) }
KOLTAR_TOP_CTOR(TPITWZ) }

KOLTAR_ZAL_CTOR(TSSER)
KOLTAR_SUB(SSEA) KOLTAR_SUB(SSERA)
}
#define KOLTAR_PLAIN_ZAL(C) KOLTAR_ZAL_CTOR(C) } C::~C() = default;
KOLTAR_PLAIN_ZAL(TPITO)
KOLTAR_PLAIN_ZAL(TPITB)
KOLTAR_PLAIN_ZAL(TPITD)
KOLTAR_PLAIN_ZAL(TPIT2K)
KOLTAR_PLAIN_ZAL(TPITZ)
KOLTAR_PLAIN_ZAL(TPITZG)
KOLTAR_PLAIN_ZAL(TPITDS)
KOLTAR_PLAIN_ZAL(TPITBR)
KOLTAR_PLAIN_ZAL(TPITM)
KOLTAR_PLAIN_ZAL(TSPRMT)
KOLTAR_PLAIN_ZAL(TORDZU)
KOLTAR_PLAIN_ZAL(TSSEA)
KOLTAR_PLAIN_ZAL(TSSERA)
KOLTAR_PLAIN_ZAL(TPITTP)
KOLTAR_PLAIN_ZAL(TUSPW1)
KOLTAR_PLAIN_ZAL(TUSPW2)
KOLTAR_PLAIN_ZAL(TPIT28A)
KOLTAR_PLAIN_ZAL(TPIT28B)
KOLTAR_PLAIN_ZAL(TPITRZal)
KOLTAR_PLAIN_ZAL(TUPO)
#undef KOLTAR_PLAIN_ZAL
#undef KOLTAR_TOP_CTOR
#undef KOLTAR_ZAL_CTOR
#undef KOLTAR_SUB
#undef KOLTAR_SUB_AS

// The owners of annexes record an undo state and keep undo saving off
// while their annexes go; SSE-R and PIT-OP let each annex record its own.
#define KOLTAR_OWNER_DTOR(C, UNDO) \
  C::~C() { FreeSubFormulCollections(UNDO); }
KOLTAR_OWNER_DTOR(TPIT37, true)
KOLTAR_OWNER_DTOR(TPIT36, true)
KOLTAR_OWNER_DTOR(TPIT36L, true)
KOLTAR_OWNER_DTOR(TPIT38, true)
KOLTAR_OWNER_DTOR(TPIT39, true)
KOLTAR_OWNER_DTOR(TPIT28, true)
KOLTAR_OWNER_DTOR(TPIT16A, true)
KOLTAR_OWNER_DTOR(TPIT19A, true)
KOLTAR_OWNER_DTOR(TPITCFC, true)
KOLTAR_OWNER_DTOR(TZAP3, true)
KOLTAR_OWNER_DTOR(TPIT11, true)
KOLTAR_OWNER_DTOR(TSSER, false)
KOLTAR_OWNER_DTOR(TPITOP, false)
#undef KOLTAR_OWNER_DTOR
TPITR::~TPITR() = default;
TPIT40A11A::~TPIT40A11A() = default;
TPIT8C::~TPIT8C() = default;
TPITOPBIS::~TPITOPBIS() = default;
TPITWZ::~TPITWZ() = default;

// --- collections ------------------------------------------------------------------------------------

#define KOLTAR_COLLECTION_COMMON(C, VISIBLE)                                                           \
  C##Collection::C##Collection(TRozliczenie* Rozliczenie, TPITFormul* OwnerFormul)                     \
      : TFormulCollection(Rozliczenie, OwnerFormul, C::kName) {                                        \
    AfterCreate();                                                                                     \
  }                                                                                                    \
  C* C##Collection::Get(int Index) const { return &dynamic_cast<C&>(*GetFormul(Index)); }              \
  TPITFormul* C##Collection::AddFormul(TKogoDanePIT Kogo) { return Add(Kogo); }                        \
  bool C##Collection::GetVisibleOnTreeView() { return VISIBLE; }
KOLTAR_COLLECTION_COMMON(TPIT37, true)
KOLTAR_COLLECTION_COMMON(TPIT36, true)
KOLTAR_COLLECTION_COMMON(TPIT36L, true)
KOLTAR_COLLECTION_COMMON(TPIT38, true)
KOLTAR_COLLECTION_COMMON(TPIT39, true)
KOLTAR_COLLECTION_COMMON(TPIT28, true)
KOLTAR_COLLECTION_COMMON(TPIT16A, true)
KOLTAR_COLLECTION_COMMON(TPIT19A, true)
KOLTAR_COLLECTION_COMMON(TPITCFC, true)
KOLTAR_COLLECTION_COMMON(TZAP3, true)
KOLTAR_COLLECTION_COMMON(TPIT11, false)
KOLTAR_COLLECTION_COMMON(TPITR, false)
KOLTAR_COLLECTION_COMMON(TPIT40A11A, false)
KOLTAR_COLLECTION_COMMON(TPIT8C, false)
KOLTAR_COLLECTION_COMMON(TPITOP, true)
KOLTAR_COLLECTION_COMMON(TPITOPBIS, false)
KOLTAR_COLLECTION_COMMON(TPITWZ, false)
KOLTAR_COLLECTION_COMMON(TPITO, true)
KOLTAR_COLLECTION_COMMON(TPITB, true)
KOLTAR_COLLECTION_COMMON(TPITD, true)
KOLTAR_COLLECTION_COMMON(TPIT2K, true)
KOLTAR_COLLECTION_COMMON(TPITZ, true)
KOLTAR_COLLECTION_COMMON(TPITZG, true)
KOLTAR_COLLECTION_COMMON(TPITDS, true)
KOLTAR_COLLECTION_COMMON(TPITBR, true)
KOLTAR_COLLECTION_COMMON(TPITM, true)
KOLTAR_COLLECTION_COMMON(TSPRMT, true)
KOLTAR_COLLECTION_COMMON(TORDZU, true)
KOLTAR_COLLECTION_COMMON(TSSEA, true)
KOLTAR_COLLECTION_COMMON(TSSERA, true)
KOLTAR_COLLECTION_COMMON(TSSER, true)
KOLTAR_COLLECTION_COMMON(TPITTP, true)
KOLTAR_COLLECTION_COMMON(TUSPW1, true)
KOLTAR_COLLECTION_COMMON(TUSPW2, true)
KOLTAR_COLLECTION_COMMON(TPIT28A, true)
KOLTAR_COLLECTION_COMMON(TPIT28B, true)
KOLTAR_COLLECTION_COMMON(TPITRZal, false)
KOLTAR_COLLECTION_COMMON(TUPO, true)
#undef KOLTAR_COLLECTION_COMMON

namespace {

using TForm = TIntf<IDataTransferForm>;

template <class I>
I* As(TPITFormul* owner) {
  return owner ? dynamic_cast<I*>(owner->DataTransferForm().get()) : nullptr;
}

}  // namespace

// Top-level forms: the set's getters.
#define KOLTAR_TOP_ADD(C, CALL, SETWIDE)                                                        \
  C* C##Collection::Add(TKogoDanePIT Kogo) {                                                    \
    IDataTransferSet* set = Rozliczenie()->DataTransferSet().get();                             \
    return static_cast<C*>(AddVia(                                                              \
        Kogo, [&](int Index, bool CreateNew) -> TForm { (void)Index; return TForm(CALL); },     \
        [&](const TForm& f) { return new C(Rozliczenie(), Kogo, f); }, SETWIDE));               \
  }
KOLTAR_TOP_ADD(TPIT37, set->GetPITSkala(Kogo, CreateNew, rp_PIT37), false)
KOLTAR_TOP_ADD(TPIT36, set->GetPITSkala(Kogo, CreateNew, rp_PIT36), false)
KOLTAR_TOP_ADD(TPIT36L, set->GetPIT36L(Kogo, CreateNew), false)
KOLTAR_TOP_ADD(TPIT38, set->GetPIT38(Kogo, CreateNew), false)
KOLTAR_TOP_ADD(TPIT39, set->GetPIT39(Kogo, CreateNew), false)
KOLTAR_TOP_ADD(TPIT28, set->GetPIT28(Kogo, CreateNew), false)
KOLTAR_TOP_ADD(TPIT16A, set->GetPIT16A(Kogo, CreateNew), false)
KOLTAR_TOP_ADD(TPIT19A, set->GetPIT19A(Kogo, CreateNew), false)
KOLTAR_TOP_ADD(TZAP3, set->GetZAP3(Kogo, CreateNew), false)
KOLTAR_TOP_ADD(TPITCFC, set->GetPITCFC(Kogo, Index, CreateNew), false)
KOLTAR_TOP_ADD(TPIT11, set->GetPIT11(Kogo, Index, CreateNew), false)
KOLTAR_TOP_ADD(TPITR, set->GetPITR(Kogo, Index, CreateNew), false)
KOLTAR_TOP_ADD(TPIT40A11A, set->GetPIT40A11A(Kogo, Index, CreateNew), false)
KOLTAR_TOP_ADD(TPIT8C, set->GetPIT8C(Kogo, Index, CreateNew), false)
KOLTAR_TOP_ADD(TPITOP, set->GetPITOP(Kogo, Index, CreateNew), false)
// The set keeps one list of these for both persons: the index counts the
// whole collection.
KOLTAR_TOP_ADD(TPITOPBIS, set->GetPITOPBIS(Index, CreateNew), true)
KOLTAR_TOP_ADD(TPITWZ, set->GetPITWZ(Index, CreateNew), true)
#undef KOLTAR_TOP_ADD

// Annexes: the owner's form answers through the first interface it
// supports. OWNERS: the person is the owner's; otherwise the given one.
#define KOLTAR_TRY(I, CALL) \
  if (auto* s = As<I>(o)) return TForm(s->CALL);
#define KOLTAR_ZAL_ADD(C, KOGO, TRIES)                                                          \
  C* C##Collection::Add(TKogoDanePIT Kogo) {                                                    \
    TPITFormul* o = OwnerFormul();                                                              \
    if (!o) return nullptr;                                                                     \
    const TKogoDanePIT k = KOGO;                                                                \
    (void)Kogo;                                                                                 \
    return static_cast<C*>(AddVia(                                                              \
        k,                                                                                      \
        [&](int Index, bool CreateNew) -> TForm {                                               \
          TRIES return {};                                                                      \
        },                                                                                      \
        [&](const TForm& f) { return new C(Rozliczenie(), k, f, o); }));                        \
  }
#define OWNER o->Kogo()
#define GIVEN Kogo

KOLTAR_ZAL_ADD(TPITD, OWNER,
               KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferPITD(Index, CreateNew))
                   KOLTAR_TRY(IDataTransferPIT28, GetDataTransferPITD(Index, CreateNew)))
KOLTAR_ZAL_ADD(TPIT2K, OWNER,
               KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferPIT2K(Index, CreateNew))
                   KOLTAR_TRY(IDataTransferPIT28, GetDataTransferPIT2K(Index, CreateNew)))
KOLTAR_ZAL_ADD(TPITO, OWNER,
               KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferPITO(Index, CreateNew))
                   KOLTAR_TRY(IDataTransferPIT28, GetDataTransferPITO(Index, CreateNew)))
KOLTAR_ZAL_ADD(TPITM, GIVEN, KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferPITM(k, Index, CreateNew)))
KOLTAR_ZAL_ADD(TSSER, GIVEN, KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferSSER(k, Index, CreateNew)))
KOLTAR_ZAL_ADD(TSSEA, OWNER, KOLTAR_TRY(IDataTransferSSER, GetDataTransferSSEA(Index, CreateNew)))
KOLTAR_ZAL_ADD(TSSERA, OWNER, KOLTAR_TRY(IDataTransferSSER, GetDataTransferSSERA(Index, CreateNew)))
KOLTAR_ZAL_ADD(TPIT28A, OWNER, KOLTAR_TRY(IDataTransferPIT28, GetDataTransferPIT28A(Index, CreateNew)))
KOLTAR_ZAL_ADD(TPIT28B, OWNER, KOLTAR_TRY(IDataTransferPIT28, GetDataTransferPIT28B(Index, CreateNew)))
KOLTAR_ZAL_ADD(TPITRZal, OWNER, KOLTAR_TRY(IDataTransferPIT11, GetDataTransferPITR(Index, CreateNew)))
KOLTAR_ZAL_ADD(TPITTP, GIVEN,
               KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferPITTP(k, Index, CreateNew))
                   KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferPITTP(Index, CreateNew)))
KOLTAR_ZAL_ADD(TORDZU, OWNER,
               KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferORDZU(Index, CreateNew))
                   KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferORDZU(Index, CreateNew))
                       KOLTAR_TRY(IDataTransferPIT38, GetDataTransferORDZU(Index, CreateNew))
                           KOLTAR_TRY(IDataTransferPIT39, GetDataTransferORDZU(Index, CreateNew))
                               KOLTAR_TRY(IDataTransferPIT16A, GetDataTransferORDZU(Index, CreateNew))
                                   KOLTAR_TRY(IDataTransferPIT19A, GetDataTransferORDZU(Index, CreateNew))
                                       KOLTAR_TRY(IDataTransferPITCFC, GetDataTransferORDZU(Index, CreateNew))
                                           KOLTAR_TRY(IDataTransferPIT28, GetDataTransferORDZU(Index, CreateNew)))
// Both variants of the payment order share the owner's one list of orders.
// A document of a variant binds the n-th order of its variant (n: its place
// among the documents of its collection), and a new document gets a new
// order after all of them: an order another document holds keeps its variant.
// Only orders of the asked variant are ever held here for a moment (those
// before the n-th are held by their documents already), since an order that
// nobody holds goes when a passing reference to it is dropped.
TForm USPWWariantu(TPITFormul* o, int Index, bool CreateNew, TUSPRodzajPowiazan Link) {
  auto* owner = o ? dynamic_cast<TDataTransferPITForm*>(o->DataTransferForm().get()) : nullptr;
  auto* orders = dynamic_cast<IDataTransferPITForm*>(owner);
  if (!owner || !orders) return {};
  const int count = owner->Liczba(USPW);
  if (CreateNew) return orders->GetPIT(USPW, count, true, Link);
  int n = 0;
  for (int i = 0; i < count; ++i) {
    TForm f = orders->GetPIT(USPW, i, false, Link);
    if (f && n++ == Index) return f;
  }
  return {};
}

#define KOLTAR_USPW_ADD(C, LINK)                                                                   \
  KOLTAR_ZAL_ADD(C, OWNER, if (As<IDataTransferPITForm>(o)) return USPWWariantu(o, Index, CreateNew, LINK);)
KOLTAR_USPW_ADD(TUSPW1, urpUsp1)
KOLTAR_USPW_ADD(TUSPW2, urpUsp2)
#undef KOLTAR_USPW_ADD

// PIT-36 keeps these per person; PIT-36L, PIT-38 and PIT-39 for their own.
#define KOLTAR_SKALA_OR_OWNER(C, GET, ...)                                                         \
  C* C##Collection::Add(TKogoDanePIT Kogo) {                                                       \
    TPITFormul* o = OwnerFormul();                                                                 \
    if (!o) return nullptr;                                                                        \
    const bool skala = As<IDataTransferPITSkala>(o) != nullptr;                                    \
    const TKogoDanePIT k = skala ? Kogo : o->Kogo();                                               \
    return static_cast<C*>(AddVia(                                                                 \
        k,                                                                                         \
        [&](int Index, bool CreateNew) -> TForm {                                                  \
          __VA_ARGS__                                                                              \
          if (auto* s = As<IDataTransferPITSkala>(o)) return TForm(s->GET(k, Index, CreateNew));   \
          return {};                                                                               \
        },                                                                                         \
        [&](const TForm& f) { return new C(Rozliczenie(), k, f, o); }));                           \
  }
KOLTAR_SKALA_OR_OWNER(TPITB, GetDataTransferPITB, KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferPITB(Index, CreateNew)))
KOLTAR_SKALA_OR_OWNER(TPITZ, GetDataTransferPITZ, KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferPITZ(Index, CreateNew)))
KOLTAR_SKALA_OR_OWNER(TPITZG, GetDataTransferPITZG,
                      KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferPITZG(Index, CreateNew))
                          KOLTAR_TRY(IDataTransferPIT38, GetDataTransferPITZG(Index, CreateNew))
                              KOLTAR_TRY(IDataTransferPIT39, GetDataTransferPITZG(Index, CreateNew)))
KOLTAR_SKALA_OR_OWNER(TPITDS, GetDataTransferPITDS,
                      KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferPITDS(Index, CreateNew)))
KOLTAR_SKALA_OR_OWNER(TPITBR, GetDataTransferPITBR,
                      KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferPITBR(Index, CreateNew)))
KOLTAR_SKALA_OR_OWNER(TSPRMT, GetDataTransferSPRMT,
                      KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferSPRMT(Index, CreateNew))
                          KOLTAR_TRY(IDataTransferPIT28, GetDataTransferSPRMT(Index, CreateNew)))
#undef KOLTAR_SKALA_OR_OWNER

// The receipts: the set's list without owner (one list for both persons,
// so the index counts the whole collection), else the owner's.
TUPO* TUPOCollection::Add(TKogoDanePIT Kogo) {
  TPITFormul* o = OwnerFormul();
  if (!o) {
    IDataTransferSet* set = Rozliczenie()->DataTransferSet().get();
    return static_cast<TUPO*>(AddVia(
        Kogo, [&](int Index, bool CreateNew) -> TForm { return TForm(set->GetUPOA(Index, CreateNew)); },
        [&](const TForm& f) { return new TUPO(Rozliczenie(), Kogo, f, nullptr); }, true));
  }
  const TKogoDanePIT k = o->Kogo();
  return static_cast<TUPO*>(AddVia(
      k,
      [&](int Index, bool CreateNew) -> TForm {
        KOLTAR_TRY(IDataTransferPITSkala, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPIT36L, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPIT38, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPIT39, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPIT28, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPITCFC, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPIT16A, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPIT19A, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferZAP3, GetDataTransferUPOA(Index, CreateNew))
        KOLTAR_TRY(IDataTransferPITOP, GetDataTransferUPOA(Index, CreateNew))
        return {};
      },
      [&](const TForm& f) { return new TUPO(Rozliczenie(), k, f, o); }));
}
#undef KOLTAR_TRY
#undef KOLTAR_ZAL_ADD
#undef OWNER
#undef GIVEN

QString UserHelpGUID_PIT11(TKogoDanePIT Kogo) {
  return QString::fromUtf16(Kogo == kogo_malzonka ? TPIT11::kInfo.GuidMal : TPIT11::kInfo.GuidPod);
}
QString UserHelpGUID_PITR(TKogoDanePIT Kogo) {
  return QString::fromUtf16(Kogo == kogo_malzonka ? TPITR::kInfo.GuidMal : TPITR::kInfo.GuidPod);
}
QString UserHelpGUID_PIT40A11A(TKogoDanePIT Kogo) {
  return QString::fromUtf16(Kogo == kogo_malzonka ? TPIT40A11A::kInfo.GuidMal : TPIT40A11A::kInfo.GuidPod);
}
QString UserHelpGUID_PIT8C(TKogoDanePIT Kogo) {
  return QString::fromUtf16(Kogo == kogo_malzonka ? TPIT8C::kInfo.GuidMal : TPIT8C::kInfo.GuidPod);
}

}  // namespace dokumenty
