/*
 * Builds an XML summary of a tax settlement. GenerateXML first lets each return type collect its
 * forms from the data-transfer set, in a fixed order and for the taxpayer before the spouse, then
 * has every collected part write its own FORMUL element. A part looks its amounts up by text
 * identifier and skips those that are nil or empty, so one list of rows serves many situations.
 * All parts share the report's root node, its settlement kind and its running balance, and the
 * balance is written to the root only after the last part has finished.
 */
#include "summary/uPodsumowanieRaport2017.h"

#include "document/TRXmlNode.h"
#include "platform/FormatSettings.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <optional>

namespace uPodsumowanieRaport2017 {

namespace {

// Heading text placed above amounts carried forward; each user writes it only after checking that
// at least one row will follow.
const QString kPamietaj = QStringLiteral("Pamiętaj o odliczeniu w przyszłym roku:");

// The same form object whichever interface it is reached through.
const void* Identity(IDataTransferForm* pForm) { return pForm ? dynamic_cast<const void*>(pForm) : nullptr; }

// Letters A to Z folded to upper case, every other character kept.
QString UpperAZ(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  return out;
}

// Both sides are folded, so case is ignored for A to Z only. Polish letters such as "ż" are left
// as they are and must match in case too.
bool ContainsAZ(const QString& text, const QString& what) { return UpperAZ(text).contains(UpperAZ(what)); }

// Used for the rows as well as the root's SUMA, so the two are formatted alike.
QString Amount(Currency c) { return CurrToStr(c, PolishFormatSettings()); }

}  // namespace

// The report part of one return of one person.
class TFormularz {
 public:
  // AddPart makes parts only for non-nil forms, and HasValue and GetOPPMessage rely on that, as
  // they use the form without a check.
  TFormularz(TPodsumowanieRaport* pRaport, TIntf<IDataTransferForm> pForm, TKogoDanePIT pKogo)
      : FPodsumowanieRaport(pRaport), FDataTransferForm(std::move(pForm)), FKogo(pKogo) {}
  virtual ~TFormularz() = default;

  IDataTransferForm* Form() const { return FDataTransferForm.get(); }
  TKogoDanePIT Kogo() const { return FKogo; }
  virtual QString FormulName() const = 0;
  // A zero amount counts as absent here, though it still gets a row. GenerateXML uses this and the
  // next method to decide on the root message.
  bool IsDoZaplatyExists() { return NonZero(GetKwotaDoZaplatyAnalytic()); }
  bool IsNadplataExists() { return NonZero(GetKwotaNadplatyAnalytic()); }

  // An empty identifier means the return has no such amount: ValueOn then gives no value, which
  // adds 0 to the balance and leaves the flags false. Subclasses override just the ones they have.
  virtual QString GetKwotaDoZaplatyAnalytic() const { return {}; }
  virtual QString GetKwotaNadplatyAnalytic() const { return {}; }
  virtual QString GetKwotaRoznicyAnalytic() const { return {}; }
  // Completes the NAME attribute, as in "PIT-28 podatnika". Any person other than kogo_malzonka is
  // labelled as the taxpayer.
  virtual QString GetKogoText() const {
    return FKogo == kogo_malzonka ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
  }

  // The FORMUL element with its RECORDS, and the part's share of the balance.
  virtual void AddRecords() {
    // Overrides must call this method first, because the row and message helpers write through the
    // nodes created here, which are null until then.
    FFormulXMLNode = FPodsumowanieRaport->XMLRaportNode()->AddChild(QStringLiteral("FORMUL"));
    FFormulXMLNode->AppendAttribute(QStringLiteral("NAME"), FormulName() + QLatin1Char(' ') + GetKogoText());
    FRecordsXMLNode = FFormulXMLNode->AddChild(QStringLiteral("RECORDS"));
    // Overpayment and difference amount add, the amount to pay subtracts, and a missing value
    // counts as 0. With an overpayment of 300, a difference amount of 50 and nothing to pay, the
    // balance rises by 350. This uses the identifiers from the virtual getters and not the rows,
    // so adding or dropping a row does not change the balance.
    FPodsumowanieRaport->Suma() += GetValue(GetKwotaNadplatyAnalytic()).value_or(Currency()) +
                                   GetValue(GetKwotaRoznicyAnalytic()).value_or(Currency()) -
                                   GetValue(GetKwotaDoZaplatyAnalytic()).value_or(Currency());
  }

