#pragma once

// The per-form documents of the settlement and their collections. These
// classes are the settlement document's own: several share their names
// with the calculation form classes (TPITO, TPITD, TPIT28, ...), so they
// live in the namespace dokumenty and are never merged with those.
//
// Every class passes its constant name record {Symbol, Name} to the base;
// its collection is created with the same record. The per-field rules
// (field order blocks, list types, linked address fields and the rest) are
// answered by each class's rules (document/rules/).

#include "document/UFormul.h"
#include "document/rules/UFormulRules.h"

namespace dokumenty {

// The constant facts of a document class.
struct TFormulInfo {
  // 'A': the person word in settlements of spouses; 'B': "wspólny" in a
  // joint one, the person word in a separate one; 'C': "wspólny" on a joint
  // PIT-36/PIT-37, else the person word; 'D': always the person word.
  char Rule = 'A';
  // The send record: symbol and the aliases of the two persons; no symbol:
  // the base record.
  const char16_t* SendSymbol = nullptr;
  const char16_t* AliasPod = nullptr;
  const char16_t* AliasMal = nullptr;
  const char16_t* DoZaplaty = nullptr;
  const char16_t* Nadplaty = nullptr;
  const char16_t* Roznicy = nullptr;
  const char16_t* ImiePod = nullptr;
  const char16_t* NazwiskoPod = nullptr;
  const char16_t* ImieMal = nullptr;
  const char16_t* NazwiskoMal = nullptr;
  const char16_t* BezMalzonka = nullptr;
  // The prefix of the organisation-number and requested-amount fields.
  const char16_t* OPPPrefix = nullptr;
  const char16_t* TreeDescription = nullptr;
  const char16_t* GuidPod = nullptr;
  const char16_t* GuidMal = nullptr;
  bool Print = true;
};

class TPITFormulZal : public TPITFormul {
 public:
  TPITFormulZal(TRozliczenie* Rozliczenie, const TFormulNameRecord& FormulName, TKogoDanePIT Kogo,
                TIntf<IDataTransferForm> DataTransferForm, TPITFormul* OwnerFormul);
  TPITFormul* OwnerFormul() const { return FOwnerFormul; }
  // The base choice, with "%n" replaced by the annex's ordinal among the
  // same person's documents of its symbol under the owner.
  QString GetSendAlias(const QString& TaxpayerText, const QString& SpouseText) override;
  // The ordinal of the document among the same-person documents of its
  // symbol under `owner` (counting on through later collections of the
  // symbol); `notFound` when it is in none of them.
  static int Ordinal(TPITFormul* owner, TPITFormul* doc, int notFound);

 private:
  TPITFormul* FOwnerFormul;
};

// A document with its constant facts: summary figures, names, send record,
// the taxpayer-without-spouse box, the organisation message, the tree
// description and the help identifier.
template <class Base>
class TInfoFormul : public Base {
 public:
  template <class... A>
  TInfoFormul(const TFormulInfo& Info, A&&... a) : Base(std::forward<A>(a)...), FInfo(Info) {
    this->PrintFormul = Info.Print;
  }
  const TFormulInfo& Info() const { return FInfo; }

