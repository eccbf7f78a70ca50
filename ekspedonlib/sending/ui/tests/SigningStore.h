/*
 * Builds a certificate store on disk as soon as a TSigningStore is constructed. The constructor
 * makes the subfolders, writes the authority's certificate, then has Issue create each signing
 * certificate through Pki and move its file into My.
 */
#pragma once

// A certificate store folder for the window tests: three signing
// certificates in "My" (PKCS#12 files with the password "tajne"), the test
// authority in "Root".

#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"

#include <QDir>
#include <QFile>

namespace signing_windows_test {

inline constexpr char kPassword[] = "tajne";

struct TSigningStore {
  QString Folder = koltar::testing::MakeTempDir(QStringLiteral("certs"));
  koltar::testing::TTestPki Pki{koltar::testing::MakeTempDir(QStringLiteral("pki"))};

  TSigningStore() {
    // Both folders must exist first, because neither opening the root file nor the rename in Issue
    // creates them.
    for (const char* sub : {"My", "Root"}) QDir(Folder).mkpath(QString::fromLatin1(sub));
    QFile root(Folder + QStringLiteral("/Root/test-root.pem"));
    root.open(QIODevice::WriteOnly);
    root.write(Pki.CaPem());
    root.close();
    // Tests rely on the order of these file names: a-jan is row 0, b-anna row 1 and c-piotr row 2.
    Issue("a-jan", QStringLiteral("Jan Kowalski"), {{"O", "Firma Jana"}, {"L", "Kraków"}});
    Issue("b-anna", QStringLiteral("Anna Nowak"), {{"O", "Biuro Anny"}});
    Issue("c-piotr", QStringLiteral("Piotr Wiśniewski"), {});
  }

  void Issue(const char* file, const QString& name, const QList<QPair<QByteArray, QByteArray>>& subject) {
    koltar::testing::TTestPki::TLeafOptions o;
    o.Name = name;
    o.Signing = true;
    o.IpAddresses.clear();
    o.Subject = subject;
    const auto c = Pki.IssueLeaf(o);
    const QString p12 = Pki.WritePkcs12(c, QString::fromLatin1(file) + QStringLiteral(".p12"),
                                        QString::fromLatin1(kPassword));
    QFile::rename(p12, Folder + QStringLiteral("/My/") + QString::fromLatin1(file) + QStringLiteral(".p12"));
  }
};

}  // namespace signing_windows_test