 protected:
  // Static and given the form explicitly, so annexes can be read the same way as the part's own
  // form. A nil form, an empty identifier, an unknown item and an empty item all give nullopt,
  // while a zero that is not marked empty is returned as a value.
  static std::optional<Currency> ValueOn(IDataTransferForm* pForm, QString pAnalytic) {
    // Identifiers arrive either bare or still in the braces of a row template, so the braces are
    // removed before the lookup. The parameter is taken by value because it is edited here.
    pAnalytic.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    if (!pForm || pAnalytic.isEmpty()) return std::nullopt;
    TIntf<IDataTransferItem> item = pForm->FindItemByAnalytic(pAnalytic);
    if (!item || item->GetIsEmpty()) return std::nullopt;
    return item->GetAsCurr();
  }
  std::optional<Currency> GetValue(const QString& pAnalytic) const { return ValueOn(Form(), pAnalytic); }
  bool NonZero(const QString& pAnalytic) const {
    std::optional<Currency> v = GetValue(pAnalytic);
    return v && !v->IsZero();
  }
  // True for a zero that is not marked empty, which is the condition under which a row gets
  // written. That is why the carried-forward sections test this and not NonZero. Braces are not
  // removed here, so pass a bare identifier.
  bool HasValue(const QString& pAnalytic) const {
    TIntf<IDataTransferItem> item = Form()->FindItemByAnalytic(pAnalytic);
    return item && !item->GetIsEmpty();
  }

  // Splits "description: {identifier}" at the first brace. "Nadpłata:
  // {PIT28.PIT28_Nadplata.Kwota}" gives the description "Nadpłata:" and looks up the rest. Without
  // a brace, a description or a value no row is written, so callers can list rows unconditionally.
  void AddTemplateRecord(const QString& pTemplate, bool pImportant = false) {
    const qsizetype brace = pTemplate.indexOf(QLatin1Char('{'));
    if (brace < 0) return;
    const QString description = pTemplate.left(brace).trimmed();
    const QString analytic = pTemplate.mid(brace).trimmed();
    if (description.isEmpty() || analytic.isEmpty()) return;
    if (std::optional<Currency> v = GetValue(analytic)) AddCurrencyRecord(description, pImportant, *v);
  }
  // When spouses settle separately the person is already named on the FORMUL element, so the words
  // are cut from the row: "Odliczone składki na ubezp. społeczne podatnika:" becomes "Odliczone
  // składki na ubezp. społeczne:". The leading space is part of the removed text, so no double
  // space or space before the colon remains.
  void AddCurrencyRecord(QString pDescription, bool pImportant, Currency pValue) {
    if (FPodsumowanieRaport->RodzajRozliczenia() == rrMalzonkowOsobno) {
      pDescription.remove(QStringLiteral(" podatnika"), Qt::CaseInsensitive);
      pDescription.remove(QStringLiteral(" małżonka"), Qt::CaseInsensitive);
    }
    TRXmlNode* r = FRecordsXMLNode->AddChild(QStringLiteral("RECORDCURRENCY"));
    r->AppendAttribute(QStringLiteral("DESCRIPTION"), pDescription);
    r->AppendAttribute(QStringLiteral("CURRENCY"), Amount(pValue));
    // The attribute is present only on important rows; ordinary rows carry no "0".
    if (pImportant) r->AppendAttribute(QStringLiteral("IMPORTANT"), QStringLiteral("1"));
  }
  void AddTextRecord(const QString& pText) {
    if (pText.trimmed().isEmpty()) return;
    FRecordsXMLNode->AddChild(QStringLiteral("RECORDTEXT"))->AppendAttribute(QStringLiteral("TEXT"), pText);
  }
  void AddMessage(const QString& pText) {
    if (pText.trimmed().isEmpty()) return;
    // MESSAGES is created with the first non-blank text, so a part without messages has no empty
    // element, and later messages share the same one.
    if (!FMessagesXMLNode) FMessagesXMLNode = FFormulXMLNode->AddChild(QStringLiteral("MESSAGES"));
    FMessagesXMLNode->AddChild(QStringLiteral("MESSAGE"))->AppendAttribute(QStringLiteral("TEXT"), pText);
  }
  // An annex's amount as an important record that also counts in the balance.
  void AddRefund(IDataTransferForm* pAnnex, const QString& pDescription) {
    // The base AddRecords knows nothing of annexes, so the refund is added to the balance here,
    // together with its row. A balance of -100 and a refund of 250 give 150. A nil annex or an
    // empty item changes neither.
    if (std::optional<Currency> v = ValueOn(pAnnex, QStringLiteral("PITBR.PITBR_KwDoZwrotu.Kwota"))) {
      AddCurrencyRecord(pDescription, true, *v);
      FPodsumowanieRaport->Suma() += *v;
    }
  }