  // The field questions of the form view, answered by the class's rules.
  void GetFieldsOrder(QStringList& Value) override { Rules().GetFieldsOrder(*this, Value); }
  bool FilterChar(const QString& A) override { return Rules().FilterChar(*this, A); }
  TListType GetListType(const QString& A) override { return Rules().GetListType(*this, A); }
  TStringArray GetAdresRefFields(const QString& A) override { return Rules().GetAdresRefFields(*this, A); }
  bool SubFieldsIsVisible(const QString& A) override { return Rules().SubFieldsIsVisible(*this, A); }
  bool FieldIsVisible(const QString& A) override { return Rules().FieldIsVisible(*this, A); }
  TIMGRecord IMGHelp(const QString& A) override { return Rules().IMGHelp(*this, A); }
  TFormulTooltipType GetTooltipType(const QString& A) override { return Rules().GetTooltipType(*this, A); }
  bool GetIsFieldEnabled(const QString& A) override { return Rules().GetIsFieldEnabled(*this, A); }
  bool VisibleBackgroundField(const QString& A) override { return Rules().VisibleBackgroundField(*this, A); }
  TIntegerRecord GetFieldMaxLength(const QString& A) override { return Rules().GetFieldMaxLength(*this, A); }
  TFormulTextAlign TextAlign(const QString& A, bool SubField) override { return Rules().TextAlign(*this, A, SubField); }
  QString FormatText(const QString& A, const QString& Value, bool SubField, TFormatAction Action) override {
    return Rules().FormatText(*this, A, Value, SubField, Action);
  }
  TCurrencyRecord GetKwotaDoZaplaty() override { return AmountOf(FInfo.DoZaplaty); }
  TCurrencyRecord GetKwotaNadplaty() override { return AmountOf(FInfo.Nadplaty); }
  TCurrencyRecord GetKwotaRoznicy() override { return AmountOf(FInfo.Roznicy); }
  QString GetImiePodatnika() override { return TextOf(FInfo.ImiePod); }
  QString GetNazwiskoPodatnika() override { return TextOf(FInfo.NazwiskoPod); }
  QString GetImieMalzonka() override { return TextOf(FInfo.ImieMal); }
  QString GetNazwiskoMalzonka() override { return TextOf(FInfo.NazwiskoMal); }
  TFormulSendNameRecord GetFormulSendNameRecord() override {
    if (!FInfo.SendSymbol) return {};
    return {QString::fromUtf16(FInfo.SendSymbol),
            this->GetSendAlias(QString::fromUtf16(FInfo.AliasPod), QString::fromUtf16(FInfo.AliasMal)),
            this->FormulName().Name};
  }
  QString GetUserHelpGUID() override {
    if (!FInfo.GuidPod) return {};
    return QString::fromUtf16(this->Kogo() == kogo_malzonka ? FInfo.GuidMal : FInfo.GuidPod);
  }
  QString GetPodatnikBezMalzonkaAnalytic() override {
    return FInfo.BezMalzonka ? QString::fromUtf16(FInfo.BezMalzonka) : QString();
  }
  QString GetAdditionalTreeViewItemDescriptionAnalytic() override {
    return FInfo.TreeDescription ? QString::fromUtf16(FInfo.TreeDescription) : QString();
  }
  QString OPPMessage() override {
    if (!FInfo.OPPPrefix) return {};
    const QString p = QString::fromUtf16(FInfo.OPPPrefix);
    return this->OPPMessageFromErrors(p + u".KRSOPP.Tekst", p + u".WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota");
  }

 protected:
  const TFormulRules& Rules() const { return FormulRules(FInfo); }
  TCurrencyRecord AmountOf(const char16_t* a) {
    if (!a) return {};
    return TCurrencyRecord::Of(this->GetAmountByAnalytic(QString::fromUtf16(a)));
  }
  QString TextOf(const char16_t* a) { return a ? this->GetValueTextByAnalytic(QString::fromUtf16(a)) : QString(); }
  // The caption ending of the class's rule, given the owner (nil at top).
  void ApplyCaptionRule(TPITFormul* Owner);

