#pragma once

// The receipt filler and the tax-office code lists, as the program uses
// them: the optional receipt library Kwitlok.dll serves each of them when
// it is present and new enough, the built-in code otherwise.

#include "transfer/TDataTransferSet.h"

#include <QString>
#include <QStringList>

#include <memory>

// Fills Output with the receipt values (see WypelnijUPOWbudowane); non-zero
// for success. Callers pass an empty Output, an empty Separator and 0.
int WypelnijUPO(QStringList& Output, const QString& XML, const QString& UPO, const QString& KodyUS,
                const QString& Separator, int DecodeName);

// The program-wide office code lists of versions 3 and 4, built on first
// use. A missing code-list resource raises EResourceNotFound.
const QStringList& KodyUrzedowSkarbowychV3();
const QStringList& KodyUrzedowSkarbowychV4();
// What the callers pass as KodyUS: the version 4 text, then version 3.
QString KodyUrzedowSkarbowychText();

// The receipt services of a settlement's set (current receipt of a send
// record, code lists, filler).
std::shared_ptr<IUslugiUPO> CreateUslugiUPO();