  // The 1% message: the reminder on the organisation's number, else the
  // note on the requested amount.
  QString GetOPPMessage(const QString& pKRS, const QString& pWnioskowana) const {
    QString result;
    // The texts are picked out of the errors the form attaches to its fields. The first error
    // containing the phrase is returned whole, including whatever surrounds the phrase. If the
    // wording of those errors changes, the phrase here has to change with it, or the message
    // silently disappears.
    if (TIntf<IDataTransferItem> krs = Form()->FindItemByAnalytic(pKRS)) {
      for (int i = 0; i < krs->ErrorCount(); ++i) {
        const QString t = krs->GetError(i)->GetText();
        if (ContainsAZ(t, QStringLiteral("Wykorzystaj prawo do wskazania organizacji pożytku publicznego, której "
                                         "Urząd Skarbowy przekaże 1% podatku! Dla OPP możesz przeznaczyć"))) {
          result = t;
          break;
        }
      }
    }
    // The reminder wins, so the requested amount is looked at only when no reminder was found and
    // a return gets at most one 1% message.
    if (!result.trimmed().isEmpty()) return result;
    // Here the field's own value is put in front of the error text, on a separate line. No match
    // gives an empty string, which AddMessage drops.
    if (TIntf<IDataTransferItem> w = Form()->FindItemByAnalytic(pWnioskowana)) {
      for (int i = 0; i < w->ErrorCount(); ++i) {
        const QString t = w->GetError(i)->GetText();
        if (ContainsAZ(t, QStringLiteral("Możesz przekazać dla organizacji pożytku publicznego kwotę ")))
          return QStringLiteral("Wnioskowana kwota to: ") + FormatMoney(w->GetAsCurr().ToExtended(), 2) +
                 QStringLiteral(".\r\n") + t;
      }
    }
    return {};
  }
  // The prefix comes without a trailing dot, unlike the one for AddDeductions: "PIT28" leads to
  // "PIT28.KRSOPP.Tekst".
  void AddOPP(const QString& pPrefix) {
    AddMessage(GetOPPMessage(pPrefix + QStringLiteral(".KRSOPP.Tekst"),
                             pPrefix + QStringLiteral(".WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota")));
  }

  // Not owned. The report owns its parts, so it outlives them and this pointer stays valid for a
  // part's whole life.
  TPodsumowanieRaport* FPodsumowanieRaport;
  TIntf<IDataTransferForm> FDataTransferForm;
  TKogoDanePIT FKogo;
  // These three nodes are null until AddRecords runs, and the messages node stays null until the
  // first message.
  TRXmlNode* FFormulXMLNode = nullptr;
  TRXmlNode* FRecordsXMLNode = nullptr;
  TRXmlNode* FMessagesXMLNode = nullptr;
};

namespace {

// Makes a part for the form unless it is nil or already reported.
template <class TPart, class TForm>
void AddPart(TPodsumowanieRaport& pRaport, const TIntf<TForm>& pForm, TKogoDanePIT pKogo) {
  // A person without this return is simply skipped.
  if (!pForm) return;
  TIntf<IDataTransferForm> form(pForm);
  // The check goes by object and not by person: when the set returns one form for both persons,
  // the second request is dropped here, which also keeps its amounts from entering the balance
  // twice.
  if (pRaport.Contains(form.get())) return;
  pRaport.Add(std::make_unique<TPart>(&pRaport, pForm, pKogo));
}

// The order matters. It sets the order of parts within a return type, and a form shared by both
// persons is recorded under the taxpayer because he is asked for first.
constexpr TKogoDanePIT kKogo[] = {kogo_podatnika, kogo_malzonka};

}  // namespace

// Both tax-scale returns: PIT-37 and PIT-36.
class TPITSkala : public TFormularz {
 public:
  TPITSkala(TPodsumowanieRaport* r, const TIntf<IDataTransferPITSkala>& f, TKogoDanePIT k)
      : TFormularz(r, TIntf<IDataTransferForm>(f), k), FDataTransferPITSkala(f) {}
  // In a joint settlement one form covers both spouses, so the label names neither of them.
  QString GetKogoText() const override {
    return FPodsumowanieRaport->RodzajRozliczenia() == rrMalzonkowRazem ? QStringLiteral("wspólny")
                                                                        : TFormularz::GetKogoText();
  }

