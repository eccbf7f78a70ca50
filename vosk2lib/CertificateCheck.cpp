#include "vosk2lib/CertificateCheck.h"

#include <openssl/err.h>
#include <openssl/ocsp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <arpa/inet.h>

#include <ctime>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The verification running on this thread (the verify callback of OpenSSL
// has no user argument of its own).
thread_local TCertificateCheckState* tCurrent = nullptr;

unsigned ReasonOfError(int err) {
  using namespace CertificateReason;
  switch (err) {
    case X509_V_ERR_CERT_REVOKED:
      return Revoked;
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return NotYetValid;
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return Expired;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
      return InvalidSignature;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
      return UnknownCA;
    case X509_V_ERR_INVALID_CA:
    case X509_V_ERR_PATH_LENGTH_EXCEEDED:
    case X509_V_ERR_INVALID_NON_CA:
    case X509_V_ERR_PERMITTED_VIOLATION:
    case X509_V_ERR_EXCLUDED_VIOLATION:
      return CAUnauthorized;
    case X509_V_ERR_UNABLE_TO_GET_CRL:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CRL_SIGNATURE:
    case X509_V_ERR_CRL_SIGNATURE_FAILURE:
    case X509_V_ERR_CRL_NOT_YET_VALID:
    case X509_V_ERR_CRL_HAS_EXPIRED:
    case X509_V_ERR_ERROR_IN_CRL_LAST_UPDATE_FIELD:
    case X509_V_ERR_ERROR_IN_CRL_NEXT_UPDATE_FIELD:
    case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
    case X509_V_ERR_KEYUSAGE_NO_CRL_SIGN:
    case X509_V_ERR_DIFFERENT_CRL_SCOPE:
    case X509_V_ERR_CRL_PATH_VALIDATION_ERROR:
      return CRLNotVerified;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
    case X509_V_ERR_EMAIL_MISMATCH:
      return IdentityMismatch;
    case X509_V_ERR_INVALID_PURPOSE:
    case X509_V_ERR_KEYUSAGE_NO_CERTSIGN:
    case X509_V_ERR_KEYUSAGE_NO_DIGITAL_SIGNATURE:
      return NoKeyUsage;
    case X509_V_ERR_CERT_REJECTED:
      return Blocked;
    default:
      return BadData;
  }
}

int CollectErrors(int ok, X509_STORE_CTX* ctx) {
  if (!ok && tCurrent) tCurrent->Reasons |= ReasonOfError(X509_STORE_CTX_get_error(ctx));
  return 1;  // go on, so that every reason is collected
}

void Report(TCertificateCheckState* st) {
  if (st->Reported) return;
  st->Reported = true;
  if (st->OnRejected) st->OnRejected(st->Host, st->Reasons);
}

bool IsIpAddress(const QByteArray& host) {
  unsigned char buf[16];
  return inet_pton(AF_INET, host.constData(), buf) == 1 || inet_pton(AF_INET6, host.constData(), buf) == 1;
}

bool IsHttpUrl(const QString& url) { return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive); }

QString Asn1Text(const ASN1_STRING* s) {
  return QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
}

// The URIs of the certificate's CRL distribution points.
QStringList CrlUrls(X509* x) {
  QStringList urls;
  auto* dps = static_cast<STACK_OF(DIST_POINT)*>(X509_get_ext_d2i(x, NID_crl_distribution_points, nullptr, nullptr));
  if (!dps) return urls;
  for (int i = 0; i < sk_DIST_POINT_num(dps); ++i) {
    DIST_POINT* dp = sk_DIST_POINT_value(dps, i);
    if (!dp->distpoint || dp->distpoint->type != 0) continue;
    GENERAL_NAMES* names = dp->distpoint->name.fullname;
    for (int j = 0; j < sk_GENERAL_NAME_num(names); ++j) {
      GENERAL_NAME* gen = sk_GENERAL_NAME_value(names, j);
      if (gen->type == GEN_URI) urls << Asn1Text(gen->d.uniformResourceIdentifier);
    }
  }
  sk_DIST_POINT_pop_free(dps, DIST_POINT_free);
  return urls;
}

