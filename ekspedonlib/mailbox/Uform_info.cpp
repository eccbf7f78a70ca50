/*
 * Builds two small dialogs by hand, without a form file: an about box with version lines and
 * contact links, and a read-only text window. The version lines come from a version record through
 * two free functions, so they can be formatted without a window. Clicks on the web and mail links
 * leave through the replaceable OpenLink, while the author line stays inside the program and leads
 * to ShowPsalm, which runs the text window modally.
 */
#include "ekspedonlib/mailbox/Uform_info.h"

#include "vosk2lib/ekspedon/UVerInfo.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

namespace ekspedon {

// The three values go into one arg call, which fills all places in a single pass, so a "%1" inside
// a product name stays as it is.
QString AboutVersionText(const IVersionInfo& info) {
  return QStringLiteral("%1 %2\r\n%3").arg(info.ProductName(), info.ProductVersion(), info.Comments());
}

// In the date pattern MM is the month; lower-case mm would print minutes. 30 April 2018 becomes
// 30-04-2018.
QString AboutBuildText(const IVersionInfo& info) {
  return QStringLiteral("kompilacja: %1 data: %2")
      .arg(info.FileVersion(), info.VerFileDate().toString(QStringLiteral("dd-MM-yyyy")));
}

QString Tform_info::WebAddress() { return QStringLiteral("https://www.ekspedon.example"); }
QString Tform_info::MailAddress() { return QStringLiteral("pomoc@ekspedon.example"); }

Tform_info::Tform_info(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("O programie"));
  OpenLink = [](const QString& url) { ShellOpen(url); };
  std::shared_ptr<IVersionInfo> info = CreateVersionInfo();
  auto* l = new QVBoxLayout(this);
  // Without a version record both labels stay empty and the box still opens.
  VersionLabel = new QLabel(info ? AboutVersionText(*info) : QString(), this);
  BuildLabel = new QLabel(info ? AboutBuildText(*info) : QString(), this);
  MakerLabel = new QLabel(QStringLiteral("Zespół projektu Koltar (program przykładowy)"), this);
  // Address and text are escaped because both are put into rich text, where a quote or an
  // ampersand would break the tag.
  const auto link = [this](const QString& text, const QString& url) {
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()), this);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // OpenLink is looked up at the click, not captured here, so a replacement set after
    // construction takes effect; an empty one makes the click do nothing.
    connect(label, &QLabel::linkActivated, this, [this](const QString& u) {
      if (OpenLink) OpenLink(u);
    });
    return label;
  };
  WebLabel = link(WebAddress(), WebAddress());
  MailLabel = link(MailAddress(), QStringLiteral("mailto:") + MailAddress());
  PhoneLabel = new QLabel(QStringLiteral("tel. +48 00 000 00 00 (numer przykładowy)"), this);
  // The "#psalm" target only makes the label clickable; its handler ignores the value.
  AuthorLabel = new QLabel(QStringLiteral("<a href=\"#psalm\">Autorzy: zespół projektu Koltar</a>"), this);
  connect(AuthorLabel, &QLabel::linkActivated, this, [this] { ShowPsalm(); });
  for (QLabel* label : {VersionLabel, BuildLabel, MakerLabel, WebLabel, MailLabel, PhoneLabel, AuthorLabel})
    l->addWidget(label);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(ok, 0, Qt::AlignRight);
  // The size must be settled before the move, which subtracts the box's own centre: on a screen
  // centred at (960, 540) a 400 by 300 box goes to (761, 391).
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void Tform_info::ShowPsalm() {
  TPsalm psalm(this);
  DialogExec(&psalm);
}

QString TPsalm::Text() {
  return QStringLiteral(
      "Pieśń o kopercie\r\n\r\n"
      "Kto liczył ulgi nocą przy lampie,\r\n"
      "ten wie, że rubryka cierpliwa jak czas.\r\n"
      "Koperta wyrusza bez znaczka i stempla,\r\n"
      "a wraca poświadczeniem, że dotarła do nas.\r\n\r\n"
      "Nie gubi się w drodze, nie moknie na deszczu,\r\n"
      "nie czeka na pocztę w kolejce do szyb;\r\n"
      "wystarczy podpisać, wysłać i spokojnie\r\n"
      "poczekać, aż bramka odpowie: przyjęto.\r\n");
}

TPsalm::TPsalm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Psalm"));
  auto* l = new QVBoxLayout(this);
  Memo = new QPlainTextEdit(this);
  Memo->setReadOnly(true);
  Memo->setPlainText(Text());
  l->addWidget(Memo);
  ZamknijButton = new QPushButton(QStringLiteral("Zamknij"), this);
  connect(ZamknijButton, &QPushButton::clicked, this, &QDialog::accept);
  l->addWidget(ZamknijButton, 0, Qt::AlignRight);
  resize(420, 260);
}

}  // namespace ekspedon