 protected:
  // Rows common to both returns, the prefix being "PIT37.PIT36PIT37." or
  // "PIT36.PIT36PIT37.".
  void AddDeductions(const QString& p) {
    // The prefix ends with a dot, so "PIT37.PIT36PIT37." gives
    // "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.Kwota". Rows for both persons are always
    // attempted, and those without a value leave no trace, so the same list fits single and joint
    // returns.
    AddTemplateRecord("Odliczone składki na ubezp. społeczne podatnika: {" + p + "Podatnik.PIT36PIT37_SkladkaZUS.Kwota}");
    AddTemplateRecord("Odliczone składki na ubezp. społeczne małżonka: {" + p + "Malzonek.PIT36PIT37_SkladkaZUS.Kwota}");
    AddTemplateRecord("Odliczenia podatnika z PIT/O od dochodu: {" + p + "Podatnik.PIT36PIT37_OdliczeniaOdDochodu.Kwota}");
    AddTemplateRecord("Odliczenia małżonka z PIT/O od dochodu: {" + p + "Malzonek.PIT36PIT37_OdliczeniaOdDochodu.Kwota}");
    AddTemplateRecord("Odliczona składka na ubezp. zdrowotne podatnika: {" + p +
                      "Podatnik.PIT36PIT37_SkladkaZdrowotna.Kwota}");
    AddTemplateRecord("Odliczona składka na ubezp. zdrowotne małżonka: {" + p +
                      "Malzonek.PIT36PIT37_SkladkaZdrowotna.Kwota}");
    AddTemplateRecord("Odliczenia podatnika z PIT/O od podatku: {" + p + "Podatnik.PIT36PIT37_OdliczeniaOdPodatku.Kwota}");
    // Must directly follow the person's row of deductions from tax, because its text, "w tym",
    // presents it as a portion of the row above. The spouse's pair below keeps the same order.
    AddUlgaNaDzieci(QStringLiteral("PITO.Podatnik.PITO_UlgaNaDzieci.Kwota"));
    AddTemplateRecord("Odliczenia małżonka z PIT/O od podatku: {" + p + "Malzonek.PIT36PIT37_OdliczeniaOdPodatku.Kwota}");
    AddUlgaNaDzieci(QStringLiteral("PITO.Malzonek.PITO_UlgaNaDzieci.Kwota"));
  }
  void AddUlgaNaDzieci(const QString& pAnalytic) {
    // Both persons' reliefs are read from the same annex and differ only in the identifier. The
    // record is added directly and not through a template, since AddTemplateRecord trims the
    // description and would lose the leading spaces that indent this row.
    TIntf<IDataTransferPITO> pito = FDataTransferPITSkala->GetDataTransferPITO(0, false);
    if (!pito) return;
    if (std::optional<Currency> v = ValueOn(TIntf<IDataTransferForm>(pito).get(), pAnalytic))
      AddCurrencyRecord(QStringLiteral("    w tym: ulga na dzieci:"), false, *v);
  }

  // The same form as in the base class, kept under its own interface because the annexes are
  // fetched through it.
  TIntf<IDataTransferPITSkala> FDataTransferPITSkala;
};

// The joint refund total is shown as a row but left out of the balance, which already holds its
// own sum: an overpayment of 400 and a difference amount of 100 add 500 through the base
// AddRecords.
class TPIT37 : public TPITSkala {
 public:
  using TPITSkala::TPITSkala;
  QString FormulName() const override { return QStringLiteral("PIT-37"); }
  QString GetKwotaDoZaplatyAnalytic() const override { return QStringLiteral("PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota"); }
  QString GetKwotaNadplatyAnalytic() const override { return QStringLiteral("PIT37.PIT36PIT37.PIT37_Nadplata.Kwota"); }
  QString GetKwotaRoznicyAnalytic() const override {
    return QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota");
  }
  void AddRecords() override {
    TFormularz::AddRecords();
    AddDeductions(QStringLiteral("PIT37.PIT36PIT37."));
    AddTemplateRecord(QStringLiteral("Kwota do zapłaty: {PIT37.PIT36PIT37.PIT37_KwotaDoZaplaty.Kwota}"), true);
    AddTemplateRecord(QStringLiteral("Nadpłata: {PIT37.PIT36PIT37.PIT37_Nadplata.Kwota}"), true);
    AddTemplateRecord(QStringLiteral("Przysługująca kwota różnicy: {PIT37.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota}"),
                      true);
    AddTemplateRecord(QStringLiteral("Łączna kwota zwrotu: {PIT37.PIT36PIT37.PIT37_LacznaKwZwrotu.Kwota}"), true);
    const QString w = QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych.Kwota");
    const QString u = QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych.Kwota");
    // The heading is written if either amount has a value, and then each row still decides for
    // itself. With only the second one filled in, the section is the heading and one row.
    if (HasValue(w) || HasValue(u)) {
      AddTextRecord(kPamietaj);
      AddTemplateRecord("Wydatki mieszkaniowe do odliczenia od dochodu w latach następnych: {" + w + "}");
      AddTemplateRecord("Wydatki mieszkaniowe do odliczenia od podatku w latach następnych: {" + u + "}");
    }
    AddOPP(QStringLiteral("PIT37.PIT36PIT37"));
  }
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) {
      TIntf<IDataTransferPITSkala> f = s.GetPITSkala(k, false, rp_Default);
      // PIT-37 and PIT-36 come through the same call, so the form itself tells which it is.
      // Testing for one kind here and the other in TPIT36 keeps a form from being reported under
      // both names.
      if (f && f->GetCzyJestem() == jestem_PIT37) AddPart<TPIT37>(r, f, k);
    }
  }
};