QStringList OcspUrls(X509* x) {
  QStringList urls;
  STACK_OF(OPENSSL_STRING)* list = X509_get1_ocsp(x);
  if (!list) return urls;
  for (int i = 0; i < sk_OPENSSL_STRING_num(list); ++i) urls << QString::fromLatin1(sk_OPENSSL_STRING_value(list, i));
  X509_email_free(list);
  return urls;
}

constexpr int kOcspClockSkewSeconds = 300;

// Downloaded CRLs of the process by address, kept until their next update,
// so that a CRL is fetched once and not for every connection.
struct TCachedCrl {
  QByteArray der;
  time_t nextUpdate = 0;
};
std::mutex gCrlCacheLock;
std::map<QString, TCachedCrl>& CrlCache() {
  static std::map<QString, TCachedCrl> cache;
  return cache;
}

time_t AsTime(const ASN1_TIME* t) {
  struct tm tm {};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return 0;
  return timegm(&tm);
}

X509_CRL* ParseCrl(const QByteArray& body) {
  const auto* p = reinterpret_cast<const unsigned char*>(body.constData());
  X509_CRL* crl = d2i_X509_CRL(nullptr, &p, long(body.size()));
  if (!crl) {
    BIO* bio = BIO_new_mem_buf(body.constData(), int(body.size()));
    crl = PEM_read_bio_X509_CRL(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
  }
  return crl;
}

// Reasons from one verified CRL about `x`; CRLNotVerified when the CRL is
// not the issuer's or not current.
unsigned JudgeCrl(X509_CRL* crl, X509* x, X509* issuer) {
  using namespace CertificateReason;
  if (X509_NAME_cmp(X509_CRL_get_issuer(crl), X509_get_issuer_name(x)) != 0) return CRLNotVerified;
  if (!(X509_get_key_usage(issuer) & KU_CRL_SIGN)) return CRLNotVerified;
  if (X509_CRL_verify(crl, X509_get0_pubkey(issuer)) != 1) return CRLNotVerified;
  if (X509_cmp_current_time(X509_CRL_get0_lastUpdate(crl)) > 0) return CRLNotVerified;
  const ASN1_TIME* next = X509_CRL_get0_nextUpdate(crl);
  if (next && X509_cmp_current_time(next) < 0) return CRLNotVerified;
  X509_REVOKED* revoked = nullptr;
  return X509_CRL_get0_by_cert(crl, &revoked, x) == 1 ? Revoked : 0u;
}

// Reasons from the CRL of `x` (issued by `issuer`): the cached one while it
// is current, else downloaded; 0 when it is good, CRLNotVerified when no
// source gives a usable CRL.
unsigned CheckCrl(const TCertificateCheckState& st, X509* x, X509* issuer, const QStringList& urls) {
  using namespace CertificateReason;
  for (const QString& url : urls) {
    if (!IsHttpUrl(url)) continue;
    QByteArray body;
    bool cached = false;
    {
      std::lock_guard<std::mutex> lock(gCrlCacheLock);
      auto it = CrlCache().find(url);
      if (it != CrlCache().end()) {
        if (it->second.nextUpdate > time(nullptr)) {
          body = it->second.der;
          cached = true;
        } else {
          CrlCache().erase(it);
        }
      }
    }
    if (!cached) {
      bool ok = false;
      body = FetchSmallHttp(url, {}, {}, st.Policy.RevocationTimeoutMs, st.FetchProxy, ok, kCrlFetchLimit);
      if (!ok || body.isEmpty()) continue;
    }
    X509_CRL* crl = ParseCrl(body);
    if (!crl) continue;
    std::unique_ptr<X509_CRL, decltype(&X509_CRL_free)> guard(crl, X509_CRL_free);
    const unsigned reasons = JudgeCrl(crl, x, issuer);
    if (reasons == CRLNotVerified) continue;
    if (!cached) {
      // Only a CRL that proved good is kept, and only with a next update.
      const time_t next = AsTime(X509_CRL_get0_nextUpdate(crl));
      if (next > time(nullptr)) {
        std::lock_guard<std::mutex> lock(gCrlCacheLock);
        CrlCache()[url] = TCachedCrl{body, next};
      }
    }
    return reasons;
  }
  return CRLNotVerified;
}

// Reasons from one OCSP answer about `x`; 0 when it says good.
unsigned CheckOcspResponse(const QByteArray& der, X509* x, X509* issuer, STACK_OF(X509)* chain, X509_STORE* store) {
  using namespace CertificateReason;
  const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
  OCSP_RESPONSE* resp = d2i_OCSP_RESPONSE(nullptr, &p, der.size());
  if (!resp) return OCSPNotVerified;
  std::unique_ptr<OCSP_RESPONSE, decltype(&OCSP_RESPONSE_free)> respGuard(resp, OCSP_RESPONSE_free);
  if (OCSP_response_status(resp) != OCSP_RESPONSE_STATUS_SUCCESSFUL) return OCSPNotVerified;
  OCSP_BASICRESP* bs = OCSP_response_get1_basic(resp);
  if (!bs) return OCSPNotVerified;
  std::unique_ptr<OCSP_BASICRESP, decltype(&OCSP_BASICRESP_free)> bsGuard(bs, OCSP_BASICRESP_free);
  if (OCSP_basic_verify(bs, chain, store, 0) <= 0) return OCSPNotVerified;
  OCSP_CERTID* id = OCSP_cert_to_id(nullptr, x, issuer);
  if (!id) return OCSPNotVerified;
  std::unique_ptr<OCSP_CERTID, decltype(&OCSP_CERTID_free)> idGuard(id, OCSP_CERTID_free);
  int status = -1, reason = -1;
  ASN1_GENERALIZEDTIME *revTime = nullptr, *thisUpd = nullptr, *nextUpd = nullptr;
  if (OCSP_resp_find_status(bs, id, &status, &reason, &revTime, &thisUpd, &nextUpd) != 1) return OCSPNotVerified;
  if (OCSP_check_validity(thisUpd, nextUpd, kOcspClockSkewSeconds, -1) != 1) return OCSPNotVerified;
  if (status == V_OCSP_CERTSTATUS_REVOKED) return Revoked;
  return status == V_OCSP_CERTSTATUS_GOOD ? 0u : OCSPNotVerified;
}

// Asks the OCSP sources of `x`; OCSPNotVerified when none answers usably.
unsigned CheckOcspFetched(const TCertificateCheckState& st, X509* x, X509* issuer, const QStringList& urls,
                          STACK_OF(X509)* chain, X509_STORE* store) {
  OCSP_REQUEST* req = OCSP_REQUEST_new();
  OCSP_CERTID* id = OCSP_cert_to_id(nullptr, x, issuer);
  if (!req || !id || !OCSP_request_add0_id(req, id)) {
    OCSP_CERTID_free(id);
    OCSP_REQUEST_free(req);
    return CertificateReason::OCSPNotVerified;
  }
  unsigned char* der = nullptr;
  const int n = i2d_OCSP_REQUEST(req, &der);
  OCSP_REQUEST_free(req);
  if (n <= 0) return CertificateReason::OCSPNotVerified;
  const QByteArray body(reinterpret_cast<const char*>(der), n);
  OPENSSL_free(der);
  for (const QString& url : urls) {
    if (!IsHttpUrl(url)) continue;
    bool ok = false;
    const QByteArray answer =
        FetchSmallHttp(url, body, "application/ocsp-request", st.Policy.RevocationTimeoutMs, st.FetchProxy, ok);
    if (ok && !answer.isEmpty()) return CheckOcspResponse(answer, x, issuer, chain, store);
  }
  return CertificateReason::OCSPNotVerified;
}

// Revocation of one certificate by its own sources: its OCSP responder
// first, then its CRL, each source that is slow, unreachable or gives no
// usable answer falling back to the other; refused (with the reasons of the
// sources that failed) only when neither gives a verdict. A certificate that
// names no source is not checked.
unsigned CheckOneCertificate(const TCertificateCheckState& st, X509* x, X509* issuer, STACK_OF(X509)* chain,
                             X509_STORE* store) {
  using namespace CertificateReason;
  const QStringList ocsp = OcspUrls(x);
  const QStringList crl = CrlUrls(x);
  unsigned failed = 0;
  if (!ocsp.isEmpty()) {
    const unsigned r = CheckOcspFetched(st, x, issuer, ocsp, chain, store);
    if (r != OCSPNotVerified) return r;
    failed |= OCSPNotVerified;
  }
  if (!crl.isEmpty()) {
    const unsigned r = CheckCrl(st, x, issuer, crl);
    if (r != CRLNotVerified) return r;
    failed |= CRLNotVerified;
  }
  return failed;
}

// Revocation of every certificate of a verified chain below its root. The
// leaf waits for the server's stapled answer (StatusCallback), which is
// enough when it says good.
void CheckRevocation(TCertificateCheckState& st, STACK_OF(X509)* chain, X509_STORE* store) {
  const int n = sk_X509_num(chain);
  for (int i = 0; i + 1 < n; ++i) {
    X509* x = sk_X509_value(chain, i);
    if (i == 0) {
      st.LeafOcspUrls = OcspUrls(x);
      st.LeafOcspPending = !st.LeafOcspUrls.isEmpty() || !CrlUrls(x).isEmpty();
      continue;
    }
    st.Reasons |= CheckOneCertificate(st, x, sk_X509_value(chain, i + 1), chain, store);
  }
}

// The certificates of files and folders of PEM or DER files (1 MiB a file
// at most).
QList<X509*> ReadChainCertificates(const QStringList& paths) {
  QList<X509*> certs;
  QStringList files;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) {
      for (const QFileInfo& f : QDir(path).entryInfoList(QDir::Files, QDir::Name)) files << f.absoluteFilePath();
    } else if (info.isFile()) {
      files << info.absoluteFilePath();
    }
  }
  for (const QString& name : files) {
    QFile file(name);
    if (file.size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
    X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!x) {
      const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
      x = d2i_X509(nullptr, &p, long(bytes.size()));
    }
    if (x) certs << x;
  }
  ERR_clear_error();
  return certs;
}

