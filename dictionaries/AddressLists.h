#pragma once

// The territorial register as choice lists for a form-filling host: the
// voivodeships, counties and communes (exported as GetTabWoj, GetTabPow,
// GetTabGmi and their GetTabKod… twins, AddressListExports.h). The host
// passes the current address as parameter text and gets lines "display
// text=value", each ended by CR LF; the value of a selectable line is a
// call text naming the function and the address fields the line fills in
// ("GetTabPow:"kra=Polska","kkra=PL","pow=…","kpow=…""). A result that
// spans several parent units is given as a tree: header lines "name=" and
// the lines below them indented by one more blank.

#include <QList>
#include <QPair>
#include <QString>

// The parameter text read: items separated by commas (quoted items may hold
// commas, a doubled quote stands for one; blanks do not separate). A first
// item "MF" (exactly) is dropped; "GUS" is dropped and selects the
// statistical office's variant; else the Ministry's. The rest are
// "key=value" pairs: keys in any case, the first of a key counts, values
// trimmed, the names (woj, pow, gmi, mie) upper-cased.
struct TTabParams {
  bool MfWorkMode = true;
  QList<QPair<QString, QString>> Items;  // keys lower-cased
  // The value of a key, "" when absent.
  QString Value(const QString& aKey) const;
};
TTabParams ParseTabParams(const QString& aText);

// One item of a call text: a double quote, key, "=", the value with every
// double quote doubled, a double quote.
QString TabItem(const QString& aKey, const QString& aValue);

// The lists; an empty text when the dictionary has nothing.
QString TabWoj(const QString& aParams);
QString TabPow(const QString& aParams);
QString TabGmi(const QString& aParams);

// The localities (GetTabMie) and streets (GetTabUli). Without criteria
// both give the whole register: the localities as a tree of voivodeships,
// counties and communes, the streets one line per street name, whose value
// is a call macro asking GetTabMie for the localities with that street
// (groups "kmie=…","uli=…","kuli=…" in the parameter text). Those two
// whole lists are computed once in the background (StartStreetListThreads)
// and then answered from the kept text; a call without criteria made while
// the background computation runs waits for it.
QString TabMie(const QString& aParams);
QString TabUli(const QString& aParams);

// Starts the background computation of the street list, which then starts
// that of the locality list (after the tables' preload threads).
void StartStreetListThreads();
// Asks both computations to stop (they test it once per row).
void RequestStreetListStop();
// Stops both computations, waits for them and empties the kept texts.
void StopStreetListThreads();
// Whether the background computations are running (tests).
bool StreetListThreadRunning();
bool LocalityListThreadRunning();
// The kept whole lists, "" until computed.
QString KeptLocalityList();
QString KeptStreetList();
