/*
 * Declares the contracts through which callers move tax-return data without seeing the classes
 * behind it. A caller starts at the set, which hands out a form for a person, a position or both,
 * and then asks that form for its annexes through a typed getter or the generic lookup by kind.
 * Enumerations pick the person, the kind and the variant, and a list of ids gives the interfaces
 * their identity. The form interfaces derive virtually, so an object that implements several of
 * them has one shared base.
 */
#pragma once

// The interfaces of the tax year's data-transfer set and of its per-form
// objects: the kinds of form (TPITy), the settlement kinds, the persons, and
// one interface per kind of form through which callers reach a form's
// annexes without knowing its class.

#include "transfer/DataTransferInterfaces.h"
#include "transfer/TVarFieldTree.h"

#include <QString>
#include <QUuid>

#include <cstdint>

// Zero is the undefined kind, so a value-initialised variable names no settlement. The binder
// tests for rrMalzonkowRazem alone: its joint condition fails for every other value,
// rrMalzonkowOsobno included.
enum TDataTransfer_RodzajRozliczenia : std::uint8_t {
  rrUndefined = 0,
  rrPodatnika = 1,
  rrOsobySamotnieWychowujacejDziecko = 2,
  rrMalzonkowRazem = 3,
  rrMalzonkowOsobno = 4,
};

// There is no undefined value here: zero already means kogo_podatnika, so a zeroed argument
// silently selects that person.
enum TKogoDanePIT : std::uint8_t {
  kogo_podatnika = 0,
  kogo_malzonka = 1,
};

enum TPITSkalaRodzajPowiazan : std::uint8_t { rp_Default = 0, rp_PIT36 = 1, rp_PIT37 = 2 };
enum TUSPRodzajPowiazan : std::uint8_t { urpUspDefault = 0, urpUsp1 = 1, urpUsp2 = 2 };
// What a USPW statement is (the first value is spelt so).
enum TDataTransfer_CzyJestem : std::uint8_t { jestem_niewim = 0, jestem_USPW1 = 1, jestem_USPW2 = 2 };
// Which of its two returns a tax-scale return is.
enum TDataTransfer_CzymJestem : std::uint8_t { jestem_niewiem = 0, jestem_PIT36 = 1, jestem_PIT37 = 2 };

// The kinds of form of the tax year, in their fixed order.
enum TPITy : std::uint8_t {
  // The values are implicit and follow the order: PIT16A is 0, PIT37 is 5, ORDZU is 20 and PITOP
  // is 32. Inserting a kind in the middle renumbers every later one, which upsets any table
  // indexed by kind and any number stored earlier.
  PIT16A, PIT19A, PIT28, PIT36, PIT36L, PIT37, PIT38, PIT39, PITCFC, PIT28A, PIT28B,
  PIT2K, PITB, PITBR, PITD, PITDS, PITM, PITO, PITZ, PITZG, ORDZU, SPRMT,
  SSER, SSERA, SSEA, PIT11, PITR, PIT40A11A, PIT8C, UPOA, USPW, PITTP, PITOP,
};
// Kept by hand as the last value plus one: PITOP is 32, so 33. An array of this size can be
// indexed by every TPITy value; a new kind at the end needs the count raised with it.
inline constexpr int kTPITyCount = 33;

