#pragma once

// Small legal-text documents for the tests, written the way the resource
// stores them (two-space indentation, CDATA text blocks).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace legal_test {

// A GUID of the fixtures: "{00000000-0000-0000-0000-0000000000<nn>}" with
// the two digits of `n` and the letter `tag` in front of them.
inline QString G(char tag, int n) {
  return QStringLiteral("{00000000-0000-0000-0000-00000000%1%2}").arg(QLatin1Char(tag)).arg(n, 3, 10, QLatin1Char('0'));
}

// The GUID without braces, as reference element names carry it.
inline QString Bare(const QString& guid) { return guid.mid(1, 36); }

inline QString CData(const QString& text) { return QStringLiteral("<![CDATA[") + text + QStringLiteral("]]>"); }

// A passage: Title, text block, footnote list and the children, if any.
inline QString Elem(int id, const QString& guid, const QString& act, const QString& title, const QString& text,
                    const QString& notes = {}, const QString& childs = {}) {
  QString xml = QStringLiteral("<Elem%1 Id=\"%1\" EaGuid=\"%2\" IdUstawy=\"%3\" indeks=\"%1\">\n  <Title>%4</Title>\n  ")
                    .arg(id)
                    .arg(guid, act, title) +
                CData(text) + QStringLiteral("\n  ") + CData(notes) + QLatin1Char('\n');
  if (!childs.isEmpty()) xml += QStringLiteral("  <Childs>\n") + childs + QStringLiteral("  </Childs>\n");
  return xml + QStringLiteral("</Elem%1>\n").arg(id);
}

// A passage without the footnote list: its text block is followed by Childs.
inline QString ElemWithoutNotes(int id, const QString& guid, const QString& act, const QString& title,
                                const QString& text, const QString& childs) {
  return QStringLiteral("<Elem%1 Id=\"%1\" EaGuid=\"%2\" IdUstawy=\"%3\" indeks=\"%1\">\n  <Title>%4</Title>\n  ")
             .arg(id)
             .arg(guid, act, title) +
         CData(text) + QStringLiteral("\n  <Childs>\n") + childs + QStringLiteral("  </Childs>\n</Elem%1>\n").arg(id);
}

// A passage without any text block.
inline QString ElemWithoutText(int id, const QString& guid, const QString& act, const QString& title,
                               const QString& childs) {
  return QStringLiteral("<Elem%1 Id=\"%1\" EaGuid=\"%2\" IdUstawy=\"%3\" indeks=\"%1\">\n  <Title>%4</Title>\n"
                        "  <Childs>\n")
             .arg(id)
             .arg(guid, act, title) +
         childs + QStringLiteral("  </Childs>\n</Elem%1>\n").arg(id);
}

inline QString Pack(int id, const QString& guid, const QString& act, const QString& title, const QString& childs) {
  return QStringLiteral("<Pack%1 Id=\"%1\" EaGuid=\"%2\" IdUstawy=\"%3\">\n  <Title>%4</Title>\n  ")
             .arg(id)
             .arg(guid, act, title) +
         CData(title) + QStringLiteral("\n  ") + CData({}) + QStringLiteral("\n  <Childs>\n") + childs +
         QStringLiteral("  </Childs>\n</Pack%1>\n").arg(id);
}

inline QString Diag(int id, const QString& guid, const QString& act, const QString& title) {
  return QStringLiteral("<Diag%1 Id=\"%1\" EaGuid=\"%2\" IdUstawy=\"%3\">\n  <Title>%4</Title>\n</Diag%1>\n")
      .arg(id)
      .arg(guid, act, title);
}

// A reference key with its offered passages (already written elements).
inline QString Key(const QString& name, const QString& offered = {}) {
  if (offered.isEmpty()) return QStringLiteral("<N%1/>\n").arg(name);
  return QStringLiteral("<N%1>\n").arg(name) + offered + QStringLiteral("</N%1>\n").arg(name);
}

// One offered passage; `attribute` is written as it stands (Condition="…").
inline QString Offer(const QString& guid, const QString& attribute = {}, const QStringList& further = {}) {
  QString xml = QLatin1Char('<') + QLatin1Char('N') + Bare(guid);
  if (!attribute.isEmpty()) xml += QLatin1Char(' ') + attribute;
  if (further.isEmpty()) return xml + QStringLiteral("/>\n");
  xml += QStringLiteral(">\n");
  for (const QString& f : further) xml += QStringLiteral("<N%1/>\n").arg(Bare(f));
  return xml + QStringLiteral("</N%1>\n").arg(Bare(guid));
}

inline QByteArray Document(const QString& podstawa, const QString& pliki, const QString& referPodstawa = {},
                           const QString& referPliki = {}) {
  return (QStringLiteral("<?xml version=\"1.0\"?>\r\n<Root>\n<PodstawaPrawna>\n") + podstawa +
          QStringLiteral("</PodstawaPrawna>\n<PlikiPomocy>\n") + pliki +
          QStringLiteral("</PlikiPomocy>\n<ReferPodstawa>\n") + referPodstawa +
          QStringLiteral("</ReferPodstawa>\n<ReferPliki>\n") + referPliki +
          QStringLiteral("</ReferPliki>\n</Root>\n"))
      .toUtf8();
}

}  // namespace legal_test