// The amount to pay less the difference amount is only displayed. The balance does that
// subtraction itself: 500 to pay and a difference amount of 200 change it by -300.
class TPIT36 : public TPITSkala {
 public:
  using TPITSkala::TPITSkala;
  QString FormulName() const override { return QStringLiteral("PIT-36"); }
  QString GetKwotaDoZaplatyAnalytic() const override { return QStringLiteral("PIT36.PIT36PIT37.PIT36_KwotaDoZaplaty.Kwota"); }
  QString GetKwotaNadplatyAnalytic() const override { return QStringLiteral("PIT36.PIT36PIT37.PIT36_Nadplata.Kwota"); }
  QString GetKwotaRoznicyAnalytic() const override {
    return QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota");
  }
  void AddRecords() override {
    TFormularz::AddRecords();
    AddDeductions(QStringLiteral("PIT36.PIT36PIT37."));
    AddTemplateRecord(QStringLiteral("Przysługująca kwota różnicy: {PIT36.PIT36PIT37.PIT36PIT37_PrzyslugKwRoznicy.Kwota}"));
    AddTemplateRecord(QStringLiteral("Kwota do zapłaty: {PIT36.PIT36PIT37.PIT36_KwotaDoZaplaty.Kwota}"), true);
    AddTemplateRecord(QStringLiteral("Kwota do zapłaty pomniejszona o przysługującą kwotę różnicy: "
                                     "{PIT36.PIT36PIT37.PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy.Kwota}"),
                      true);
    AddTemplateRecord(QStringLiteral("Nadpłata: {PIT36.PIT36PIT37.PIT36_Nadplata.Kwota}"), true);
    AddTemplateRecord(QStringLiteral("Łączna kwota zwrotu: {PIT36.PIT36PIT37.PIT36_LacznaKwZwrotu.Kwota}"), true);
    // The temporary interface holder lives until the end of the full statement, so the raw pointer
    // from get() is valid throughout AddRefund. Storing that pointer for later use would not be
    // covered.
    AddRefund(TIntf<IDataTransferForm>(FDataTransferPITSkala->GetDataTransferPITBR(kogo_podatnika, 0, false)).get(),
              QStringLiteral("Kwota do zwrotu na podstawie art. 26ea ustawy z PIT/BR podatnika:"));
    AddRefund(TIntf<IDataTransferForm>(FDataTransferPITSkala->GetDataTransferPITBR(kogo_malzonka, 0, false)).get(),
              QStringLiteral("Kwota do zwrotu na podstawie art. 26ea ustawy z PIT/BR małżonka:"));
    const QString kp = QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota");
    const QString km = QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota");
    const QString w = QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych.Kwota");
    const QString u = QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych.Kwota");
    // Every row of the section must have its identifier in this condition. A row added below but
    // not here would be lost whenever it is the only one with a value.
    if (HasValue(kp) || HasValue(km) || HasValue(w) || HasValue(u)) {
      AddTextRecord(kPamietaj);
      AddTemplateRecord("Kwota podatnika kosztów kwalifikowanych do odliczenia w latach następnych zgodnie z art. 26e "
                        "ust. 8 ustawy: {" + kp + "}");
      AddTemplateRecord("Kwota małżonka kosztów kwalifikowanych do odliczenia w latach następnych zgodnie z art. 26e "
                        "ust. 8 ustawy: {" + km + "}");
      AddTemplateRecord("Wydatki mieszkaniowe do odliczenia od dochodu w latach następnych: {" + w + "}");
      AddTemplateRecord("Wydatki mieszkaniowe do odliczenia od podatku w latach następnych: {" + u + "}");
    }
    AddOPP(QStringLiteral("PIT36.PIT36PIT37"));
  }
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) {
      TIntf<IDataTransferPITSkala> f = s.GetPITSkala(k, false, rp_Default);
      if (f && f->GetCzyJestem() == jestem_PIT36) AddPart<TPIT36>(r, f, k);
    }
  }
};

// Each person has a separate return here, so the rows need no taxpayer and spouse variants. The
// typed interface is kept for reaching the annex whose refund AddRefund shows and adds to the
// balance.
class TPIT36L : public TFormularz {
 public:
  TPIT36L(TPodsumowanieRaport* r, const TIntf<IDataTransferPIT36L>& f, TKogoDanePIT k)
      : TFormularz(r, TIntf<IDataTransferForm>(f), k), FDataTransferPIT36L(f) {}
  QString FormulName() const override { return QStringLiteral("PIT-36L"); }
  QString GetKwotaDoZaplatyAnalytic() const override { return QStringLiteral("PIT36L.PIT36L_KwotaDoZaplaty.Kwota"); }
  QString GetKwotaNadplatyAnalytic() const override { return QStringLiteral("PIT36L.PIT36L_Nadplata.Kwota"); }
  void AddRecords() override {
    TFormularz::AddRecords();
    AddTemplateRecord(QStringLiteral("Odliczone składki na ubezp. społeczne: {PIT36L.PIT36L_SkladkiZUS.Kwota}"));
    AddTemplateRecord(QStringLiteral("Odliczona składka na ubezp. zdrowotne: {PIT36L.PIT36L_SkladkaZdrowotna.Kwota}"));
    AddTemplateRecord(QStringLiteral("Kwota do zapłaty: {PIT36L.PIT36L_KwotaDoZaplaty.Kwota}"), true);
    AddTemplateRecord(QStringLiteral("Nadpłata: {PIT36L.PIT36L_Nadplata.Kwota}"), true);
    AddRefund(TIntf<IDataTransferForm>(FDataTransferPIT36L->GetDataTransferPITBR(0, false)).get(),
              QStringLiteral("Kwota do zwrotu na podstawie art. 26ea ustawy z PIT/BR:"));
    const QString k = QStringLiteral("PIT36L.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota");
    if (HasValue(k)) {
      AddTextRecord(kPamietaj);
      AddTemplateRecord(
          "Kwota kosztów kwalifikowanych do odliczenia w latach następnych zgodnie z art. 26e ust. 8 ustawy: {" + k + "}");
    }
    AddOPP(QStringLiteral("PIT36L"));
  }
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) AddPart<TPIT36L>(r, s.GetPIT36L(k, false), k);
  }

 private:
  TIntf<IDataTransferPIT36L> FDataTransferPIT36L;
};

