#pragma once

// What a test of the whole program's sending needs around the stand-in
// gateway: the address module over the test offices, the test authority's
// root where the sending library looks for trusted roots, the gateway's
// addresses where the library reads them, and the visible, enabled button
// of a window by its caption.

#include "platform/RegistryStore.h"
#include "shell/core/uCalcModule.h"
#include "shell/uCore.h"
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

}  // namespace ProgramSendTesting