namespace DataTransferIID {
// Each id has the same name as its interface class and is kept apart from it only by this
// namespace. QUuid parses the text at run time and turns text it cannot read into the null id
// without an error, so the compiler does not catch a mistyped one.
inline const QUuid IDataTransferSet{QStringLiteral("{E89CFFDE-7995-4D7E-AFEE-02E6092152B6}")};
inline const QUuid IPodatnik{QStringLiteral("{9B2372FD-8FC4-4C7E-BC0A-0C57B9525CCD}")};
inline const QUuid IDataTransferForm_{QStringLiteral("{0CD5E74E-74CE-4C69-A3D8-F76E27B3F53E}")};
inline const QUuid IDataTransferPITForm{QStringLiteral("{8D1C2E16-5F03-4EED-9154-9F41C1845BD8}")};
inline const QUuid IDataTransferPITSkala{QStringLiteral("{ED2BB28C-252F-41E2-9403-215A04B2D74F}")};
inline const QUuid IDataTransferPIT36L{QStringLiteral("{D42BC106-63AC-4C47-8344-52B6176D3F16}")};
inline const QUuid IDataTransferPIT28{QStringLiteral("{87B1FBE5-B9F4-433E-AA2F-C33C80E72272}")};
inline const QUuid IDataTransferPIT38{QStringLiteral("{2F183345-EDF5-4653-A6E3-8FC96817099A}")};
inline const QUuid IDataTransferPIT39{QStringLiteral("{96983543-BE95-41F3-8E5D-419C36B0CF49}")};
inline const QUuid IDataTransferPIT16A{QStringLiteral("{9657DBAD-80A4-4142-8626-AE85D210BBE7}")};
inline const QUuid IDataTransferPIT19A{QStringLiteral("{C67C53C3-399B-4D40-A82B-6BA581113165}")};
inline const QUuid IDataTransferPITCFC{QStringLiteral("{28DA63AB-328D-4854-855D-53DB16060467}")};
// ZAP3 and its older variant have ids of their own but no value in TPITy, as do PITOPBIS and PITWZ
// further down. The generic GetPIT calls, which take a kind, therefore cannot name them; the set's
// typed getters can.
inline const QUuid IDataTransferZAP3{QStringLiteral("{8070EFA4-7D7C-4EBD-BA33-3EBA4CBE6812}")};
inline const QUuid IDataTransferZAP3Old{QStringLiteral("{F8444D55-5133-49F0-A96C-D6AF3F4F4190}")};
inline const QUuid IDataTransferSSER{QStringLiteral("{D29B928A-7C45-4177-980B-52D6E823638C}")};
inline const QUuid IDataTransferPIT11{QStringLiteral("{3562875B-0BA5-4F8B-AC06-042410EAB567}")};
inline const QUuid IDataTransferPITOP{QStringLiteral("{FDC2DADA-1C42-4A7E-B038-7916D4972CE0}")};
inline const QUuid IDataTransferUSPW{QStringLiteral("{AFC40DB6-3917-42F8-9965-A8482F8B6CE1}")};
inline const QUuid IDataTransferPITB{QStringLiteral("{81AD4E25-3101-4243-9E8F-D0BC7343952D}")};
inline const QUuid IDataTransferPITD{QStringLiteral("{6BF9EE88-283F-4462-A161-50F18FADEF62}")};
inline const QUuid IDataTransferPIT2K{QStringLiteral("{AC76CC90-3B70-4F3D-8B21-DF88071C0461}")};
inline const QUuid IDataTransferPITO{QStringLiteral("{F7F3E55C-661B-4E3B-AD5F-7A6688EF3E70}")};
inline const QUuid IDataTransferPITZ{QStringLiteral("{9E02C5CF-1F2B-4F31-9326-51BC5F6B0B68}")};
inline const QUuid IDataTransferPITZG{QStringLiteral("{66BEAFD8-E5DE-4143-9391-D755D3FF1BC2}")};
inline const QUuid IDataTransferPITDS{QStringLiteral("{74882C58-EF06-4E8A-A050-F88A899C7908}")};
inline const QUuid IDataTransferPITBR{QStringLiteral("{89F4AB58-5267-485D-847D-C6839AE625FE}")};
inline const QUuid IDataTransferPITM{QStringLiteral("{1A963FCB-8682-4B7B-B982-5193289EEC60}")};
inline const QUuid IDataTransferPITTP{QStringLiteral("{749B484A-5761-4BDA-AFAB-B10B6A3D7A24}")};
inline const QUuid IDataTransferSPRMT{QStringLiteral("{13DC27B4-18C4-4A18-A3A7-CFB191363516}")};
inline const QUuid IDataTransferORDZU{QStringLiteral("{276C1814-DAE1-47F6-955E-5ACBCED0C4DF}")};
inline const QUuid IDataTransferSSERA{QStringLiteral("{C975A0F8-8FC6-4004-AA02-563CA9E631BF}")};
inline const QUuid IDataTransferSSEA{QStringLiteral("{25E047D7-DFD3-4A50-BDDC-396BE83CE9B8}")};
inline const QUuid IDataTransferPIT28A{QStringLiteral("{4E6E6A56-C9E8-4419-A8FE-AD306462B9CC}")};
inline const QUuid IDataTransferPIT28B{QStringLiteral("{F7421C3E-3D2C-4C47-BD0C-BA75AECECACB}")};
inline const QUuid IDataTransferPITR{QStringLiteral("{09F4FD12-5F5E-4E43-A304-CF82FE8F1D02}")};
inline const QUuid IDataTransferPIT40A11A{QStringLiteral("{3A8F1770-EC2F-48B2-AB0B-F157701DE31A}")};
inline const QUuid IDataTransferPIT8C{QStringLiteral("{CB0998B1-D7DA-44EB-BB00-25A60B33BD35}")};
inline const QUuid IDataTransferUPOA{QStringLiteral("{437F97C2-4519-4D51-86D2-846364DF9222}")};
inline const QUuid IDataTransferPITOPBIS{QStringLiteral("{7E5C7FF5-E10C-4101-AD65-3706825EB67C}")};
inline const QUuid IDataTransferPITWZ{QStringLiteral("{7350B560-EECC-4EA3-AF03-2A97A60D0788}")};
}  // namespace DataTransferIID