// No typed interface is kept, since everything it reports is read by identifier from the form
// itself.
class TPIT28 : public TFormularz {
 public:
  TPIT28(TPodsumowanieRaport* r, const TIntf<IDataTransferPIT28>& f, TKogoDanePIT k)
      : TFormularz(r, TIntf<IDataTransferForm>(f), k) {}
  QString FormulName() const override { return QStringLiteral("PIT-28"); }
  QString GetKwotaDoZaplatyAnalytic() const override { return QStringLiteral("PIT28.PIT28_KwotaDoZaplaty.Kwota"); }
  QString GetKwotaNadplatyAnalytic() const override { return QStringLiteral("PIT28.PIT28_Nadplata.Kwota"); }
  void AddRecords() override {
    TFormularz::AddRecords();
    AddTemplateRecord(QStringLiteral("Odliczone składki na ubezp. społeczne: {PIT28.PIT28_SkladkiZUS.Kwota}"));
    AddTemplateRecord(QStringLiteral("Odliczenia z PIT/O od przychodu: {PIT28.PIT28_OdliczeniaPITOprzychodu.Kwota}"));
    AddTemplateRecord(QStringLiteral("Odliczona składka na ubezp. zdrowotne: {PIT28.PIT28_SkladkaZdrowotna.Kwota}"));
    AddTemplateRecord(QStringLiteral("Odliczenia z PIT/O od ryczałtu: {PIT28.PIT28_OdliczeniaRyczaltuPITO.Kwota}"));
    AddTemplateRecord(QStringLiteral("Kwota do zapłaty: {PIT28.PIT28_KwotaDoZaplaty.Kwota}"), true);
    AddTemplateRecord(QStringLiteral("Nadpłata: {PIT28.PIT28_Nadplata.Kwota}"), true);
    const QString w = QStringLiteral("PIT28.PIT28_WydatkiMieszkDoOdliczOdDochWLatachNast.Kwota");
    const QString u = QStringLiteral("PIT28.PIT28_UlgiMieszkDoOdliczOdPodWLatachNast.Kwota");
    if (HasValue(w) || HasValue(u)) {
      AddTextRecord(kPamietaj);
      AddTemplateRecord("Wydatki mieszkaniowe do odliczenia od przychodu w latach następnych: {" + w + "}");
      AddTemplateRecord("Wydatki mieszkaniowe do odliczenia od ryczałtu w latach następnych: {" + u + "}");
    }
    AddOPP(QStringLiteral("PIT28"));
  }
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) AddPart<TPIT28>(r, s.GetPIT28(k, false), k);
  }
};

// PIT-38 and PIT-39: the amount to pay and the 1% message.
template <class TIntfForm>
class TPIT3839 : public TFormularz {
 public:
  TPIT3839(TPodsumowanieRaport* r, const TIntf<TIntfForm>& f, TKogoDanePIT k, QString pSymbol)
      : TFormularz(r, TIntf<IDataTransferForm>(f), k), FSymbol(std::move(pSymbol)) {}
  // Drops the first three letters of the symbol: "PIT38" becomes "PIT-38". The symbol must
  // therefore be "PIT" followed by the number, without a hyphen.
  QString FormulName() const override { return QStringLiteral("PIT-") + FSymbol.mid(3); }
  // The symbol occurs twice in the identifier, as in "PIT38.PIT38_KwotaDoZaplaty.Kwota".
  QString GetKwotaDoZaplatyAnalytic() const override { return FSymbol + '.' + FSymbol + QStringLiteral("_KwotaDoZaplaty.Kwota"); }
  QString GetKwotaNadplatyAnalytic() const override { return FSymbol + '.' + FSymbol + QStringLiteral("_Nadplata.Kwota"); }
  // The overpayment identifier gets no row here, but the base class still uses it for the balance
  // and GenerateXML for its flag.
  void AddRecords() override {
    TFormularz::AddRecords();
    AddTemplateRecord("Kwota do zapłaty: {" + GetKwotaDoZaplatyAnalytic() + "}", true);
    AddOPP(FSymbol);
  }

