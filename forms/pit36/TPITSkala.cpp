#include "forms/pit36/TPITSkala.h"

#include "forms/pit36/TPITSkalaPodatnik.h"

TPITSkala::TPITSkala(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

TPITSkala::~TPITSkala() = default;

void TPITSkala::AfterConstruction() { TFormularzKogoData::AfterConstruction(); }
void TPITSkala::InitializeChilds() { TFormularzKogoData::InitializeChilds(); }
void TPITSkala::DoCheck() { TFormularzKogoData::DoCheck(); }

bool TPITSkala::JestPIT37() { return false; }
bool TPITSkala::JestWybranyPIT36() { return true; }
QString TPITSkala::GetCaption() const { return QStringLiteral("PIT-36"); }
QString TPITSkala::GetVersion() { return QStringLiteral("25"); }
QString TPITSkala::SymbolFormularza() { return GetCaption(); }
bool TPITSkala::IsKorekta() { return false; }
bool TPITSkala::BrakDanychUzytkownika() { return TFormularzKogoData::BrakDanychUzytkownika(); }
TSposOpodatkowaniaOptions TPITSkala::SposOpodatkowania() { return {}; }
bool TPITSkala::OpodatkowanieIndywidualne() { return true; }
bool TPITSkala::OpodatkowanieWspolne() { return false; }
bool TPITSkala::OsobaSamotnieWychowujaca() { return false; }
bool TPITSkala::WypelnianiePolMalzonkaDozwolone() { return false; }
void TPITSkala::KomunikatDanychMalzonka(TFormNode*) {}
void TPITSkala::AddMessages(TFormNode*) {}
bool TPITSkala::BrakDanychPIT36(TKogoDane) { return true; }
bool TPITSkala::PITyOZawierajaDaneOsoby(TKogoDane) { return false; }
TPITSkalaPodatnik* TPITSkala::PitPodatnik(TKogoDane pKD) const {
  return pKD == kdPod ? FPitPodatnik.get() : FPitMalznek.get();
}
TPITSkalaPodatnik* TPITSkala::Podatnik(TKogoDane pKD) const {
  return KogoDane() == kdPod ? PitPodatnik(pKD) : PitPodatnik(pKD == kdPod ? kdMal : kdPod);
}
TFormNode* TPITSkala::PIT36PIT37_PrzyslugKwRoznicy() const { return nullptr; }
TFormNode* TPITSkala::PIT36PIT37_ppPrzyslugKwRoznicy() const { return nullptr; }
void TPITSkala::ClearFields() {}
TFormulDataList* TPITSkala::AnnexList(const QString&) { return nullptr; }
TFormulDataList* TPITSkala::AnnexListOfPerson(const QString& c, TKogoDane) { return AnnexList(c); }
TAdresZamieszkaniaOsoby TPITSkala::AdresZamieszkania(TKogoDane) { return {}; }
void TPITSkala::RecreateZalaczniki() { TFormularzKogoData::RecreateZalaczniki(); }

TPITSkala* PITSkalaZKontekstu(const TFormNode* node) {
  for (const TFormNode* n = node; n; n = n->Parent()) {
    if (auto* f = dynamic_cast<const TPITSkala*>(n)) return const_cast<TPITSkala*>(f);
  }
  return nullptr;
}