// --- forms ---------------------------------------------------------------------------------------

// A form of the tax year: which kind it is.
class IDataTransferForm_ : public virtual IDataTransferFormV2 {
 public:
  // False (PIT untouched) for the forms that have no kind.
  virtual bool IPIT(TPITy& PIT) = 0;
};

// A form that carries annexes: the annex of a kind at a position, created
// with every missing one before it when CreateNew is set.
class IDataTransferPITForm : public virtual IDataTransferForm_ {
 public:
  // The two overloads are told apart by their enumeration arguments, since a plain int or bool
  // does not convert to an enumeration. GetPIT(PITB, 0, true, urpUspDefault) can only be this one,
  // and GetPIT(PITB, kogo_malzonka, 0, true) only the next. A person passed as a bare int does not
  // compile.
  virtual TIntf<IDataTransferForm> GetPIT(TPITy PIT, int Index, bool CreateNew, TUSPRodzajPowiazan RodzajPowiazan) = 0;
  // For the annexes kept per person.
  virtual TIntf<IDataTransferForm> GetPIT(TPITy PIT, TKogoDanePIT kogo, int Index, bool CreateNew) = 0;
};

// The annexes and forms without an interface of their own.
class IDataTransferPITB : public virtual IDataTransferForm {};
// These interfaces add no method; the type alone separates one annex from another, so that a
// getter's return type says what it delivers. As the base is virtual, a static_cast from
// IDataTransferForm down to one of them does not compile; a run-time cast or query is needed.
class IDataTransferPITD : public virtual IDataTransferForm {};
class IDataTransferPIT2K : public virtual IDataTransferForm {};
class IDataTransferPITO : public virtual IDataTransferForm {};
class IDataTransferPITZ : public virtual IDataTransferForm {};
class IDataTransferPITZG : public virtual IDataTransferForm {};
class IDataTransferPITDS : public virtual IDataTransferForm {};
class IDataTransferPITBR : public virtual IDataTransferForm {};
class IDataTransferPITM : public virtual IDataTransferForm {};
class IDataTransferPITTP : public virtual IDataTransferForm {};
class IDataTransferSPRMT : public virtual IDataTransferForm {};
class IDataTransferORDZU : public virtual IDataTransferForm {};
class IDataTransferSSERA : public virtual IDataTransferForm {};
class IDataTransferSSEA : public virtual IDataTransferForm {};
class IDataTransferPIT28A : public virtual IDataTransferForm {};
class IDataTransferPIT28B : public virtual IDataTransferForm {};
class IDataTransferPITR : public virtual IDataTransferForm {};
class IDataTransferPIT40A11A : public virtual IDataTransferForm {};
class IDataTransferPIT8C : public virtual IDataTransferForm {};
class IDataTransferUPOA : public virtual IDataTransferForm {};
class IDataTransferPITOPBIS : public virtual IDataTransferForm {};
class IDataTransferPITWZ : public virtual IDataTransferForm {};