 private:
  const TFormulInfo& FInfo;
};

#define KOLTAR_DOC_LIST(X)                                                                                        \
  X(TPIT37) X(TPIT36) X(TPIT36L) X(TPIT38) X(TPIT39) X(TPIT28) X(TPIT16A) X(TPIT19A) X(TPITCFC) X(TZAP3) X(TPIT11) \
  X(TPITR) X(TPIT40A11A) X(TPIT8C) X(TPITOP) X(TPITOPBIS) X(TPITWZ) X(TPITO) X(TPITB) X(TPITD) X(TPIT2K) X(TPITZ)    \
  X(TPITZG) X(TPITDS) X(TPITBR) X(TPITM) X(TSPRMT) X(TORDZU) X(TSSEA) X(TSSERA) X(TSSER) X(TPITTP) X(TUSPW1)        \
  X(TUSPW2) X(TPIT28A) X(TPIT28B) X(TPITRZal) X(TUPO)

#define KOLTAR_DECLARE(C) class C;
KOLTAR_DOC_LIST(KOLTAR_DECLARE)
#undef KOLTAR_DECLARE

// One collection class per document class: Add makes a document of the
// class for the person (nil when it adds nothing), Get answers the
// document at a position as the class.
#define KOLTAR_DECLARE_COLLECTION(C)                                  \
  class C##Collection : public TFormulCollection {                    \
   public:                                                            \
    explicit C##Collection(TRozliczenie* Rozliczenie, TPITFormul* OwnerFormul = nullptr); \
    C* Add(TKogoDanePIT Kogo);                                        \
    C* Get(int Index) const;                                          \
    TPITFormul* AddFormul(TKogoDanePIT Kogo) override;                \
    bool GetVisibleOnTreeView() override;                             \
  };
KOLTAR_DOC_LIST(KOLTAR_DECLARE_COLLECTION)
#undef KOLTAR_DECLARE_COLLECTION

// A top-level document class.
#define KOLTAR_TOP_CLASS(C)                                                             \
  class C : public TInfoFormul<TPITFormul> {                                            \
   public:                                                                              \
    static const TFormulNameRecord kName;                                               \
    static const TFormulInfo kInfo;                                                     \
    C(TRozliczenie* Rozliczenie, TKogoDanePIT Kogo, TIntf<IDataTransferForm> Form);     \
    ~C() override;

// An annex document class.
#define KOLTAR_ZAL_CLASS(C)                                                                             \
  class C : public TInfoFormul<TPITFormulZal> {                                                         \
   public:                                                                                              \
    static const TFormulNameRecord kName;                                                               \
    static const TFormulInfo kInfo;                                                                     \
    C(TRozliczenie* Rozliczenie, TKogoDanePIT Kogo, TIntf<IDataTransferForm> Form, TPITFormul* Owner);  \
    ~C() override;

KOLTAR_TOP_CLASS(TPIT37)
  TPITOCollection* PITOCollection; TPITDCollection* PITDCollection; TPIT2KCollection* PIT2KCollection;
  TORDZUCollection* ORDZUCollection; TUSPW1Collection* USPW1Collection; TUSPW2Collection* USPW2Collection;
  TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT36)
  TPITOCollection* PITOCollection; TPITDCollection* PITDCollection; TPIT2KCollection* PIT2KCollection;
  TPITBCollection* PITBCollection; TPITZCollection* PITZCollection; TPITBRCollection* PITBRCollection;
  TPITZGCollection* PITZGCollection; TPITDSCollection* PITDSCollection; TPITMCollection* PITMCollection;
  TPITTPCollection* PITTPCollection; TSPRMTCollection* SPRMTCollection; TSSERCollection* SSERCollection;
  TORDZUCollection* ORDZUCollection; TUSPW1Collection* USPW1Collection; TUSPW2Collection* USPW2Collection;
  TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT36L)
  TPITBCollection* PITBCollection; TPITZCollection* PITZCollection; TPITBRCollection* PITBRCollection;
  TPITZGCollection* PITZGCollection; TPITDSCollection* PITDSCollection; TSPRMTCollection* SPRMTCollection;
  TPITTPCollection* PITTPCollection; TORDZUCollection* ORDZUCollection; TUSPW1Collection* USPW1Collection;
  TUSPW2Collection* USPW2Collection; TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT38)
  TPITZGCollection* PITZGCollection; TORDZUCollection* ORDZUCollection; TUSPW1Collection* USPW1Collection;
  TUSPW2Collection* USPW2Collection; TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT39)
  TPITZGCollection* PITZGCollection; TORDZUCollection* ORDZUCollection; TUSPW1Collection* USPW1Collection;
  TUSPW2Collection* USPW2Collection; TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT28)
  TPIT28ACollection* PIT28ACollection; TPIT28BCollection* PIT28BCollection; TPITOCollection* PITOCollection;
  TPITDCollection* PITDCollection; TPIT2KCollection* PIT2KCollection; TSPRMTCollection* SPRMTCollection;
  TORDZUCollection* ORDZUCollection; TUSPW1Collection* USPW1Collection; TUSPW2Collection* USPW2Collection;
  TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT16A)
  TORDZUCollection* ORDZUCollection; TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT19A)
  TORDZUCollection* ORDZUCollection; TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPITCFC)
  TORDZUCollection* ORDZUCollection; TUSPW1Collection* USPW1Collection; TUSPW2Collection* USPW2Collection;
  TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TZAP3)
  TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPITOP)
  TUPOCollection* UPOCollection;
};
KOLTAR_TOP_CLASS(TPIT11)
  TPITRZalCollection* PITRCollection;
};
KOLTAR_TOP_CLASS(TPITR)
};
KOLTAR_TOP_CLASS(TPIT40A11A)
};
KOLTAR_TOP_CLASS(TPIT8C)
};
KOLTAR_TOP_CLASS(TPITOPBIS)
};
KOLTAR_TOP_CLASS(TPITWZ)
};

