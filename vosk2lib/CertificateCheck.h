#pragma once

// Server-certificate verification of the HTTP sessions (HttpTransport.h),
// hooked into libcurl's OpenSSL context. Internal to the library.

#include "vosk2lib/HttpTransport.h"

#include <curl/curl.h>

// State of one request's verification; lives as long as the request.
struct TCertificateCheckState {
  QString Host;  // the host the client connects to (name or address)
  TCertificatePolicy Policy;
  THttpProxyParams FetchProxy;  // the proxy for CRL and OCSP fetches
  std::function<void(const QString& host, unsigned reasons)> OnRejected;

  unsigned Reasons = 0;  // what refused the certificate
  bool Reported = false;
  bool LeafOcspPending = false;  // the leaf names a revocation source
  QStringList LeafOcspUrls;
};

// The CURLOPT_SSL_CTX_FUNCTION callback; `userptr` is the request's
// TCertificateCheckState.
CURLcode CertificateCheckSslCtx(CURL* curl, void* sslctx, void* userptr);