class IDataTransferUSPW : public virtual IDataTransferForm {
 public:
  // The tax-scale interface has a method of the same name that returns TDataTransfer_CzymJestem.
  // One class cannot override both, because the two differ in nothing but the return type.
  virtual TDataTransfer_CzyJestem GetCzyJestem() = 0;
  virtual void SetCzyJestem(TDataTransfer_CzyJestem Value) = 0;
};

// Getters of annexes: GetDataTransfer<kind>(Index, CreateNew).
#define KOLTAR_DT_GETTER(Kind) virtual TIntf<IDataTransfer##Kind> GetDataTransfer##Kind(int Index, bool CreateNew) = 0;
// The kind is pasted into the names: KOLTAR_DT_COUNTER(PITB) declares PITBCount, and
// KOLTAR_DT_GETTER(PITB) declares GetDataTransferPITB returning a TIntf of IDataTransferPITB. The
// semicolon is part of the macro, which is why the uses below follow one another without any.
#define KOLTAR_DT_COUNTER(Kind) virtual int Kind##Count() = 0;
// USPW needs its own macro because its getter also takes a RodzajPowiazan, the same argument that
// ends the first GetPIT overload. It has no Kind parameter, so it is used without parentheses.
#define KOLTAR_DT_USPW_GETTER \
  virtual TIntf<IDataTransferUSPW> GetDataTransferUSPW(int Index, bool CreateNew, TUSPRodzajPowiazan RodzajPowiazan) = 0;

// No getter here takes a person, so each annex kind has a single numbering. PITDS has a getter but
// no counter; the other nine kinds have both, and only for them can a caller loop up to a count.
class IDataTransferPIT36L : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(PITB) KOLTAR_DT_GETTER(PITZ) KOLTAR_DT_GETTER(PITZG) KOLTAR_DT_GETTER(PITDS)
  KOLTAR_DT_GETTER(PITBR) KOLTAR_DT_GETTER(SPRMT) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA)
  KOLTAR_DT_USPW_GETTER KOLTAR_DT_GETTER(PITTP)
  KOLTAR_DT_COUNTER(PITB) KOLTAR_DT_COUNTER(PITBR) KOLTAR_DT_COUNTER(PITZ) KOLTAR_DT_COUNTER(PITZG)
  KOLTAR_DT_COUNTER(SPRMT) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA) KOLTAR_DT_COUNTER(USPW)
  KOLTAR_DT_COUNTER(PITTP)
};

class IDataTransferPIT28 : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(PIT28A) KOLTAR_DT_GETTER(PIT28B) KOLTAR_DT_GETTER(PITD) KOLTAR_DT_GETTER(PIT2K)
  KOLTAR_DT_GETTER(PITO) KOLTAR_DT_GETTER(SPRMT) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA)
  KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(PIT28A) KOLTAR_DT_COUNTER(PIT28B) KOLTAR_DT_COUNTER(PITD) KOLTAR_DT_COUNTER(PIT2K)
  KOLTAR_DT_COUNTER(PITO) KOLTAR_DT_COUNTER(SPRMT) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
  KOLTAR_DT_COUNTER(USPW)
};

// Declares the same members as IDataTransferPIT39. They stay two types, each with its own id, so
// that a getter's return type tells the two returns apart.
class IDataTransferPIT38 : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(PITZG) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(PITZG) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA) KOLTAR_DT_COUNTER(USPW)
};

class IDataTransferPIT39 : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(PITZG) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(PITZG) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA) KOLTAR_DT_COUNTER(USPW)
};

class IDataTransferPIT16A : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
};

