#include "platform/FormatSettings.h"

namespace {
TFormatSettings MakePolish() {
  TFormatSettings fs;
  fs.LongMonthNames = {QStringLiteral("stycze\u0144"), QStringLiteral("luty"), QStringLiteral("marzec"),
                       QStringLiteral("kwiecie\u0144"), QStringLiteral("maj"), QStringLiteral("czerwiec"),
                       QStringLiteral("lipiec"), QStringLiteral("sierpie\u0144"), QStringLiteral("wrzesie\u0144"),
                       QStringLiteral("pa\u017adziernik"), QStringLiteral("listopad"), QStringLiteral("grudzie\u0144")};
  fs.ShortMonthNames = {QStringLiteral("sty"), QStringLiteral("lut"), QStringLiteral("mar"), QStringLiteral("kwi"),
                        QStringLiteral("maj"), QStringLiteral("cze"), QStringLiteral("lip"), QStringLiteral("sie"),
                        QStringLiteral("wrz"), QStringLiteral("pa\u017a"), QStringLiteral("lis"), QStringLiteral("gru")};
  fs.LongDayNames = {QStringLiteral("niedziela"), QStringLiteral("poniedzia\u0142ek"), QStringLiteral("wtorek"),
                     QStringLiteral("\u015broda"), QStringLiteral("czwartek"), QStringLiteral("pi\u0105tek"),
                     QStringLiteral("sobota")};
  fs.ShortDayNames = {QStringLiteral("N"), QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("\u015ar"),
                      QStringLiteral("Cz"), QStringLiteral("Pt"), QStringLiteral("So")};
  return fs;
}
}  // namespace

const TFormatSettings& PolishFormatSettings() {
  static const TFormatSettings polish = MakePolish();
  return polish;
}
