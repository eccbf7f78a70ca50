/*
 * Defines the abstract contract through which a user interface drives the tax questionnaire.
 * Control starts at IZeznawikRoot: a caller takes a topic collection from it, adds an item for a
 * person, and then works with the answers through the value nodes that the item's getters hand out
 * as TIntf handles. Questions run the other way, from the model to the IZeznawikDialogs object
 * given to the root. The interfaces derive virtually, so a class that combines a framework node
 * with a topic interface shares one base subobject among the interfaces it implements.
 */
#pragma once

// The interfaces of the questionnaire model root, of the questions the root
// and its topics ask the user, and of the topics built so far (the income
// topics, the separate returns' topics, the advances). The user interface
// sees the model only through these and the framework's interfaces
// (ZeznawikInterfaces.h).

#include "questionnaire/model/ZeznawikInterfaces.h"

#include "engine/TKogoDane.h"
#include "transfer/UDataTransferPITIntf.h"

#include <vector>

namespace ZeznawikIID {
// The constants carry the same names as the interfaces they identify, which works because they
// live in a namespace of their own. Being inline, each is one object for the whole program. A
// mistyped string still compiles: QUuid turns a malformed text into the null identifier, so a new
// entry needs a well-formed value that differs from the others.
inline const QUuid IZeznawik{QStringLiteral("{620D46E5-C265-4C33-BA0F-85DF356D4280}")};
inline const QUuid IStosunekPracy{QStringLiteral("{CD0DF72B-585C-43BE-A81B-517B0A9D374E}")};
inline const QUuid IStosunekPracyZagranica{QStringLiteral("{24864873-397B-4165-BBE0-E4E013905B9F}")};
inline const QUuid IStosunekPracyCol{QStringLiteral("{6245429E-2A94-4DE9-9FA7-90F8787B4E92}")};
inline const QUuid IEmerytura{QStringLiteral("{A5F37EDA-1DDB-46FB-89C6-26C0CC5CE4CA}")};
inline const QUuid IEmeryturaPolska{QStringLiteral("{547D3C33-355B-40C5-A3E7-172CBA86161C}")};
inline const QUuid IEmeryturaZagranica{QStringLiteral("{9FEC5744-8628-4C82-8678-F1A952454BC9}")};
inline const QUuid IEmeryturaCol{QStringLiteral("{29B8D412-9A22-4E5D-8809-102961D9779B}")};
inline const QUuid IZaliczki{QStringLiteral("{F919B29F-BAD8-4345-8DED-C9C77C4F9EC3}")};
inline const QUuid IZaliczkiZrodloBase{QStringLiteral("{F2F6A418-F394-4ED5-A7CC-EEA0BA9DB72E}")};
inline const QUuid IZaliczkiZrodlo{QStringLiteral("{356B0E58-36D9-4D79-98EF-B277AC14C564}")};
inline const QUuid IZaliczkiZrodloArt22Ust9{QStringLiteral("{F0667A3D-D2BB-435C-90C1-FDBBD88AF091}")};
inline const QUuid IZaliczkiDzialGosp{QStringLiteral("{8CDCCD30-C1A8-4799-B8A2-ECD0FE93EF1E}")};
inline const QUuid IZaliczkiSkala{QStringLiteral("{0C7E267B-B9CA-4922-B13A-7CF686CD42A0}")};
inline const QUuid IZaliczkiSkalaCol{QStringLiteral("{FF104EBD-5999-42FC-A8F6-E3FF0BD02755}")};
inline const QUuid IPodatnikCol{QStringLiteral("{4CCB7170-6B20-4BB9-9F61-0A31400C05A9}")};
inline const QUuid IDzialalnoscOsobista{QStringLiteral("{BF7EC150-71A3-4AA7-B148-58CCE78BA802}")};
inline const QUuid IDzialalnoscOsobistaPolska{QStringLiteral("{535CD4D7-BE70-4C04-A7FD-338C536C096A}")};
inline const QUuid IDzialalnoscOsobistaZagranica{QStringLiteral("{E4D0B3E8-FE6F-4A67-A057-7E3335FABEC9}")};
inline const QUuid IDzialalnoscOsobistaCol{QStringLiteral("{079C846A-192D-406C-88B5-C0AA2FD14E5E}")};
inline const QUuid IPrawaAutorskie{QStringLiteral("{324964A2-693C-4AB6-86F7-F0A9381537D6}")};
inline const QUuid IPrawaAutorskiePolska{QStringLiteral("{F83922BA-8EA8-43A6-9512-FF156FD5CD93}")};
inline const QUuid IPrawaAutorskieZagranica{QStringLiteral("{7CFB3715-ABAF-4911-9ECA-963A0ACE9824}")};
inline const QUuid IPrawaAutorskieCol{QStringLiteral("{7B2DEB94-E32E-4291-AE22-CC264E0D48EC}")};
inline const QUuid IDaneIdentyfikacyjne{QStringLiteral("{E9CFD5FF-C3C3-4220-B47D-30B46E882865}")};
inline const QUuid IDaneIdentyfikacyjneCol{QStringLiteral("{8E0A312E-0A6D-4B53-B166-DD9FEA4CE49A}")};
inline const QUuid IDzialGospZasadyOgolne{QStringLiteral("{AB2B60FB-8275-4AA8-984B-943328AC7A64}")};
inline const QUuid IDzialGospZasadyOgolneCol{QStringLiteral("{590BA0BC-8796-4F70-88E0-F37B676F1F56}")};
inline const QUuid IPodatekZaplaconyZaGranicaItem{QStringLiteral("{7BB5A519-664A-4119-A6C3-52DE11F0E41F}")};
inline const QUuid IPodatekZaplaconyZaGranica{QStringLiteral("{B9A74050-17E5-494D-8261-D35A4C1E6CA2}")};
inline const QUuid IPodatekZaplaconyZaGranicaCol{QStringLiteral("{39440F98-D0AD-42AB-8018-690E649856FD}")};
inline const QUuid IDzialySpecjalneProdukcjiRolnej{QStringLiteral("{3F1C6A52-8B0E-4D47-9E21-6C2B7A90D415}")};
inline const QUuid IDzialySpecjalneProdukcjiRolnejCol{QStringLiteral("{9D4E2B17-5A63-4C08-B1F9-2E7D30C8A6B2}")};
inline const QUuid IDzialySpecjalneProdukcjiRolnej_BezKsiag{QStringLiteral("{C27A8E45-1D9B-4F3A-A6E0-75B4D1F2C983}")};
inline const QUuid IDzialySpecjalneProdukcjiRolnej_BezKsiagCol{QStringLiteral("{6E95D0B3-4C21-47AF-8D3E-B0A1F7C52E64}")};
}  // namespace ZeznawikIID

// --- the questions -------------------------------------------------------------------------------
// Each result's first value is the positive answer.