class IDataTransferPIT19A : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
};

// PIT/CFC has a USPW list and getter but no USPW counter.
class IDataTransferPITCFC : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_USPW_GETTER
  KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
};

// UPOA is the only annex; unlike the returns above, there is no ORDZU getter. IDataTransferZAP3Old
// repeats these members under its own type and id, so the set can offer both variants.
class IDataTransferZAP3 : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(UPOA)
};

class IDataTransferZAP3Old : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(UPOA)
};

// Both annexes come without a counter, so a caller cannot ask through this interface how many
// there are.
class IDataTransferSSER : public virtual IDataTransferPITForm {
 public:
  KOLTAR_DT_GETTER(SSERA) KOLTAR_DT_GETTER(SSEA)
};

// PIT-11 and PIT-OP sit on the form interface (their objects answer the
// annex-form interfaces too).
class IDataTransferPIT11 : public virtual IDataTransferForm {
 public:
  // UPOA is only counted here and has no typed getter, while PITR has both. With IDataTransferForm
  // as the base there is no GetPIT either, so a holder of this interface must first ask the object
  // for IDataTransferPITForm.
  KOLTAR_DT_COUNTER(UPOA) KOLTAR_DT_COUNTER(PITR) KOLTAR_DT_GETTER(PITR)
};

class IDataTransferPITOP : public virtual IDataTransferForm {
 public:
  KOLTAR_DT_GETTER(UPOA) KOLTAR_DT_COUNTER(UPOA)
};

// Per-person getters and counters of the tax-scale return.
#define KOLTAR_DT_GETTER_K(Kind) \
  virtual TIntf<IDataTransfer##Kind> GetDataTransfer##Kind(TKogoDanePIT kogo, int Index, bool CreateNew) = 0;
// PITBCount(kogo_podatnika) and PITBCount(kogo_malzonka) are separate questions, so an Index has a
// meaning only together with the person it was counted for.
#define KOLTAR_DT_COUNTER_K(Kind) virtual int Kind##Count(TKogoDanePIT kogo) = 0;

// Here annexes are split by person. PITB, PITZ, PITZG, PITDS, PITBR, PITM, SPRMT, SSER and PITTP
// take a person in both getter and counter; PITD, PIT2K, PITO, ORDZU, UPOA and USPW take none.
// Moving a kind between the groups means changing its getter and its counter together, as well as
// their callers.
class IDataTransferPITSkala : public virtual IDataTransferPITForm {
 public:
  // The answer can be jestem_niewiem, the zero value, so a caller that branches on the return
  // needs a third case beside PIT36 and PIT37.
  virtual TDataTransfer_CzymJestem GetCzyJestem() = 0;
  virtual void SetCzyJestem(TDataTransfer_CzymJestem Value) = 0;
  KOLTAR_DT_GETTER_K(PITB) KOLTAR_DT_GETTER(PITD) KOLTAR_DT_GETTER(PIT2K) KOLTAR_DT_GETTER(PITO)
  KOLTAR_DT_GETTER_K(PITZ) KOLTAR_DT_GETTER_K(PITZG) KOLTAR_DT_GETTER_K(PITDS) KOLTAR_DT_GETTER_K(PITBR)
  KOLTAR_DT_GETTER_K(PITM) KOLTAR_DT_GETTER_K(SPRMT) KOLTAR_DT_GETTER(ORDZU) KOLTAR_DT_GETTER(UPOA)
  KOLTAR_DT_GETTER_K(SSER) KOLTAR_DT_USPW_GETTER KOLTAR_DT_GETTER_K(PITTP)
  KOLTAR_DT_COUNTER_K(PITB) KOLTAR_DT_COUNTER_K(PITBR) KOLTAR_DT_COUNTER(PITD) KOLTAR_DT_COUNTER(PIT2K)
  KOLTAR_DT_COUNTER(PITO) KOLTAR_DT_COUNTER_K(PITZ) KOLTAR_DT_COUNTER_K(PITZG) KOLTAR_DT_COUNTER_K(PITDS)
  KOLTAR_DT_COUNTER_K(PITM) KOLTAR_DT_COUNTER_K(SPRMT) KOLTAR_DT_COUNTER(ORDZU) KOLTAR_DT_COUNTER(UPOA)
  KOLTAR_DT_COUNTER_K(SSER) KOLTAR_DT_COUNTER(USPW) KOLTAR_DT_COUNTER_K(PITTP)
};

