// The field rules of the tax payment orders, the official receipt and the
// stand-alone PIT-OP statement. The payment orders format their texts
// themselves: the amount with a leading "**" and the account number in
// groups of digits.

#include "document/forms/UPITFormuls.h"
#include "document/rules/UFormulRules.h"

namespace dokumenty {

namespace {

// These strings are built during static initialisation, and the TUSPWRules constructor reads
// kNrRachunku. The rules object is therefore made inside RegisterOrderRules; calling FormulRules
// from the static initialiser of another file could reach the constants too early.
const QString kKwota = QStringLiteral("USPW.USPW_Kwota.Kwota");
const QString kNrRachunku = QStringLiteral("USPW.USPW_NrRachunku.Tekst");
const QString kRachunekLubSlownie = QStringLiteral("USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst");
const QString kPrzelew = QStringLiteral("USPW.USPW_Kwota.USPW_ppFormaPlatnosci.PrzelewKwotyDoOrganuPodatk.Logiczny");
const QString kWplata = QStringLiteral("USPW.USPW_Kwota.USPW_ppFormaPlatnosci.WplataKwotyDoOrganuPodatk.Logiczny");

// One object serves both payment orders. Their identifiers share the "USPW." prefix, and only
// GetFieldsOrder tells the two apart, by the symbol of the document.
class TUSPWRules : public TTableRules {
 public:
  TUSPWRules() {
    Filter({QStringLiteral("USPW.USPW_Identyfikator.Tekst")});
    List(ltUS, {QStringLiteral("USPW.USPW_US1.Tekst")});
    List(ltTypIdentyfikatoraOsoby, {QStringLiteral("USPW.USPW_TypIdentyfikatora.Tekst")});
    // Links the tax office with the account number: asking for the linked fields of either one
    // gives both.
    Group({QStringLiteral("USPW.USPW_US1.Tekst"), kNrRachunku});
    for (const char* f : {"USPW.USPW_US1.Tekst", "USPW.USPW_US2.Tekst", "USPW.USPW_NrRachunku.Tekst",
                          "USPW.USPW_Kwota.Kwota", "USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst", "USPW.USPW_Nazwa1.Tekst",
                          "USPW.USPW_Nazwa2.Tekst", "USPW.USPW_Identyfikator.Tekst", "USPW.USPW_Okres.Tekst",
                          "USPW.USPW_SymbolFormularza.Tekst", "USPW.USPW_IdentyfikacjaZobowiazania.Tekst"}) {
      FNoBackground.insert(QString::fromLatin1(f));
    }
  }

  // Compared in exact case.
  bool VisibleBackgroundField(TPITFormul& F, const QString& A) const override {
    return !FNoBackground.contains(A) && TTableRules::VisibleBackgroundField(F, A);
  }

  TIntegerRecord GetFieldMaxLength(TPITFormul& F, const QString& A) const override {
    // The same record is returned whether the field holds an account number or words; the payment
    // box is not looked at.
    if (Same(A, kRachunekLubSlownie)) return {0, false};
    return TTableRules::GetFieldMaxLength(F, A);
  }

  TFormulTextAlign TextAlign(TPITFormul& F, const QString& A, bool SubField) const override {
    if (!SubField && Same(A, kKwota)) return ftaLeft;
    return TTableRules::TextAlign(F, A, SubField);
  }

  // Handles both directions: faAdd puts the decoration on, other actions take it off. Old
  // decoration is stripped first in either case, so formatting a formatted text again gives the
  // same result. The cash test must stay first, or the account branch below would strip the spaces
  // out of the amount in words.
  QString FormatText(TPITFormul& F, const QString& A, const QString& Value, bool SubField,
                     TFormatAction Action) const override {
    // A cash order holds the amount in words there.
    if (Same(A, kRachunekLubSlownie) && !Checked(F, kPrzelew)) {
      return TTableRules::FormatText(F, A, Value, SubField, Action);
    }
    if (!SubField && Same(A, kKwota)) {
      // With faAdd "1 234,50" becomes "**1234,50", and an empty value becomes "**". Any other
      // action turns "**1234,50" back into "1234,50".
      QString t = Value;
      t.remove(QChar(u' ')).remove(QChar(u'\u00A0')).remove(QChar(u'*'));
      return Action == faAdd ? QStringLiteral("**") + t : t;
    }
    if (!SubField && (Same(A, kNrRachunku) || Same(A, kRachunekLubSlownie))) {
      QString t = Value;
      t.remove(QChar(u' '));
      // Spaces fall after digit 2 and then after every fourth digit up to digit 22, so
      // "12345678901234567890123456" becomes "12 3456 7890 1234 5678 9012 3456".
      if (Action == faAdd) {
        // From the right-most group leftwards, so earlier positions keep
        // their places.
        for (int position : {23, 19, 15, 11, 7, 3}) {
          // A space goes in only if at least two characters would follow it, which also covers a
          // number still being typed: "123" stays whole, "1234" becomes "12 34" and "1234567"
          // becomes "12 34567".
          if (t.size() > position) t.insert(position - 1, QChar(u' '));
        }
      }
      return t;
    }
    return TTableRules::FormatText(F, A, Value, SubField, Action);
  }

