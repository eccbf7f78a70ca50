#pragma once

// The program's own sub-field panel layouts: for every box of a manifest
// that has sub-boxes, one form text of a TFMXEditorScheme naming the
// sub-boxes by their numbers and the texts the form prints for them: an
// input for an amount or a text, a check box for a yes/no part, and for a
// choice one check box per choice bound to that choice's item; a line
// above the navigation buttons.

#include "tools/formdump/Manifest.h"

#include <QString>

#include <vector>

struct TFmxLayout {
  QString ResourceName;  // "FMX" + MD5 of the form symbol and the box's analytic
  QString Analytic;      // the box's
  QString Text;          // the form text (ASCII: other characters as #n codes)
};

// The resource name of a box's panel.
QString FmxResourceName(const QString& formSymbol, const QString& analytic);
// A Pascal-style string literal of `text`: quoted ASCII pieces, every other
// character (and a quote doubled) as the format asks.
QString FmxQuoted(const QString& text);
// The layouts of one manifest, in manifest order.
std::vector<TFmxLayout> FmxLayouts(const TManifest& manifest);