#undef KOLTAR_DT_GETTER
#undef KOLTAR_DT_COUNTER
#undef KOLTAR_DT_USPW_GETTER
#undef KOLTAR_DT_GETTER_K
#undef KOLTAR_DT_COUNTER_K

// --- persons -----------------------------------------------------------------------------------------

// The settlement-level values of one person as items (no box, no form).
class IPodatnik : public virtual IInterface {
 public:
  // Each method hands out an item, not a bare value, and the interface has no setters: whatever is
  // done with a value is done on the item returned. The item type fixes the data type, which is
  // string, date, bool or currency.
  virtual TIntf<IDataTransferString> GetNrIdent() = 0;
  virtual TIntf<IDataTransferString> GetNazwisko() = 0;
  virtual TIntf<IDataTransferString> GetImie() = 0;
  virtual TIntf<IDataTransferDate> GetDataUrodzenia() = 0;
  virtual TIntf<IDataTransferString> GetKraj() = 0;
  virtual TIntf<IDataTransferString> GetWojewodztwo() = 0;
  virtual TIntf<IDataTransferString> GetPowiat() = 0;
  virtual TIntf<IDataTransferString> GetGmina() = 0;
  virtual TIntf<IDataTransferString> GetUlica() = 0;
  virtual TIntf<IDataTransferString> GetNrDomu() = 0;
  virtual TIntf<IDataTransferString> GetNrLokalu() = 0;
  virtual TIntf<IDataTransferString> GetMiescowosc() = 0;
  virtual TIntf<IDataTransferString> GetKodPocztowy() = 0;
  virtual TIntf<IDataTransferString> GetPoczta() = 0;
  virtual TIntf<IDataTransferString> GetUrzadSkarbowy() = 0;
  // The name contains Polish letters, so sources that use it must be read as UTF-8. An
  // implementation that spells it without them declares a different method and leaves its class
  // abstract.
  virtual TIntf<IDataTransferBool> GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków() = 0;
  virtual TIntf<IDataTransferBool> GetMalzonekZmarl() = 0;
  virtual TIntf<IDataTransferBool> GetBrakWspolnMajatkow() = 0;
  // Three groups of amounts from here on share one shape: a currency item for the whole, one for
  // each part, and a bool item last. The first two groups have the parts PIT36PIT37 and PIT28; the
  // third has one for PIT36L as well.
  virtual TIntf<IDataTransferCurr> GetRazemKwOdliczenOdDochPrzychPITWejsc() = 0;
  virtual TIntf<IDataTransferCurr> GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37() = 0;
  virtual TIntf<IDataTransferCurr> GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28() = 0;
  virtual TIntf<IDataTransferBool> GetPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto() = 0;
  virtual TIntf<IDataTransferCurr> GetRazemKwSkladekZUSPITWejsc() = 0;
  virtual TIntf<IDataTransferCurr> GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37() = 0;
  virtual TIntf<IDataTransferCurr> GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28() = 0;
  virtual TIntf<IDataTransferBool> GetPodzialKwSkladekZUSPITWejscObliczAuto() = 0;
  virtual TIntf<IDataTransferCurr> GetRazemKwSkladekZdrowotnychPITWejsc() = 0;
  virtual TIntf<IDataTransferCurr> GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37() = 0;
  virtual TIntf<IDataTransferCurr> GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L() = 0;
  virtual TIntf<IDataTransferCurr> GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28() = 0;
  virtual TIntf<IDataTransferBool> GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto() = 0;
};

// --- the set -------------------------------------------------------------------------------------------

