#pragma once

// The records of the dictionary lists the windows show (tax offices,
// countries, the territorial division, the special economic zones, the
// kinds of personal identifier, the agricultural choices) and the suggested
// public-benefit organisations, with the interfaces the windows read them
// through. Each list is an array in the order the pick lists show it, so
// that an index a pick list answers selects the record. Core only.

#include "platform/TextFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct TUrzadSkarbowyRecord {
  QString KodUS;
  QString Nazwa;
  QString Naczelnik;
  QString Adres;
  QString RachPit;
  QString RachPitStd;
  QString RachCit;
  QString RachVat;
  QString RachVatUe;
  QString RachViuVin;
  QString RachDoch1;
  QString RachInD;
  QString RachDoch;
};

struct TKrajRecord {
  QString KodKraju;
  QString NazwaKraju;
};

struct TWojewodztwoRecord {
  QString KodWojewodztwa;
  QString NazwaWojewodztwa;
};

struct TPowiatRecord {
  QString KodPowiatu;
  QString NazwaPowiatu;
  QString NazwaWojewodztwa;
};

struct TGminaRecord {
  QString KodGminy;
  QString NazwaGminy;
  QString NazwaPowiatu;
  QString NazwaWojewodztwa;
};

struct TSSERecord {
  QString KOD;
  QString Nazwa;
};

struct TSSERodzajKosztuRecord {
  QString LP;
  QString Rodzaj;
};

struct TTypIdentyfikatoraOsobyRecord {
  QString Symbol;
  QString Nazwa;
};

struct TNumerWyboruDSPR {
  int Level = 0;
  QString Numer;
  QString Nazwa;
};

// The tables that load in the background; the others are there at once.
enum class TDictionaryTable { Kraje, Wojewodztwa, Powiaty, Gminy, UrzedySkarbowe, Miejscowosci };

// The dictionary lists. A getter of a loading table waits until it is
// loaded; IsLoaded answers without waiting.
class IDictionaryModule {
 public:
  virtual ~IDictionaryModule() = default;
  virtual bool IsLoaded(TDictionaryTable table) const = 0;
  virtual const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const = 0;
  virtual const std::vector<TKrajRecord>& Kraje() const = 0;
  virtual const std::vector<TKrajRecord>& KrajePITTP() const = 0;
  virtual const std::vector<TWojewodztwoRecord>& Wojewodztwa() const = 0;
  virtual const std::vector<TPowiatRecord>& Powiaty() const = 0;
  virtual const std::vector<TGminaRecord>& Gminy() const = 0;
  virtual const std::vector<TSSERecord>& SSEY() const = 0;
  virtual const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const = 0;
  virtual const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const = 0;
  virtual const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const = 0;
};

// One suggested organisation. The banner is kept as the encoded picture
// (empty: no banner).
struct TOPPItem {
  QString Id;
  QString KRS;
  QString Nazwa;
  QString Ulica;
  QString KodPocztowy;
  QString Poczta;
  QString Telefon;
  QString Email;
  QString WWW;
  QString Text;
  QString Banner;
  QString BannerWidth;
  QString BannerHeight;
  QString status;
  QString fax;
  QString nip;
  int ileUdzialow = 1;
  QString celWplat;
  QString BazaOPP_URL;
  QString HTA;
  QByteArray BannerBitmap;
};

// One line of the suggested organisations' list text: comma text of the
// twenty items from Id to HTA (missing trailing items empty). Every "," of
// the e-mail address reads "."; a share count that is not a whole number
// counts 1. The banner is left to the caller (the item names it).
inline TOPPItem ReadOPPListLine(const QString& line) {
  QStringList v = FromCommaText(line);
  while (v.size() < 20) v << QString();
  TOPPItem i;
  i.Id = v[0];
  i.KRS = v[1];
  i.Nazwa = v[2];
  i.Ulica = v[3];
  i.KodPocztowy = v[4];
  i.Poczta = v[5];
  i.Telefon = v[6];
  i.Email = QString(v[7]).replace(u',', u'.');
  i.WWW = v[8];
  i.Text = v[9];
  i.Banner = v[10];
  i.BannerWidth = v[11];
  i.BannerHeight = v[12];
  i.status = v[13];
  i.fax = v[14];
  i.nip = v[15];
  int shares = 1;
  i.ileUdzialow = TryStrToInt(v[16], shares) ? shares : 1;
  i.celWplat = v[17];
  i.BazaOPP_URL = v[18];
  i.HTA = v[19];
  return i;
}