  void GetFieldsOrder(TPITFormul& F, QStringList& V) const override {
    const QString& symbol = F.FormulName().Symbol;
    // The form's symbol is added to each GUID, so the two orders name different blocks although
    // they share this code.
    V << QStringLiteral("314B0C63-5E83-41e1-9FD4-C1DDBB61A082") + symbol;
    // The three branches add one block between the first and the last, so the order has three
    // blocks in each case. If both boxes are ticked, the transfer wins.
    if (Checked(F, kPrzelew)) V << QStringLiteral("98A0BF36-E408-499e-94F3-6623AF9473AB") + symbol;
    else if (Checked(F, kWplata)) V << QStringLiteral("3A7749B6-855C-41b9-862F-C2BE863610A7") + symbol;
    else V << QStringLiteral("007B6390-081E-4ee8-B35B-3C2533FBE4FA") + symbol;
    V << QStringLiteral("E9E14132-C901-4cab-964D-84C13ECAB448") + symbol;
  }

 private:
  QSet<QString> FNoBackground;
};

// Built on the plain rules, not the table kind, as text alignment is the one answer that differs.
class TUPORules : public TFormulRules {
 public:
  TFormulTextAlign TextAlign(TPITFormul& F, const QString& A, bool SubField) const override {
    // Built once at the first question and kept in lower case, so letter case does not matter
    // here, unlike the background set of the payment orders.
    static const QSet<QString> centred = [] {
      QSet<QString> s;
      for (const char* f : {"UPOA.NazwaPodmiotu", "UPOA.IDDokumentu", "UPOA.DataDokumentu",
                            "UPOA.SkrotDokumentu_przedPodpisem", "UPOA.SkrotDokumentu_zPodpisem", "UPOA.StrukturaLogiczna",
                            "UPOA.NrIdentPodmiotu1", "UPOA.NrIdentPodmiotu2", "UPOA.UrzadSkarbowy",
                            "UPOA.DataWystawieniaUPO", "UPOA.ImieNazwiskoPodatnika", "UPOA.SymbolZeznania",
                            "UPOA.OkresZeznania"}) {
        s.insert(QString::fromLatin1(f).toLower());
      }
      return s;
    }();
    // SubField is not looked at for a listed field: main field and sub-fields are both centred.
    return centred.contains(A.toLower()) ? ftaCenter : TFormulRules::TextAlign(F, A, SubField);
  }
};

TTableRules MakePITOP() {
  const QStringList opp{QStringLiteral("PITOP.DaneOPP.KRSOPP.Tekst"), QStringLiteral("PITOP.DaneOPP.NazwaOPP.Tekst")};
  // The chain yields a reference to a temporary; returning by value copies it before the temporary
  // is destroyed.
  return TTableRules()
      .Filter({QStringLiteral("PITOP.DaneIdentOsFiz.IdPESELLubNIP.Tekst")})
      .List(ltUS, {QStringLiteral("PITOP.UrzadSkarbowy.Tekst")})
      .List(ltOPP, opp)
      .Group(opp)
      .Blocks({"A633B688-0D20-420b-B08C-1E1F4CC5B16A"});
}

}  // namespace

void RegisterOrderRules(TRulesRegistry& R) {
  static const TUSPWRules uspw;
  static const TUPORules upo;
  static const TTableRules pitop = MakePITOP();
  // The second copy of the statement has the same tab order and no field rules.
  static const TTableRules pitopbis = TTableRules().Blocks({"A633B688-0D20-420b-B08C-1E1F4CC5B16A"});
  // Both classes point to the same object, so a change in TUSPWRules reaches both orders.
  R.insert(&TUSPW1::kInfo, &uspw);
  R.insert(&TUSPW2::kInfo, &uspw);
  R.insert(&TUPO::kInfo, &upo);
  R.insert(&TPITOP::kInfo, &pitop);
  R.insert(&TPITOPBIS::kInfo, &pitopbis);
}

}  // namespace dokumenty
