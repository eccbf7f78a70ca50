#pragma once

// Every web address the start page, the logo strip, the album window and the
// closing page open. The product's own link pages lie under "/linki/" of the
// product site; the rest are the partners' own sites. The hosts are
// placeholders under ".invalid" until the real ones are settled.

#include <QString>

namespace KoltarWebLinks {

inline constexpr char kProductSite[] = "https://www.zeznawik.invalid";

// The product's link pages.
inline QString Link(const char* page) {
  return QLatin1String(kProductSite) + QStringLiteral("/linki/") + QLatin1String(page);
}
inline QString WWWFundacja() { return Link("www_qwz.php"); }
inline QString WWWMRV() { return Link("www_mrv.php"); }
inline QString WWWDrevania() { return Link("www_drevania.php"); }
inline QString Forum() { return Link("forum2017.php"); }
inline QString WWWSklepFundacji() { return Link("qwzsklep_www.php"); }
inline QString WWWAllegroFundacji() { return Link("qwzallegro_www.php"); }
inline QString WWWAlbumFundacji() { return Link("albumFundacji_www.php"); }
// The about box's publisher contact page and the program's own page.
inline QString KontaktFundacji() { return Link("kontakt_qwz.php"); }
inline QString StronaProgramu() { return Link("zeznawik_www.php"); }

// The sponsor's site and the publisher's page on an ordinary bank transfer.
inline QString Sponsor() { return QStringLiteral("https://www.sponsor.invalid"); }
inline QString PrzelewZwykly() { return QStringLiteral("https://www.fundacja.invalid/przelew"); }
// The tax authority's page for the status of e-declarations and their UPO.
inline QString StatusUPO() { return QStringLiteral("https://www.e-deklaracje.invalid/status-upo"); }

// The names shown for the publisher, the maker and the partner school.
inline QString NazwaFundacji() { return QStringLiteral("Fundacja Zeznawika"); }
inline QString NazwaProducenta() { return QStringLiteral("Koltar Software"); }
inline QString NazwaSzkoly() { return QStringLiteral("Szko\u0142a Drevania"); }

}  // namespace KoltarWebLinks
