#pragma once

// What a test of the whole program's sending needs around the stand-in
// gateway: the address module over the test offices, the test authority's
// root where the sending library looks for trusted roots, the gateway's
// addresses where the library reads them, the visible, enabled button of
// a window by its caption, and what an e-declaration needs of the return:
// an office of the Ministry's code list and the taxpayer's address.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "platform/RegistryStore.h"
#include "shell/core/uCalcModule.h"
#include "shell/uCore.h"
#include "shell/uDictionaryModules.h"
#include "testing/StandInGateway.h"
#include "testing/TestPki.h"
#include "testing/UrzedySkarboweTestowe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>

namespace ProgramSendTesting {

// The address module the program will have: here over the test offices.
class TSendTestMapuk : public ICoreModule, public ICalcMapukModule {
 public:
  IAdrDictIntf* AdrDictIntf() const override { return &FDict; }

 private:
  mutable koltar::testing::TSlownikiTestowe FDict{koltar::testing::UrzedySkarboweTestowe()};
};

// The root of the test authority in the sending library's trust folder,
// named by its subject hash as OpenSSL looks it up.
inline void TrustSendingRoot(const koltar::testing::TTestPki& pki) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/Morvik/Certyfikaty/Root");
  ASSERT_TRUE(QDir().mkpath(folder));
  FILE* f = std::fopen(QFile::encodeName(pki.CaFile()).constData(), "r");
  ASSERT_NE(f, nullptr);
  X509* ca = PEM_read_X509(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  ASSERT_NE(ca, nullptr);
  char name[16];
  std::snprintf(name, sizeof name, "%08lx.0", X509_subject_name_hash(ca));
  X509_free(ca);
  QFile::remove(folder + QLatin1Char('/') + QLatin1String(name));
  ASSERT_TRUE(QFile::copy(pki.CaFile(), folder + QLatin1Char('/') + QLatin1String(name)));
}

// The gateway's addresses where the sending library reads them: the user's
// settings file, the same one the program keeps its settings in.
inline void PointSendingLibraryAt(const koltar::testing::TStandInGateway& gateway) {
  using koltar::testing::TStandInGateway;
  TRegistryStore store(TRegistryStore::DefaultLocation(TRegHive::CurrentUser));
  const QString key = QStringLiteral("Software\\Morvik\\Bramka");
  store.WriteString(key, QStringLiteral("EdekTest"), gateway.Endpoint(QStringLiteral("EDEK"), true));
  store.WriteString(key, QStringLiteral("EdekProdukcja"), gateway.Endpoint(QStringLiteral("EDEK"), false));
  store.WriteString(key, QStringLiteral("UbdTest"), gateway.Endpoint(QStringLiteral("UBD"), true));
  store.WriteString(key, QStringLiteral("UbdProdukcja"), gateway.Endpoint(QStringLiteral("UBD"), false));
  store.WriteString(key, QStringLiteral("UbdNamespace"), TStandInGateway::UbdNamespace());
}

// The window's visible, enabled button captioned `text` (its mnemonic
// ampersand ignored), or nullptr.
inline QPushButton* VisibleButtonOf(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    QString t = b->text();
    t.remove(QLatin1Char('&'));
    if (t == text && b->isVisible() && b->isEnabled()) return b;
  }
  return nullptr;
}

// The office an e-declaration is sent to: Urząd Skarbowy w Bolesławcu,
// code 0202 of the Ministry's list, in the program's office table.
inline const QString kSendingOffice = QStringLiteral("Urząd Skarbowy w Bolesławcu");

// A pick list's answer: that office's line in the program's office list.
inline bool PickSendingOffice(TTooltipRequest& r) {
  r.Index = 0;
  r.OfficeLine = true;
  if (TDictionaryModule* d = CoreDictionaryModule()) {
    const auto& offices = d->UrzedySkarbowe();
    for (std::size_t i = 0; i < offices.size(); ++i)
      if (offices[i].KodUS == QLatin1String("0202")) r.Index = int(i);
  }
  return true;
}

// The taxpayer's address, the settlement's own and in its first PIT-37's
// boxes 14-23 (the e-declaration's subject requires it).
inline void SetSendingAddress(TRozliczenie* r) {
  TIntf<IPodatnik> person = r->DataTransferSet()->GetPodatnik(kogo_podatnika);
  const struct {
    const char* Field;
    TIntf<IDataTransferString> Item;
    const char* Value;
  } address[] = {{"Kraj", person->GetKraj(), "POLSKA"},
                 {"Wojewodztwo", person->GetWojewodztwo(), "DOLNOŚLĄSKIE"},
                 {"Powiat", person->GetPowiat(), "BOLESŁAWIECKI"},
                 {"Gmina", person->GetGmina(), "BOLESŁAWIEC"},
                 {"Ulica", person->GetUlica(), "GARNCARSKA"},
                 {"NrDomu", person->GetNrDomu(), "10"},
                 {"Miejscowosc", person->GetMiescowosc(), "BOLESŁAWIEC"},
                 {"KodPocztowy", person->GetKodPocztowy(), "59-700"},
                 {"Poczta", person->GetPoczta(), "BOLESŁAWIEC"}};
  TIntf<IDataTransferForm> pit37 = r->PIT37Collection()->Count() > 0
                                       ? r->PIT37Collection()->GetFormul(0)->DataTransferForm()
                                       : TIntf<IDataTransferForm>();
  for (const auto& a : address) {
    a.Item->SetAsString(QString::fromUtf8(a.Value));
    if (!pit37) continue;
    if (TIntf<IDataTransferItem> box = pit37->FindItemByAnalytic(
            QStringLiteral("PIT37.PIT36PIT37.Podatnik.AdresOsobyFizycznej.%1.Tekst").arg(QLatin1String(a.Field))))
      box->SetAsString(QString::fromUtf8(a.Value));
  }
}

}  // namespace ProgramSendTesting
