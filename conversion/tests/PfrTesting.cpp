/*
 * Supplies the pre-filled return tests with XML text, a small dictionary and services that point
 * to it, and reads boxes back from the result. Import turns a fixture or a Declaration into a set;
 * PITSkala and PITOForm look up a form in that set, and the box readers take the form. The form
 * lookups return null silently, and the box readers turn that null into a non-fatal test failure,
 * so the test runs on.
 */
#include "conversion/tests/PfrTesting.h"

#include "conversion/TTrzymanyObiekt.h"

#include <QFile>

#include <gtest/gtest.h>

namespace pfr_test {

QString Fixture(const QString& pName) {
  QFile f(QStringLiteral(KOLTAR_PFR_FIXTURES "/") + pName);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "no fixture " << pName.toStdString();
    return QString();
  }
  return QString::fromUtf8(f.readAll());
}

TPfrTestDictionary::TPfrTestDictionary() {
  FKraje = {{QStringLiteral("PL"), QStringLiteral("POLSKA")},
            {QStringLiteral("DE"), QStringLiteral("NIEMCY")},
            {QStringLiteral("CZ"), QStringLiteral("CZECHY")}};
  // One record is reused for the offices. Each block sets all three fields before push_back copies
  // it; a field left out would keep the previous office's value.
  TUrzadSkarbowyRecord us;
  us.KodUS = QStringLiteral("9901");
  us.Nazwa = QStringLiteral("US PRZYKŁADOWO");
  us.Adres = QStringLiteral("Urząd Skarbowy w Przykładowie");
  FUrzedy.push_back(us);
  us.KodUS = QStringLiteral("0202");
  us.Nazwa = QStringLiteral("US WROCŁAW-FABRYCZNA");
  us.Adres = QStringLiteral("Urząd Skarbowy Wrocław-Fabryczna");
  FUrzedy.push_back(us);
  // The office of the Ministry's PIT-37 (25) sample.
  us.KodUS = QStringLiteral("1427");
  us.Nazwa = QStringLiteral("US SIERPC");
  us.Adres = QStringLiteral("Urząd Skarbowy w Sierpcu");
  FUrzedy.push_back(us);
}

const TPfrTestDictionary& TestDictionary() {
  // Built on the first call and kept until the program ends, so the pointer handed out by
  // TestServices stays valid.
  static const TPfrTestDictionary d;
  return d;
}

TXMLRozliczenie::TServices TestServices() {
  TXMLRozliczenie::TServices s;
  s.Context.Dictionary = &TestDictionary();
  return s;
}

TIntf<IDataTransferSet> Import(const QString& pXML) { return GenerateSetFromXML(pXML, TestServices()); }

IDataTransferForm* PITSkala(const TIntf<IDataTransferSet>& pSet, TKogoDanePIT pKogo) {
  if (!pSet) return nullptr;
  TTrzymanyObiekt<IDataTransferPITSkala> h(pSet->GetPITSkala(pKogo, false, rp_Default));
  return h.get();
}

IDataTransferForm* PITOForm(const TIntf<IDataTransferSet>& pSet, int pIndex, TKogoDanePIT pKogo) {
  // A missing set and a missing return both end as an empty holder. The false asks for existing
  // forms only.
  TTrzymanyObiekt<IDataTransferPITSkala> skala(pSet ? pSet->GetPITSkala(pKogo, false, rp_Default) : nullptr);
  if (!skala) return nullptr;
  TTrzymanyObiekt<IDataTransferPITO> h(skala->GetDataTransferPITO(pIndex, false));
  return h.get();
}

IDataTransferItem* Box(IDataTransferForm* pForm, const QString& pAnalytic) {
  if (!pForm) {
    ADD_FAILURE() << "no form for " << pAnalytic.toStdString();
    return nullptr;
  }
  IDataTransferItem* item = pForm->FindItemByAnalytic(pAnalytic).get();
  if (!item) ADD_FAILURE() << "no box " << pAnalytic.toStdString();
  return item;
}

QString BoxText(IDataTransferForm* pForm, const QString& pAnalytic) {
  IDataTransferItem* item = Box(pForm, pAnalytic);
  if (!item) return QString();
  // Keeps an empty box apart from a missing one, which gives "".
  if (item->GetIsEmpty()) return QStringLiteral("<empty>");
  return item->GetAsString();
}

IDataTransferItem* BoxNr(IDataTransferForm* pForm, int pNumber) {
  if (!pForm) {
    ADD_FAILURE() << "no form for box " << pNumber;
    return nullptr;
  }
  // The number must fit 16 bits: the cast would turn 65537 into 1 and look up the wrong box.
  IDataTransferItem* item = pForm->FindItem(static_cast<std::uint16_t>(pNumber)).get();
  if (!item) ADD_FAILURE() << "no box " << pNumber;
  return item;
}

QString BoxNrText(IDataTransferForm* pForm, int pNumber) {
  IDataTransferItem* item = BoxNr(pForm, pNumber);
  if (!item) return QString();
  if (item->GetIsEmpty()) return QStringLiteral("<empty>");
  return item->GetAsString();
}

QString Declaration(const QString& pKod, const QString& pPozycje, const QString& pRola1, const QString& pExtra) {
  // The arguments go in by placeholder number, not by place in the text: the role (%3) and the
  // extra part (%4) stand before the items (%2). They are inserted unescaped, so markup in them
  // becomes elements. Office 9901 is one the test dictionary lists.
  return QStringLiteral("<Deklaracja><Naglowek><KodFormularza>%1</KodFormularza><CelZlozenia>1</CelZlozenia>"
                        "<KodUrzedu>9901</KodUrzedu></Naglowek>"
                        "<Podmiot1 rola=\"%3\"><OsobaFizyczna><PESEL>80011512345</PESEL><Nazwisko>NOWAK</Nazwisko>"
                        "</OsobaFizyczna></Podmiot1>%4<PozycjeSzczegolowe>%2</PozycjeSzczegolowe></Deklaracja>")
      .arg(pKod, pPozycje, pRola1, pExtra);
}

}  // namespace pfr_test