 private:
  QString FSymbol;
};

class TPIT38 : public TPIT3839<IDataTransferPIT38> {
 public:
  TPIT38(TPodsumowanieRaport* r, const TIntf<IDataTransferPIT38>& f, TKogoDanePIT k)
      : TPIT3839(r, f, k, QStringLiteral("PIT38")) {}
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) AddPart<TPIT38>(r, s.GetPIT38(k, false), k);
  }
};

class TPIT39 : public TPIT3839<IDataTransferPIT39> {
 public:
  TPIT39(TPodsumowanieRaport* r, const TIntf<IDataTransferPIT39>& f, TKogoDanePIT k)
      : TPIT3839(r, f, k, QStringLiteral("PIT39")) {}
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) AddPart<TPIT39>(r, s.GetPIT39(k, false), k);
  }
};

class TPITCFC : public TFormularz {
 public:
  // Numbers the forms separately for each person by counting those already in the report. The part
  // is added only after it is constructed, so it does not count itself: the taxpayer's first form
  // finds none and is nr 1, the second finds one and is nr 2, and the spouse's start again at 1.
  TPITCFC(TPodsumowanieRaport* r, const TIntf<IDataTransferPITCFC>& f, TKogoDanePIT k) : TFormularz(r, TIntf<IDataTransferForm>(f), k) {
    FIndex = 1;
    for (TFormularz* p : r->FormularzList())
      if (dynamic_cast<TPITCFC*>(p) && p->Kogo() == k) ++FIndex;
  }
  QString FormulName() const override { return QStringLiteral("PIT-CFC nr %1").arg(FIndex); }
  // The tax due plays the role of the amount to pay, so it lowers the balance and can trigger the
  // root message.
  QString GetKwotaDoZaplatyAnalytic() const override {
    return QStringLiteral("PITCFC.PITCFC_PodatekNaleznyPoOdliczZaRokPodatk.Kwota");
  }
  void AddRecords() override {
    TFormularz::AddRecords();
    AddTemplateRecord(
        QStringLiteral("Podatek należny po odliczeniach za rok podatkowy: {PITCFC.PITCFC_PodatekNaleznyPoOdliczZaRokPodatk.Kwota}"),
        true);
    AddOPP(QStringLiteral("PITCFC"));
  }
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    // Bounded: a set never holds anywhere near this many.
    constexpr int kMax = 10000;
    for (TKogoDanePIT k : kKogo)
      for (int i = 0; i < kMax; ++i) {
        TIntf<IDataTransferPITCFC> f = s.GetPITCFC(k, i, false);
        // The first nil ends this person's list, so forms are taken from consecutive indexes
        // starting at 0.
        if (!f) break;
        AddPart<TPITCFC>(r, f, k);
      }
  }

 private:
  int FIndex = 1;
};

// Overrides none of the amount identifiers and adds no rows, so the report shows that the return
// exists, with an empty RECORDS element and no effect on the balance. TPIT19A works the same way.
class TPIT16A : public TFormularz {
 public:
  TPIT16A(TPodsumowanieRaport* r, const TIntf<IDataTransferPIT16A>& f, TKogoDanePIT k) : TFormularz(r, TIntf<IDataTransferForm>(f), k) {}
  QString FormulName() const override { return QStringLiteral("PIT-16A"); }
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) AddPart<TPIT16A>(r, s.GetPIT16A(k, false), k);
  }
};

class TPIT19A : public TFormularz {
 public:
  TPIT19A(TPodsumowanieRaport* r, const TIntf<IDataTransferPIT19A>& f, TKogoDanePIT k) : TFormularz(r, TIntf<IDataTransferForm>(f), k) {}
  QString FormulName() const override { return QStringLiteral("PIT-19A"); }
  static void LoadFromCalc(TPodsumowanieRaport& r, IDataTransferSet& s) {
    for (TKogoDanePIT k : kKogo) AddPart<TPIT19A>(r, s.GetPIT19A(k, false), k);
  }
};

}  // namespace uPodsumowanieRaport2017

using namespace uPodsumowanieRaport2017;

// There is no default branch; rrUndefined leaves the switch and gives an empty name.
QString PodsumowanieRaportName(TDataTransfer_RodzajRozliczenia pRodzaj) {
  switch (pRodzaj) {
    case rrPodatnika: return QStringLiteral("Rozliczenie indywidualne");
    case rrOsobySamotnieWychowujacejDziecko: return QStringLiteral("Rozliczenie osoby samotnie wychowującej dziecko");
    case rrMalzonkowRazem: return QStringLiteral("Rozliczenie małżonków razem");
    case rrMalzonkowOsobno: return QStringLiteral("Rozliczenie małżonków osobno");
    case rrUndefined: break;
  }
  return {};
}

