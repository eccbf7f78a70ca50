/*
 * Finds the part of an object that implements an interface given by its identifier. A constant
 * table pairs identifiers with cast functions; FindZeznawikInterface scans it from the top, and
 * the first row with an equal identifier gives the answer through its cast. An identifier that no
 * row holds goes on to the lookup of the data transfer interfaces. Apart from the table there is
 * no state, and the scan and casts do not call _AddRef, so a caller that keeps the result must see
 * to its reference itself.
 */
#include "questionnaire/model/ZeznawikInterfaces.h"

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkOsobaKorzystaZeZwolnieniaArt21Ryczalt.h"
#include "questionnaire/model/uZwkOdliczeniaOdDochodu.h"
#include "questionnaire/model/uZwkOdliczeniaOdPodatku.h"
#include "questionnaire/model/uZwkRehabilitacja.h"
#include "questionnaire/model/uZwkRyczalt.h"
#include "questionnaire/model/uZwkSkladkiZus.h"
#include "questionnaire/model/uZwkSprzPrzetProdRosZwierz.h"
#include "questionnaire/model/uZwkZaliczkiInne.h"

#include "transfer/DataTransferInterfaces.h"

namespace {

// One row of the table. Nothing checks that the identifier and the cast belong together: a row
// with the identifier of one interface and the cast of another compiles and hands out the wrong
// part of the object. The two names need not be equal, as the row of IZeznawik with the cast to
// IZeznawikRoot shows.
struct TInterfaceEntry {
  // A pointer, not a copy: the identifier's value is read when a lookup compares it, not when the
  // table is set up.
  const QUuid* iid;
  // The common signature lets one table hold the instantiations of CastTo for all its interfaces;
  // that is why the result is an IInterface and not the interface itself.
  IInterface* (*cast)(IInterface*);
};

template <class I>
IInterface* CastTo(IInterface* obj) {
  I* i = dynamic_cast<I*>(obj);
  return i ? static_cast<IInterface*>(i) : nullptr;
}

// Every interface of the questionnaire model that has an identifier, once.
// IZezEnumeration is listed so that its identifier is known; no answer
// implements it.
const TInterfaceEntry kInterfaces[] = {
    {&ZeznawikIID::ISysNode, &CastTo<ISysNode>},
    {&ZeznawikIID::IUserMessage, &CastTo<IUserMessage>},
    {&ZeznawikIID::IUserMessagesCol, &CastTo<IUserMessagesCol>},
    {&ZeznawikIID::IZezNode, &CastTo<IZezNode>},
    {&ZeznawikIID::IZezCollection, &CastTo<IZezCollection>},
    {&ZeznawikIID::IZezField, &CastTo<IZezField>},
    {&ZeznawikIID::IZezText, &CastTo<IZezText>},
    {&ZeznawikIID::IZezFloat, &CastTo<IZezFloat>},
    {&ZeznawikIID::IZezCurrency, &CastTo<IZezCurrency>},
    {&ZeznawikIID::IZezInteger, &CastTo<IZezInteger>},
    {&ZeznawikIID::IZezDate, &CastTo<IZezDate>},
    {&ZeznawikIID::IZezBoolean, &CastTo<IZezBoolean>},
    {&ZeznawikIID::IZezEnumeration, &CastTo<IZezEnumeration>},
    {&ZeznawikIID::IZeznawik, &CastTo<IZeznawikRoot>},
    {&ZeznawikIID::IStosunekPracy, &CastTo<IStosunekPracy>},
    {&ZeznawikIID::IStosunekPracyZagranica, &CastTo<IStosunekPracyZagranica>},
    {&ZeznawikIID::IStosunekPracyCol, &CastTo<IStosunekPracyCol>},
    {&ZeznawikIID::IEmerytura, &CastTo<IEmerytura>},
    {&ZeznawikIID::IEmeryturaPolska, &CastTo<IEmeryturaPolska>},
    {&ZeznawikIID::IEmeryturaZagranica, &CastTo<IEmeryturaZagranica>},
    {&ZeznawikIID::IEmeryturaCol, &CastTo<IEmeryturaCol>},
    {&ZeznawikIID::IZaliczki, &CastTo<IZaliczki>},
    {&ZeznawikIID::IZaliczkiZrodloBase, &CastTo<IZaliczkiZrodloBase>},
    {&ZeznawikIID::IZaliczkiZrodlo, &CastTo<IZaliczkiZrodlo>},
    {&ZeznawikIID::IZaliczkiZrodloArt22Ust9, &CastTo<IZaliczkiZrodloArt22Ust9>},
    {&ZeznawikIID::IZaliczkiDzialGosp, &CastTo<IZaliczkiDzialGosp>},
    {&ZeznawikIID::IZaliczkiSkala, &CastTo<IZaliczkiSkala>},
    {&ZeznawikIID::IZaliczkiSkalaCol, &CastTo<IZaliczkiSkalaCol>},
    {&ZeznawikIID::IDzialalnoscOsobista, &CastTo<IDzialalnoscOsobista>},
    {&ZeznawikIID::IDzialalnoscOsobistaPolska, &CastTo<IDzialalnoscOsobistaPolska>},
    {&ZeznawikIID::IDzialalnoscOsobistaZagranica, &CastTo<IDzialalnoscOsobistaZagranica>},
    {&ZeznawikIID::IDzialalnoscOsobistaCol, &CastTo<IDzialalnoscOsobistaCol>},
    {&ZeznawikIID::IPrawaAutorskie, &CastTo<IPrawaAutorskie>},
    {&ZeznawikIID::IPrawaAutorskiePolska, &CastTo<IPrawaAutorskiePolska>},
    {&ZeznawikIID::IPrawaAutorskieZagranica, &CastTo<IPrawaAutorskieZagranica>},
    {&ZeznawikIID::IPrawaAutorskieCol, &CastTo<IPrawaAutorskieCol>},
    {&ZeznawikIID::IDaneIdentyfikacyjne, &CastTo<IDaneIdentyfikacyjne>},
    {&ZeznawikIID::IDaneIdentyfikacyjneCol, &CastTo<IDaneIdentyfikacyjneCol>},
    {&ZeznawikIID::IDzialGospZasadyOgolne, &CastTo<IDzialGospZasadyOgolne>},
    {&ZeznawikIID::IDzialGospZasadyOgolneCol, &CastTo<IDzialGospZasadyOgolneCol>},
    {&ZeznawikIID::IPodatekZaplaconyZaGranicaItem, &CastTo<IPodatekZaplaconyZaGranicaItem>},
    {&ZeznawikIID::IPodatekZaplaconyZaGranica, &CastTo<IPodatekZaplaconyZaGranica>},
    {&ZeznawikIID::IPodatekZaplaconyZaGranicaCol, &CastTo<IPodatekZaplaconyZaGranicaCol>},
    {&ZeznawikIID::IDzialySpecjalneProdukcjiRolnej, &CastTo<IDzialySpecjalneProdukcjiRolnej>},
    {&ZeznawikIID::IDzialySpecjalneProdukcjiRolnejCol, &CastTo<IDzialySpecjalneProdukcjiRolnejCol>},
    {&ZeznawikIID::IDzialySpecjalneProdukcjiRolnej_BezKsiag, &CastTo<IDzialySpecjalneProdukcjiRolnej_BezKsiag>},
    {&ZeznawikIID::IDzialySpecjalneProdukcjiRolnej_BezKsiagCol, &CastTo<IDzialySpecjalneProdukcjiRolnej_BezKsiagCol>},
    {&ZeznawikIID::IRyczaltStawka, &CastTo<IRyczaltStawka>},
    {&ZeznawikIID::IDzialGospRyczalt, &CastTo<IDzialGospRyczalt>},
    {&ZeznawikIID::IDzialGospRyczaltCol, &CastTo<IDzialGospRyczaltCol>},
    {&ZeznawikIID::ISprzPrzetProdRosZwierzRyczalt, &CastTo<ISprzPrzetProdRosZwierzRyczalt>},
    {&ZeznawikIID::ISprzPrzetProdRosZwierzRyczaltCol, &CastTo<ISprzPrzetProdRosZwierzRyczaltCol>},
    {&ZeznawikIID::IOsobaKorzystaZeZwolnieniaArt21Ryczalt, &CastTo<IOsobaKorzystaZeZwolnieniaArt21Ryczalt>},
    {&ZeznawikIID::IOsobaKorzystaZeZwolnieniaArt21RyczaltCol, &CastTo<IOsobaKorzystaZeZwolnieniaArt21RyczaltCol>},
    {&ZeznawikIID::IZaliczkiDGLiniowka, &CastTo<IZaliczkiDGLiniowka>},
    {&ZeznawikIID::IZaliczkiPIT36L, &CastTo<IZaliczkiPIT36L>},
    {&ZeznawikIID::IZaliczkiPIT36LCol, &CastTo<IZaliczkiPIT36LCol>},
    {&ZeznawikIID::IZaliczkiPIT38, &CastTo<IZaliczkiPIT38>},
    {&ZeznawikIID::IZaliczkiPIT38Col, &CastTo<IZaliczkiPIT38Col>},
    {&ZeznawikIID::IZaliczkiPIT39, &CastTo<IZaliczkiPIT39>},
    {&ZeznawikIID::IZaliczkiPIT39Col, &CastTo<IZaliczkiPIT39Col>},
    {&ZeznawikIID::IZaliczkiPIT28, &CastTo<IZaliczkiPIT28>},
    {&ZeznawikIID::IZaliczkiPIT28Col, &CastTo<IZaliczkiPIT28Col>},
    {&ZeznawikIID::ISkladkiZusCol, &CastTo<ISkladkiZusCol>},
    {&ZeznawikIID::ISkladkiZusItem, &CastTo<ISkladkiZusItem>},
    {&ZeznawikIID::ISkladkiZusPodatnika, &CastTo<ISkladkiZusPodatnika>},
    {&ZeznawikIID::ISkladkiZus, &CastTo<ISkladkiZus>},
    {&ZeznawikIID::IZwrotNienalezniePobranychSwiadczenCol, &CastTo<IZwrotNienalezniePobranychSwiadczenCol>},
    {&ZeznawikIID::IZwrotNienalezniePobranychSwiadczen, &CastTo<IZwrotNienalezniePobranychSwiadczen>},
    {&ZeznawikIID::IInternetCol, &CastTo<IInternetCol>},
    {&ZeznawikIID::IInternet, &CastTo<IInternet>},
    {&ZeznawikIID::INoweTechnologieCol, &CastTo<INoweTechnologieCol>},
    {&ZeznawikIID::INoweTechnologie, &CastTo<INoweTechnologie>},
    {&ZeznawikIID::IIKZECol, &CastTo<IIKZECol>},
    {&ZeznawikIID::IIKZE, &CastTo<IIKZE>},
    {&ZeznawikIID::IInneOdliczeniaOdDochoduCol, &CastTo<IInneOdliczeniaOdDochoduCol>},
    {&ZeznawikIID::IInneOdliczeniaOdDochodu, &CastTo<IInneOdliczeniaOdDochodu>},
    {&ZeznawikIID::IWyszkolUczniowCol, &CastTo<IWyszkolUczniowCol>},
    {&ZeznawikIID::IWyszkolUczniow, &CastTo<IWyszkolUczniow>},
    {&ZeznawikIID::ISkladkiSpolGospCol, &CastTo<ISkladkiSpolGospCol>},
    {&ZeznawikIID::ISkladkiSpolGosp, &CastTo<ISkladkiSpolGosp>},
    {&ZeznawikIID::IUlgaAbolicyjnaCol, &CastTo<IUlgaAbolicyjnaCol>},
    {&ZeznawikIID::IUlgaAbolicyjna, &CastTo<IUlgaAbolicyjna>},
    {&ZeznawikIID::IInneOdliczeniaOdPodatkuCol, &CastTo<IInneOdliczeniaOdPodatkuCol>},
    {&ZeznawikIID::IInneOdliczeniaOdPodatku, &CastTo<IInneOdliczeniaOdPodatku>},
    {&ZeznawikIID::IRehabilitacjaCol, &CastTo<IRehabilitacjaCol>},
    {&ZeznawikIID::IRehabilitacjaForma, &CastTo<IRehabilitacjaForma>},
    {&ZeznawikIID::IRehabilitacja, &CastTo<IRehabilitacja>},
    {&ZeznawikIID::IDarowiznaCol, &CastTo<IDarowiznaCol>},
    {&ZeznawikIID::IDarowizna, &CastTo<IDarowizna>},
    {&ZeznawikIID::IKwotyDarowizny, &CastTo<IKwotyDarowizny>},
    {&ZeznawikIID::IUlgaNaDzieciCol, &CastTo<IUlgaNaDzieciCol>},
    {&ZeznawikIID::IUlgaNaDzieci, &CastTo<IUlgaNaDzieci>},
    {&ZeznawikIID::IUlgaNaDzieciPodatnik, &CastTo<IUlgaNaDzieciPodatnik>},
    {&ZeznawikIID::IUlgaNaDzieciDzieckoCol, &CastTo<IUlgaNaDzieciDzieckoCol>},
    {&ZeznawikIID::IUlgaNaDzieciDziecko, &CastTo<IUlgaNaDzieciDziecko>},
    {&ZeznawikIID::IUlgaNaDzieciDzieckoPodatnikInfo, &CastTo<IUlgaNaDzieciDzieckoPodatnikInfo>},
};

}  // namespace

// Returns nullptr both for an object that lacks a known interface and for a null object, so a
// caller cannot tell these apart from the result. The object is not changed by the table scan.
IInterface* FindZeznawikInterface(IInterface* obj, const QUuid& iid) {
  // Settled before the scan, so neither the casts nor the data transfer lookup receives a null
  // object from here.
  if (!obj) return nullptr;
  // A plain linear scan: the order of the rows affects only how many comparisons are made, as long
  // as each identifier is listed once. With a duplicate, the upper row would answer and the lower
  // one would not be reached.
  for (const TInterfaceEntry& e : kInterfaces) {
    // An equal identifier ends the search even when the cast gives nullptr. Asking an answer for
    // IZezEnumeration therefore stops at its row with nullptr; without that row the question would
    // go on to the data transfer lookup.
    if (*e.iid == iid) return e.cast(obj);
  }
  // Reached only when no row holds the identifier, so a row above takes precedence over an entry
  // with the same identifier there. Its result is returned unchanged.
  return FindDataTransferInterface(obj, iid);
}
