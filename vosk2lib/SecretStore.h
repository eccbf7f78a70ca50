#pragma once

// Where secrets (the proxy password) are kept: the desktop keyring through
// libsecret, or an in-memory store (tests, machines without a keyring
// session). A secret is named by a key text; secrets are never logged.

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

class ISecretStore {
 public:
  virtual ~ISecretStore() = default;
  // False when the store could not keep it.
  virtual bool Store(const QString& key, const QString& secret) = 0;
  // nullopt when there is none (or the store cannot be reached).
  virtual std::optional<QString> Lookup(const QString& key) = 0;
  virtual bool Erase(const QString& key) = 0;
};

// Keeps the secrets in memory for the life of the object; thread-safe.
class TMemorySecretStore final : public ISecretStore {
 public:
  bool Store(const QString& key, const QString& secret) override;
  std::optional<QString> Lookup(const QString& key) override;
  bool Erase(const QString& key) override;
  int Count() const;

 private:
  mutable std::mutex FLock;
  QHash<QString, QString> FSecrets;
};

// The desktop keyring (Secret Service over D-Bus). Without a keyring session
// every call fails: Store and Erase give false, Lookup nullopt.
class TLibsecretStore final : public ISecretStore {
 public:
  bool Store(const QString& key, const QString& secret) override;
  std::optional<QString> Lookup(const QString& key) override;
  bool Erase(const QString& key) override;
};

// The keyring store shared by the process.
std::shared_ptr<ISecretStore> DesktopSecretStore();