KOLTAR_ZAL_CLASS(TPITO)
};
KOLTAR_ZAL_CLASS(TPITB)
};
KOLTAR_ZAL_CLASS(TPITD)
  void AfterImportFormul() override;
};
KOLTAR_ZAL_CLASS(TPIT2K)
};
KOLTAR_ZAL_CLASS(TPITZ)
};
KOLTAR_ZAL_CLASS(TPITZG)
  TFormulSendNameRecord GetFormulSendNameRecord() override;
};
KOLTAR_ZAL_CLASS(TPITDS)
};
KOLTAR_ZAL_CLASS(TPITBR)
  void AfterImportFormul() override;
};
KOLTAR_ZAL_CLASS(TPITM)
};
KOLTAR_ZAL_CLASS(TSPRMT)
  TFormulSendNameRecord GetFormulSendNameRecord() override;
};
KOLTAR_ZAL_CLASS(TORDZU)
  TFormulSendNameRecord GetFormulSendNameRecord() override;
};
KOLTAR_ZAL_CLASS(TSSEA)
  TFormulSendNameRecord GetFormulSendNameRecord() override;
};
KOLTAR_ZAL_CLASS(TSSERA)
  TFormulSendNameRecord GetFormulSendNameRecord() override;
};
KOLTAR_ZAL_CLASS(TSSER)
  TSSEACollection* SSEACollection; TSSERACollection* SSERACollection;
};
KOLTAR_ZAL_CLASS(TPITTP)
  TFormulSendNameRecord GetFormulSendNameRecord() override;
};
KOLTAR_ZAL_CLASS(TUSPW1)
};
KOLTAR_ZAL_CLASS(TUSPW2)
};
KOLTAR_ZAL_CLASS(TPIT28A)
};
KOLTAR_ZAL_CLASS(TPIT28B)
};
KOLTAR_ZAL_CLASS(TPITRZal)
};
KOLTAR_ZAL_CLASS(TUPO)
};

#undef KOLTAR_TOP_CLASS
#undef KOLTAR_ZAL_CLASS

// The user-help identifiers of the information forms by person (any person
// but the spouse gets the taxpayer's).
QString UserHelpGUID_PIT11(TKogoDanePIT Kogo);
QString UserHelpGUID_PITR(TKogoDanePIT Kogo);
QString UserHelpGUID_PIT40A11A(TKogoDanePIT Kogo);
QString UserHelpGUID_PIT8C(TKogoDanePIT Kogo);

}  // namespace dokumenty

using dokumenty::TPITFormulZal;