enum TCreateSkalaRyczaltDialogResult : std::uint8_t { csrdrCancel, csrdrSkala, csrdrRyczalt };
// The values count from 0, so crdWspolne is 0 and crdAnuluj is 2. Cancelling has a different
// number in other results, such as 1 in TOKCancelDialogResult, so compare with the enumerators and
// do not convert between the types by number.
enum TConvertRozliczenieDialog : std::uint8_t { crdWspolne, crdOsobne, crdAnuluj, crdOk };
enum TWyborDialogResult : std::uint8_t { wdrUsunac, wdrPrzeniesc, wdrAnuluj };
// The enumeration is unscoped, so Ok and Cancel become names of the enclosing global scope.
// Another unscoped enumeration there cannot use either name again.
enum TOKCancelDialogResult : std::uint8_t { Ok, Cancel };
// The digits at the end of each enumerator keep it apart from the plain Cancel above and from the
// results of the next question, since they all share one scope.
enum TDialogResultMantis0005928 : std::uint8_t { MalzonkowOsobno5928, Podatnika5928, Cancel5928 };
enum TDialogResultMantis0006357 : std::uint8_t { PIT37_6357, PITOP_6357, Cancel_6357 };

// Implemented by the user interface; the model asks through it.
class IZeznawikDialogs : public virtual IInterface {
 public:
  // The answer is the return value, so an implementation has to wait for the user before it
  // returns; the model carries on with the result straight after the call.
  virtual TCreateSkalaRyczaltDialogResult ShowCreateSkalaRyczaltDialogResult() = 0;
  // The two flags tell the implementation which of the separate and joint answers it may offer.
  // Returning crdOsobne while OsobneEnabled is false, or crdWspolne while WspolneEnabled is false,
  // would hand the model a choice it had ruled out.
  virtual TConvertRozliczenieDialog ShowConvertRozliczenieDialog(const QString& Text, bool OsobneEnabled,
                                                                 bool WspolneEnabled) = 0;
  virtual bool ShowAcceptKraj(const QString& Text) = 0;
  virtual TWyborDialogResult ShowDialogMantis0005234(const QString& Text) = 0;
  // The one method here without a result: the model learns nothing from it and cannot branch on
  // how the user closed the message.
  virtual void ShowInfoMessage(const QString& Text) = 0;
  virtual TOKCancelDialogResult ShowDialogMantis0005063(const QString& Text, TKogoDane Kogo) = 0;
  virtual TDialogResultMantis0005928 ShowDialogMantis0005928(bool OsobnoEnabled) = 0;
  virtual TDialogResultMantis0006357 ShowDialogMantis0006357() = 0;
};

// --- employment ------------------------------------------------------------------------------------

class IStosunekPracy : public virtual IZezNode {
 public:
  // The person and the domestic flag come back as plain values, not as nodes, and there is no
  // setter beside them. A caller settles both when it chooses the collection's Add method and its
  // argument.
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod50Proc() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetKoszty50Proc() = 0;
  // One question is spread over two boolean nodes here, and likewise for the commuting and
  // separation-allowance pairs below. The interface itself does not keep a pair exclusive, so code
  // that reads one has to allow for neither being ticked, not just for one or the other.
  virtual TIntf<IZezBoolean> GetIloscSPJeden() = 0;
  virtual TIntf<IZezBoolean> GetIloscSPWiele() = 0;
  virtual TIntf<IZezBoolean> GetInfoDojazdZDojazdem() = 0;
  virtual TIntf<IZezBoolean> GetInfoDojazdBezDojazdu() = 0;
  virtual TIntf<IZezBoolean> GetDodatekZaRozlakeByl() = 0;
  virtual TIntf<IZezBoolean> GetDodatekZaRozlakeNieByl() = 0;
  virtual TIntf<IZezCurrency> GetKosztyBilety() = 0;
  virtual TIntf<IZezCurrency> GetKosztyFaktyczne() = 0;
  // Income, loss and advance sit in the common interface, so they can be reached on a foreign item
  // too. Personal activity and author's rights differ: there these three belong to the domestic
  // interface alone.
  virtual TIntf<IZezCurrency> GetDochod() = 0;
  virtual TIntf<IZezCurrency> GetStrata() = 0;
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
};

