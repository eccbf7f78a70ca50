/*
 * Keeps named secrets in one of two interchangeable stores behind the same interface. The
 * in-memory store guards a hash with one mutex, so its calls may come from several threads. The
 * keyring store holds no state: each call turns the key into UTF-8, makes one blocking libsecret
 * call and reduces the outcome to a bool or an optional.
 */
#include "vosk2lib/SecretStore.h"

// glib's headers use the names Qt reserves as keywords; they are off here.
#include <libsecret/secret.h>

// ---- In memory --------------------------------------------------------------

bool TMemorySecretStore::Store(const QString& key, const QString& secret) {
  std::lock_guard<std::mutex> lock(FLock);
  FSecrets.insert(key, secret);
  return true;
}

std::optional<QString> TMemorySecretStore::Lookup(const QString& key) {
  std::lock_guard<std::mutex> lock(FLock);
  const auto it = FSecrets.constFind(key);
  // A missing key gives nullopt, while a stored empty text comes back as an empty QString.
  if (it == FSecrets.constEnd()) return std::nullopt;
  return *it;
}

bool TMemorySecretStore::Erase(const QString& key) {
  std::lock_guard<std::mutex> lock(FLock);
  // Removing an absent key also counts as success, as it does in the keyring store.
  FSecrets.remove(key);
  return true;
}

int TMemorySecretStore::Count() const {
  std::lock_guard<std::mutex> lock(FLock);
  return int(FSecrets.size());
}

// ---- Desktop keyring ----------------------------------------------------------

namespace {

const SecretSchema* Schema() {
  // The schema name is part of the match, so renaming it would leave saved items unfound. The null
  // entry ends the attribute list.
  static const SecretSchema schema = {
      "pl.koltar.Vosk2LIB.Secret",
      SECRET_SCHEMA_NONE,
      {
          {"setting", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
  };
  return &schema;
}

}  // namespace

bool TLibsecretStore::Store(const QString& key, const QString& secret) {
  const QByteArray k = key.toUtf8();
  const QByteArray s = secret.toUtf8();
  const QByteArray label = "Koltar: " + k;
  GError* error = nullptr;
  // An item with the same "setting" is updated, not duplicated. The last nullptr ends the
  // attribute list.
  const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                                 s.constData(), nullptr, &error, "setting", k.constData(), nullptr);
  if (error) g_error_free(error);
  return ok;
}

std::optional<QString> TLibsecretStore::Lookup(const QString& key) {
  const QByteArray k = key.toUtf8();
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "setting", k.constData(), nullptr);
  if (error) g_error_free(error);
  if (!secret) return std::nullopt;
  // The text is copied before libsecret's buffer is freed.
  QString out = QString::fromUtf8(secret);
  secret_password_free(secret);
  return out;
}

bool TLibsecretStore::Erase(const QString& key) {
  const QByteArray k = key.toUtf8();
  GError* error = nullptr;
  const gboolean ok = secret_password_clear_sync(Schema(), nullptr, &error, "setting", k.constData(), nullptr);
  const bool failed = error != nullptr;
  if (error) g_error_free(error);
  // The clear call also gives FALSE when nothing matched; only a reported error makes this a
  // failure.
  return ok || !failed;
}

std::shared_ptr<ISecretStore> DesktopSecretStore() {
  static const std::shared_ptr<ISecretStore> store = std::make_shared<TLibsecretStore>();
  return store;
}