class IDataTransferSet : public virtual ICustomDataTransferSet {
 public:
  virtual QString GetOPP_DefaultKRS() = 0;
  virtual void SetOPP_DefaultKRS(const QString& Value) = 0;
  virtual QString GetOPP_DefaultName() = 0;
  virtual void SetOPP_DefaultName(const QString& Value) = 0;
  virtual void SetSynchronizationEnabled(bool Value) = 0;
  virtual bool GetSynchronizationEnabled() = 0;
  virtual void SetAutoClearShortLock(bool Value) = 0;
  virtual bool GetAutoClearShortLock() = 0;
  virtual void SetLoadingData(bool Value) = 0;
  virtual bool GetLoadingData() = 0;
  // The binder reads this while it binds, to decide whether rows with the joint condition preset
  // their answers. The kind must therefore be set before the forms are bound if those presets are
  // to follow it.
  virtual TDataTransfer_RodzajRozliczenia GetRodzajRozliczenia() = 0;
  virtual void SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) = 0;
  virtual TIntf<IDataTransferPITSkala> GetPITSkala(TKogoDanePIT Kogo, bool CreateNew,
                                                   TPITSkalaRodzajPowiazan RodzajPowiazan) = 0;
  // This getter and those down to GetPIT19A take no index: person and kind together name one form.
  virtual TIntf<IDataTransferPIT36L> GetPIT36L(TKogoDanePIT Kogo, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT38> GetPIT38(TKogoDanePIT Kogo, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT39> GetPIT39(TKogoDanePIT Kogo, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT28> GetPIT28(TKogoDanePIT Kogo, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT16A> GetPIT16A(TKogoDanePIT Kogo, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT19A> GetPIT19A(TKogoDanePIT Kogo, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPITCFC> GetPITCFC(TKogoDanePIT Kogo, int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferZAP3> GetZAP3(TKogoDanePIT Kogo, bool CreateNew) = 0;
  virtual TIntf<IDataTransferZAP3Old> GetZAP3Old(TKogoDanePIT Kogo, bool CreateNew) = 0;
  // Indexed without a person, like PITOPBIS and PITWZ below. GetDataTransferUPOA on a form takes
  // an index too, but is asked of that one form.
  virtual TIntf<IDataTransferUPOA> GetUPOA(int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPITOP> GetPITOP(TKogoDanePIT Kogo, int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT11> GetPIT11(TKogoDanePIT Kogo, int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPITR> GetPITR(TKogoDanePIT Kogo, int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT40A11A> GetPIT40A11A(TKogoDanePIT Kogo, int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPIT8C> GetPIT8C(TKogoDanePIT Kogo, int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPITOPBIS> GetPITOPBIS(int Index, bool CreateNew) = 0;
  virtual TIntf<IDataTransferPITWZ> GetPITWZ(int Index, bool CreateNew) = 0;
  virtual bool GetBuforDanychIdentyfikacyjnychAktywny() = 0;
  virtual void SetBuforDanychIdentyfikacyjnychAktywny(bool Value) = 0;
  virtual bool GetKomunikatyDanychIdentyfikacyjnychAktywne() = 0;
  virtual void SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) = 0;
  virtual bool GetKomunikatyNaZakladcePodsumowaniaAktywne() = 0;
  virtual void SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) = 0;
  virtual bool GetZeznawikAktywny() = 0;
  virtual void SetZeznawikAktywny(bool Value) = 0;
  virtual TIntf<IPodatnik> GetPodatnik(TKogoDanePIT Kogo) = 0;
  virtual TIntf<IVarFieldTree> GetVarFieldTree() = 0;
  virtual void Calculate() = 0;
  virtual void DeepEmpty() = 0;
  // The lookup by kind at the level of the set, with the same signature as the second overload of
  // IDataTransferPITForm. It takes all four arguments for each kind, even one whose typed getter
  // has no Index, such as PIT38, or no person, such as UPOA.
  virtual TIntf<IDataTransferForm> GetPIT(TPITy PIT, TKogoDanePIT kogo, int Index, bool CreateNew) = 0;
};