int AppVerify(X509_STORE_CTX* ctx, void* arg) {
  auto* st = static_cast<TCertificateCheckState*>(arg);
  // Intermediate authorities of the policy join the server's own
  // certificates as untrusted material for building the chain.
  STACK_OF(X509)* peer = X509_STORE_CTX_get0_untrusted(ctx);
  const QList<X509*> helpers = ReadChainCertificates(st->Policy.ChainCertificates);
  STACK_OF(X509)* untrusted = nullptr;
  if (!helpers.isEmpty()) {
    untrusted = peer ? sk_X509_dup(peer) : sk_X509_new_null();
    for (X509* x : helpers) sk_X509_push(untrusted, x);
    X509_STORE_CTX_set0_untrusted(ctx, untrusted);
  }
  struct TRelease {
    X509_STORE_CTX* ctx;
    STACK_OF(X509)* peer;
    STACK_OF(X509)* untrusted;
    const QList<X509*>& helpers;
    ~TRelease() {
      if (untrusted) {
        X509_STORE_CTX_set0_untrusted(ctx, peer);
        sk_X509_free(untrusted);
      }
      for (X509* x : helpers) X509_free(x);
    }
  } release{ctx, peer, untrusted, helpers};
  TCertificateCheckState* previous = tCurrent;
  tCurrent = st;
  st->Reasons = 0;
  st->LeafOcspPending = false;
  st->LeafOcspUrls.clear();

  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
  QByteArray host = st->Host.toUtf8();
  if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
  if (IsIpAddress(host))
    X509_VERIFY_PARAM_set1_ip_asc(param, host.constData());
  else
    X509_VERIFY_PARAM_set1_host(param, host.constData(), size_t(host.size()));
  X509_STORE_CTX_set_purpose(ctx, X509_PURPOSE_SSL_SERVER);
  X509_STORE_CTX_set_verify_cb(ctx, CollectErrors);

  const int ok = X509_verify_cert(ctx);
  if (ok <= 0 && st->Reasons == 0) st->Reasons = CertificateReason::BadData;
  if (st->Reasons == 0 && st->Policy.CheckRevocation)
    CheckRevocation(*st, X509_STORE_CTX_get0_chain(ctx), X509_STORE_CTX_get0_store(ctx));
  tCurrent = previous;

  if (st->Reasons != 0) {
    Report(st);
    X509_STORE_CTX_set_error(ctx, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
  }
  X509_STORE_CTX_set_error(ctx, X509_V_OK);
  return 1;
}

// Called once the server's certificate status (stapled OCSP answer) has
// arrived or is known to be absent; 0 ends the handshake.
int StatusCallback(SSL* ssl, void* arg) {
  auto* st = static_cast<TCertificateCheckState*>(arg);
  const unsigned char* p = nullptr;
  const long len = SSL_get_tlsext_status_ocsp_resp(ssl, &p);
  const bool stapled = p && len > 0;
  if (!stapled && !st->LeafOcspPending) return 1;

  STACK_OF(X509)* chain = SSL_get0_verified_chain(ssl);
  if (!chain || sk_X509_num(chain) < 2) {
    if (!st->LeafOcspPending) return 1;
    st->Reasons |= CertificateReason::OCSPNotVerified;
    Report(st);
    return 0;
  }
  X509* leaf = sk_X509_value(chain, 0);
  X509* issuer = sk_X509_value(chain, 1);
  X509_STORE* store = SSL_CTX_get_cert_store(SSL_get_SSL_CTX(ssl));

  unsigned reasons = 0;
  if (stapled) {
    reasons = CheckOcspResponse(QByteArray(reinterpret_cast<const char*>(p), int(len)), leaf, issuer, chain, store);
    // An unusable stapled answer is no verdict: the leaf's own sources decide.
    if (reasons == CertificateReason::OCSPNotVerified)
      reasons = st->LeafOcspPending ? CheckOneCertificate(*st, leaf, issuer, chain, store) : 0u;
  } else {
    reasons = CheckOneCertificate(*st, leaf, issuer, chain, store);
  }
  if (reasons == 0) return 1;
  st->Reasons |= reasons;
  Report(st);
  return 0;
}

}  // namespace

CURLcode CertificateCheckSslCtx(CURL* curl, void* sslctx, void* userptr) {
  auto* ctx = static_cast<SSL_CTX*>(sslctx);
  auto* st = static_cast<TCertificateCheckState*>(userptr);
  // The host of this connection (a followed redirect may lead elsewhere).
  char* effective = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
    const QString host = QUrl(QString::fromUtf8(effective)).host();
    if (!host.isEmpty()) st->Host = host;
  }
  X509_STORE* store = SSL_CTX_get_cert_store(ctx);
  for (const QString& path : st->Policy.AdditionalTrust) {
    const QByteArray local = path.toLocal8Bit();
    if (X509_STORE_load_file(store, local.constData()) != 1) X509_STORE_load_path(store, local.constData());
  }
  ERR_clear_error();  // a missing trust file must not read as a later TLS error
  SSL_CTX_set_cert_verify_callback(ctx, AppVerify, st);
  if (st->Policy.CheckRevocation) {
    SSL_CTX_set_tlsext_status_type(ctx, TLSEXT_STATUSTYPE_ocsp);
    SSL_CTX_set_tlsext_status_cb(ctx, StatusCallback);
    SSL_CTX_set_tlsext_status_arg(ctx, st);
  }
  return CURLE_OK;
}
