#pragma once

// The pre-filled return window's browser over Qt WebEngine: an
// off-the-record profile (nothing typed or visited is stored), no GPU, the
// engine's sandbox off only when the program runs as root (Chromium's
// sandbox refuses root). Certificates are checked by the engine; a page
// with a certificate error is not shown.

#include "summary/uPFRForm.h"

// The browser over the web engine.
std::unique_ptr<IPFRBrowser> MakePFRWebBrowser(QWidget* parent);
class QWebEngineProfile;
// The profile of a browser MakePFRWebBrowser made (nullptr for another).
QWebEngineProfile* PFRWebBrowserProfile(IPFRBrowser* browser);
// Sets what the engine reads from the environment before it first starts
// (the sandbox as above, "--disable-gpu"); idempotent.
void PreparePFRWebEngineEnvironment();
