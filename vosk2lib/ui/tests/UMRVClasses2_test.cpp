/*
 * Checks the form base class, window ownership, mail sending and the second wait cursor against
 * the real Qt platform. Window tests place a form off the screen and read its geometry after
 * show(), because the correction takes place while showing. The mail test replaces the desktop's
 * mailto handler with a recording object, so addresses can be parsed back instead of starting a
 * mail program.
 */
#include "vosk2lib/ui/UMRVClasses2.h"

#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <QUrlQuery>
#include <QWindow>

#include <gtest/gtest.h>

namespace UMRVClasses2_test {

namespace {

using namespace ekspedon;

class MailSink : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
  Q_INVOKABLE void open(const QUrl& url) { urls.append(url); }
};

TEST(MRVForm, ShowingMovesItIntoTheWorkArea) {
  const QRect wa = QGuiApplication::primaryScreen()->availableGeometry();
  TMRVForm form;
  form.resize(200, 100);
  form.move(wa.right() + 500, wa.bottom() + 500);
  form.show();
  const QRect g = form.frameGeometry();
  // The centre of the frame must not pass the right edge, and the next check does the same for the
  // bottom edge.
  EXPECT_LE(g.left() + g.width() / 2, wa.x() + wa.width());
  EXPECT_LE(g.top() + g.height() / 2, wa.y() + wa.height());
  EXPECT_GE(g.left(), wa.left());
  EXPECT_GE(g.top(), wa.top());
  form.hide();
}

TEST(MRVForm, NoExposeLeavesThePosition) {
  const QRect wa = QGuiApplication::primaryScreen()->availableGeometry();
  TMRVForm form;
  form.NoExpose = true;
  form.resize(200, 100);
  // Only x lies outside the work area, so a correction on that axis alone would already change the
  // position.
  const QPoint far(wa.right() + 500, wa.top() + 10);
  form.move(far);
  form.show();
  EXPECT_EQ(form.pos(), far);
  form.hide();
}

TEST(SetFormOwner, OwnedWindowGetsATransientParent) {
  QWidget owner;
  QWidget owned;
  SetFormOwner(&owned, &owner);
  // Neither widget was shown, so the native window that carries the transient parent has to be
  // created by SetFormOwner itself.
  ASSERT_NE(owned.windowHandle(), nullptr);
  EXPECT_EQ(owned.windowHandle()->transientParent(), owner.windowHandle());
  SetFormOwner(&owned, nullptr);
  EXPECT_EQ(owned.windowHandle()->transientParent(), nullptr);
  SetFormOwner(nullptr, &owner);  // nothing
}

TEST(SendMailTo, HandsAMailtoAddressToTheDesktop) {
  MailSink sink;
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &sink, "open");
  EXPECT_TRUE(SendMailTo(QStringLiteral("urzad@example.pl"), QStringLiteral("Potwierdzenie UPO"),
                         QStringLiteral("Dzień dobry,\r\nw załączeniu & reszta")));
  // An empty address is refused before the desktop is asked, which is why two addresses arrive
  // from three calls.
  EXPECT_FALSE(SendMailTo(QString(), QStringLiteral("x"), QString()));
  SendMapiMail(QStringLiteral("b@example.pl"), QStringLiteral("B"), QStringLiteral("Temat"),
               {QStringLiteral("linia 1"), QStringLiteral("linia 2")}, QStringLiteral("/tmp/a.xml"), true, nullptr);
  // The sink is local to this test, so the handler must be gone before the sink is destroyed.
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  ASSERT_EQ(sink.urls.size(), 2);
  const QUrl& mail = sink.urls[0];
  EXPECT_EQ(mail.scheme(), QLatin1String("mailto"));
  EXPECT_EQ(mail.path(), QLatin1String("urzad@example.pl"));
  const QUrlQuery query(mail);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Potwierdzenie UPO"));
  // The CR LF pair arrives as a single line feed, and the ampersand must be encoded or it would
  // end the body parameter early.
  EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("Dzień dobry,\nw załączeniu & reszta"));
  EXPECT_EQ(QUrlQuery(sink.urls[1]).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
            QStringLiteral("linia 1\nlinia 2"));
}

TEST(MrvWaitCursor, HasItsOwnCount) {
  mrv::BeginWaitCursor();
  // The using directive makes both spellings name the same function family, so this end balances
  // the begin above.
  ekspedon::mrv::EndWaitCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  mrv::EndWaitCursor();  // extra: nothing
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(mrv::ShellOpen(QStringLiteral("file:///etc/passwd")));
}

}  // namespace

}  // namespace UMRVClasses2_test

#include "UMRVClasses2_test.moc"
