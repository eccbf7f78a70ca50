// gen_topics <seed.json> <out.xml>: the base of users' questions from the
// program's own seed: each topic's plain texts, their markup (the same text
// with the program links as anchors), its keywords, and its page body made
// by the topic model's BodyPart. UTF-8 XML with CR LF line ends.

#include "help/uTematy.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>

namespace {

// Turns a JSON tree of folders and topics into nested XML node elements, collected as a list of
// lines that main joins and writes at the end. Node calls itself for a folder's children and fills
// a TTematRec for a topic. There the plain fields come first, their markup is made from them, and
// BodyPart runs on the filled record. Values leave through Element, whose CDATA wrapping keeps
// markup as plain text for an XML parser.
QString Escape(const QString& text) { return text.toHtmlEscaped(); }

// The sequence ]]> would end a CDATA section early, so it is split over two: the first section
// keeps both brackets, the next begins with the greater-than sign, and a parser joins them back.
QString CData(const QString& text) {
  QString t = text;
  return QStringLiteral("<![CDATA[") + t.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>")) +
         QStringLiteral("]]>");
}

void Element(QStringList& out, const QString& indent, const char* name, const QString& text) {
  // Both values go in with one arg call, so a %1 or %2 inside the text stays as it is; chained
  // calls would replace it.
  out << indent + QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), CData(text));
}

QString Keywords(const QJsonValue& value) {
  QStringList lines;
  // A value that is not an array reads as an empty one and gives an empty string. The values a and
  // b give "- a" and "- b" on two lines.
  for (const QJsonValue& v : value.toArray()) lines << QStringLiteral("- ") + v.toString();
  return lines.join(QStringLiteral("\r\n"));
}

void Node(QStringList& out, const QJsonObject& o, const QString& year, const QString& indent) {
  out << indent + QStringLiteral("<node>");
  const QString in = indent + QStringLiteral("  ");
  if (o.contains(QStringLiteral("folder"))) {
    const QString title = o.value(QStringLiteral("folder")).toString();
    Element(out, in, "RokPodatkowy", year);
    Element(out, in, "Tytul", title);
    Element(out, in, "TytulHtml", Escape(title));
    out << in + QStringLiteral("<childs>");
    // Children are indented four spaces deeper than their folder, two from in and two more here,
    // and get the same year.
    for (const QJsonValue& c : o.value(QStringLiteral("childs")).toArray()) Node(out, c.toObject(), year, in + QStringLiteral("  "));
    out << in + QStringLiteral("</childs>");
  } else {
    TTematRec r;
    r.RokPodatkowy = year;
    r.Tytul = o.value(QStringLiteral("title")).toString();
    r.TytulRtf = Escape(r.Tytul);
    r.Pytanie = o.value(QStringLiteral("pytanie")).toString();
    r.PytanieRtf = Escape(r.Pytanie);
    // The note is added before the markup copy is made, so both versions end with it, even when
    // the seed has no answer.
    r.Odpowiedz = o.value(QStringLiteral("odpowiedz")).toString() +
                  QStringLiteral(" (Opracowanie programu.)");
    r.OdpowiedzRtf = Escape(r.Odpowiedz);
    r.PodstawaPrawna = o.value(QStringLiteral("podstawa")).toString();
    r.PodstawaPrawnaRtf = Escape(r.PodstawaPrawna);
    r.WatekForum = o.value(QStringLiteral("forum")).toString();
    if (!r.WatekForum.isEmpty())
      r.WatekForumRtf = QStringLiteral("<a href=\"%1\">%1</a>").arg(Escape(r.WatekForum));
    for (const QJsonValue& l : o.value(QStringLiteral("links")).toArray()) {
      const QJsonArray pair = l.toArray();
      r.SymbolPrzycisku += QStringLiteral("<br><a href=\"%1\">%2</a>").arg(pair.at(0).toString(), Escape(pair.at(1).toString()));
    }
    r.HtmlContent = THtmlBuilder::BodyPart(r);
    Element(out, in, "RokPodatkowy", r.RokPodatkowy);
    Element(out, in, "Tytul", r.Tytul);
    Element(out, in, "TytulHtml", r.TytulRtf);
    Element(out, in, "Pytanie", r.Pytanie);
    Element(out, in, "PytanieHtml", r.PytanieRtf);
    Element(out, in, "Odpowiedz", r.Odpowiedz);
    Element(out, in, "OdpowiedzHtml", r.OdpowiedzRtf);
    Element(out, in, "PodstawaPrawna", r.PodstawaPrawna);
    Element(out, in, "PodstawaPrawnaHtml", r.PodstawaPrawnaRtf);
    Element(out, in, "WatekForum", r.WatekForum);
    Element(out, in, "WatekForumHtml", r.WatekForumRtf);
    Element(out, in, "SymbolPrzycisku", r.SymbolPrzycisku);
    Element(out, in, "HtmlContent", r.HtmlContent);
    // Keyword elements appear only when the seed has the key, while the fields above are written
    // even when empty.
    if (o.contains(QStringLiteral("kw1"))) Element(out, in, "Keywords1", Keywords(o.value(QStringLiteral("kw1"))));
    if (o.contains(QStringLiteral("kw2"))) Element(out, in, "Keywords2", Keywords(o.value(QStringLiteral("kw2"))));
  }
  out << indent + QStringLiteral("</node>");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_topics <seed.json> <out.xml>\n");
    return 2;
  }
  QFile seed(QString::fromLocal8Bit(argv[1]));
  if (!seed.open(QIODevice::ReadOnly)) return 1;
  QJsonParseError error;
  const QJsonObject root = QJsonDocument::fromJson(seed.readAll(), &error).object();
  if (error.error != QJsonParseError::NoError) {
    std::fprintf(stderr, "gen_topics: %s\n", qPrintable(error.errorString()));
    return 1;
  }
  const QString year = root.value(QStringLiteral("RokPodatkowy")).toString();
  QStringList out{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                  QStringLiteral("<!-- The program's own answers to users' questions (Opracowanie programu). -->"),
                  QStringLiteral("<Document RokPodatkowy=\"%1\">").arg(year)};
  for (const QJsonValue& n : root.value(QStringLiteral("nodes")).toArray()) Node(out, n.toObject(), year, QStringLiteral("  "));
  out << QStringLiteral("</Document>");
  QFile file(QString::fromLocal8Bit(argv[2]));
  if (!file.open(QIODevice::WriteOnly)) return 1;
  // join puts CR LF between the lines, so the last one is added here. The file is opened without
  // the Text flag, which would alter line ends on Windows.
  file.write((out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
  return 0;
}