TPodsumowanieRaport::TPodsumowanieRaport(TIntf<IDataTransferSet> pDataTransferSet)
    : FDataTransferSet(std::move(pDataTransferSet)), FXMLRaportNode(std::make_unique<TRXmlNode>(QStringLiteral("RAPORT"))) {
  // Tests the member and not the parameter, which has been moved from by now. With a nil set the
  // kind stays rrUndefined and NAME is empty.
  if (FDataTransferSet) FRodzaj = FDataTransferSet->GetRodzajRozliczenia();
  FXMLRaportNode->AppendAttribute(QStringLiteral("NAME"), PodsumowanieRaportName(FRodzaj));
}

// Defined here because the header only forward-declares the part and node classes, and the owning
// pointers need the complete types to delete them. Parts are freed last to first, while the set
// and the XML tree still exist.
TPodsumowanieRaport::~TPodsumowanieRaport() {
  while (!FOwned.empty()) FOwned.pop_back();
}

bool TPodsumowanieRaport::Contains(IDataTransferForm* pForm) const { return FForms.count(Identity(pForm)) != 0; }

// The three containers must stay in step: the identity set answers Contains, the raw list gives
// the writing order, and the owning list keeps the part alive. The move comes last because pPart
// is empty after it.
void TPodsumowanieRaport::Add(std::unique_ptr<TFormularz> pPart) {
  FForms.insert(Identity(pPart->Form()));
  FFormularzList.push_back(pPart.get());
  FOwned.push_back(std::move(pPart));
}

// Erasing from the owning list frees the part, so it comes last: the line before still calls
// Form() on it. The caller's pointer is dangling afterwards. The lambda compares addresses only
// and does not touch the part.
void TPodsumowanieRaport::Remove(TFormularz* pPart) {
  FFormularzList.erase(std::remove(FFormularzList.begin(), FFormularzList.end(), pPart), FFormularzList.end());
  FForms.erase(Identity(pPart->Form()));
  FOwned.erase(std::remove_if(FOwned.begin(), FOwned.end(), [pPart](const auto& o) { return o.get() == pPart; }),
               FOwned.end());
}

QString TPodsumowanieRaport::GenerateXML() {
  if (FDataTransferSet) {
    IDataTransferSet& s = *FDataTransferSet;
    // The order of these calls is the order of the parts in the report. All loading finishes
    // before any part writes, so the list does not grow while the loop below walks it.
    TPIT37::LoadFromCalc(*this, s);
    TPIT36::LoadFromCalc(*this, s);
    TPIT36L::LoadFromCalc(*this, s);
    TPIT28::LoadFromCalc(*this, s);
    TPIT38::LoadFromCalc(*this, s);
    TPIT39::LoadFromCalc(*this, s);
    TPITCFC::LoadFromCalc(*this, s);
    TPIT16A::LoadFromCalc(*this, s);
    TPIT19A::LoadFromCalc(*this, s);
  }
  bool doZaplaty = false;
  bool nadplata = false;
  for (TFormularz* p : FFormularzList) {
    p->AddRecords();
    doZaplaty = doZaplaty || p->IsDoZaplatyExists();
    nadplata = nadplata || p->IsNadplataExists();
  }
  // The two amounts may come from different returns: 200 overpaid on one and 150 to pay on another
  // give SUMA 50, yet they are not offset automatically, which the message explains. It goes under
  // the root because it concerns the settlement as a whole.
  if (doZaplaty && nadplata) {
    TRXmlNode* messages = FXMLRaportNode->Child(QStringLiteral("MESSAGES"));
    if (!messages) messages = FXMLRaportNode->AddChild(QStringLiteral("MESSAGES"));
    messages->AddChild(QStringLiteral("MESSAGE"))
        ->AppendAttribute(
            QStringLiteral("TEXT"),
            QStringLiteral(
                "Zestawienie zawiera kwotę(-y) do zapłaty i nadpłatę(-y) - urząd skarbowy automatem nie liczy różnicy "
                "tych kwot - domyślnie trzeba zapłacić \"kwotę do zapłaty\" a urząd zwróci \"nadpłatę\" (wynikającą z "
                "innego zeznania). Możesz napisać do urzędu skarbowego \"Wniosek o przeksięgowanie\", w którym możesz "
                "opisać, że chcesz aby urząd skarbowy zaliczył nadpłatę (lub jej część) na poczet kwoty do zapłaty (lub "
                "jej części). Nie dzieje się tak automatycznie."));
  }
  // Has to wait until the loop is done, as AddRecords and AddRefund both change the balance.
  FXMLRaportNode->SetAttribute(QStringLiteral("SUMA"), Amount(FSuma));
  return QStringLiteral("<?xml version=\"1.0\"?>") + FXMLRaportNode->Xml();
}

// A new report object is made for each call, so the balance starts afresh and nothing carries over
// between calls. All parts are freed on return, leaving only the text.
QString GetPodsumowanieRaportXML(const TIntf<IDataTransferSet>& pDataTransferSet) {
  if (!pDataTransferSet) return {};
  TPodsumowanieRaport raport(pDataTransferSet);
  return raport.GenerateXML();
}