// Adds the country, the two methods and the foreign tax to everything the common interface has.
// There is no matching domestic interface, which is why AddPolska of the collection returns the
// common one.
class IStosunekPracyZagranica : public virtual IStosunekPracy {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IStosunekPracyCol : public virtual IZezCollection {
 public:
  // The choice between the two Add methods fixes the kind of the item. The results differ in type
  // as well, so the country and method nodes are at hand without a cast only after AddZagranica.
  virtual TIntf<IStosunekPracy> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IStosunekPracyZagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

// --- pensions ---------------------------------------------------------------------------------------

class IEmerytura : public virtual IZezNode {
 public:
  // The common part holds no amounts, because the two kinds do not share the same set: GetPrzychod
  // and GetZaliczka are domestic, GetPodatek is foreign. A caller holding an IEmerytura has to get
  // the derived interface first, and since the inheritance is virtual a static_cast down to it
  // does not compile.
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
};

// TEmeryturaPolska answers these getters by wrapping its child pointers, which start as nullptr
// and are meant to be filled by CreateChilds. The getters are therefore of use only once the
// item's children exist.
class IEmeryturaPolska : public virtual IEmerytura {
 public:
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetNieubruttowiona() = 0;
  virtual TIntf<IZezCurrency> GetUbruttowiona() = 0;
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
};

class IEmeryturaZagranica : public virtual IEmerytura {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  // TEmeryturaZagranica holds these two as separate nodes and keeps them exclusive in its change
  // notification, so ticking one can alter the other. Read both again after a change instead of
  // relying on a remembered value.
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  virtual TIntf<IZezCurrency> GetNieubruttowiona() = 0;
  virtual TIntf<IZezCurrency> GetUbruttowiona() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IEmeryturaCol : public virtual IZezCollection {
 public:
  // Both amounts named Nieubruttowiona and Ubruttowiona exist on either result, but through two
  // unrelated declarations. Code meant to serve both kinds cannot reach them through IEmerytura.
  virtual TIntf<IEmeryturaPolska> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IEmeryturaZagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

// --- advances on the tax-scale return ------------------------------------------------------------

class IZaliczki : public virtual IZezNode {
 public:
  // The person is all that the advances of the different returns have in common here.
  // IZaliczkiSkala and the PIT-36L, PIT-38, PIT-39 and PIT-28 interfaces each add their own nodes
  // to it.
  virtual TKogoDane GetKogo() = 0;
};

// Holds the four amounts common to the sources and leaves the advance out, because its form
// differs: IZaliczkiZrodlo has one, while IZaliczkiDGLiniowka has two under other names.
class IZaliczkiZrodloBase : public virtual IZezNode {
 public:
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetDochod() = 0;
  virtual TIntf<IZezCurrency> GetStrata() = 0;
};

class IZaliczkiZrodlo : public virtual IZaliczkiZrodloBase {
 public:
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
};

// Extends the ordinary source with a second revenue and a second cost node. IZaliczkiSkala hands
// it out for employment and author's rights, the two topics whose own items also have the 50Proc
// amounts.
class IZaliczkiZrodloArt22Ust9 : public virtual IZaliczkiZrodlo {
 public:
  virtual TIntf<IZezCurrency> GetPrzychod50Proc() = 0;
  virtual TIntf<IZezCurrency> GetKoszty50Proc() = 0;
};

// Derives from the base and not from IZaliczkiZrodlo, although it declares a GetZaliczka too. The
// two methods are unrelated, so this source cannot be passed where an IZaliczkiZrodlo is expected.
class IZaliczkiDzialGosp : public virtual IZaliczkiZrodloBase {
 public:
  virtual TIntf<IZezCurrency> GetDochodDG() = 0;
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
  virtual TIntf<IZezCurrency> GetSumaNaleznychZaliczek() = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiMetodaUproszczona() = 0;
};

// Months 1 to 12.
using TMiesiac = int;

class IZaliczkiSkala : public virtual IZaliczki {
 public:
  // Nine getters, from here to GetInneZrodla, each lead to a source node with amounts of its own.
  // They are intermediate nodes, so reading the employment advance takes two steps:
  // GetStosunekPracy, then GetZaliczka on the result.
  virtual TIntf<IZaliczkiZrodloArt22Ust9> GetStosunekPracy() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetEmeryturaKraj() = 0;
  virtual TIntf<IZaliczkiDzialGosp> GetDzialGosp() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetDSPR() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetDzialOsob() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetNajem() = 0;
  virtual TIntf<IZaliczkiZrodloArt22Ust9> GetPrawaAutor() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetOdplatneZbycie() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetInneZrodla() = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiWplacone() = 0;
  // The yes and the no are separate nodes, so an unanswered question can be told from a no: both
  // are then unticked.
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() = 0;
  // nil outside months 1 to 12.
  virtual TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac pMiesiac) = 0;
  // Months are numbered from 1, so December is 12. A loop from 0 to 11 would ask for a month that
  // does not exist and leave December out. With four such getters, a full year comes to 48 nodes
  // per item.
  virtual TIntf<IZezCurrency> GetOdsetkiArt22eUst1(TMiesiac pMiesiac) = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiArt44ust1(TMiesiac pMiesiac) = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiArt44ust1a(TMiesiac pMiesiac) = 0;
};

class IZaliczkiSkalaCol : public virtual IZezCollection {
 public:
  // A new item for the person, even when one exists (callers ask Exist
  // first); nil when the change was refused.
  virtual TIntf<IZaliczkiSkala> Add(TKogoDane pKogo) = 0;
  virtual bool Exist(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};

// --- personal activity ------------------------------------------------------------------------------

class IDzialalnoscOsobista : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  // Of the four cost amounts, Art5, Art7 and Art9 each have their own Jeden and Wiele pair, and
  // Art2 has none. The pairs are independent: what is ticked for Art5 says nothing about Art7.
  virtual TIntf<IZezCurrency> GetKosztyArt2() = 0;
  virtual TIntf<IZezCurrency> GetKosztyArt5() = 0;
  virtual TIntf<IZezBoolean> GetKosztyArt5IloscStosunkowJeden() = 0;
  virtual TIntf<IZezBoolean> GetKosztyArt5IloscStosunkowWiele() = 0;
  virtual TIntf<IZezCurrency> GetKosztyArt7() = 0;
  virtual TIntf<IZezBoolean> GetKosztyArt7IloscStosunkowJeden() = 0;
  virtual TIntf<IZezBoolean> GetKosztyArt7IloscStosunkowWiele() = 0;
  virtual TIntf<IZezCurrency> GetKosztyArt9() = 0;
  virtual TIntf<IZezBoolean> GetKosztyArt9IloscStosunkowJeden() = 0;
  virtual TIntf<IZezBoolean> GetKosztyArt9IloscStosunkowWiele() = 0;
};

// Income, loss and advance are declared here and not in the common interface, so code working with
// an IDzialalnoscOsobista cannot ask a foreign item for them by mistake.
class IDzialalnoscOsobistaPolska : public virtual IDzialalnoscOsobista {
 public:
  virtual TIntf<IZezCurrency> GetDochod() = 0;
  virtual TIntf<IZezCurrency> GetStrata() = 0;
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
};

// Has the tax paid abroad where the domestic interface has the advance. The cost nodes with their
// pairs come from the common interface and are the same for both kinds.
class IDzialalnoscOsobistaZagranica : public virtual IDzialalnoscOsobista {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IDzialalnoscOsobistaCol : public virtual IZezCollection {
 public:
  // Each Add method returns the derived interface of its kind, so a new item's own nodes are
  // reachable at once. An item obtained later as a common IDzialalnoscOsobista shows its kind
  // through GetPolska.
  virtual TIntf<IDzialalnoscOsobistaPolska> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IDzialalnoscOsobistaZagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

// --- author's rights --------------------------------------------------------------------------------

class IPrawaAutorskie : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  // Ordinary and 50Proc amounts are separate nodes, for revenue and for costs alike. Neither is
  // declared to include the other, so code that fills one has to decide about the other as well.
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod50Proc() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetKoszty50Proc() = 0;
};

class IPrawaAutorskiePolska : public virtual IPrawaAutorskie {
 public:
  virtual TIntf<IZezCurrency> GetDochod() = 0;
  virtual TIntf<IZezCurrency> GetStrata() = 0;
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
};

class IPrawaAutorskieZagranica : public virtual IPrawaAutorskie {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  // This boolean and the five amounts named UlgaAbol form a second set beside the ordinary
  // revenue, costs, their 50Proc counterparts and the tax. Every amount of the foreign item thus
  // has two nodes, and a caller must pick the right one, for instance GetPodatek or
  // GetUlgaAbolPodatek.
  virtual TIntf<IZezBoolean> GetUlgaAbolObliczanie() = 0;
  virtual TIntf<IZezCurrency> GetUlgaAbolPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetUlgaAbolPrzychod50Proc() = 0;
  virtual TIntf<IZezCurrency> GetUlgaAbolKoszty() = 0;
  virtual TIntf<IZezCurrency> GetUlgaAbolKoszty50Proc() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
  virtual TIntf<IZezCurrency> GetUlgaAbolPodatek() = 0;
};

class IPrawaAutorskieCol : public virtual IZezCollection {
 public:
  virtual TIntf<IPrawaAutorskiePolska> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IPrawaAutorskieZagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

// --- paid disposal of things and other sources ------------------------------------------------------

class IOdplatneZbycieRzeczyArt10 : public virtual IZezNode {
 public:
  // Serves the domestic item directly and the foreign item as its base, since revenue and costs
  // are common to both. No advance can be reached through it, unlike IInneZrodla, which otherwise
  // has the same members.
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
};

class IOdplatneZbycieRzeczyArt10Zagranica : public virtual IOdplatneZbycieRzeczyArt10 {
 public:
  // The same four additions as in the foreign interface of the other sources, yet the two types
  // are unrelated. Code for both has to be a template or be written twice.
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IOdplatneZbycieRzeczyArt10Col : public virtual IZezCollection {
 public:
  virtual TIntf<IOdplatneZbycieRzeczyArt10> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IOdplatneZbycieRzeczyArt10Zagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

// TInneZrodla implements this for both kinds and creates the same three nodes for each.
// GetZaliczka therefore returns a node on a foreign item as well, but that node is neither reread
// by Update nor written to the PIT/ZG.
class IInneZrodla : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
};

class IInneZrodlaZagranica : public virtual IInneZrodla {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  // The order in TInneZrodlaKsztalt decides what these mean together: with both true the item is
  // written as progression, and with neither true just the country reaches the annex, without any
  // amounts.
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IInneZrodlaCol : public virtual IZezCollection {
 public:
  // TInneZrodlaCol treats the two methods differently. Calling AddPolska twice for one person
  // gives the same item twice, so the second caller edits the first one's answers; AddZagranica
  // does not look for an existing item before it makes one.
  virtual TIntf<IInneZrodla> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IInneZrodlaZagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

// --- identification data ----------------------------------------------------------------------------

class IDaneIdentyfikacyjne : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual TIntf<IZezText> GetNrIdent() = 0;
  virtual TIntf<IZezText> GetNazwisko() = 0;
  virtual TIntf<IZezText> GetImie() = 0;
  virtual TIntf<IZezDate> GetDataUrodzenia() = 0;
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezText> GetWojewodztwo() = 0;
  virtual TIntf<IZezText> GetPowiat() = 0;
  virtual TIntf<IZezText> GetGmina() = 0;
  virtual TIntf<IZezText> GetUlica() = 0;
  virtual TIntf<IZezText> GetNrDomu() = 0;
  virtual TIntf<IZezText> GetNrLokalu() = 0;
  virtual TIntf<IZezText> GetMiescowosc() = 0;
  virtual TIntf<IZezText> GetKodPocztowy() = 0;
  virtual TIntf<IZezText> GetPoczta() = 0;
  virtual TIntf<IZezText> GetUrzadSkarbowy() = 0;
  // The name contains Polish letters, so the source has to stay in an encoding the compiler reads
  // correctly. A careless re-encoding would change the identifier, and overriding classes would no
  // longer match it.
  virtual TIntf<IZezBoolean> GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków() = 0;
  virtual TIntf<IZezBoolean> GetPITD_OrzeczenieSeparacji() = 0;
  virtual TIntf<IZezBoolean> GetPITO_NieWypelniamDanychMalzonkaNaPITO() = 0;
  virtual TIntf<IZezBoolean> GetPodatnikBezMalzonek() = 0;
  virtual TIntf<IZezBoolean> GetMalzonekZmarl() = 0;
  virtual TIntf<IZezBoolean> GetBrakWspolnMajatkow() = 0;
  virtual TIntf<IZezBoolean> GetAdresZamieszMalzonkTakiSamJakPodatn() = 0;
};

class IDaneIdentyfikacyjneCol : public virtual IZezCollection {
 public:
  // A method named Add in a derived interface hides every inherited overload of that name. The
  // using declaration below makes those of IZezCollection callable again, and the other
  // collections here that declare their own Add need it for the same reason.
  virtual TIntf<IDaneIdentyfikacyjne> Add(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};

// --- business on the general rules ------------------------------------------------------------

class IDzialGospZasadyOgolne : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  // One interface covers domestic and foreign business, so the country and method nodes are
  // declared for a domestic item too. Check this flag before giving them a meaning, because the
  // type does not tell the two kinds apart.
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  // The form of taxation is an answer the user can change, not a property fixed at creation. The
  // same item can therefore move from the scale to the flat rate, which changes the HasData result
  // it counts towards.
  virtual TIntf<IZezBoolean> GetFormaOpodatSkala() = 0;
  virtual TIntf<IZezBoolean> GetFormaOpodatLiniowka() = 0;
  virtual TIntf<IZezBoolean> GetDzialalnoscJednoosobowa() = 0;
  virtual TIntf<IZezBoolean> GetDzialalnoscSpolka() = 0;
  virtual TIntf<IZezText> GetRodzajDzialalnosci() = 0;
  virtual TIntf<IZezText> GetRegon() = 0;
  virtual TIntf<IZezText> GetMiejsceProwadzenia() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezBoolean> GetIgnorujUdzialProcentPrzych() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezBoolean> GetIgnorujUdzialProcentKoszty() = 0;
  // A single node stands for income and loss together, unlike the separate GetDochod and GetStrata
  // of employment. Code that moves an amount between the two shapes has to split or join it by
  // sign.
  virtual TIntf<IZezCurrency> GetDochodStrata() = 0;
  virtual TIntf<IZezText> GetNazwaSpolki() = 0;
  virtual TIntf<IZezFloat> GetUdzial() = 0;
  virtual TIntf<IZezText> GetIdentyfikatorPodatkowy() = 0;
  // The partnership's revenue, costs and result are nodes apart from GetPrzychod, GetKoszty and
  // GetDochodStrata above. Together with GetUdzial they let an item hold the whole firm's figures
  // beside the person's own.
  virtual TIntf<IZezCurrency> GetPrzychodSpolki() = 0;
  virtual TIntf<IZezCurrency> GetKosztySpolki() = 0;
  virtual TIntf<IZezCurrency> GetDochodStrataSpolki() = 0;
  // A plain bool with no node behind it: there is nothing to tick or to watch for changes, so ask
  // again after the country or the method has changed.
  virtual bool IstniejeJuzDGZagSkalaProgresjaZTakimKrajem() = 0;
};

class IDzialGospZasadyOgolneCol : public virtual IZezCollection {
 public:
  // A new item of the person, domestic or foreign; nil when the change was
  // refused.
  virtual TIntf<IDzialGospZasadyOgolne> Add(TKogoDane pKogo, bool pPolska) = 0;
  using IZezCollection::Add;
  // Needs the form of taxation as well as the person, because items of both forms live in this one
  // collection. Asking about a person as a whole takes two calls, one with true and one with
  // false.
  virtual bool HasData(TKogoDane pKogo, bool pLiniowka) = 0;
};

// --- tax paid abroad -------------------------------------------------------------------------------

class IPodatekZaplaconyZaGranicaItem : public virtual IZezNode {
 public:
  // There is no person on the entry; it belongs to the IPodatekZaplaconyZaGranica that holds it.
  // Code given just an entry cannot tell whose tax it is and has to be passed the parent too.
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezCurrency> GetPodatekSkala() = 0;
  virtual TIntf<IZezCurrency> GetPodatekLiniowka() = 0;
};

class IPodatekZaplaconyZaGranica : public virtual IZezCollection {
 public:
  // This node is itself a collection, which makes the topic two levels deep: the outer collection
  // holds a node per Add call, and that node holds the country entries. A new amount therefore
  // takes Add for the person, then AddPodatek, then the entry's scale or flat-rate node.
  virtual TKogoDane GetKogo() = 0;
  // A new country entry; nil when the change was refused.
  virtual TIntf<IPodatekZaplaconyZaGranicaItem> AddPodatek() = 0;
};

class IPodatekZaplaconyZaGranicaCol : public virtual IZezCollection {
 public:
  // A new node of the person; nil when the change was refused.
  virtual TIntf<IPodatekZaplaconyZaGranica> Add(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};

// --- special agricultural production -------------------------------------------------------------

class IDzialySpecjalneProdukcjiRolnej : public virtual IZezNode {
 public:
  // There is no GetPolska here and no country, so unlike the business topic these items have no
  // foreign kind, and Add needs nothing but the person.
  virtual TKogoDane GetKogo() = 0;
  virtual TIntf<IZezBoolean> GetFormaOpodatSkala() = 0;
  virtual TIntf<IZezBoolean> GetFormaOpodatLiniowka() = 0;
  virtual TIntf<IZezBoolean> GetDzialalnoscJednoosobowa() = 0;
  virtual TIntf<IZezBoolean> GetDzialalnoscSpolka() = 0;
  virtual TIntf<IZezText> GetMiejsceProwadzenia() = 0;
  virtual TIntf<IZezText> GetRodzaj() = 0;
  virtual TIntf<IZezText> GetNumer() = 0;
  virtual TIntf<IZezInteger> GetRozmiar() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetDochodStrata() = 0;
  virtual TIntf<IZezFloat> GetUdzial() = 0;
  virtual TIntf<IZezCurrency> GetPrzychodSpolki() = 0;
  virtual TIntf<IZezCurrency> GetKosztySpolki() = 0;
  virtual TIntf<IZezCurrency> GetDochodStrataSpolki() = 0;
};

class IDzialySpecjalneProdukcjiRolnejCol : public virtual IZezCollection {
 public:
  // A new item of the person; nil when the change was refused.
  virtual TIntf<IDzialySpecjalneProdukcjiRolnej> Add(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
  // Split by form of taxation in the same way as for business, since GetFormaOpodatSkala and
  // GetFormaOpodatLiniowka are answers of the item.
  virtual bool HasData(TKogoDane pKogo, bool pLiniowka) = 0;
};

class IDzialySpecjalneProdukcjiRolnej_BezKsiag : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  // The revenue is the sole amount: with no costs or result node, nothing here allows an income to
  // be worked out from the item alone.
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
};

class IDzialySpecjalneProdukcjiRolnej_BezKsiagCol : public virtual IZezCollection {
 public:
  // A new item of the person; nil when the change was refused.
  virtual TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag> Add(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

// --- the separate returns' topics: lump sum, rent, capital gains, property sales, their advances ------

namespace ZeznawikIID {
inline const QUuid IRyczaltStawka{QStringLiteral("{F1D70EB4-62B2-4F94-89D0-A5B108FD903D}")};
inline const QUuid IDzialGospRyczalt{QStringLiteral("{A1AA9418-DEC8-4094-809E-7466F37B9AC1}")};
inline const QUuid IDzialGospRyczaltCol{QStringLiteral("{AADE4A42-109F-4476-B698-442D07D9A649}")};
}  // namespace ZeznawikIID

class IRyczaltStawka : public virtual IZezNode {
 public:
  // The three amounts divide the revenue of one rate. The rate is not stored here; it follows from
  // the getter of IDzialGospRyczalt that returned the node, so pass it along when handing this
  // interface on.
  virtual TIntf<IZezCurrency> GetBezZwolnienia() = 0;
  virtual TIntf<IZezCurrency> GetZeZwolnieniem() = 0;
  virtual TIntf<IZezCurrency> GetArt17() = 0;
};

class IDzialGospRyczalt : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezBoolean> GetDzialalnoscJednoosobowa() = 0;
  virtual TIntf<IZezBoolean> GetDzialalnoscSpolka() = 0;
  virtual TIntf<IZezText> GetRodzajDzialal() = 0;
  virtual TIntf<IZezText> GetMiejsceDzialal() = 0;
  virtual TIntf<IZezText> GetNazwaSpolki() = 0;
  virtual TIntf<IZezText> GetNipSpolki() = 0;
  virtual TIntf<IZezFloat> GetUdzialPodatnika() = 0;
  // Six rates are declared for the taxpayer and the same six for the partnership. With three
  // amounts behind each, one item has 12 rate nodes and 36 amounts. The rate is part of the method
  // name, so a new one needs a getter in both groups and code in every place that goes through
  // them.
  virtual TIntf<IRyczaltStawka> GetStawka3Podatnik() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka5Podatnik() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka8Podatnik() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka10Podatnik() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka17Podatnik() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka20Podatnik() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka3Spolka() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka5Spolka() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka8Spolka() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka10Spolka() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka17Spolka() = 0;
  virtual TIntf<IRyczaltStawka> GetStawka20Spolka() = 0;
};

class IDzialGospRyczaltCol : public virtual IZezCollection {
 public:
  // The kind is chosen by the flag and not by separate methods, and the result has the same type
  // either way. GetPolska on the item is how to find it out afterwards.
  virtual TIntf<IDzialGospRyczalt> Add(TKogoDane pKogo, bool pPolska) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};

namespace ZeznawikIID {
inline const QUuid ISprzPrzetProdRosZwierzRyczalt{QStringLiteral("{81E4DC3D-E151-4473-9A4D-B50BEDB38D18}")};
inline const QUuid ISprzPrzetProdRosZwierzRyczaltCol{QStringLiteral("{7EBE10C2-F438-4DDE-B6DC-342D4673B589}")};
}  // namespace ZeznawikIID

class ISprzPrzetProdRosZwierzRyczalt : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezText> GetRodzajDzialalnosci() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetPrzychodArt17() = 0;
};

class ISprzPrzetProdRosZwierzRyczaltCol : public virtual IZezCollection {
 public:
  // Both methods return the same interface, which has no country node. The two results differ to a
  // caller just in what GetPolska answers.
  virtual TIntf<ISprzPrzetProdRosZwierzRyczalt> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<ISprzPrzetProdRosZwierzRyczalt> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

namespace ZeznawikIID {
inline const QUuid IOsobaKorzystaZeZwolnieniaArt21Ryczalt{QStringLiteral("{64CE7C40-9EED-415B-BF83-8C2E9E0B45A9}")};
inline const QUuid IOsobaKorzystaZeZwolnieniaArt21RyczaltCol{QStringLiteral("{55ACEA64-29BF-4EED-B090-F4F97D9A37B1}")};
}  // namespace ZeznawikIID

class IOsobaKorzystaZeZwolnieniaArt21Ryczalt : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  // Three nodes carry one answer: exempt in full, in part, or not at all. The interface does not
  // enforce that one is ticked, so a reader needs a branch for a question left open.
  virtual TIntf<IZezBoolean> GetTakOdCalosciPrzychodow() = 0;
  virtual TIntf<IZezBoolean> GetTakOdCzesciPrzychodow() = 0;
  virtual TIntf<IZezBoolean> GetNie() = 0;
};

class IOsobaKorzystaZeZwolnieniaArt21RyczaltCol : public virtual IZezCollection {
 public:
  // The person's item: the existing one, else a new one (nil when refused).
  virtual TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt> Add(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};

// Shared by rent on the scale and rent on the lump sum, which have no more than the person, the
// kind and the revenue in common. Holding an INajem does not tell which of the two taxations
// applies.
class INajem : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
};

class INajemSkalaPolska : public virtual INajem {
 public:
  // Costs are declared here and again in the foreign interface, not in INajem, because lump-sum
  // rent has none. Code that needs costs for both scale kinds must treat them one by one.
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetZaliczka() = 0;
};

class INajemSkalaZagranica : public virtual INajem {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezBoolean> GetProporcja() = 0;
  virtual TIntf<IZezBoolean> GetProgresja() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class INajemRyczalt : public virtual INajem {
 public:
  virtual TIntf<IZezText> GetRodzajDzialalnosci() = 0;
  virtual TIntf<IZezCurrency> GetPrzychodArt17() = 0;
};

class INajemSkalaCol : public virtual IZezCollection {
 public:
  virtual TIntf<INajemSkalaPolska> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<INajemSkalaZagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

class INajemRyczaltCol : public virtual IZezCollection {
 public:
  // Unlike INajemSkalaCol, both methods give the same type. The lump-sum interface has no country,
  // method or foreign tax node, so a foreign item offers no more than a domestic one.
  virtual TIntf<INajemRyczalt> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<INajemRyczalt> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

class IZrodloPIT38 : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  // The tax rate of the person's PIT-38 (box 30, a percentage), shared by
  // every item of the person.
  virtual TIntf<IZezFloat> GetStawkaPodatku() = 0;
};

// The interface of domestic items: AddPolska returns it. The PIT-8C revenue and costs are nodes
// beside the general GetPrzychod and GetKoszty, so the same item holds both pairs.
class IZrodloPIT38_WierszPIT8C : public virtual IZrodloPIT38 {
 public:
  virtual TIntf<IZezCurrency> GetPrzychodPIT8C() = 0;
  virtual TIntf<IZezCurrency> GetKosztyPIT8C() = 0;
};

class IZrodloPIT38Zagranica : public virtual IZrodloPIT38 {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  // There is no choice of method here as there is for scale income; a foreign item adds just a
  // country and the tax paid there.
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IZrodloPIT38Col : public virtual IZezCollection {
 public:
  virtual TIntf<IZrodloPIT38_WierszPIT8C> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IZrodloPIT38Zagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

class IZrodloPIT39 : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  // A third amount beside revenue and costs, with a node of its own. It is declared in the common
  // interface, so foreign items have it as well.
  virtual TIntf<IZezCurrency> GetSumaOdpisowAmortyzacyjnych() = 0;
};

class IZrodloPIT39Zagranica : public virtual IZrodloPIT39 {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IZrodloPIT39Col : public virtual IZezCollection {
 public:
  virtual TIntf<IZrodloPIT39> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IZrodloPIT39Zagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

namespace ZeznawikIID {
inline const QUuid IZaliczkiDGLiniowka{QStringLiteral("{C9AA026B-9423-4838-992D-32E69073E2F7}")};
inline const QUuid IZaliczkiPIT36L{QStringLiteral("{15AAC499-E00C-48BF-85AA-E8013B14E30E}")};
inline const QUuid IZaliczkiPIT36LCol{QStringLiteral("{CD794D52-5B2F-4F61-80F8-8D65E56DA600}")};
inline const QUuid IZaliczkiPIT38{QStringLiteral("{64777346-A55F-4223-9C39-18EAEFAA277B}")};
inline const QUuid IZaliczkiPIT38Col{QStringLiteral("{1969AF14-2C37-4D2D-AEB8-F8E625347FD7}")};
inline const QUuid IZaliczkiPIT39{QStringLiteral("{7D20B8A8-4BFE-4F31-8717-2335C2B37B6F}")};
inline const QUuid IZaliczkiPIT39Col{QStringLiteral("{B4C148B9-F2E6-4E2D-BA62-014EC14F15A3}")};
inline const QUuid IZaliczkiPIT28{QStringLiteral("{6D0E8558-4235-4F1A-B3BF-2F58D6A95433}")};
inline const QUuid IZaliczkiPIT28Col{QStringLiteral("{9005DF5A-5BAA-4185-B1EE-E578F0E21B51}")};
}  // namespace ZeznawikIID

class IZaliczkiDGLiniowka : public virtual IZaliczkiZrodloBase {
 public:
  // Two advance nodes take the place of the single GetZaliczka that the other sources have. Code
  // that totals advances over sources has to add both of them here.
  virtual TIntf<IZezCurrency> Getpp1ZaliczkaDG() = 0;
  virtual TIntf<IZezCurrency> Getpp2ZaliczkaDG() = 0;
};

class IZaliczkiPIT36L : public virtual IZaliczki {
 public:
  virtual TIntf<IZaliczkiDGLiniowka> GetDzialGosp() = 0;
  virtual TIntf<IZaliczkiZrodlo> GetDSPR() = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiWplacone() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() = 0;
  // nil outside months 1 to 12.
  virtual TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac pMiesiac) = 0;
  virtual TIntf<IZezCurrency> GetOdsetkiArt22eUst1(TMiesiac pMiesiac) = 0;
  virtual TIntf<IZezCurrency> GetZaliczkiArt44ust1(TMiesiac pMiesiac) = 0;
};

// Has the same members as the PIT-39 interface below, yet is a separate type, so the advances of
// one return cannot be passed by accident where the other's are expected.
class IZaliczkiPIT38 : public virtual IZaliczki {
 public:
  virtual TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac pMiesiac) = 0;
};

class IZaliczkiPIT39 : public virtual IZaliczki {
 public:
  virtual TIntf<IZezCurrency> GetPodatekArt44ust1b(TMiesiac pMiesiac) = 0;
};

class IZaliczkiPIT28 : public virtual IZaliczki {
 public:
  virtual TIntf<IZezCurrency> GetZaliczkiWplacone() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Tak() = 0;
  virtual TIntf<IZezBoolean> GetZaliczkiWplacone_DodatkDzialan_Nie() = 0;
  // Keyed by month like the advances of the other returns, with January as 1 and December as 12,
  // not by a zero-based index.
  virtual TIntf<IZezCurrency> GetRyczalt(TMiesiac pMiesiac) = 0;
};

// One pattern for the four collections named below. Each instantiation is a class of its own with
// no common base beyond IZezCollection, so code that serves several of them has to be a template
// too. The scale's collection has the same two methods but is not an instance of it.
template <class TItemIntf>
class IZaliczkiInneCol : public virtual IZezCollection {
 public:
  virtual TIntf<TItemIntf> Add(TKogoDane pKogo) = 0;
  virtual bool Exist(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};
using IZaliczkiPIT36LCol = IZaliczkiInneCol<IZaliczkiPIT36L>;
using IZaliczkiPIT38Col = IZaliczkiInneCol<IZaliczkiPIT38>;
using IZaliczkiPIT39Col = IZaliczkiInneCol<IZaliczkiPIT39>;
using IZaliczkiPIT28Col = IZaliczkiInneCol<IZaliczkiPIT28>;

// --- donations -------------------------------------------------------------------------------------

namespace ZeznawikIID {
inline const QUuid IDarowiznaCol{QStringLiteral("{56D0F594-043B-4864-A355-9DC8E290D02C}")};
inline const QUuid IDarowizna{QStringLiteral("{94387BE8-4E84-4A8F-9C62-0B557F0070F3}")};
inline const QUuid IKwotyDarowizny{QStringLiteral("{053B0E5C-3D48-409B-B24A-A4012BBC5E6F}")};
}  // namespace ZeznawikIID

class IKwotyDarowizny : public virtual IZezNode {
 public:
  // The total and its parts are separate nodes. Nothing in the interface ties them together, so a
  // caller that sets a part should not assume that the total follows.
  virtual TIntf<IZezCurrency> GetKwotaDarowizny() = 0;
  virtual TIntf<IZezCurrency> GetDarowiznaLimitowanaPozytekPublicznyKw() = 0;
  virtual TIntf<IZezCurrency> GetDarowiznaLimitowanaKultReligijnyKw() = 0;
  virtual TIntf<IZezCurrency> GetDarowiznaLimitowanaKrwiodawstwoKw() = 0;
  virtual TIntf<IZezCurrency> GetDarowiznaOdrebneUstawyKw() = 0;
};

class IDarowizna : public virtual IZezNode {
 public:
  virtual TIntf<IZezText> GetNazwaObdarowanego() = 0;
  virtual TIntf<IZezText> GetKrajObdarowanego() = 0;
  virtual TIntf<IZezText> GetMiejscObdarowanego() = 0;
  virtual TIntf<IZezText> GetUlicaObdarowanego() = 0;
  virtual TIntf<IZezText> GetNrDomuObdarowanego() = 0;
  virtual TIntf<IZezText> GetNrLokObdarowanego() = 0;
  virtual TIntf<IZezText> GetKodPocztObdarowanego() = 0;
  virtual TIntf<IZezText> GetPocztaObdarowanego() = 0;
  // A donee is not tied to one person: the item itself has sets for the taxpayer and the spouse,
  // each for the scale and for the lump sum. Four sets of five amounts make 20 nodes per donee.
  virtual TIntf<IKwotyDarowizny> GetPodatnikSkala() = 0;
  virtual TIntf<IKwotyDarowizny> GetPodatnikRyczalt() = 0;
  virtual TIntf<IKwotyDarowizny> GetMalzonekSkala() = 0;
  virtual TIntf<IKwotyDarowizny> GetMalzonekRyczalt() = 0;
};

class IDarowiznaCol : public virtual IZezCollection {
 public:
  // A new donee; nil when the root refuses it.
  virtual TIntf<IDarowizna> AddDarowizna() = 0;
};

// --- child relief ----------------------------------------------------------------------------------

namespace ZeznawikIID {
inline const QUuid IUlgaNaDzieciCol{QStringLiteral("{37EB8E40-6C8B-4E3B-9AF7-0ADC58F638DD}")};
inline const QUuid IUlgaNaDzieci{QStringLiteral("{C0F2E674-2BED-40FA-9BFA-0923DE65F62C}")};
inline const QUuid IUlgaNaDzieciPodatnik{QStringLiteral("{2EB0E58A-8F0F-4429-9FC1-6A9BB2EB673E}")};
inline const QUuid IUlgaNaDzieciDzieckoCol{QStringLiteral("{6923DD1F-60D5-4BE2-8517-B80C24146DEA}")};
inline const QUuid IUlgaNaDzieciDziecko{QStringLiteral("{85614F2A-6C3E-4367-9456-D0BC5F446505}")};
inline const QUuid IUlgaNaDzieciDzieckoPodatnikInfo{QStringLiteral("{E67F4A03-33BA-4694-8B3B-D83BB5D608BD}")};
}  // namespace ZeznawikIID

class IUlgaNaDzieciDzieckoPodatnikInfo : public virtual IZezNode {
 public:
  // The whole year is a node of its own beside the twelve months. Code that asks whether a month
  // counts has to look at both, since the interface does not say that ticking the year ticks the
  // months.
  virtual TIntf<IZezBoolean> GetOdliczenieCalyRok() = 0;
  // Months 1 to 12; nil for any other.
  virtual TIntf<IZezBoolean> GetOdliczenieMiesiac(int pIndex) = 0;
  virtual TIntf<IZezCurrency> GetPrzyslugujacaKwota() = 0;
  virtual TIntf<IZezCurrency> GetppPrzyslugujacaKwota() = 0;
};

class IUlgaNaDzieciDziecko : public virtual IZezNode {
 public:
  virtual TIntf<IZezText> GetPesel() = 0;
  virtual TIntf<IZezText> GetImie() = 0;
  virtual TIntf<IZezText> GetNazwisko() = 0;
  virtual TIntf<IZezDate> GetDataUrodzenia() = 0;
  // The two nodes hold one child's data for each parent, such as the months and the amount due.
  // They are not the IUlgaNaDzieciPodatnik nodes that IUlgaNaDzieci returns under the same getter
  // names, which hold a parent's answers for the relief as a whole.
  virtual TIntf<IUlgaNaDzieciDzieckoPodatnikInfo> GetPodatnik() = 0;
  virtual TIntf<IUlgaNaDzieciDzieckoPodatnikInfo> GetMalzonek() = 0;
};

class IUlgaNaDzieciDzieckoCol : public virtual IZezCollection {
 public:
  virtual TIntf<IUlgaNaDzieciDziecko> AddDziecko() = 0;
  // pCount children at once, one change notification after the last.
  virtual std::vector<TIntf<IUlgaNaDzieciDziecko>> AddDzieci(int pCount) = 0;
};

class IUlgaNaDzieciPodatnik : public virtual IZezNode {
 public:
  // The way of calculating is spread over three nodes and is set for each person separately, so
  // the taxpayer and the spouse can have different answers.
  virtual TIntf<IZezBoolean> GetSposobObliczaniaSamodzielnie() = 0;
  virtual TIntf<IZezBoolean> GetSposobObliczaniaPrzezProgramMiesiace() = 0;
  virtual TIntf<IZezBoolean> GetSposobObliczaniaPrzezProgram() = 0;
  virtual TIntf<IZezBoolean> GetDochodMalzonkowWZwiazkuPrzezCalyRok() = 0;
  virtual TIntf<IZezBoolean> GetDochodOsSamotnieWychowujacejDziecko() = 0;
  virtual TIntf<IZezBoolean> GetDochodOsNiePozostajacejWZwiazku() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_SkladNaUbezpSpoleczIZdrow() = 0;
  virtual TIntf<IZezBoolean> GetPIT36PIT37_ppSkladNaUbezpSpoleczIZdrowTak() = 0;
  virtual TIntf<IZezBoolean> GetPIT36PIT37_ppSkladNaUbezpSpoleczIZdrowNie() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpSpoleczPIT28() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT36L() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT28() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT16A() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppSkladNaUbezpZdrowPIT19A() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_PrzyslugKwRoznicy() = 0;
  virtual TIntf<IZezCurrency> GetPIT36PIT37_ppPrzyslugKwRoznicy() = 0;
};

class IUlgaNaDzieci : public virtual IZezNode {
 public:
  virtual TIntf<IZezBoolean> GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciPrzeProgram() = 0;
  virtual TIntf<IZezBoolean> GetPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieciSamodzielnie() = 0;
  virtual TIntf<IUlgaNaDzieciPodatnik> GetPodatnik() = 0;
  virtual TIntf<IUlgaNaDzieciPodatnik> GetMalzonek() = 0;
  virtual TIntf<IZezBoolean> GetKwotaDzielonaMiedzyMalzonkow() = 0;
  // The children hang below the relief and not below a parent, so both persons share one list. The
  // path to a month is GetDzieci, the child, its GetPodatnik or GetMalzonek, then
  // GetOdliczenieMiesiac.
  virtual TIntf<IUlgaNaDzieciDzieckoCol> GetDzieci() = 0;
};

class IUlgaNaDzieciCol : public virtual IZezCollection {
 public:
  // The one item; nil when there is one already or the root refuses it.
  virtual TIntf<IUlgaNaDzieci> AddUlga() = 0;
};

// --- the model root --------------------------------------------------------------------------------

// The questionnaire model of one open settlement. The caller holds the only
// reference; the root frees itself with it. Topic collections whose topics
// are not built yet are answered as plain collections.
class IZeznawikRoot : public virtual IZezNode {
 public:
  // The topic getters return handles to collections and take no person. The person comes in one
  // step later, with the argument of the collection's Add or HasData.
  virtual TIntf<IDaneIdentyfikacyjneCol> GetDaneIdentyfikacyjne() = 0;
  virtual TIntf<IDzialGospZasadyOgolneCol> GetDGZasadyOgolne() = 0;
  virtual TIntf<IDzialGospRyczaltCol> GetDGRyczalt() = 0;
  virtual TIntf<IOsobaKorzystaZeZwolnieniaArt21RyczaltCol> GetZwolnienieRyczalt() = 0;
  virtual TIntf<IStosunekPracyCol> GetStosunekPracy() = 0;
  virtual TIntf<IEmeryturaCol> GetEmerytura() = 0;
  virtual TIntf<IDzialalnoscOsobistaCol> GetDzialalnoscOsobista() = 0;
  virtual TIntf<IPrawaAutorskieCol> GetPrawaAutorskie() = 0;
  virtual TIntf<IDzialySpecjalneProdukcjiRolnejCol> GetDzialySpecjalneProdukcjiRolnej() = 0;
  virtual TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiagCol> GetDzialySpecjalneProdukcjiRolnejBezKsiag() = 0;
  virtual TIntf<INajemSkalaCol> GetNajemSkala() = 0;
  virtual TIntf<INajemRyczaltCol> GetNajemRyczalt() = 0;
  virtual TIntf<ISprzPrzetProdRosZwierzRyczaltCol> GetSprzPrzetProdRosZwierzRyczal() = 0;
  virtual TIntf<IOdplatneZbycieRzeczyArt10Col> GetOdplatneZbycieRzeczyArt10() = 0;
  virtual TIntf<IInneZrodlaCol> GetInneZrodla() = 0;
  virtual TIntf<IZrodloPIT38Col> GetZrodlaPIT38() = 0;
  virtual TIntf<IZrodloPIT39Col> GetZrodlaPIT39() = 0;
  virtual TIntf<IZaliczkiSkalaCol> GetZaliczkiSkala() = 0;
  virtual TIntf<IZaliczkiPIT36LCol> GetZaliczkiPIT36L() = 0;
  virtual TIntf<IZaliczkiPIT38Col> GetZaliczkiPIT38() = 0;
  virtual TIntf<IZaliczkiPIT39Col> GetZaliczkiPIT39() = 0;
  virtual TIntf<IZaliczkiPIT28Col> GetZaliczkiPIT28() = 0;
  virtual TIntf<IPodatekZaplaconyZaGranicaCol> GetPodatekZaplaconyZaGranica() = 0;
  virtual TIntf<IZezCollection> GetSkladkiZus() = 0;
  virtual TIntf<IDataTransferSet> GetZestaw() = 0;
  // Hands the model the settlement it works on, by interface and not by concrete type.
  // ReleseZestaw below is a separate call with no argument, so letting go of a settlement does not
  // require passing an empty handle here.
  virtual void SetZestaw(const TIntf<IDataTransferSet>& Value) = 0;
  // Declared as a plain collection although IUlgaNaDzieciCol exists. AddUlga is not reachable
  // through this type; a caller has to get the specific interface from the handle first.
  virtual TIntf<IZezCollection> GetUlgaNaDzieci() = 0;
  // The same holds here: AddDarowizna belongs to IDarowiznaCol, which this return type does not
  // show.
  virtual TIntf<IZezCollection> GetDarowizny() = 0;
  virtual TIntf<IZezCollection> GetRehabilitacja() = 0;
  virtual TIntf<IZezCollection> GetZwrotNienalezniePobranychSwiadczen() = 0;
  virtual TIntf<IZezCollection> GetInternet() = 0;
  virtual TIntf<IZezCollection> GetNoweTechnologie() = 0;
  virtual TIntf<IZezCollection> GetIKZE() = 0;
  virtual TIntf<IZezCollection> GetWyszkolUczniow() = 0;
  virtual TIntf<IZezCollection> GetSkladkiSpolGosp() = 0;
  virtual TIntf<IZezCollection> GetUlgaAbolicyjna() = 0;
  virtual TIntf<IZezCollection> GetInneOdliczeniaOdDochodu() = 0;
  virtual TIntf<IZezCollection> GetInneOdliczeniaOdPodatku() = 0;
  // No collection stands behind it: always nil.
  virtual TIntf<IZezCollection> GetPodatnicy() = 0;
  // These calls name the person by TKogoDanePIT, while the topic collections take TKogoDane. An
  // adding call reports back with a bool and does not return the new entry; a removing one returns
  // nothing, so its caller gets no sign of whether an entry was there.
  virtual bool DodajPIT11(TKogoDanePIT pKogo) = 0;
  virtual void UsunPIT11(TKogoDanePIT pKogo, int pIndex) = 0;
  virtual bool DodajPITR(TKogoDanePIT pKogo) = 0;
  virtual void UsunPITR(TKogoDanePIT pKogo, int pIndex) = 0;
  // The index picks the PIT-11 that the PIT-R is attached to, and UsunPITRzPIT11 uses the same
  // pair of arguments. DodajPITR above takes no index, as its PIT-R does not belong to a PIT-11.
  virtual bool DodajPITRdoPIT11(TKogoDanePIT pKogo, int pIndex) = 0;
  virtual void UsunPITRzPIT11(TKogoDanePIT pKogo, int pIndex) = 0;
  virtual bool DodajPIT40A11A(TKogoDanePIT pKogo) = 0;
  virtual void UsunPIT40A11A(TKogoDanePIT pKogo, int pIndex) = 0;
  virtual bool DodajPIT8C(TKogoDanePIT pKogo) = 0;
  virtual void UsunPIT8C(TKogoDanePIT pKogo, int pIndex) = 0;
  // Connects the questions to a user interface. It has to be set before a change that may need an
  // answer, because the model has no other way in this interface to reach the user.
  virtual void SetZeznawikDialogs(const TIntf<IZeznawikDialogs>& Value) = 0;
  virtual TIntf<IZeznawikDialogs> GetZeznawikDialogs() = 0;
  virtual void Update() = 0;
  virtual void ReleseZestaw() = 0;
  virtual void WygenerujZaliczki() = 0;
  virtual void WygenerujSkladkiZUS() = 0;
  virtual void ShowDebugWindow() = 0;
  virtual void DoOnChangeBookmark() = 0;
};
